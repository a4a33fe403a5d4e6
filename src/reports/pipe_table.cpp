/*
 * Builds the pipe information table as text: a three-row header and, for each pipe, a block whose
 * rows are the first node, the pipe and the second node. Extra rows follow for fittings beyond the
 * third, and notes are then appended to the right. PipeBlock adds each column to all three rows in
 * step, in the same order BuildPipeHeader writes the headings. Both use the shared option tests,
 * so column widths must match between them. Pump pipes get three sentences instead of columns.
 * PipeNotesWidth measures how far the finished blocks run past the header.
 */
#include "reports/pipe_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/text.h"
#include "reports/report_text.h"

namespace pelmora {

namespace {

constexpr int kFittingCell = 12;
constexpr size_t kFittingRows = 3;  // fittings beyond the third get rows of their own

std::string Blank(int width) { return std::string(static_cast<size_t>(width), ' '); }

// The summary layout shows velocity inside its own cells, so the separate velocity column is left
// out whenever it is on.
bool SummaryLayout(const TReportContext& context) { return context.Options.RepPipePressureSummary; }

bool VelocityColumn(const TReportContext& context) {
  return context.Options.RepPipeVelocity && context.VelocityPressures() && !SummaryLayout(context);
}

bool DarcyColumn(const TReportContext& context) { return context.Options.RepPipeDarcy && context.DarcyWeisbach(); }

// Colebrook and Serghide take an absolute roughness in place of the C-factor.
bool ShowsRoughness(const TReportContext& context, const TPipe& pipe) {
  // A pipe marked HazenPipe keeps its C-factor even under those methods.
  return UsesRoughness(context.Engine.FSettings.FrictionMethod) && !pipe.HazenPipe;
}

std::string KNote(const TReportContext& context, const TNode& node) {
  return "K=" + FormatFloat("0.##", node.KFactor) + " " + context.Units().KFactor;
}

std::string EquivKNote(const TNode& node) {
  return "EquivK_\"" + node.KReference + "\"= " + FormatFloat("0.##", node.KFactor);
}

std::string FittingCell(const TPipe& pipe, size_t index) {
  std::string code = UpperCase(pipe.Fittings[index]);
  // A code starting with a letter gets a count of 1, so "e" becomes "1E".
  if (!code.empty() && code[0] >= 'A' && code[0] <= 'Z') code = "1" + code;
  // Missing K or length entries count as 0, so such a fitting shows as a length.
  const double k = index < pipe.FittingKs.size() ? pipe.FittingKs[index] : 0;
  const double length = index < pipe.FittingLengths.size() ? pipe.FittingLengths[index] : 0;
  const int codeLength = static_cast<int>(code.size());
  // The value widths subtract the code's length so each cell stays about 12 characters: code +
  // ":K=" + (9 − code) or code + "=" + (11 − code). A positive K is shown in place of the
  // equivalent length.
  const std::string cell = k > 0 ? code + ":K=" + Trim(FormatReportValue(k, 9 - codeLength, 3))
                                 : code + "=" + Trim(FormatReportValue(length, 11 - codeLength, 3));
  return CenterText(cell, kFittingCell);
}

// Notes go one per row from row 0 on; rows are added as needed, W characters wide.
class NotePlacer {
 public:
  // The row width is taken from row 0, so rows added for notes are blank up to the block width;
  // rows must not be empty.
  explicit NotePlacer(std::vector<std::string>& rows) : FRows(rows), FWidth(rows[0].size()) {}
  size_t Next() const { return FNext; }
  void RaiseTo(size_t row) { FNext = std::max(FNext, row); }
  // padded notes start at the block width on a shorter (fitting overflow) row; a note that
  // does not count leaves the row free for the next one.
  void Place(const std::string& text, bool padded, bool counted = true) {
    while (FRows.size() <= FNext) FRows.push_back(std::string(FWidth, ' '));
    std::string& row = FRows[FNext];
    // Overflow fitting rows are shorter than the block, so padded notes are first pushed out to
    // the notes column; unpadded notes are appended where the row ends.
    if (padded && row.size() < FWidth) row.resize(FWidth, ' ');
    row += text;
    if (counted) ++FNext;
  }

