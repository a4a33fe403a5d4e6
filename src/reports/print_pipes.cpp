// The pipe information tables of the printed report and the material and fitting code lists.
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "reports/code_lists.h"
#include "reports/pipe_table.h"
#include "reports/print_layout.h"
#include "reports/report_text.h"

namespace pelmora {

namespace {

// The least room, in inches, that must be left between the material and fitting lists for them to
// stand side by side.
constexpr double kCopyGap = 0.25;
constexpr double kListGap = 0.5;  // at most, between the material and the fitting list

// One pipe's rows as the table prints them: a pump's marker line first, an empty line last.
struct TPrintBlock {
  std::vector<std::string> Rows;
  bool Pump = false;
};

struct TPipeEntry {
  const TPipe* Pipe;
  std::string PathLabel;
  // Set from the sign of the path's number, true when positive, and passed to BuildPipeBlock as it
  // stands.
  bool Reversed = false;
};

// The paths of the calculation walked from their last pipe to their first, each pipe once;
// pipes on no path follow in model order.
std::vector<TPipeEntry> PathOrder(const TCalcEngine& engine) {
  std::vector<TPipeEntry> entries;
  // Indexed by pipe number; slot 0 is never used.
  std::vector<bool> listed(engine.FPipes.size(), false);
  for (size_t path = 0; path < engine.FPaths.size(); ++path) {
    const TIntArray& numbers = engine.FPaths[path]->PipeNumbers;
    bool labelled = false;
    // Only the first newly listed pipe of each path carries the path label, and a path whose pipes
    // were all listed before adds no rows.
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
      const size_t index = static_cast<size_t>(std::abs(*number));
      if (index == 0 || index >= engine.FPipes.size() || listed[index]) continue;
      listed[index] = true;
      // For example, paths [1,2,3] and [-3,4] give 3 (labelled Path #1), 2, 1, then 4 (labelled
      // Path #2), with 3 skipped the second time.
      entries.push_back({engine.FPipes[index], labelled ? "" : "Path #" + std::to_string(path + 1), *number > 0});
      labelled = true;
    }
  }
  bool labelled = false;
  for (size_t index = 1; index < engine.FPipes.size(); ++index) {
    if (listed[index]) continue;
    // Only the first pipe on no path carries the "no path" label.
    entries.push_back({engine.FPipes[index], labelled ? "" : "no path", false});
    labelled = true;
  }
  return entries;
}

std::vector<TPipeEntry> ModelOrder(const TCalcEngine& engine) {
  std::vector<TPipeEntry> entries;
  // Pipe slot 0 is skipped here, as in every other walk over FPipes.
  for (size_t index = 1; index < engine.FPipes.size(); ++index) entries.push_back({engine.FPipes[index], "", false});
  return entries;
}

std::vector<int> PipeColumnWidths(const TReportContext& context, int notesWidth) {
  const TReportOptions& options = context.Options;
  // Optional columns are left out entirely rather than made empty, so what column k holds depends
  // on the options.
  std::vector<int> widths{options.RepPipeNames ? 10 : 8};
  if (options.RepPipeElev) widths.push_back(8);
  if (options.RepPipeKFactor) widths.push_back(6);
  for (const int width : {10, 6, 12, 8, 8}) widths.push_back(width);  // flows, size, fittings, lengths, material
  // The pressure summary widens this column to 21 and also keeps the velocity column out.
  widths.push_back(options.RepPipePressureSummary ? 21 : 10);
  if (options.RepPipeVelocity && context.VelocityPressures() && !options.RepPipePressureSummary) widths.push_back(8);
  if (options.RepPipeDarcy && context.DarcyWeisbach()) widths.push_back(10);
  // The notes column exists only when some row is longer than the fixed columns.
  if (notesWidth > 0) widths.push_back(notesWidth);
  return widths;
}

struct TPipeTable {
  std::vector<std::string> Header;
  TPrintColumns Columns;
  std::vector<TPrintBlock> Blocks;
  size_t RowCount = 0;
};

TPipeTable BuildTable(const TReportContext& context, const std::vector<TPipeEntry>& entries) {
  TPipeTable table;
  // A header built with no notes column measures the fixed columns from the length of its first
  // line.
  const int headerWidth = static_cast<int>(BuildPipeHeader(context, 0)[0].size());
  int longest = 0;
  for (const TPipeEntry& entry : entries) {
    TPrintBlock block{BuildPipeBlock(context, *entry.Pipe, entry.PathLabel, entry.Reversed), IsPumpPipe(*entry.Pipe)};
    // Rows are measured before the "PUMP" marker and the trailing empty line are added.
    for (const std::string& row : block.Rows) longest = std::max(longest, static_cast<int>(row.size()));
    if (block.Pump) block.Rows.insert(block.Rows.begin(), "PUMP");
    block.Rows.push_back("");
    // RowCount includes the marker and empty lines, matching what the print loop subtracts.
    table.RowCount += block.Rows.size();
    table.Blocks.push_back(std::move(block));
  }
  // For a header of 90, a longest row of 95 gives the minimum width of 7, and 110 gives 20; rows
  // no longer than the header give no notes column.
  const int notesWidth = longest > headerWidth ? std::max(7, longest - headerWidth) : 0;
  table.Header = BuildPipeHeader(context, notesWidth);
  table.Columns.Widths = PipeColumnWidths(context, notesWidth);
  return table;
}

}  // namespace

