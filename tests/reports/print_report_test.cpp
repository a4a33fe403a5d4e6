/*
 * Lays out the whole printed report through LayOutReport, using fixed text metrics and default
 * paper, then inspects the resulting pages. The checks cover which section starts where, page
 * orientation, page headers and the exact text items on each page. Sections are picked out by rs*
 * indexes into StartPages, whose entries are one-based page numbers, or -1 for a section left out.
 * Helpers extract the text items from a page's mixed items so tests can search for exact strings.
 * BuildReportOutline is tested on its own from hand-written start-page tables.
 */
#include "reports/print_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "report_fixture.h"
#include "reports/text_report.h"

namespace pelmora {
namespace {

class PrintReportTest : public ReportFixture {
 protected:
  // Fixed metrics make text widths, and so every position, the same on every machine.
  TFixedTextMetrics Metrics;

  // An empty extent means no flow diagram content, so that section gets no pages.
  TReportDocument LayOut(const TFlowDiagramExtent& flowDiagram = {}) {
    return LayOutReport(Context(), Metrics, TPaperSetup{}, flowDiagram);
  }

  // Page items are a variant; only the text items are kept and other kinds are skipped.
  static std::vector<const TPageText*> Texts(const TReportPage& page) {
    std::vector<const TPageText*> texts;
    for (const TPageItem& item : page.Items)
      if (const auto* text = std::get_if<TPageText>(&item)) texts.push_back(text);
    return texts;
  }

  static bool Shows(const TReportPage& page, const std::string& wanted) {
    const auto texts = Texts(page);
    return std::any_of(texts.begin(), texts.end(), [&](const TPageText* text) { return text->Text == wanted; });
  }

  // The number (from 1) of the first page that shows the text, 0 when none does.
  static int PageShowing(const TReportDocument& document, const std::string& wanted) {
    for (size_t i = 0; i < document.Pages.size(); ++i)
      if (Shows(document.Pages[i], wanted)) return static_cast<int>(i) + 1;
    return 0;
  }