 private:
  std::vector<std::string>& FRows;
  size_t FWidth;
  size_t FNext = 0;
};

class PipeBlock {
 public:
  // Reversal swaps which node is printed first and flips the sign of Pe, Pf and Pdev. The label is
  // held by reference, so it must outlive the block.
  PipeBlock(const TReportContext& context, const TPipe& pipe, const std::string& pathLabel, bool reversed)
      : FContext(context),
        FOptions(context.Options),
        FUnits(context.Units()),
        FPipe(pipe),
        FPathLabel(pathLabel),
        FFirst(reversed ? *pipe.ToNode : *pipe.FromNode),
        FSecond(reversed ? *pipe.FromNode : *pipe.ToNode),
        FSign(reversed ? -1 : 1) {}

  std::vector<std::string> Build() {
    AddNames();
    if (FOptions.RepPipeElev) AddElevations();
    // A pump pipe shows names, elevations and the three pump sentences only, with no overflow rows
    // or notes.
    if (IsPumpPipe(FPipe)) {
      AddPumpTexts();
      return {FRows.begin(), FRows.end()};
    }
    if (FOptions.RepPipeKFactor) AddKFactors();
    AddFlows();
    AddSize();
    AddFittings();
    AddLengths();
    AddMaterial();
    if (SummaryLayout(FContext))
      AddPressureSummary();
    else
      AddPlainPressures();
    if (VelocityColumn(FContext)) AddVelocity();
    if (DarcyColumn(FContext)) AddDarcy();
    std::vector<std::string> rows(FRows.begin(), FRows.end());
    // Overflow fitting rows follow the three main rows, and notes may then fill any of them.
    rows.insert(rows.end(), FOverflow.begin(), FOverflow.end());
    AddNotes(rows);
    return rows;
  }

 private:
  const TReportContext& FContext;
  const TReportOptions& FOptions;
  const TReportUnits FUnits;
  const TPipe& FPipe;
  const std::string& FPathLabel;
  const TNode& FFirst;
  const TNode& FSecond;
  const int FSign;
  std::array<std::string, 3> FRows;
  std::vector<std::string> FOverflow;

  // FSign makes the losses read in the printed direction, from first node to second.
  double Pe() const { return FSign * FPipe.ElevationLoss; }
  double Pdev() const { return FSign * FPipe.DeviceLoss; }

  void AddRaw(const std::string& first, const std::string& pipe, const std::string& second) {
    FRows[0] += first;
    FRows[1] += pipe;
    FRows[2] += second;
  }
  void Add(const std::string& first, const std::string& pipe, const std::string& second) {
    AddRaw(first + " ", pipe + " ", second + " ");
  }

  void AddNames() {
    if (FOptions.RepPipeNames)
      AddRaw(PadLeftText(FFirst.Name, 10) + " ", PadRightText(FPipe.Name, 11), PadLeftText(FSecond.Name, 10) + " ");
    else
      AddRaw(PadRightText(FFirst.Name, 9), Blank(9), PadRightText(FSecond.Name, 9));
  }

  void AddElevations() {
    Add(FContext.Num(FFirst.Elevation, 8, 3), Blank(8), FContext.Num(FSecond.Elevation, 8, 3));
  }

  std::string KCell(const TNode& node) const {
    return node.Kind == nkHead ? CenterText(FormatFloat("0.##", node.KFactor), 6) : Blank(6);
  }

  void AddKFactors() { Add(KCell(FFirst), Blank(6), FOptions.RepPipeBothQ ? KCell(FSecond) : Blank(6)); }

  void AddFlows() {
    // Blank(10) matches the width of "q=" plus an 8-character number.
    Add("q=" + FContext.Num(FFirst.Flow, 8, 3, 2), "Q=" + FContext.Num(FPipe.Flow, 8, 3, 2),
        FOptions.RepPipeBothQ ? "q=" + FContext.Num(FSecond.Flow, 8, 3, 2) : Blank(10));
  }

