// The LiveLook line with the results of a calculation: the node or pipe a word names, device
// gains and losses, the pump's gain, the average density of the four most remote heads.
#include <cmath>

#include "core/text.h"
#include "engine/calc_engine.h"
#include "input/command_table.h"
#include "input/token_at.h"
#include "input/zub_file.h"
#include "reports/live_look.h"
#include "reports/live_look_values.h"

namespace pelmora {

namespace {

TTokenView Token(const TZubFile& project, int line, int index) { return TokenAt(project.FTokens, line, index); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

const TPipe* PipeOf(const TCalcEngine& engine, const TTokenView& word) {
  return word.Present ? engine.FindPipe(word.Text) : nullptr;
}
const TNode* NodeOf(const TCalcEngine& engine, const TTokenView& word) {
  return word.Present ? engine.FindNode(word.Text) : nullptr;
}

std::string DeviceText(const TZubFile& project, const TCalcEngine& engine, int line, bool gains) {
  const TPipe* pipe = PipeOf(engine, Token(project, line, 1));
  if (pipe == nullptr) return "";
  const TLiveLookValues values = TLiveLookValues::Of(project, &engine);
  const std::string from = pipe->FromNode ? pipe->FromNode->Name : pipe->FromName;
  const std::string to = pipe->ToNode ? pipe->ToNode->Name : pipe->ToName;
  return std::string(gains ? "device gains from node " : "device losses from node ") + Quoted(from) + " to " +
         Quoted(to) + " = " + values.Pressure(gains ? -pipe->DeviceLoss : pipe->DeviceLoss) + " " +
         values.PressureWord() + " " + " at " + values.Flow(std::fabs(pipe->Flow)) + " " + values.FlowWord();
}

// The rise in pressure from the pump's inlet node to its outlet node, along its flow.
std::string PumpText(const TZubFile& project, const TCalcEngine& engine, int line) {
  const TNode* inlet = NodeOf(engine, Token(project, line, 1));
  const TNode* outlet = NodeOf(engine, Token(project, line, 2));
  if (inlet == nullptr || outlet == nullptr) return "";
  const TPipe* pump = nullptr;
  for (size_t k = 1; k < engine.FPipes.size() && pump == nullptr; ++k) {
    const TPipe* pipe = engine.FPipes[k];
    if (pipe->NoFriction && pipe->FromNode == inlet && pipe->ToNode == outlet) pump = pipe;
  }
  double gain = outlet->Pressure - inlet->Pressure;
  if (pump != nullptr && pump->Flow < 0) gain = -gain;
  const TLiveLookValues values = TLiveLookValues::Of(project, &engine);
  return "Gain across pump = " + values.Pressure(gain) + " " + values.PressureWord();
}

// The average density over the four most remote heads: their flow over the area they cover.
std::string FourHeadsText(const TZubFile& project, const TCalcEngine& engine) {
  if (project.FFourHeads.empty()) return "";
  const TLiveLookValues values = TLiveLookValues::Of(project, &engine);
  double area = 0, flow = 0;  // m2, L/min
  for (const std::string& name : project.FFourHeads) {
    const TNode* head = engine.FindNode(name);
    if (head == nullptr) continue;
    if (head->Density != 0) area += ConvertFlow(head->MinFlow, values.From.Flow, fuLpm) / head->Density;
    flow += ConvertFlow(head->Flow, values.From.Flow, fuLpm);
  }
  const double density = ConvertLength(area > 0 ? flow / area : 0, luMillimetre, values.To.Density);
  const double side = ConvertLength(std::sqrt(area), luMetre, values.To.HeadArea);
  return "Average Density = " + FormatFlow(ConvertFlow(flow, fuLpm, values.To.Flow)) + " " +
         values.FlowWord() + " " + "/" + " " + FormatFloat("0.0#", side * side) + " " + "sq." + values.HeadAreaWord() +
         " " + "=" + " " + FormatFloat("0.0##", density) + " " + values.DensityWord();
}

std::string CommandText(const TZubFile& project, const TCalcEngine& engine, int line, int word) {
  const TTokenView name = Token(project, line, 1);
  switch (Token(project, line, 0).Command) {
    case cmHead: case cmNode: case cmWater: {
      const std::string text = EquivalentKText(project, line, word);
      return text.empty() ? NodeResultLine(project, engine, NodeOf(engine, name)) : text;
    }
    case cmHC: case cmNC: return word <= 1 ? NodeResultLine(project, engine, NodeOf(engine, name)) : "";
    case cmPipe:
      return word == 0 || word == 1 || word == 4 ? PipeResultLine(project, engine, PipeOf(engine, name)) : "";
    case cmPC: return word <= 1 ? PipeResultLine(project, engine, PipeOf(engine, name)) : "";
    case cmUse: return LineMaterialText(project, line);
    case cmBP: return word != 1 ? DeviceText(project, engine, line, true) : "";
    case cmBFP: return word != 1 ? DeviceText(project, engine, line, false) : "";
    case cmPump: return word != 1 && word != 2 ? PumpText(project, engine, line) : "";
    case cmFlow: {
      const std::string text = EquivalentKText(project, line, word);
      return text.empty() ? FlowAreaText(project, line) : text;
    }
    case cmNoVel: case cmVel:
      return engine.FSettings.UseVelocityPressure ? "Velocity pressures were used in the calculations."
                                         : "Velocity pressures were not used in the calculations.";
    case cmChangePipe: return word <= 2 ? PipeResultLine(project, engine, PipeOf(engine, name)) : "";
    case cmFourHeads: return FourHeadsText(project, engine);
    default: return "";
  }
}

// A fitting's share of its pipe: equivalent length and friction loss, or K and K times Pv.
std::string FittingResultText(const TZubFile& project, const TCalcEngine& engine, int line, const TTokenView& word) {
  if (SameText(word.Text, "VB") || SameText(word.Text, "VE")) return Quoted(word.Text) + " - no equivalent length";
  const TPipe* pipe = PipeOf(engine, Token(project, line, 1));
  const TLiveLookValues values = TLiveLookValues::Of(project, &engine);
  if (word.Value >= 0) {
    std::string text = Quoted(word.Text) + " equivalent length = " + FormatLength(values.To.Length, word.Value) + " " +
                       values.LengthWord();
    const double total = pipe ? ConvertLength(pipe->TotalLength, values.From.Length, values.To.Length) : 0;
    if (total > 0)
      text += "; friction loss = " + values.Pressure(std::fabs(pipe->FrictionLoss * word.Value / total)) + " " +
              values.PressureWord();
    return text;
  }
  std::string text = Quoted(word.Text) + " fitting K = " + FormatFloat("0.00#", std::fabs(word.Value));
  if (pipe != nullptr)
    text += "; K*Pv = " + values.Pressure(std::fabs(pipe->VelocityPressure * word.Value)) + " " + values.PressureWord();
  return text;
}

std::string LetterResultText(const TZubFile& project, const TCalcEngine& engine, int line, const TTokenView& word) {
  switch (word.Letter) {
    case 'F': return FittingResultText(project, engine, line, word);
    case 'K': return "K-factor = " + FormatFloat("0.00", word.Value);
    case 'N': return NodeResultLine(project, engine, NodeOf(engine, word));
    case 'P': return PipeResultLine(project, engine, PipeOf(engine, word));
    case 'S':
      return "internal diameter = " + FormatFloat("0.00#", word.Value) + " " +
             TLiveLookValues::Of(project, &engine).SizeWord();
    default: return "";
  }
}

}  // namespace

std::string PipeResultLine(const TZubFile& project, const TCalcEngine& engine, const TPipe* pipe) {
  if (pipe == nullptr) return "";
  const TLiveLookValues values = TLiveLookValues::Of(project, &engine);
  std::string text = " Pipe " + pipe->Name + "  " + "Q = " + values.Flow(pipe->Flow) + "  " +
                     "L = " + values.Length(pipe->TotalLength) + "  " + "ID = " + values.Size(pipe->InsideDiameter) +
                     "  " + "Pf = " + values.Pressure(pipe->FrictionLoss) + "  " +
                     "Pe = " + values.Pressure(pipe->ElevationLoss) + "  ";
  if (engine.FSettings.UseVelocityPressure) text += "Pv = " + values.Pressure(pipe->VelocityPressure) + "  ";
  text += "Vel = " + FormatFloat("0.00", ConvertLength(pipe->Velocity, values.From.Length, values.To.Length)) + "  ";
  if (IsDarcyWeisbach(values.FrictionMethod))
    text += "Re = " + FormatFloat("#,##0.0", pipe->Reynolds) + "  " + "f = " + FormatFloat("0.000", pipe->FrictionFactor);
  return text;
}

std::string NodeResultLine(const TZubFile& project, const TCalcEngine& engine, const TNode* node) {
  if (node == nullptr) return "";
  const TLiveLookValues values = TLiveLookValues::Of(project, &engine);
  const char* kind = node->Kind == nkHead ? " Head " : node->Kind == nkWater ? " Water " : " Node ";
  std::string text = kind + node->Name + "  " + "Elev = " + values.Elevation(node->Elevation) + "  " +
                     "q = " + values.Flow(node->Flow) + "  " + "Pt = " + values.Pressure(node->Pressure) + "  ";
  if (engine.FSettings.UseVelocityPressure)
    text += "Pv = " + values.Pressure(node->VelocityPressure) + "  " +
            "Pn = " + values.Pressure(node->Pressure - node->VelocityPressure);
  if (node->Kind != nkHead) return text;
  text += "  K-factor = " + FormatFloat("0.00", ConvertK(node->KFactor, values.From.KFactor, values.To.KFactor));
  if (values.HeadArea && node->MinFlow != 0) {
    const double density = ConvertLength(node->Flow / node->MinFlow * node->Density, luMillimetre, values.To.Density);
    text += "  density = " + FormatFloat("0.00#", density) + " " + values.DensityWord();
  }
  return text;
}

std::string ResultLiveLook(const TZubFile& project, const TCalcEngine& engine, int line, int word) {
  try {
    if (Token(project, line, 0).Command < 0) return "";
    if (Token(project, line, word).Comment) word = 0;
    std::string text = CommandText(project, engine, line, word);
    const TTokenView token = Token(project, line, word);
    if (token.Suspect) return std::string(token.Message);
    if (text.empty()) text = LetterResultText(project, engine, line, token);
    return text;
  } catch (...) {
    return "";
  }
}

}  // namespace pelmora
