// The supply analysis and the node tables of the printed report, with the copies side by side.
#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "reports/node_table.h"
#include "reports/print_layout.h"
#include "reports/report_text.h"
#include "reports/supply_analysis.h"

namespace pelmora {

namespace {

constexpr double kCopyGap = 0.25;  // between copies of a table side by side
// Each supply analysis line is read as cells of this many characters.
constexpr int kSupplyCell = 11;
// Node table column width in characters, and columns are one character apart.
constexpr int kNodeCell = 8;

// A header cell as the printed table words it.
std::string NodeHeaderCell(const std::string& cell) {
  if (cell == "ReqDisch") return "Req Disch";
  if (cell == "Req Dens") return "Req Density";
  return cell;
}

}  // namespace

// Each earlier column adds its width plus one separator. With widths 8, 8, 8, column 2 starts at
// 18 and TotalWidth is 27 - 1 = 26. Columns past the end count only the existing widths.
int TPrintColumns::Start(size_t column) const {
  int start = 0;
  for (size_t k = 0; k < column && k < Widths.size(); ++k) start += Widths[k] + 1;
  return start;
}

int TPrintColumns::TotalWidth() const { return Widths.empty() ? 0 : Start(Widths.size()) - 1; }

// Cells past the line's end are empty, and the last column takes everything to the end of the
// line, so a long notes cell is never cut.
std::vector<std::string> TPrintColumns::Cut(const std::string& line) const {
  std::vector<std::string> cells;
  for (size_t k = 0; k < Widths.size(); ++k) {
    const size_t start = static_cast<size_t>(Start(k));
    const bool last = k + 1 == Widths.size();
    cells.push_back(start < line.size() ? Trim(line.substr(start, last ? std::string::npos : Widths[k])) : "");
  }
  return cells;
}

// As many copies side by side as fit the width, but no more than the rows need; 10 points when
// the same number of copies fits at that size.
TTableCopies TReportLayout::FitCopies(int tableCharacters, size_t rows) const {
  TTableCopies copies;
  TPagePrinter& printer = FPrinter;
  const TPageFont font = printer.Font();
  auto widthAt = [&](double points) {
    printer.SetFont(CourierFont(points));
    return printer.SlotWidth(tableCharacters);
  };
  const double width8 = widthAt(8), width10 = widthAt(10);
  const double room = printer.SectionWidth() + kCopyGap;
  auto fitting = [&](double width) { return static_cast<int>(std::trunc(room / (width + kCopyGap))); };
  int count = std::max(1, fitting(width8));
  printer.SetFont(CourierFont(8));
  const double linesForRows = std::max(1.0, printer.LinesLeft() - 1);
  const int needed = std::max(1, static_cast<int>(std::ceil(static_cast<double>(rows) / linesForRows)));
  count = std::min(count, needed);
  copies.Points = fitting(width10) >= count ? 10 : 8;
  copies.Count = count;
  copies.Width = copies.Points == 10 ? width10 : width8;
  const double first = (printer.PageWidth() + kCopyGap - count * (copies.Width + kCopyGap)) / 2;
  for (int k = 0; k < count; ++k) copies.Lefts.push_back(first + k * (copies.Width + kCopyGap));
  printer.SetFont(font);
  return copies;
}

void TReportLayout::PrintSupplyAnalysis() {
  const std::vector<std::string> lines = BuildSupplyAnalysis(FContext);
  const int characters = static_cast<int>(lines[0].size());
  FPrinter.SetFont(CourierFont(10));
  const double points = FPrinter.SlotWidth(characters) <= FPrinter.SectionWidth() ? 10 : 8;
  FPrinter.SetFont(CourierFont(points));
  const double slot11 = FPrinter.SlotWidth(kSupplyCell), slot5 = FPrinter.SlotWidth(5);
  const double left = (FPrinter.PageWidth() - FPrinter.SlotWidth(characters)) / 2;
  const double right = left + FPrinter.SlotWidth(characters);

  Record(rsWaterAnalysis);
  PageHeaderAndFooter();
  // Later sections continue on this page instead of starting their own.
  FSupplyPrinted = true;
  FPrinter.SetFont(ArialFont(16, true, true));
  FPrinter.LinesBelowTop(3);
  Title("Supply Analysis");
  FPrinter.LineFeed(2);

  const bool severalSources = WaterSources(FContext.Engine).size() > 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (i == 3) {  // the "=" line
      FPrinter.Line(left, FPrinter.Y() - FPrinter.LineHeight() / 2, right, FPrinter.Y() - FPrinter.LineHeight() / 2, 4);
      FPrinter.LineFeed();
      continue;
    }
    const bool header = i < 3;
    FPrinter.SetFont(header ? ArialFont(points, true) : CourierFont(points));
    if (header)
      FPrinter.SetColour(kPageBlack);
    else
      SetValueColour();
    // With several sources the last line is printed as one piece of text, centred three and a half
    // cells in, rather than cut into cells.
    if (!header && severalSources && i + 1 == lines.size()) {
      FPrinter.PrintCentre(line, left + 3.5 * slot11);
    } else {
      for (size_t k = 0; k * kSupplyCell < line.size(); ++k)
        FPrinter.PrintCentre(Trim(line.substr(k * kSupplyCell, kSupplyCell)), left + k * slot11 + slot5);
    }
    FPrinter.LineFeed();
  }
}