  void AddSize() {
    Add(CenterText(FormatFloat("0.###", FPipe.NominalSize), 6), CenterText(FormatFloat("0.###", FPipe.InsideDiameter), 6),
        Blank(6));
  }

  void AddFittings() {
    // The width before the fittings column becomes the indent, so extra fittings line up under the
    // column on their own rows.
    const size_t indent = FRows[0].size();
    for (size_t i = 0; i < kFittingRows; ++i) {
      const std::string cell = i < FPipe.Fittings.size() ? FittingCell(FPipe, i) : Blank(kFittingCell);
      // Rows 0–2 each take one of the first three fittings, with blank cells where there are
      // fewer.
      FRows[i] += cell + " ";
    }
    for (size_t i = kFittingRows; i < FPipe.Fittings.size(); ++i)
      FOverflow.push_back(std::string(indent, ' ') + FittingCell(FPipe, i));
  }

  void AddLengths() {
    Add(FContext.Num(FPipe.Length, 8, 3), FContext.Num(FPipe.FittingLength, 8, 3), FContext.Num(FPipe.TotalLength, 8, 3));
  }

  void AddMaterial() {
    const std::string friction = ShowsRoughness(FContext, FPipe)
                                     ? FormatFloat("0.###E-", FPipe.CFactor)
                                     : "C=" + std::to_string(static_cast<long long>(std::trunc(FPipe.CFactor)));
    // Loss per unit length is |FrictionLoss| / TotalLength, so 6 over 30 gives 0.2; a zero total
    // length leaves the cell blank.
    const std::string lossPerLength =
        FPipe.TotalLength != 0 ? CenterText(FormatFloat("0.###", std::abs(FPipe.FrictionLoss / FPipe.TotalLength)), 8)
                               : Blank(8);
    Add(FOptions.RepPipeMaterial ? CenterText(FPipe.Material, 8) : Blank(8), CenterText(friction, 8), lossPerLength);
  }

  // In head-area mode the designer reads the height difference instead of its pressure.
  std::string PeText() const {
    if (!FContext.HeadAreaMode()) return FContext.Num(Pe(), 7, 3, 1);
    const std::string word = LowerCase(FUnits.Elevation);
    // The number's width is cut by the length of the unit word, so "Pe=" plus value and word still
    // takes 7 characters.
    return FContext.Num(FSecond.Elevation - FFirst.Elevation, 7 - static_cast<int>(word.size()), 3) + word;
  }

  std::string VelocityText() const {
    const std::string word = LowerCase(FUnits.Length) + "/s";
    // The unit word comes out of the 8-character width in the same way; only the velocity's
    // magnitude is shown.
    return FContext.Num(std::abs(FPipe.Velocity), 8 - static_cast<int>(word.size()), 2) + word;
  }

  void AddPlainPressures() {
    Add("Pt=" + FContext.Num(FFirst.Pressure, 7, 3, 1), "Pe=" + PeText(),
        "Pf=" + FContext.Num(FSign * FPipe.FrictionLoss, 7, 3, 1));
  }

  void AddPressureSummary() {
    // The first node's row carries Pt and Pe, the pipe row Pf and Pv, and the second node's row
    // its Pt and V; each pair is 21 characters wide.
    Add("Pt=" + FContext.Num(FFirst.Pressure, 7, 3, 1) + " Pe=" + PeText(),
        "Pf=" + FContext.Num(-FPipe.FrictionLoss, 7, 3, 1) + " Pv=" + FContext.Num(FPipe.VelocityPressure, 7, 3, 1),
        "Pt=" + FContext.Num(FSecond.Pressure, 7, 3, 1) + " V=" + VelocityText());
  }

  void AddVelocity() {
    Add("Pv=" + FContext.Num(FPipe.VelocityPressure, 5, 3, 1), "V=" + FContext.Num(std::abs(FPipe.Velocity), 6, 3),
        Blank(8));
  }