  // Adds count heads X1, X2, … each joined to node A by its own pipe Q1, Q2, … to lengthen the
  // node and pipe lists; the names restart at 1 on every call.
  void AddHeads(int count) {
    TNode* a = Engine.FindNode("A");
    for (int i = 0; i < count; ++i) {
      TNode* head = AddHead(Engine, "X" + std::to_string(i + 1), 12, 20, 20);
      AddPipe(Engine, "Q" + std::to_string(i + 1), a, head, {10, 1, 1.049, {}, {}, 20, 7, 0.3, 1, 0.866});
    }
  }
};

TEST_F(PrintReportTest, OutlineListsPrintedSectionsWithMaterialsUnderPipeInformation) {
  struct Case {
    const char* Name;
    TSectionPages Pages;
    std::vector<std::string> Titles;
    std::vector<int> Parents;
  };
  // Start pages are listed in section order: summary, graph, water analysis, four-head, node, pipe
  // information, materials, flow diagram, devices. Parent is an index into the outline itself:
  // Materials points to entry 5 in the first case and to entry 3 in the second, and with no Pipe
  // Information it becomes a top-level -1.
  const Case cases[] = {
      {"every section", {1, 2, 3, 3, 3, 4, 5, 6, 7},
       {"Summary", "Hydraulic Graph", "Water Analysis", "Four Head Analysis", "Node Analysis", "Pipe Information",
        "Materials", "Flow Diagram", "Devices"},
       {-1, -1, -1, -1, -1, -1, 5, -1, -1}},
      {"no supply analysis", {1, 2, -1, -1, 3, 4, 4, -1, -1},
       {"Summary", "Hydraulic Graph", "Node Analysis", "Pipe Information", "Materials"}, {-1, -1, -1, -1, 3}},
      {"no pipe information", {1, -1, 2, -1, 2, -1, 3, -1, -1},
       {"Summary", "Water Analysis", "Node Analysis", "Materials"}, {-1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::vector<TOutlineEntry> outline = BuildReportOutline(c.Pages);
    ASSERT_EQ(outline.size(), c.Titles.size());
    for (size_t i = 0; i < outline.size(); ++i) {
      EXPECT_EQ(outline[i].Title, c.Titles[i]);
      EXPECT_EQ(outline[i].Parent, c.Parents[i]);
      // Every entry kept has a real page, so sections marked -1 must be dropped rather than
      // listed.
      EXPECT_GT(outline[i].Page, 0);
    }
  }
}

TEST_F(PrintReportTest, SectionsStartOnTheirPagesInReportOrder) {
  const TReportDocument document = LayOut();
  const TSectionPages& pages = document.StartPages;
  // Water and node analysis share page 3, and materials may start on the pipe information page or
  // a later one, hence the >= check.
  EXPECT_EQ(pages[rsSummary], 1);
  EXPECT_EQ(pages[rsHydraulicGraph], 2);
  EXPECT_EQ(pages[rsWaterAnalysis], 3);
  EXPECT_EQ(pages[rsNodeAnalysis], 3);
  EXPECT_EQ(pages[rsPipeInformation], 4);
  EXPECT_GE(pages[rsMaterials], 4);
  EXPECT_EQ(pages[rsFourHeadAnalysis], -1);
  EXPECT_EQ(pages[rsFlowDiagram], -1);  // no diagram content given
  EXPECT_EQ(pages[rsDevices], -1);
  // Among the first three pages, only the graph page is landscape.
  EXPECT_EQ(document.Pages[0].Orientation, poPortrait);
  EXPECT_EQ(document.Pages[1].Orientation, poLandscape);
  EXPECT_EQ(document.Pages[2].Orientation, poPortrait);
  // The summary page has no header; every other page numbers itself.
  EXPECT_FALSE(Shows(document.Pages[0], "Page 1"));
  for (size_t i = 1; i < document.Pages.size(); ++i) EXPECT_TRUE(Shows(document.Pages[i], "Page " + std::to_string(i + 1)));
  EXPECT_TRUE(Shows(document.Pages[1], ReportFooterText()));
  // The report title appears on page 1, and the material codes heading appears on the page where
  // materials starts.
  EXPECT_EQ(PageShowing(document, "Hydraulic Calculations"), 1);
  EXPECT_EQ(PageShowing(document, "Material Codes"), pages[rsMaterials]);
}

TEST_F(PrintReportTest, WithoutSupplyAnalysisNodesStartTheFirstPageAfterTheGraph) {
  Options.RepSupplyAnalysis = false;
  const TReportDocument document = LayOut();
  // Without the supply analysis, node analysis still starts on page 3, and every page has at least
  // one item, so no blank page is left behind.
  EXPECT_EQ(document.StartPages[rsWaterAnalysis], -1);
  EXPECT_EQ(document.StartPages[rsNodeAnalysis], 3);
  EXPECT_TRUE(Shows(document.Pages[2], "Page 3"));
  EXPECT_TRUE(Shows(document.Pages[2], "Node Analysis"));
  for (const TReportPage& page : document.Pages) EXPECT_FALSE(page.Items.empty());
}

TEST_F(PrintReportTest, SwitchedOffSectionsLeaveNoPagesBehind) {
  Options.RepSummary = false;
  Options.RepHydraulicGraph = false;
  const TReportDocument document = LayOut();
  EXPECT_EQ(document.StartPages[rsSummary], -1);
  EXPECT_EQ(document.StartPages[rsHydraulicGraph], -1);
  // With the first two sections off, water analysis moves to page 1, and that page carries a "Page
  // 1" header, unlike the summary page.
  EXPECT_EQ(document.StartPages[rsWaterAnalysis], 1);
  EXPECT_TRUE(Shows(document.Pages[0], "Page 1"));
}

TEST_F(PrintReportTest, PipeTableTooWideForPortraitTurnsItsPagesToLandscape) {
  Options.RepPipeNames = true;
  Options.RepPipePressureSummary = true;
  Options.RepPipeDarcy = true;
  Project.Settings.FrictionMethod = fmColebrook;
  Engine.FSettings.FrictionMethod = fmColebrook;
  // Names, pressure summary and Darcy columns together make the pipe table wider than portrait;
  // under Colebrook the header says abs roughness.
  const TReportDocument document = LayOut();
  const int pipePage = document.StartPages[rsPipeInformation];
  ASSERT_GT(pipePage, 0);
  EXPECT_EQ(document.Pages[static_cast<size_t>(pipePage - 1)].Orientation, poLandscape);
  EXPECT_TRUE(Shows(document.Pages[static_cast<size_t>(pipePage - 1)], "abs roughness"));
  EXPECT_TRUE(Shows(document.Pages[static_cast<size_t>(pipePage - 1)], "Darcy friction"));
}

TEST_F(PrintReportTest, LongNodeListRunsInCopiesSideBySideAndContinuesOnAFurtherPage) {
  Options.RepSupplyAnalysis = false;
  // 250 heads make the node table long enough to be printed in copies side by side, counted by
  // their header cells, and to run onto a page titled "Node Analysis, cont.".
  AddHeads(250);
  const TReportDocument document = LayOut();
  const int nodePage = document.StartPages[rsNodeAnalysis];
  // Counts cells reading "Tag" or "Node Tag" on the given one-based page.
  const auto headers = [&](int page) {
    const auto texts = Texts(document.Pages[static_cast<size_t>(page - 1)]);
    return std::count_if(texts.begin(), texts.end(), [](const TPageText* t) { return t->Text == "Tag"; }) +
           std::count_if(texts.begin(), texts.end(), [](const TPageText* t) { return t->Text == "Node Tag"; });
  };
  EXPECT_GE(headers(nodePage), 2);
  EXPECT_EQ(PageShowing(document, "Node Analysis, cont."), nodePage + 1);
}

TEST_F(PrintReportTest, PathOrderListsAPipeOnceUnderTheFirstPathAndTheRestUnderNoPath) {
  Options.RepSortPipes = psByPath;
  // Path 1 holds pipes 1 and 2, and path 2 holds pipes 1 and 3; pipe 1 is listed only under path
  // 1, and the added pipe Q1 is on no path, so it falls under "no path".
  for (const TIntArray& numbers : {TIntArray{1, 2}, TIntArray{1, 3}}) {
    auto path = std::make_unique<TLoop>();
    path->PipeNumbers = numbers;
    Engine.FPaths.push_back(std::move(path));
  }
  AddHeads(1);
  const TReportDocument document = LayOut();
  std::vector<std::string> labels;
  for (const TReportPage& page : document.Pages)
    for (const TPageText* text : Texts(page))
      if (text->Text.rfind("Path #", 0) == 0 || text->Text == "no path") labels.push_back(text->Text);
  EXPECT_EQ(labels, (std::vector<std::string>{"Path #1", "Path #2", "no path"}));
}

TEST_F(PrintReportTest, FlowDiagramIsScaledOntoOnePageOrTiledInColumns) {
  struct Case {
    double Widths;  // the diagram's width in printable widths
    int Pages;
  };
  // Diagrams 0.5 and 1.2 printable widths wide both fit one page, so a slightly too wide diagram
  // is scaled rather than tiled; 3 widths give three tiles, titled "( k of n )", with the last n -
  // 1 pages after the first.
  for (const Case c : {Case{0.5, 1}, Case{1.2, 1}, Case{3, 3}}) {
    SCOPED_TRACE(c.Widths);
    // 7 inches at 96 pixels per inch gives 672.
    const double printable = 7 * 96;  // a portrait page's section width in screen pixels
    const TReportDocument document = LayOut({c.Widths * printable, 100});
    const int first = document.StartPages[rsFlowDiagram];
    ASSERT_GT(first, 0);
    EXPECT_EQ(PageShowing(document, "Flow Diagram ( 1 of " + std::to_string(c.Pages) + " )"), first);
    EXPECT_EQ(PageShowing(document, "Flow Diagram ( " + std::to_string(c.Pages) + " of " + std::to_string(c.Pages) +
                                        " )"),
              first + c.Pages - 1);
  }
}

TEST_F(PrintReportTest, ValuesAreBlueAndLabelsBlackOnlyWithColour) {
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour);
    Options.RepColor = colour;
    const TReportDocument document = LayOut();
    // With colour on, at least one text must be blue, and with it off none may be; either way "Q="
    // stays black, and it must exist so the label check has something to test.
    bool blueSeen = false, labelBlack = true;
    for (const TReportPage& page : document.Pages)
      for (const TPageText* text : Texts(page)) {
        blueSeen = blueSeen || text->Colour == kPageBlue;
        if (text->Text == "Q=" && text->Colour != kPageBlack) labelBlack = false;
      }
    EXPECT_EQ(blueSeen, colour);
    EXPECT_TRUE(labelBlack);
    EXPECT_GT(PageShowing(document, "Q="), 0);
  }
}

TEST_F(PrintReportTest, SummaryWrapsLongValuesToTheSectionWidth) {
  const TReportDocument document = LayOut();
  const TReportPage& summary = document.Pages[0];
  for (const TPageText* text : Texts(summary)) {
    const double width = Metrics.TextWidth(text->Font, text->Text);
    // The right edge depends on alignment: left text ends at X plus its width, centred text at X
    // plus half its width, and right-aligned text at X itself.
    const double right = text->Align == taLeft ? text->X + width : text->Align == taCentre ? text->X + width / 2 : text->X;
    // 8.5 - 0.75 is the right bound, with 1e-9 allowed for floating-point rounding.
    EXPECT_LE(right, 8.5 - 0.75 + 1e-9) << text->Text;
  }
  EXPECT_TRUE(Shows(summary, "Design"));
  EXPECT_TRUE(Shows(summary, "Water Supply Information"));
  EXPECT_TRUE(Shows(summary, "Notes"));
}

TEST_F(PrintReportTest, FailedCalculationIsRefused) {
  // Layout refuses a failed calculation with TReportError instead of printing its results.
  Engine.FCalcOK = false;
  EXPECT_THROW(LayOut(), TReportError);
}

}  // namespace
}  // namespace pelmora