void TReportLayout::PrintRemoteHeads() {
  const TCalcEngine& engine = FContext.Engine;
  const TUnitSet& unitSet = engine.FSettings.Units;
  const TReportUnits units = FContext.Units();
  std::vector<std::string> rows;
  double totalArea = 0, totalFlow = 0;
  // Names that are missing or are not heads are skipped, but listed still counts them, so the
  // title follows the project's list rather than the printed rows.
  for (const std::string& name : FContext.Project.FFourHeads) {
    const TNode* head = engine.FindNode(name);
    if (head == nullptr || head->Kind != nkHead) continue;
    rows.push_back(BuildNodeLine(FContext, *head));
    totalArea += AreaPerHead(*head, unitSet);
    totalFlow += head->Flow;
  }
  // Indexed by the number of listed names, and zero or more than four uses "Heads".
  static const char* const kCounts[] = {"Heads", "Head", "Two Heads", "Three Heads", "Four Heads"};
  const size_t listed = FContext.Project.FFourHeads.size();

  Record(rsFourHeadAnalysis);
  FRemoteHeadsPrinted = true;
  // Continues below the supply analysis when that was printed.
  if (!FSupplyPrinted) StartPage();
  FPrinter.SetFont(ArialFont(16, true, true));
  FPrinter.LineFeed(3);
  Title(std::string("Most Hydraulically Remote ") + kCounts[listed <= 4 ? listed : 0]);
  FPrinter.LineFeed();
  FPrinter.SetFont(ArialFont(12, true));
  FPrinter.PrintCentre("Average Density = " + FormatFloat("0.00#", totalFlow) + " " + units.Flow + " / " +
                           FormatFloat("0.0#", totalArea) + " sq." + units.HeadArea + " = " +
                           FormatFloat("0.0##", AverageDensity(totalFlow, totalArea, unitSet)) + " " + units.Density +
                           "/min",
                       FPrinter.PageWidth() / 2);
  PrintNodeRows(rows, "Node Analysis");
}

void TReportLayout::PrintNodeAnalysis() {
  std::vector<std::string> rows;
  for (const TNode* node : FNodes) rows.push_back(BuildNodeLine(FContext, *node));
  Record(rsNodeAnalysis);
  // When no earlier section has set up the page, its header and footer are added here and printing
  // starts at the section top.
  if (!FSupplyPrinted && !FRemoteHeadsPrinted) {
    PageHeaderAndFooter();
    FPrinter.SetY(FPrinter.SectionTop());
  }
  FPrinter.SetFont(ArialFont(16, true, true));
  // The check is measured in the title font, so fewer than 8 such lines start a new page before
  // the title.
  if (FPrinter.LinesLeft() < 8) StartPage();
  FPrinter.LineFeed(3);
  Title("Node Analysis");
  PrintNodeRows(rows, "Node Analysis");
}

