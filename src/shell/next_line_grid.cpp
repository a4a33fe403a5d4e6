// The automatic next line for the grid and tree commands: cross-main sizes that step down,
// offsets at half the branch line or cross main, and the remote-area rectangle of Flow lines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/number_text.h"
#include "core/text.h"
#include "core/unit_codes.h"
#include "input/line_checks.h"
#include "input/zub_file.h"
#include "materials/materials.h"
#include "shell/next_line_rules.h"

namespace pelmora {

namespace {

constexpr int kSmallestSteppedRow = 4;      // 1 1/2 in, 40 mm: smaller mains keep their size
constexpr int kSkippedRows[] = {8, 10};     // 3 1/2 in and 5 in are rarely stocked
constexpr double kRectangleAspect = 1.2;    // remote area length along the branch lines per square root of area

double ValueOf(const TProposalContext& context, int line, int index) {
  return context.Usable(line, index) ? context.Word(line, index).Value : 0;
}

bool LineHasRow(const TProposalContext& context, int row) {
  const int material = context.Materials.FindMaterial(context.Project.FLineMaterial[static_cast<size_t>(context.Line)]);
  if (material < 0 || row < 0) return false;
  const TMaterialObject& object = context.Materials.Materials[static_cast<size_t>(material)];
  return (context.Settings.Units.IsUS() ? object.IdUS : object.IdSI)[static_cast<size_t>(row)] > 0;
}

// Mains get smaller away from the riser: one size down, or two where the material skips one.
TWordProposal CrossMainSize(const TProposalContext& context, int reference) {
  const int unit = context.Settings.Units.Size;
  double size = 0;
  if (!ParseSize(context.Word(reference, 1).Text, unit, size)) return {};
  int row = SizeIndex(unit, size);
  if (row < 0) return {};
  if (row >= kSmallestSteppedRow) {
    if (LineHasRow(context, row - 1))
      row -= 1;
    else if (LineHasRow(context, row - 2))
      row -= 2;
    if (std::find(std::begin(kSkippedRows), std::end(kSkippedRows), row) != std::end(kSkippedRows) &&
        LineHasRow(context, row - 1))
      row -= 1;
  }
  const TNominalSize& nominal = NominalSizes()[static_cast<size_t>(row)];
  const double converted = IsUSLength(unit) ? ConvertSize(nominal.Inch, luInch, unit) : ConvertSize(nominal.Mm, luMillimetre, unit);
  return {FormatLength(unit, converted), reference};
}

// The sum of `count` lengths read from word `first` on, moving `stride` words on while the
// word there is a length and repeating the last one read; counts of any size cost one pass
// over the words.
double RepeatedLengths(const TProposalContext& context, int line, int first, int stride, int count) {
  double total = 0;
  int index = first;
  for (int taken = 0; taken < count; ++taken) {
    total += ValueOf(context, line, index);
    const char next = context.Word(line, index + stride).Letter;
    if (next != 'L' && next != 'O') return total + (count - taken - 1) * ValueOf(context, line, index);
    index += stride;
  }
  return total;
}

// Branch lines end to end: start and end lengths, head spacings, and the tree arms.
double BranchLineLength(const TProposalContext& context) {
  double total = 0;
  for (int line = 0; line < static_cast<int>(context.Tokens.size()); ++line) {
    const int command = context.Command(line);
    const int heads = context.Usable(line, 1) ? CountOf(context.Word(line, 1).Value) : 0;
    if (command == cmLine) {
      total += ValueOf(context, line, 3) + ValueOf(context, line, 4);
      if (heads > 1) total += RepeatedLengths(context, line, 5, 1, heads - 1);
    } else if (command == cmTreeLeft || command == cmTreeRight) {
      total += RepeatedLengths(context, line, 2, 2, heads);
    }
  }
  return total;
}

// A MainCont line's spacings, one per line of its count, start over after the last one.
double ContinuedSpacings(const TProposalContext& context, int line) {
  const int count = static_cast<int>(ValueOf(context, line, 2));
  std::vector<double> spacings;
  for (int index = 3; context.Word(line, index).Present && !context.Word(line, index).Comment; ++index)
    spacings.push_back(ValueOf(context, line, index));
  if (count <= 0 || spacings.empty()) return 0;
  const int rounds = count / static_cast<int>(spacings.size());
  const int rest = count % static_cast<int>(spacings.size());
  double total = 0;
  for (int i = 0; i < static_cast<int>(spacings.size()); ++i) total += spacings[static_cast<size_t>(i)] * (rounds + (i < rest));
  return total;
}

double CrossMainLength(const TProposalContext& context) {
  const int lineCount = static_cast<int>(context.Tokens.size());
  int first = 0;
  while (first < lineCount && context.Command(first) != cmMain && context.Command(first) != cmMainV) ++first;
  if (first == lineCount) return 0;
  double total = (ValueOf(context, first, 2) - 1) * ValueOf(context, first, 3);
  if (total == 0) return 0;
  for (int line = first + 1; line < lineCount; ++line) {
    const int command = context.Command(line);
    if (command == cmMain || command == cmMainV) break;
    if (command == cmMainCont) total += ContinuedSpacings(context, line);
  }
  return total;
}

// The remote-area rectangle a Flow line asks for, from the design area and the grid's spacings.
struct TFlowArea {
  double Density = 0, Area = 0;
  double HeadSpacing = 0, LineSpacing = 0;
  int HeadsNeeded = 0;   // H: heads the area needs beyond the previous Flow rectangle
  int HeadsAlong = 0;    // P: heads along one branch line
  int Previous = -1;     // the Flow line above
  TGridSize Grid;
};

double NumberOf(const std::string& text) {
  double value = 0;
  return ParseFloat(Trim(text), value) ? value : 0;
}

bool HasRectangle(const TProposalContext& context, int line) {
  for (int index = 1; index <= 4; ++index)
    if (!context.Usable(line, index)) return false;
  return true;
}

int Coordinate(const TProposalContext& context, int line, int index) {
  return CountOf(context.Word(line, index).Value);
}

TFlowArea MeasureFlowArea(const TProposalContext& context) {
  TFlowArea flow;
  flow.Density = NumberOf(context.Settings.DesignDensity);
  flow.Area = NumberOf(context.Settings.RemoteArea);
  flow.Grid = MeasureGrid(context.Tokens);
  flow.Previous = context.Above({cmFlow});
  const int lineCount = static_cast<int>(context.Tokens.size());
  const auto firstLine = [&](std::initializer_list<int> commands) {
    for (int line = 0; line < lineCount; ++line)
      for (const int command : commands)
        if (context.Command(line) == command) return line;
    return -1;
  };
  if (const int line = firstLine({cmLine}); line >= 0) {
    flow.HeadSpacing = ValueOf(context, line, 5);
  } else if (const int tree = firstLine({cmTreeLeft, cmTreeRight}); tree >= 0) {
    flow.HeadSpacing = context.Usable(tree, 4) ? ValueOf(context, tree, 4) : ValueOf(context, tree, 2);
  }
  if (const int main = firstLine({cmMain, cmMainV}); main >= 0) flow.LineSpacing = ValueOf(context, main, 3);
  if (flow.HeadSpacing == 0 || flow.LineSpacing == 0 || !(flow.Area > 0)) return flow;
  int covered = 0;
  if (flow.Previous >= 0 && HasRectangle(context, flow.Previous)) {
    const int p = flow.Previous;
    const double heads = std::abs(Coordinate(context, p, 3) - Coordinate(context, p, 1)) + 1.0;
    const double lines = std::abs(Coordinate(context, p, 4) - Coordinate(context, p, 2)) + 1.0;
    covered = CountOf(heads * lines);
  }
  flow.HeadsNeeded = CountOf(std::ceil(flow.Area / (flow.HeadSpacing * flow.LineSpacing))) - covered;
  flow.HeadsAlong = CountOf(std::ceil(kRectangleAspect * std::sqrt(flow.Area) / flow.HeadSpacing));
  return flow;
}

// A second rectangle goes next to the previous one: above it where the lines allow, else below.
int BottomBeside(const TProposalContext& context, const TFlowArea& flow, int extraLines) {
  const int previous = flow.Previous;
  if (!HasRectangle(context, previous)) return 0;
  const int low = std::min(Coordinate(context, previous, 2), Coordinate(context, previous, 4));
  const int high = std::max(Coordinate(context, previous, 2), Coordinate(context, previous, 4));
  if (high + 1 + extraLines <= flow.Grid.BranchLines) return high + 1;
  if (low - 1 - extraLines >= 1) return low - 1 - extraLines;
  return 0;
}

std::string Whole(int value) { return value >= 1 ? std::to_string(value) : ""; }

TWordProposal FlowPosition(const TProposalContext& context, const TFlowArea& flow) {
  const int h = flow.HeadsNeeded, p = flow.HeadsAlong;
  const int line = context.Line;
  switch (context.Position) {
    case 1: return p >= 1 ? TWordProposal{std::to_string(std::max(1, flow.Grid.Heads - p + 1))} : TWordProposal{};
    case 2: {
      if (p < 1 || h < 1) return {};
      const int extraLines = std::max(0, h / p - 1);
      if (flow.Previous >= 0) return {Whole(BottomBeside(context, flow, extraLines))};
      return {Whole(flow.Grid.BranchLines - extraLines)};
    }
    case 3: {
      if (!context.Usable(line, 1) || p < 1 || h < 1) return {};
      const int right = Coordinate(context, line, 1) + std::min(h, p) - 1;
      return right > flow.Grid.Heads ? TWordProposal{} : TWordProposal{Whole(right)};
    }
    case 4: {
      if (!context.Usable(line, 1) || !context.Usable(line, 2) || !context.Usable(line, 3) || p < 1 || h < 1) return {};
      const int width = std::abs(Coordinate(context, line, 3) - Coordinate(context, line, 1)) + 1;
      const int rows = width < 1 ? (h + p - 1) / p - 1 : (h + width - 1) / width - 1;
      return {Whole(std::min(Coordinate(context, line, 2) + rows, flow.Grid.BranchLines))};
    }
    case 5: {
      if (flow.Density > 0 && flow.HeadSpacing > 0 && flow.LineSpacing > 0)
        return {FormatFloat("0.0#", flow.Density * flow.HeadSpacing * flow.LineSpacing)};
      if (flow.Previous >= 0 && context.Usable(flow.Previous, 5)) return {context.Text(flow.Previous, 5), flow.Previous};
      const int head = context.Above({cmHead});
      if (head >= 0 && context.Usable(head, 3)) return {context.Text(head, 3), head};
      return {};
    }
    case 6: {
      const int above = context.Above({cmHead, cmFlow});
      const int index = context.Command(above) == cmFlow ? 6 : 4;
      if (above < 0 || !context.Usable(above, index)) return {};
      return {context.Text(above, index), above};
    }
    default: return {};
  }
}

}  // namespace

TWordProposal MainProposal(const TProposalContext& context) {
  const bool continued = context.Command(context.Line) == cmMainCont;
  const int reference = continued ? context.Above({cmMain, cmMainV, cmMainCont}) : context.Above({cmMain, cmMainV});
  if (reference < 0) return {};
  switch (context.Position) {
    case 1: return CrossMainSize(context, reference);
    case 2: case 3:
      if (!context.Word(reference, context.Position).Present) return {};
      return {context.Text(reference, context.Position), reference};
    default: return {};
  }
}

TWordProposal LevelProposal(const TProposalContext& context) {
  const int line = context.Line;
  if (context.Position == 2) return context.Usable(line, 1) ? TWordProposal{context.Text(line, 1)} : TWordProposal{};
  if (context.Position != 3 || !context.Usable(line, 1) || !context.Usable(line, 2)) return {};
  const double total = context.Command(line) == cmLineElev ? BranchLineLength(context) : CrossMainLength(context);
  if (!(total > 0)) return {};
  return {FormatLength(context.Settings.Units.Length, total / 2)};
}

TWordProposal FlowProposal(const TProposalContext& context) {
  return FlowPosition(context, MeasureFlowArea(context));
}

}  // namespace pelmora