// Whether one copy of the system's table fits a page of the starting orientation at 8 points.
bool TReportLayout::PipeTableFitsPortrait() {
  // The whole table is built in model order only to measure it; the font is switched and restored,
  // so the printer's state stays as it was.
  const TPipeTable table = BuildTable(FContext, ModelOrder(FContext.Engine));
  const TPageFont font = FPrinter.Font();
  FPrinter.SetFont(CourierFont(8));
  const double width = FPrinter.SlotWidth(table.Columns.TotalWidth());
  FPrinter.SetFont(font);
  // The width across the page is the paper width in portrait and the paper height in landscape.
  const double pageWidth = FStartOrientation == poPortrait ? FPrinter.Paper().Width : FPrinter.Paper().Height;
  return width <= pageWidth - 2 * FHorizontalMargin;
}

void TReportLayout::PrintEquivKTitle(const TReportContext& own, const TEquivKCalculation& calculation) {
  const TEquivKFile& definition = *calculation.Definition;
  const TReportUnits units = own.Units();
  FPrinter.SetFont(ArialFont(14, true));
  FPrinter.LineFeed(2);
  // With fewer than 15 lines left, the title starts a new page with a header.
  if (FPrinter.LinesLeft() < 15) {
    StartPage();
    FPrinter.LinesBelowTop(3);
  }
  const double middle = FPrinter.PageWidth() / 2;
  FPrinter.SetColour(kPageBlack);
  FPrinter.PrintCentre("\"" + definition.Code + "\" Equivalent K-factor Calculation", middle);
  FPrinter.LineFeed();
  FPrinter.SetFont(ArialFont(12));
  FPrinter.PrintCentre(definition.Description, middle);
  FPrinter.LineFeed();
  // K is taken from the definition; the flow and pressure beside it are the equivalent
  // calculation's own results.
  FPrinter.PrintCentre("K = " + FormatFloat("0.0#", own.Engine.FSourceFlow) + " " + units.Flow + " / SquareRoot(" +
                           FormatFloat("0.0#", own.Engine.FRequiredPressure) + " " + units.Pressure +
                           ") = " + FormatFloat("0.0#", definition.GetK()) + " " + units.KFactor,
                       middle);
  FPrinter.LineFeed();
}

