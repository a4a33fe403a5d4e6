// The graphs inside the printed report: the demand graph, the flow diagram tiles and their text
// read back from the PDF.
#include "reports/report_graphs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "core/safe_file.h"
#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/flow_diagram.h"
#include "test_helpers.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class ReportGraphsTest : public ::testing::Test {
 protected:
  // The example project is calculated once for the whole suite; Project and Result are shared by
  // every test and freed after the last one.
  static void SetUpTestSuite() {
    Project = new TZubFile;
    Result = new TRunResult(pelmora::Run(ExampleLines("warehouse_grid.txt"), *Project));
  }
  static void TearDownTestSuite() {
    delete Result;
    delete Project;
  }
  void SetUp() override {
    ASSERT_TRUE(Result->Success);
    // Each test gets its own temporary folder named by process id and test name, so separate runs
    // and tests never share files; TearDown removes it.
    Folder = fs::temp_directory_path() /
             ("pelmora_report_graphs_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }

  TReportContext Context() const {
    // A fixed date string keeps the report text the same from run to run.
    return {*Result->Engine, *Project, *Project->FMaterials, Options, EquivKCalculations(*Project), "2025-01-15"};
  }
  // The text of one page of the report's PDF.
  std::string PageText(const std::string& pdf, int page) const {
    const fs::path file = Folder / "report.pdf";
    WriteFileSafely(file.string(), pdf);
    // -f and -l select the single page, and "-" sends the extracted text to standard output.
    return CommandOutput("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + file.string() + " -");
  }

  static TZubFile* Project;
  static TRunResult* Result;
  TReportOptions Options;
  fs::path Folder;
};
TZubFile* ReportGraphsTest::Project = nullptr;
TRunResult* ReportGraphsTest::Result = nullptr;

TEST_F(ReportGraphsTest, FlowDiagramExtentIsTheDiagramAtScreenResolution) {
  for (const bool colour : {true, false}) {
    Options.RepColor = colour;
    const TReportGraphSet graphs(Context());
    // The flags passed depend on colour; 96 is the screen resolution at which the graph set's
    // extent must match the diagram size.
    const TTextSize size = FlowDiagramSize(GraphInput(Context()), colour ? 0x37 : 0x17, 96);
    EXPECT_GT(size.Width, 0);
    EXPECT_EQ(graphs.Graphs().FlowDiagram.Width, size.Width);
    EXPECT_EQ(graphs.Graphs().FlowDiagram.Height, size.Height);
    EXPECT_NE(graphs.Graphs().Pictures, nullptr);
  }
}

TEST_F(ReportGraphsTest, PdfPagesCarryTheDemandGraphAndTheFlowDiagram) {
  // Skipped rather than failed where the pdftotext tool is missing.
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  const TReportGraphSet graphs(Context());
  const TReportDocument document = LayOutDrawnReport(Context(), graphs.Graphs());
  const int graphPage = document.StartPages[rsHydraulicGraph], diagramPage = document.StartPages[rsFlowDiagram];
  ASSERT_GT(graphPage, 0);
  ASSERT_GT(diagramPage, 0);
  const std::string pdf = ReportPdfBytes(Context(), graphs.Graphs());

  const std::string graph = PageText(pdf, graphPage);
  for (const char* legend : {"Hydraulic Demand Graph", "Water Source:", "Static", "GPM"})
    EXPECT_NE(graph.find(legend), std::string::npos) << legend << "\n" << graph;
  const std::string diagram = PageText(pdf, diagramPage);
  EXPECT_NE(diagram.find("Flow Diagram ( 1 of"), std::string::npos) << diagram;
  EXPECT_NE(diagram.find("*"), std::string::npos) << "head discharges drawn in the tile\n" << diagram;

  // Without the pictures the places stay empty.
  const std::string empty = PageText(ReportPdfBytes(Context(), TReportGraphs{}), graphPage);
  EXPECT_EQ(empty.find("Water Source:"), std::string::npos);
}

}  // namespace
}  // namespace pelmora