// The rows in copies side by side, continued on further pages under "title, cont.".
void TReportLayout::PrintNodeRows(const std::vector<std::string>& rows, const std::string& title) {
  const int headerWidth = static_cast<int>(BuildNodeHeader(FContext, 0)[0].size());
  int longest = 0;
  for (const std::string& row : rows) longest = std::max(longest, static_cast<int>(row.size()));
  const int notesWidth = longest > headerWidth ? std::max(7, longest - headerWidth) : 0;
  const std::vector<std::string> header = BuildNodeHeader(FContext, notesWidth);
  TPrintColumns columns;
  columns.Widths.assign(static_cast<size_t>((headerWidth + 1) / (kNodeCell + 1)), kNodeCell);
  if (notesWidth > 0) columns.Widths.push_back(notesWidth);

  size_t next = 0;
  bool firstPage = true;
  // Runs at least once, so an empty table still prints its header. Each pass fits copies to the
  // rows still left and fills them in turn from the same top.
  while (next < rows.size() || firstPage) {
    if (!firstPage) ContinuedTitle(title);
    firstPage = false;
    const TTableCopies copies = FitCopies(columns.TotalWidth(), rows.size() - next);
    const double columnsTop = FPrinter.Y();
    for (int copy = 0; copy < copies.Count; ++copy) {
      const double left = copies.Lefts[static_cast<size_t>(copy)];
      FPrinter.SetY(columnsTop);
      FPrinter.SetFont(CourierFont(copies.Points));
      PrintTableHeader(header, columns, left, false);
      // A row is printed only while two more lines fit above the section bottom.
      while (next < rows.size() && FPrinter.Y() + 2 * FPrinter.LineHeight() <= FPrinter.SectionBottom()) {
        FPrinter.SetFont(CourierFont(copies.Points));
        const double lineHeight = FPrinter.LineHeight();
        // Shading follows the row's index in the whole list, so the alternation carries on across
        // copies and pages.
        if (FOptions.RepShadeLines && next % 2 == 1)
          FPrinter.Shade(left, FPrinter.Y() - 0.8 * lineHeight, left + copies.Width, FPrinter.Y() + 0.2 * lineHeight);
        const std::vector<std::string> cells = columns.Cut(rows[next]);
        for (size_t k = 0; k < cells.size(); ++k)
          PrintColoured(cells[k], left + FPrinter.SlotWidth(columns.Start(k)) + FPrinter.SlotWidth(columns.Widths[k]) / 2);
        FPrinter.LineFeed();
        ++next;
      }
    }
  }
}

// Header rows in bold Arial of the table size, each cell centred over its column, and a rule.
void TReportLayout::PrintTableHeader(const std::vector<std::string>& header, const TPrintColumns& columns, double left,
                                     bool pipes) {
  const double points = FPrinter.Font().Points;
  const TPageFont courier = CourierFont(points);
  FPrinter.SetColour(kPageBlack);
  FPrinter.LineFeed(2);
  for (size_t row = 0; row < header.size(); ++row) {
    const std::vector<std::string> cells = columns.Cut(header[row]);
    for (size_t k = 0; k < cells.size(); ++k) {
      FPrinter.SetFont(courier);
      const double start = left + FPrinter.SlotWidth(columns.Start(k));
      const double end = start + FPrinter.SlotWidth(columns.Widths[k]);
      FPrinter.SetFont(ArialFont(points, true));
      if (!pipes) {
        FPrinter.PrintCentre(NodeHeaderCell(cells[k]), (start + end) / 2);
        continue;
      }
      std::string cell = cells[k];
      // A "K-" cell is dropped, and a "Factor" cell in row 2 is printed as "K-factor" instead.
      if (cell == "K-") continue;
      if (SameText(cell, "Factor") && row == 2) cell = "K-factor";
      if (cell.rfind("Darcy fric", 0) == 0) cell = "Darcy friction";  // the heading runs past its column
      if (cell == "C factor" && UsesRoughness(FContext.Engine.FSettings.FrictionMethod)) cell = "abs roughness";
      // With pipe names, row 1 of the first column is left-aligned and its other rows are
      // right-aligned within the column.
      if (k == 0 && FOptions.RepPipeNames) {
        if (row == 1)
          FPrinter.PrintLeft(cell, start);
        else
          FPrinter.PrintRight(cell, end);
      } else {
        FPrinter.PrintCentre(cell, (start + end) / 2);
      }
    }
    FPrinter.SetFont(courier);
    FPrinter.LineFeed();
  }
  FPrinter.SetFont(courier);
  // The rule lies half a line above the current baseline and spans the full table width.
  const double ruleY = FPrinter.Y() - FPrinter.LineHeight() / 2;
  FPrinter.Line(left, ruleY, left + FPrinter.SlotWidth(columns.TotalWidth()), ruleY, 4);
  FPrinter.LineFeed();
}

}  // namespace pelmora