  void AddDarcy() {
    // Hazen pipes get blank cells so later columns keep their place.
    if (FPipe.HazenPipe)
      Add(Blank(10), Blank(10), Blank(10));
    else
      Add("f=" + FContext.Num(FPipe.FrictionFactor, 8, 6), "Re=" + FContext.Num(FPipe.Reynolds, 7, 2), Blank(10));
  }

  // The pump's suction side is its inlet while water runs from its first node to its second.
  std::string PumpSideText(const TNode& node) const {
    // A node is the inlet when it is FromNode with flow ≥ 0, or ToNode with negative flow.
    const bool inlet = (&node == FPipe.FromNode) == (FPipe.Flow >= 0);
    return "   Pump " + std::string(inlet ? "inlet " : "outlet") + " pressure = " + FContext.Num(node.Pressure, 8, 3, 1) +
           " " + FUnits.Pressure;
  }

  void AddPumpTexts() {
    // The device loss of a pump is its curve pressure at the pipe flow, signed with the flow.
    const double gain = FPipe.Flow < 0 ? FPipe.DeviceLoss : -FPipe.DeviceLoss;
    AddRaw(PumpSideText(FFirst), "   Net gain across pump = " + FContext.Num(gain, 8, 3, 1) + " " + FUnits.Pressure,
           PumpSideText(FSecond));
  }

  std::vector<std::string> SecondNodeNotes() const {
    std::vector<std::string> notes;
    // The K note appears only when there is no K column, matching the first node's note.
    if (!FOptions.RepPipeKFactor && FSecond.Kind == nkHead) notes.push_back(KNote(FContext, FSecond));
    if (!FSecond.KReference.empty()) notes.push_back(EquivKNote(FSecond));
    return notes;
  }