// Returns the number of copies side by side on the table's last page.
int TReportLayout::PrintPipeTable(const TReportContext& context, bool system, const std::string& title) {
  std::vector<TPipeEntry> entries;
  // Path order is built from the given context's engine for both kinds of table; otherwise the
  // system table keeps the constructor's order in FPipes, and equivalent-K tables use model order.
  if (FOptions.RepSortPipes == psByPath)
    entries = PathOrder(context.Engine);
  else if (system)
    for (const TPipe* pipe : FPipes) entries.push_back({pipe, "", false});
  else
    entries = ModelOrder(context.Engine);
  const TPipeTable table = BuildTable(context, entries);
  const int characters = table.Columns.TotalWidth();

  // Only the system table opens its own page and title; an equivalent-K table continues below the
  // title PrintEquivKTitle printed.
  if (system) {
    StartPage();
    Record(rsPipeInformation);
    FPrinter.SetFont(ArialFont(16, true, true));
    FPrinter.LinesBelowTop(3);
    Title(title);
    FPrinter.LineFeed();
    FPrinter.SetFont(ArialFont(10, true));
    FPrinter.PrintCentre("negative pipe flow (Q) indicates flow is from node 2 towards node 1", FPrinter.PageWidth() / 2);
  }
  FPrinter.SetFont(CourierFont(8));
  // If one copy at 8 points is wider than a portrait section, the table moves to a new landscape
  // page with a continued title; it is never turned back.
  if (FPrinter.SlotWidth(characters) > FPrinter.SectionWidth() && FPrinter.Orientation() == poPortrait) {
    FPrinter.SetOrientation(poLandscape);
    ContinuedTitle(title);
  }

  // rowsLeft lets each page's FitCopies size the table for the rows still to print.
  size_t next = 0, rowsLeft = table.RowCount;
  int copiesUsed = 1;
  bool firstPage = true;
  // firstPage forces one pass, so a table with no blocks still prints its header.
  while (next < table.Blocks.size() || firstPage) {
    if (!firstPage) ContinuedTitle(title);
    firstPage = false;
    const TTableCopies copies = FitCopies(characters, rowsLeft);
    copiesUsed = 0;
    const double columnsTop = FPrinter.Y();
    // The first copy always prints its header; further copies are started only while blocks
    // remain, and copiesUsed counts them on the last page.
    for (int copy = 0; copy < copies.Count && (next < table.Blocks.size() || copy == 0); ++copy) {
      ++copiesUsed;
      const double left = copies.Lefts[static_cast<size_t>(copy)];
      // Every copy on a page starts at the same height.
      FPrinter.SetY(columnsTop);
      FPrinter.SetFont(CourierFont(copies.Points));
      PrintTableHeader(table.Header, table.Columns, left, true);
      // A block taller than a whole page is printed all the same, from the copy's top.
      for (bool copyEmpty = true; next < table.Blocks.size(); copyEmpty = false) {
        const TPrintBlock& block = table.Blocks[next];
        FPrinter.SetFont(CourierFont(copies.Points));
        const double lineHeight = FPrinter.LineHeight();
        // A block fits when its rows plus two more lines end above the section bottom.
        const double bottom = FPrinter.Y() + (static_cast<double>(block.Rows.size()) + 2) * lineHeight;
        if (!copyEmpty && bottom > FPrinter.SectionBottom()) break;
        // Blocks with odd index are shaded from just above their first row to just above their
        // empty last line.
        if (FOptions.RepShadeLines && next % 2 == 1)
          FPrinter.Shade(left, FPrinter.Y() - 0.8 * lineHeight,  left + copies.Width,
                         FPrinter.Y() + (static_cast<double>(block.Rows.size()) - 1.8) * lineHeight);
        PrintPipeBlock(block.Rows, block.Pump, table.Columns, left);
        rowsLeft -= block.Rows.size();
        ++next;
      }
    }
  }
  return copiesUsed;
}

// The first column right- or left-aligned as in the header; a pump's rows after its name and
// elevation as one text.
void TReportLayout::PrintPipeBlock(const std::vector<std::string>& rows, bool pump, const TPrintColumns& columns,
                                   double left) {
  // In a pump's rows only the name cell, plus elevation when shown, is cut at column edges; the
  // rest prints as one text from the next column's start.
  const size_t fixedCells = pump ? (FOptions.RepPipeElev ? 2 : 1) : columns.Widths.size();
  for (size_t row = 0; row < rows.size(); ++row) {
    const bool marker = pump && row == 0;
    if (marker) {
      FPrinter.SetColour(kPageBlack);
      FPrinter.PrintLeft(rows[row], left);
      FPrinter.LineFeed();
      continue;
    }
    // dataRow skips the pump marker, so pump and plain pipe rows number alike.
    const size_t dataRow = pump ? row - 1 : row;
    const std::vector<std::string> cells = columns.Cut(rows[row]);
    for (size_t k = 0; k < cells.size() && k < fixedCells; ++k) {
      const double start = left + FPrinter.SlotWidth(columns.Start(k));
      const double end = start + FPrinter.SlotWidth(columns.Widths[k]);
      if (k == 0 && FOptions.RepPipeNames) {
        FPrinter.SetColour(kPageBlack);
        // With names shown, the second data row of the first column is left-aligned at the column
        // start, and other rows are right-aligned at its end.
        if (dataRow == 1)
          FPrinter.PrintLeft(cells[k], start);
        else
          FPrinter.PrintRight(cells[k], end);
      } else {
        // Other cells are centred in their column, with labels and values coloured by
        // PrintColoured.
        PrintColoured(cells[k], (start + end) / 2);
      }
    }
    // The remaining pump text is printed only when the row reaches past the fixed cells.
    if (pump && rows[row].size() > static_cast<size_t>(columns.Start(fixedCells))) {
      SetValueColour();
      FPrinter.PrintLeft(Trim(rows[row].substr(static_cast<size_t>(columns.Start(fixedCells)))),
                         left + FPrinter.SlotWidth(columns.Start(fixedCells)));
    }
    FPrinter.LineFeed();
  }
}

