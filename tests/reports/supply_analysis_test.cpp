/*
 * Checks the supply analysis table built from the report context: three header lines, a 76-column
 * rule and one row per water source. With two sources the table then adds the total flow and one
 * safety margin line per source. A source with no curve instead ends the table with an error line.
 */
#include "reports/supply_analysis.h"

#include <gtest/gtest.h>

#include "report_fixture.h"

namespace pelmora {
namespace {

class SupplyAnalysisTest : public ReportFixture {};

TEST_F(SupplyAnalysisTest, HeaderIsFourLinesOf76Columns) {
  const std::vector<std::string> lines = BuildSupplyAnalysis(Context());
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "             Static    Residual             Available    Total     Required ");
  EXPECT_EQ(lines[1], " Node at    Pressure   Pressure     Flow     Pressure    Demand    Pressure ");
  EXPECT_EQ(lines[2], "             [psi]      [psi]      [gpm]      [psi]      [gpm]      [psi]   ");
  EXPECT_EQ(lines[3], std::string(76, '='));
  EXPECT_EQ(lines[4], "    W         60.0       50.0      500.0      59.81       58.6      37.93   ");
}

// A static supply offers its one pressure at any flow.
TEST_F(SupplyAnalysisTest, StaticOnlySupplyLeavesResidualCellsBlank) {
  // A one-point curve at zero flow is static only: the residual and flow cells stay blank, and the
  // available pressure equals the static 60.0.
  Engine.FNodes[1]->Supply->Flows = {0};
  Engine.FNodes[1]->Supply->Pressures = {60};
  EXPECT_EQ(BuildSupplyAnalysis(Context()).back(),
            "    W         60.0                             60.0       58.6      37.93   ");
}

// Each source offers its own curve's pressure at its own flow; the margins follow the total.
TEST_F(SupplyAnalysisTest, SeveralSourcesEndWithTheirTotalFlowAndMargins) {
  TNode* second = AddNode(Engine, "W2", nkWater, 0, 37.0, -12.34);
  auto curve = std::make_unique<TSpecial>();
  curve->Flows = {0, 1000};
  curve->Pressures = {55, 45};
  second->Supply = Engine.AddSpecial(std::move(curve));
  // 70.94 = 58.6 from W plus 12.34 from W2, and W2's margin 18.0 matches its available 55.0 less
  // its required 37.0 at the shown precision.
  const std::vector<std::string> lines = BuildSupplyAnalysis(Context());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5], "    W2        55.0       45.0      1000.0      55.0      12.34       37.0   ");
  EXPECT_EQ(lines[6], "total flow all water supplies = 70.94");
  EXPECT_EQ(lines[7], "safety margin at W = 21.89");
  EXPECT_EQ(lines[8], "safety margin at W2 = 18.0");
}

TEST_F(SupplyAnalysisTest, SourceWithoutCurveEndsTheListWithError) {
  AddNode(Engine, "W2", nkWater, 0, 37.0, 0);
  // A second water node with no supply curve ends the list with a single "Error" line after W's
  // row, so no total or margins follow.
  const std::vector<std::string> lines = BuildSupplyAnalysis(Context());
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], "Error");
}

}  // namespace
}  // namespace pelmora
