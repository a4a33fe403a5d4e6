/*
 * Checks that ExpandGridText rewrites a compact grid description (mains, branch lines, line
 * elevations, drops and a flow area) as explicit commands that calculate the same. Each case
 * solves the grid text with pelmora::Run and expands it against the solved engine. It then solves
 * the expansion in a fresh project and compares pipe count, sprinkler count, required pressure and
 * demand flow. A separate case pins the fixed-width layout of the generated Node, Head and Pipe
 * lines.
 */
#include <gtest/gtest.h>

#include "expand_grid_support.h"
#include "input/calc_run.h"
#include "input/grid_expand_text.h"

namespace pelmora::testing {
namespace {

// The positions matter. Index 11 is the Drop line, which the AutoPeak case overwrites. The two Use
// lines make the mains S40 and the branch lines S10, so material tracking through the expansion
// can be checked.
const std::vector<std::string> kGridText{
    "Water W 0 175 800 150", "Pipe RISER W M1-1 20 4", "Use S40 120", "Main 3 4 10", "Main 3 4 10",
    "ME 10", "ME 10", "Use S10 120", "Line 5 1.25 4 6 10", "LineElev 11", "RN 1.5", "Drop 9 1 1.5",
    "Flow 2 2 3 3 20 5.6"};

void ExpectSameResults(const std::vector<std::string>& text) {
  TZubFile project;
  project.Settings.Units = TUnitSet{};
  // The grid must solve first, because the expansion reads node and pipe names and values from the
  // solved engine as well as from the text.
  const TRunResult original = pelmora::Run(text, project);
  ASSERT_TRUE(original.Success) << ::testing::PrintToString(original.Messages);
  const std::vector<std::string> expanded = ExpandGridText(project, text, *original.Engine);
  // The first three lines are expected ahead of the marker, and each Main command is expected to
  // leave one "// Main" comment. kGridText has two Main commands, hence the count of 2 below.
  EXPECT_EQ(expanded[3], "// Expanded grid");
  // rfind with position 0 only matches at the start of the string, so this counts lines that begin
  // with "// Main".
  EXPECT_EQ(std::count_if(expanded.begin(), expanded.end(), [](const std::string& l) { return l.rfind("// Main", 0) == 0; }), 2);

  TZubFile copy;
  copy.Settings.Units = TUnitSet{};
  // A second, fresh project keeps the first run's settings and name tables from leaking into the
  // check.
  const TRunResult again = pelmora::Run(expanded, copy);
  ASSERT_TRUE(again.Success) << ::testing::PrintToString(again.Messages);
  EXPECT_EQ(again.Engine->FPipes.size(), original.Engine->FPipes.size());
  EXPECT_EQ(again.Engine->FSprinklerCount, original.Engine->FSprinklerCount);
  // The 1e-6 tolerance allows for rounding in the written numbers. Anything larger means the
  // expanded model differs.
  EXPECT_NEAR(again.Engine->FRequiredPressure, original.Engine->FRequiredPressure, 1e-6);
  EXPECT_NEAR(again.Engine->FDemandFlow, original.Engine->FDemandFlow, 1e-6);
  // The generated pipes keep their material: the branch lines were written after "Use S10".
  EXPECT_EQ(again.Engine->FindPipe("L2-2")->Material, "S10");
  // M1-1 is a main pipe generated while "Use S40 120" was in force, so it must not take the later
  // S10.
  EXPECT_EQ(again.Engine->FindPipe("M1-1")->Material, "S40");
}

TEST(ExpandGridText, CalculatesLikeTheGridWithRisersAndDrops) { ExpectSameResults(kGridText); }

// Replaces the Drop command with AutoPeak. The expansion must then reproduce the flow area that
// the search picked, not one written in the text.
TEST(ExpandGridText, CalculatesLikeTheGridWhereAutoPeakFoundTheArea) {
  std::vector<std::string> text = kGridText;
  text[11] = "AutoPeak";  // drops change the model at every position: searched without them here
  ExpectSameResults(text);
}

TEST(ExpandGridText, WritesFixedColumns) {
  TZubFile project;
  project.Settings.Units = TUnitSet{};
  // TInterpreted only interprets the lines into its engine. Nothing is solved here, so the
  // expansion is checked on an unsolved model.
  TInterpreted run({"Water W 0 175 800 150", "Pipe RISER W M1-1 20 4", "Main 3 2 10", "Main 3 2 10", "ME 10",
                    "ME 10", "Line 1 1 4 6 10", "LineElev 10", "Flow 1 1 1 1 20 5.6"});
  ASSERT_TRUE(run.Ok) << ::testing::PrintToString(run.Errors());
  // The same lines are passed again as the source text, because ExpandGridText takes the text
  // separately from the engine.
  const auto expanded = ExpandGridText(run.Project, {"Water W 0 175 800 150", "Pipe RISER W M1-1 20 4", "Main 3 2 10",
                                                     "Main 3 2 10", "ME 10", "ME 10", "Line 1 1 4 6 10",
                                                     "LineElev 10", "Flow 1 1 1 1 20 5.6"},
                                       *run.Engine);
  // Names take nine characters and numbers are right-aligned in ten. For example, after "Node  "
  // comes "M1-1" plus 5 spaces, then 8 spaces and "10".
  EXPECT_NE(std::find(expanded.begin(), expanded.end(), "Node  M1-1             10"), expanded.end());
  EXPECT_NE(std::find(expanded.begin(), expanded.end(), "Head  L1-1             10        20       5.6"),
            expanded.end());
  // The two node names fill nine-character fields, and the length 4 is right-aligned in ten. The
  // generated fittings follow the size.
  EXPECT_NE(std::find(expanded.begin(), expanded.end(), "Pipe  L1-1     M1-1     L1-1              4       1 1T VB"),
            expanded.end())
      << ::testing::PrintToString(expanded);
}

}  // namespace
}  // namespace pelmora::testing
