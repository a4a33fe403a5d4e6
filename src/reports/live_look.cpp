#include "reports/live_look.h"

#include <cmath>

#include "core/text.h"
#include "engine/calc_engine.h"
#include "input/command_table.h"
#include "input/line_split.h"
#include "input/token_at.h"
#include "input/zub_file.h"
#include "materials/materials.h"
#include "reports/live_look_values.h"

namespace pelmora {

namespace {

TTokenView Token(const TZubFile& project, int line, int index) { return TokenAt(project.FTokens, line, index); }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string FittingInputText(const TLiveLookValues& values, const TTokenView& word) {
  if (word.Value >= 0)
    return Quoted(word.Text) + " equivalent length = " + FormatLength(values.To.Length, word.Value) + " " +
           values.LengthWord();
  return Quoted(word.Text) + " fitting K = " + FormatFloat("0.00#", std::fabs(word.Value));
}

std::string KFactorInputText(const TZubFile& project, const TTokenView& word) {
  std::string text = "K-factor = " + FormatFloat("0.00", word.Value);
  for (const TEquivKFile& definition : project.EquivK)
    if (SameText(definition.Code, word.Text)) text += " ; minimum q = " + FormatFloat("0.00", definition.GetDischarge());
  return text;
}

// What the line that defines a node says about it.
std::string NodeInputText(const TZubFile& project, const TLiveLookValues& values, const TTokenView& word) {
  const int line = project.FindNodeLine(std::string(word.Text));
  if (line < 0) return "";
  const std::string command = UpperCase(Trim(Token(project, line, 0).Text));
  std::string text;
  switch (command.empty() ? ' ' : command.front()) {
    case 'H': text = " Head "; break;
    case 'N': text = " Node "; break;
    case 'W': text = " Water "; break;
    default: break;
  }
  text += std::string(Token(project, line, 1).Text) + "  ";
  const TTokenView elevation = Token(project, line, 2);
  if (elevation.Present && elevation.Letter == 'E') text += "Elev = " + Trim(elevation.Text) + "  ";
  const TTokenView discharge = Token(project, line, 3);
  if (discharge.Present && discharge.Letter == 'D') {
    // A negative discharge asks for a minimum pressure instead.
    const std::string minimum = discharge.Value >= 0
                                    ? FormatFlow(discharge.Value) + " " + values.FlowWord()
                                    : FormatPressure(values.To.Pressure, std::fabs(discharge.Value)) + " " +
                                          values.PressureWord();
    text += "minimum q = " + minimum + "  ";
  }
  const TTokenView last = Token(project, line, 4);
  if (last.Present && last.Letter == 'K') text += "K-factor = " + Trim(last.Text);
  if (last.Present && last.Letter == 'M') text += "minimum Pt = " + Trim(last.Text);
  return text;
}

std::string LetterInputText(const TZubFile& project, const TLiveLookValues& values, int line, const TTokenView& word) {
  switch (word.Letter) {
    case 'F': return FittingInputText(values, word);
    case 'K': return KFactorInputText(project, word);
    case 'N': return NodeInputText(project, values, word);
    case 'S': {
      std::string text = "internal diameter = " + FormatFloat("0.00#", word.Value) + " " + values.SizeWord();
      const std::string material = LineMaterialText(project, line);
      if (!material.empty()) text += "  (" + material + ")";
      return text;
    }
    case 'V': return "minimum density = " + std::string(word.Text) + " " + values.DensityWord();
    default: return "";
  }
}

}  // namespace

TLiveLookValues TLiveLookValues::Of(const TZubFile& project, const TCalcEngine* engine) {
  TLiveLookValues values;
  values.To = project.Settings.Units;
  values.From = engine != nullptr ? engine->FSettings.Units : project.Settings.Units;
  values.FrictionMethod = project.Settings.FrictionMethod;
  values.HeadArea = project.Settings.HeadArea;
  return values;
}

std::string EquivalentKText(const TZubFile& project, int line, int word) {
  const TTokenView token = Token(project, line, word);
  if (token.Letter != 'K') return "";
  for (const TEquivKFile& definition : project.EquivK)
    if (SameText(definition.Code, token.Text))
      return "K-factor = " + FormatFloat("0.00", token.Value) + " ; minimum q = " +
             FormatFloat("0.00", definition.GetDischarge());
  return "";
}

std::string FlowAreaText(const TZubFile& project, int line) {
  const auto whole = [&](int index) { return static_cast<long long>(Token(project, line, index).Value); };
  const long long lines = std::llabs(whole(4) - whole(2)) + 1;
  const long long heads = std::llabs(whole(3) - whole(1)) + 1;
  return std::to_string(lines) + " branchlines flowing X " + std::to_string(heads) +
         " heads/line = " + std::to_string(lines * heads) + " heads flowing.  K = " +
         FormatFloat("0.00", Token(project, line, 6).Value);
}

std::string LineMaterialText(const TZubFile& project, int line) {
  if (project.FMaterials == nullptr || line < 0 || line >= static_cast<int>(project.FLineMaterial.size())) return "";
  const int material = project.FMaterials->FindMaterial(project.FLineMaterial[static_cast<size_t>(line)]);
  return material < 0 ? "" : project.FMaterials->Materials[static_cast<size_t>(material)].Description;
}

std::string BuildLiveLook(const TZubFile& project, const TCalcEngine* engine, int line, int character) {
  if (line < 1 || line > static_cast<int>(project.FTokens.size())) return "";
  const int index = line - 1;
  const TTokenLine words = project.FTokens[static_cast<size_t>(index)];
  if (words.size() <= 1) return "";
  // A piece ends where the next word's piece starts; a position past a piece's end is in a later one.
  int word = 0;
  while (word + 1 < static_cast<int>(words.size()) && words[static_cast<size_t>(word) + 1].Column < character) ++word;
  // Values of a failed calculation are no results.
  if (engine != nullptr && engine->FCalcOK) return ResultLiveLook(project, *engine, index, word);
  return InputLiveLook(project, index, word);
}

std::string InputLiveLook(const TZubFile& project, int line, int word) {
  try {
    const TTokenView token = Token(project, line, word);
    if (!token.Present || token.Comment) return "";
    if ((!token.Valid && token.Command < 0) || token.Suspect) return std::string(token.Message);
    const TLiveLookValues values = TLiveLookValues::Of(project, nullptr);
    std::string text;
    switch (Token(project, line, 0).Command) {
      case cmUse: text = LineMaterialText(project, line); break;
      case cmFlow:
        text = EquivalentKText(project, line, word);
        if (text.empty()) {
          text = FlowAreaText(project, line);
          if (values.HeadArea)
            text += " ; minimum q = " + FormatFloat("0.00#", Token(project, line, 5).Value) + " " + values.FlowWord();
        }
        break;
      default: break;
    }
    return text.empty() ? LetterInputText(project, values, line, token) : text;
  } catch (...) {
    return "";
  }
}

}  // namespace pelmora
