// The flow diagram of a gridded system: its size, arrows, symbols and labels.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/flow_diagram.h"
#include "reports/graph_colors.h"
#include "recording_canvas.h"
#include "test_helpers.h"

namespace pelmora {
namespace {

namespace gc = graph_colors;

// The boundaries are checked from both sides. With scaling, shares 0 and 14 give 9, 15 and 34 give
// 10, 40 and 64 give 12, and 65 and 100 give the full 13. With scaling off, every share gives u.
TEST(FlowDiagram, ArrowSizeFollowsTheShareOfTheHeadFlow) {
  struct Case {
    int Share;
    int Scaled, Full;
  };
  // u = 13: ceil(0.625u) = 9, ceil(0.75u) = 10, ceil(0.875u) = 12.
  for (const Case& c : std::vector<Case>{{0, 9, 13}, {14, 9, 13}, {15, 10, 13}, {34, 10, 13}, {40, 12, 13}, {64, 12, 13},
                                         {65, 13, 13}, {100, 13, 13}}) {
    EXPECT_EQ(FlowArrowSize(13, c.Share, true), c.Scaled) << c.Share;
    EXPECT_EQ(FlowArrowSize(13, c.Share, false), c.Full) << c.Share;
  }
}

class WarehouseDiagram : public ::testing::Test {
 protected:
  // Runs once for all WarehouseDiagram tests, so the warehouse grid is calculated a single time
  // and each test reads the same Result.
  static void SetUpTestSuite() {
    Project = new TZubFile;
    Result = new TRunResult(pelmora::Run(ExampleLines("warehouse_grid.txt"), *Project));
  }
  static void TearDownTestSuite() {
    // Result is deleted before the Project it was run against, the reverse of creation.
    delete Result;
    delete Project;
  }
  static TZubFile* Project;
  static TRunResult* Result;
};
TZubFile* WarehouseDiagram::Project = nullptr;
TRunResult* WarehouseDiagram::Result = nullptr;

// 24 branch lines of 16 pipes between two mains at 96 pixels per inch (u = 13): (17 node columns
// + 2 mains + 1) x 6u wide, trunc((24 + 0.25) x 7u) high and 2u below for the first row's labels.
TEST_F(WarehouseDiagram, SizeSymbolsAndLabels) {
  ASSERT_TRUE(Result->Success);
  const TGraphInput input{Result->Engine.get(), false, {"L24-8", "L24-9"}};
  const int flags = fdColour | fdNodeNames | fdDischarges | fdPipeFlows;
  const TTextSize size = FlowDiagramSize(input, flags);
  // 17 + 2 + 1 = 20 columns, each 6u = 78 pixels wide.
  EXPECT_EQ(size.Width, 20 * 78);
  // trunc(24.25 x 91) = trunc(2206.75) = 2206 for the rows, plus 2u = 26 for the labels.
  EXPECT_EQ(size.Height, 2206 + 26);
  EXPECT_EQ(FlowDiagramSize(input, fdColour).Height, 2206) << "no room for labels that are not shown";

  TRecordingCanvas canvas(size.Width, size.Height);
  DrawFlowDiagramOn(canvas, input, flags);
  int discharging = 0, remote = 0;
  for (const auto& square : canvas.Squares) {
    if (square.Bounds.Width != 12) continue;  // symbols of half size u/2 = 6
    // A dark red square is counted both as discharging and as remote.
    discharging += square.Fill == gc::kRed || square.Fill == gc::kDarkRed;
    remote += square.Fill == gc::kDarkRed;
  }
  EXPECT_EQ(discharging, 20) << "the remote area's 5 x 4 heads";
  EXPECT_EQ(remote, 2) << "the project's most remote heads";
  EXPECT_NE(canvas.FindText("L24-8"), nullptr);
  EXPECT_NE(canvas.FindText("M1-1"), nullptr);
  for (const auto& polygon : canvas.Polygons)
    for (const TPoint& p : polygon) EXPECT_TRUE(std::isfinite(p.X) && std::isfinite(p.Y));
  for (const auto& text : canvas.Texts) {
    EXPECT_GE(text.Y, 0) << text.Text;
    // 14 is taken as the text height, so every label must end inside the diagram.
    EXPECT_LE(text.Y + 14, size.Height) << text.Text << " is cut off";
  }

  TRecordingCanvas plain(size.Width, size.Height);
  // Without fdColour every symbol, remote or not, is filled black.
  DrawFlowDiagramOn(plain, input, flags & ~fdColour);
  for (const auto& square : plain.Squares)
    if (square.Bounds.Width == 12) {
      EXPECT_EQ(square.Fill, gc::kBlack);
    }
}

TEST_F(WarehouseDiagram, NothingWithoutMainsOrCalculation) {
  TZubFile project;
  const TRunResult tree = pelmora::Run(ExampleLines("branch_line.txt"), project);
  // branch_line.txt has no mains, so no diagram is drawn. A default input has no engine at all and
  // gives null and a zero size.
  EXPECT_EQ(DrawFlowDiagram({tree.Engine.get(), false, {}}, 0x37), nullptr);
  EXPECT_EQ(DrawFlowDiagram(TGraphInput{}, 0x37), nullptr);
  EXPECT_EQ(FlowDiagramSize(TGraphInput{}, 0x37).Width, 0);
}

}  // namespace
}  // namespace pelmora
