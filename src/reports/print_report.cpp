/*
 * Lays out the whole printed report and provides its entry points. PrintReport first throws if any
 * calculation has a refusal text, then TReportLayout::Run prints the sections chosen in the
 * options in a fixed order: summary, demand graph, supply and node tables, pipe table,
 * equivalent-K tables, code lists, flow diagram, device graphs. Margins are computed once for the
 * starting orientation and swapped whenever the page is turned. StartPages records the first page
 * of each printed section. LayOutReport runs the same steps on a new printer and returns its
 * document.
 */
#include "reports/print_report.h"

#include <algorithm>

#include "core/program_version.h"
#include "core/text.h"
#include "engine/results.h"
#include "reports/print_layout.h"
#include "reports/report_check.h"
#include "reports/report_header.h"
#include "reports/text_report.h"

namespace pelmora {

namespace {

constexpr const char* kWebAddress = "www.pelmora.example";

void CheckReportable(const TReportContext& context) {
  for (const TCalcEngine* engine : context.Calculations()) {
    const std::string refusal = ReportRefusal(*engine);
    // The first engine with a refusal throws, before any page is laid out.
    if (!refusal.empty()) throw TReportError(refusal);
  }
}

// By input line, ties by name; or in natural name order.
template <typename T>
std::vector<const T*> InReportOrder(const std::vector<T*>& objects, bool byName) {
  // Slot 0 is skipped; the stable sort keeps equal items in model order, and items on the same
  // line are ordered by name.
  std::vector<const T*> ordered(objects.begin() + 1, objects.end());
  std::stable_sort(ordered.begin(), ordered.end(), [byName](const T* a, const T* b) {
    if (!byName && a->Line != b->Line) return a->Line < b->Line;
    return CompareNames(a->Name, b->Name) < 0;
  });
  return ordered;
}

}  // namespace

TPageFont ArialFont(double points, bool bold, bool underline) { return {"Arial", points, bold, underline}; }
TPageFont CourierFont(double points) { return {"Courier New", points, false, false}; }

std::string ReportFooterText() {
  return std::string("report created by the \"Pelmora\" version ") + kProgramVersion + " from " + kWebAddress;
}

TReportLayout::TReportLayout(const TReportContext& context, TPagePrinter& printer, const TFlowDiagramExtent& flowDiagram)
    : FContext(context),
      FOptions(context.Options),
      FPrinter(printer),
      FFlowDiagram(flowDiagram),
      FStartOrientation(printer.Orientation()) {
  const TCalcEngine& engine = context.Engine;
  FNodes = InReportOrder(engine.FNodes, FOptions.RepSortNodes);
  // Path order keeps model order here, because PrintPipeTable builds the path order itself.
  if (FOptions.RepSortPipes == psByPath)
    FPipes.assign(engine.FPipes.begin() + 1, engine.FPipes.end());
  else
    FPipes = InReportOrder(engine.FPipes, FOptions.RepSortPipes == psByName);
}

void TReportLayout::Run() {
  // A value of -1 marks sections not printed; Record then fills each section only once.
  FPrinter.Document().StartPages.fill(-1);
  ComputeMargins();
  ApplyMargins();
  if (FOptions.RepSummary) PrintSummary();
  // This starts a new page even when no demand graph follows.
  GraphPageBreak();
  if (FOptions.RepHydraulicGraph) PrintDemandGraph();
  // The starting orientation is restored after the graph page, then turned to landscape if one
  // pipe table copy is too wide.
  FPrinter.SetOrientation(FStartOrientation);
  if (FOptions.RepPipeInfo && !PipeTableFitsPortrait()) FPrinter.SetOrientation(poLandscape);
  FPrinter.NewPage();
  ApplyMargins();
  if (FOptions.RepSupplyAnalysis) PrintSupplyAnalysis();
  if (FOptions.RepNodeInfo) {
    // Remote heads are printed only in head area mode and only when the project has such heads.
    if (FContext.HeadAreaMode() && !FContext.Project.FFourHeads.empty()) PrintRemoteHeads();
    PrintNodeAnalysis();
  }
  int copiesOnLastPage = 1;
  // When more than one copy stood side by side on the pipe table's last page, the code lists start
  // a new page.
  if (FOptions.RepPipeInfo) copiesOnLastPage = PrintPipeTable(FContext, true, "Pipe Information");
  if (FOptions.RepEquivKInfo)
    for (const TEquivKCalculation& calculation : FContext.EquivK) {
      // The loop stops at the first calculation without an engine, so later ones are not printed.
      if (calculation.Engine == nullptr) break;
      const TReportContext own = FContext.ForEngine(*calculation.Engine);
      PrintEquivKTitle(own, calculation);
      PrintPipeTable(own, false, "\"" + calculation.Definition->Code + "\" Equivalent K-factor Calculation");
    }
  if (FOptions.RepPipeInfo || FOptions.RepEquivKInfo) PrintCodeLists(copiesOnLastPage > 1);
  if (FOptions.RepFlowDiagram) PrintFlowDiagram();
  GraphPageBreak();
  if (FOptions.RepDeviceGraph) PrintDeviceGraphs();
}

// The larger of the chosen margin and what the printer cannot print, the same on opposite sides.
void TReportLayout::ComputeMargins() {
  const double margin = FOptions.RepSmallMargins ? 0.5 : 0.75;
  const TPaperSetup& paper = FPrinter.Paper();
  // For example, a margin of 0.75 with 0.3 unprintable on the left and 0.9 on the right gives 0.9
  // on both sides.
  const double acrossPaper = std::max({margin, paper.UnprintableLeft, paper.UnprintableRight});
  const double alongPaper = std::max({margin, paper.UnprintableTop, paper.UnprintableBottom});
  const bool portrait = FStartOrientation == poPortrait;
  // For a landscape start, the paper's along margins run horizontally on the page.
  FHorizontalMargin = portrait ? acrossPaper : alongPaper;
  FVerticalMargin = portrait ? alongPaper : acrossPaper;
}

void TReportLayout::ApplyMargins() {
  // On a turned page the two margins swap, so each stays with the same paper edges.
  const bool turned = FPrinter.Orientation() != FStartOrientation;
  const double horizontal = turned ? FVerticalMargin : FHorizontalMargin;
  const double vertical = turned ? FHorizontalMargin : FVerticalMargin;
  FPrinter.SetMargins({horizontal, horizontal, vertical, vertical});
}

// Graphs stand best on a landscape page.
void TReportLayout::GraphPageBreak() {
  if (!FOptions.RepNoGraphRotation && FPrinter.Orientation() != poLandscape) FPrinter.SetOrientation(poLandscape);
  FPrinter.NewPage();
  ApplyMargins();
}

void TReportLayout::StartPage() {
  FPrinter.NewPage();
  ApplyMargins();
  PageHeaderAndFooter();
}

void TReportLayout::PageHeaderAndFooter() {
  const TPageFont font = FPrinter.Font();
  // The font and height are saved and restored, so the caller continues where it was after the
  // footer at the section bottom and the header on the first line.
  const double y = FPrinter.Y();
  FPrinter.SetColour(kPageBlack);
  FPrinter.SetFont(ArialFont(8));
  FPrinter.SetY(FPrinter.SectionBottom());
  FPrinter.PrintCentre(ReportFooterText(), (FPrinter.SectionLeft() + FPrinter.SectionRight()) / 2);
  FPrinter.SetFont(ArialFont(12));
  FPrinter.LinesBelowTop(1);
  FPrinter.PrintLeft(FContext.Date.empty() ? TodayShortDate() : FContext.Date, FPrinter.SectionLeft());
  FPrinter.PrintRight("Page " + std::to_string(FPrinter.PageNumber()), FPrinter.SectionRight());
  FPrinter.PrintCentre(Trim(FContext.Project.RepHeader), (FPrinter.SectionLeft() + FPrinter.SectionRight()) / 2);
  FPrinter.SetFont(font);
  FPrinter.SetY(y);
}

void TReportLayout::Record(TReportSection section) {
  int& page = FPrinter.Document().StartPages[section];
  // Only the first page a section reaches is kept.
  if (page < 0) page = FPrinter.PageNumber();
}

// A section title centred on the page width, three lines below the section top.
void TReportLayout::Title(const std::string& text, double points) {
  FPrinter.SetColour(kPageBlack);
  FPrinter.SetFont(ArialFont(points, true, true));
  FPrinter.PrintCentre(text, FPrinter.PageWidth() / 2);
}

void TReportLayout::ContinuedTitle(const std::string& text) {
  StartPage();
  FPrinter.SetColour(kPageBlack);
  FPrinter.SetFont(ArialFont(12, false, true));
  FPrinter.LinesBelowTop(3);
  FPrinter.PrintCentre(text + ", cont.", FPrinter.PageWidth() / 2);
  FPrinter.LineFeed();
}

void TReportLayout::SetValueColour() { FPrinter.SetColour(FOptions.RepColor ? kPageBlue : kPageBlack); }

// Labels ending in "=" are black, the values between them in the value colour; the whole cell
// stands centred at x.
void TReportLayout::PrintColoured(const std::string& cell, double x) {
  const std::string text = Trim(cell);
  double left = x - FPrinter.TextWidth(text) / 2;
  size_t start = 0;
  auto print = [&](size_t end, TPageColour colour) {
    if (end <= start) return;
    const std::string part = text.substr(start, end - start);
    FPrinter.SetColour(colour);
    FPrinter.PrintLeft(part, left);
    left += FPrinter.TextWidth(part);
    start = end;
  };
  const TPageColour value = FOptions.RepColor ? kPageBlue : kPageBlack;
  // At each "=", the word back to the preceding space, with its "=", prints black, and the text
  // before it prints in the value colour; "Q=12 P=3" prints "Q=", "12 ", "P=", then "3".
  for (size_t equals = text.find('='); equals != std::string::npos; equals = text.find('=', equals + 1)) {
    size_t labelStart = equals;
    while (labelStart > start && text[labelStart - 1] != ' ') --labelStart;
    print(labelStart, value);
    print(equals + 1, kPageBlack);
  }
  print(text.size(), value);
}

void PrintReport(const TReportContext& context, TPagePrinter& printer, const TFlowDiagramExtent& flowDiagram) {
  CheckReportable(context);
  TReportLayout(context, printer, flowDiagram).Run();
}

TReportDocument LayOutReport(const TReportContext& context, const TTextMetrics& metrics, const TPaperSetup& paper,
                             const TFlowDiagramExtent& flowDiagram) {
  // The document is taken only after a full layout; a refusal thrown by PrintReport leaves no
  // document to return.
  TPagePrinter printer(metrics, paper);
  PrintReport(context, printer, flowDiagram);
  return printer.TakeDocument();
}

}  // namespace pelmora