  void AddNotes(std::vector<std::string>& rows) const {
    NotePlacer notes(rows);
    bool secondNodeNoted = false;
    // Row 2 belongs to the second node: its own notes go there before any later pipe note.
    auto noteSecondNodeOnItsRow = [&] {
      // This runs once, and only once the next free row is row 2.
      if (notes.Next() != 2 || secondNodeNoted) return;
      secondNodeNoted = true;
      for (const std::string& note : SecondNodeNotes()) notes.Place(note, false);
    };
    // Every optional note checks afterwards whether row 2 has been reached.
    auto place = [&](bool wanted, const std::string& text, bool padded) {
      if (wanted) notes.Place(text, padded);
      noteSecondNodeOnItsRow();
    };
    const bool darcy = FContext.DarcyWeisbach();
    const std::string& pressure = FUnits.Pressure;

    // Row 0 is the first node's, so its K note goes there unconditionally.
    if (!FOptions.RepPipeKFactor && FFirst.Kind == nkHead) notes.Place(KNote(FContext, FFirst), false);
    place(!FFirst.KReference.empty(), EquivKNote(FFirst), false);
    place(!FPathLabel.empty(), FPathLabel, false);
    place(FOptions.RepNotePipe && !FPipe.Comment.empty(), FPipe.Comment.substr(0, 12), false);
    place(!FOptions.RepPipeMaterial, "Mat=\"" + FPipe.Material + "\"", false);
    // Padded notes are those that can reach the shorter overflow rows.
    place(darcy && FPipe.HazenPipe, "Hazen-Williams", true);
    place(Pdev() != 0, "Pdev=" + FormatFloat("0.0#", Pdev()) + " " + pressure, true);
    place(!FOptions.RepPipeVelocity && !SummaryLayout(FContext) && FContext.VelocityPressures(),
          "Pv=" + FormatFloat("0.0##", FPipe.VelocityPressure) + " " + pressure, true);
    if (darcy && !FOptions.RepPipeDarcy && !FPipe.HazenPipe) {
      place(true, "f= " + FormatFloat("0.000#####", FPipe.FrictionFactor), true);
      // Re sits on the row below f but does not advance, so the next note is appended to the same
      // row after it.
      notes.Place("Re=" + FormatFloat("0.0#", FPipe.Reynolds), true, false);
      noteSecondNodeOnItsRow();
    }
    // If fewer than two notes were placed, this skips ahead so the second node's notes still land
    // on row 2.
    notes.RaiseTo(2);
    noteSecondNodeOnItsRow();
  }
};

}  // namespace

bool IsPumpPipe(const TPipe& pipe) {
  // A pump pipe is a no-friction pipe with at least one pump among its devices; null device
  // entries are skipped.
  return pipe.NoFriction &&
         std::any_of(pipe.Devices.begin(), pipe.Devices.end(),
                     [](const TSpecial* device) { return device != nullptr && device->Kind == skPump; });
}

std::vector<std::string> BuildPipeHeader(const TReportContext& context, int notesWidth) {
  const TReportOptions& options = context.Options;
  const TReportUnits units = context.Units();
  std::array<std::string, 3> rows;
  auto add = [&rows](const std::string& first, const std::string& second, const std::string& third) {
    rows[0] += first + " ";
    rows[1] += second + " ";
    rows[2] += third + " ";
  };
  auto addCentred = [&add](const std::string& a, const std::string& b, const std::string& c, int width) {
    add(CenterText(a, width), CenterText(b, width), CenterText(c, width));
  };

  if (options.RepPipeNames)
    add(PadLeftText("Node 1", 10), PadRightText("Pipe", 10), PadLeftText("Node 2", 10));
  else
    add(CenterText("Node 1", 8), Blank(8), CenterText("Node 2", 8));
  if (options.RepPipeElev) add(Blank(8), CenterText("Elev", 8), CenterText(Bracketed(units.Elevation), 8));
  // "Factor" is six characters, as wide as the K cells.
  if (options.RepPipeKFactor) add(Blank(6), CenterText("K-", 6), "Factor");
  addCentred("Discharge", "& Flow", Bracketed(units.Flow), 10);
  addCentred("Nom", "i.d.", Bracketed(units.Size), 6);
  const bool fittingK = context.Project.Settings.Fittings.UseFittingK;
  // The second heading row names equivalent lengths or K values according to the fitting setting.
  addCentred("Fittings", fittingK ? "eqv length/K" : "num & length", Bracketed(units.Length), kFittingCell);
  const std::string length = Bracketed(units.Length);
  addCentred("L " + length, "F " + length, "T " + length, 8);
  // "material" and "C factor" are exactly eight characters.
  add(options.RepPipeMaterial ? "material" : Blank(8), "C factor", CenterText(units.Pressure + "/" + units.Length, 8));
  if (SummaryLayout(context))
    addCentred("Pressure", "Summary", Bracketed(units.Pressure), 21);
  else
    addCentred("total (Pt)", "elev (Pe)", "frict (Pf)", 10);
  if (VelocityColumn(context)) addCentred("Pv " + Bracketed(units.Pressure), "velocity", "[" + units.Length + "/s]", 8);
  if (DarcyColumn(context)) {
    // Each of the three texts takes 11 characters, matching the block's f=, Re= and blank cells
    // with their spaces.
    rows[0] += "Darcy frict";
    rows[1] += CenterText("factor", 10) + " ";
    rows[2] += "Reynolds # ";
  }
  if (notesWidth > 0) add(Blank(notesWidth), Blank(notesWidth), CenterText("Notes", notesWidth));
  return {rows.begin(), rows.end()};
}

std::vector<std::string> BuildPipeBlock(const TReportContext& context, const TPipe& pipe,
                                        const std::string& pathLabel, bool reversed) {
  // The temporary block holds the label only for the length of this call.
  return PipeBlock(context, pipe, pathLabel, reversed).Build();
}

int PipeNotesWidth(const TReportContext& context, const std::vector<std::vector<std::string>>& blocks) {
  // The result is never below 6, even when no block runs past the header.
  const int headerWidth = static_cast<int>(BuildPipeHeader(context, 0)[0].size());
  int width = 6;
  for (const auto& block : blocks)
    for (const std::string& row : block) width = std::max(width, static_cast<int>(row.size()) - headerWidth);
  return width;
}

}  // namespace pelmora