// Material and fitting codes side by side when both fit, else one below the other.
void TReportLayout::PrintCodeLists(bool newPage) {
  const std::vector<std::string> materials = BuildMaterialCodes(FContext);
  const std::vector<std::string> fittings = BuildFittingCodes(FContext);
  FPrinter.SetFont(CourierFont(10));
  const double longer = static_cast<double>(std::max(materials.size(), fittings.size()));
  // A new page is started when asked, or when fewer lines are left than the longer list plus five.
  if (newPage || FPrinter.LinesLeft() < longer + 5) {
    StartPage();
    FPrinter.LinesBelowTop(4);
  } else {
    FPrinter.LineFeed(2);
  }
  // The section is recorded after any page break, so it points at the page the title lands on.
  Record(rsMaterials);
  FPrinter.SetFont(ArialFont(16, true, true));
  Title("Material Codes");
  FPrinter.LineFeed(2);

  FPrinter.SetFont(CourierFont(10));
  auto widest = [this](const std::vector<std::string>& lines) {
    double width = 0;
    for (const std::string& line : lines) width = std::max(width, FPrinter.TextWidth(line));
    return width;
  };
  const double materialWidth = widest(materials), fittingWidth = widest(fittings);
  const double section = FPrinter.SectionWidth();
  // For example, with a section of 7 and widths 3 and 3.6: 6.6 plus 0.25 fits, the gap becomes
  // min(0.5, 0.4) = 0.4, and the pair starts at the section's left edge.
  const bool sideBySide = materialWidth + fittingWidth + kCopyGap < section;
  if (sideBySide) {
    const double gap = std::min(kListGap, section - materialWidth - fittingWidth);
    const double materialLeft = FPrinter.SectionLeft() + (section - materialWidth - gap - fittingWidth) / 2;
    PrintCodeColumns({{"Pipe Material", materials, materialLeft, materialWidth},
                      {"Fittings", fittings, materialLeft + materialWidth + gap, fittingWidth}});
  } else {
    const double middle = (FPrinter.SectionLeft() + FPrinter.SectionRight()) / 2;
    PrintCodeColumns({{"Pipe Material", materials, middle - materialWidth / 2, materialWidth}});
    FPrinter.LineFeed();
    PrintCodeColumns({{"Fittings", fittings, middle - fittingWidth / 2, fittingWidth}});
  }
}

// Lists printed row by row, each under its heading; a page that fills up continues the lists.
void TReportLayout::PrintCodeColumns(const std::vector<TCodeColumn>& lists) {
  FPrinter.SetColour(kPageBlack);
  FPrinter.SetFont(ArialFont(10, true, true));
  for (const TCodeColumn& list : lists) FPrinter.PrintCentre(list.Heading, list.Left + list.Width / 2);
  FPrinter.LineFeed();
  FPrinter.SetFont(CourierFont(10));
  size_t rows = 0;
  for (const TCodeColumn& list : lists) rows = std::max(rows, list.Lines.size());
  for (size_t row = 0; row < rows; ++row) {
    // The room check runs before each row; a new page repeats no headings and prints all columns'
    // next rows.
    if (FPrinter.Y() + FPrinter.LineHeight() > FPrinter.SectionBottom()) {
      StartPage();
      FPrinter.SetFont(CourierFont(10));
      FPrinter.LinesBelowTop(3);
    }
    SetValueColour();
    // A shorter list simply stops while the longer one continues.
    for (const TCodeColumn& list : lists)
      if (row < list.Lines.size()) FPrinter.PrintLeft(list.Lines[row], list.Left);
    FPrinter.LineFeed();
  }
}

}  // namespace pelmora
