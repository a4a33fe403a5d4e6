// A project's definitions: the scan and the run use their K-factors, and the command-line summary.
#include <gtest/gtest.h>

#include <cmath>

#include "input/equivk_project.h"
#include "input/calc_run.h"
#include "input/zub_file.h"

namespace pelmora {
namespace {

// Each test gets a new fixture, so the example project is loaded again and edits to its
// definitions do not carry into other tests.
class EquivKProjectTest : public ::testing::Test {
 protected:
  void SetUp() override { Project.LoadFromFile(std::string(PELMORA_SOURCE_DIR) + "/examples/equivk_project.zub"); }
  TZubFile Project;
};

TEST_F(EquivKProjectTest, TheExampleProjectRunsWithItsEquivalentKHeads) {
  ASSERT_EQ(Project.EquivK.size(), 2u);
  // UpdateEquivK is called before any K-factor is read, so GetK returns the calculated values.
  UpdateEquivK(Project);
  for (const TEquivKFile& definition : Project.EquivK) EXPECT_GT(definition.GetK(), 0) << definition.Code;
  const TRunResult run = pelmora::Run(Project.Body, Project);
  ASSERT_TRUE(run.Success) << (run.Messages.empty() ? "" : run.Messages.front());
  const TNode* n2 = run.Engine->FindNode("N2");
  ASSERT_NE(n2, nullptr);
  // N2's head refers to ARM1 and takes the first definition's calculated K-factor.
  EXPECT_EQ(n2->KReference, "ARM1");
  EXPECT_NEAR(n2->KFactor, Project.EquivK[0].GetK(), 1e-12);
  EXPECT_GE(n2->Flow, 20 - 1e-6);
  EXPECT_EQ(run.Engine->FSprinklerCount, 2);
}

TEST_F(EquivKProjectTest, SummaryListsEachDefinitionOrTheOneAsked) {
  const std::vector<TEquivKSummary> all = SummarizeEquivK(Project);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].Code, "DROP1");
  EXPECT_NEAR(all[1].Discharge, 20, 1e-6);
  // The lowercase "arm1" finds ARM1, so codes are matched regardless of case, while an unknown
  // code gives an empty list.
  const std::vector<TEquivKSummary> one = SummarizeEquivK(Project, "arm1");
  ASSERT_EQ(one.size(), 1u);
  const std::vector<std::string> lines = EquivKSummaryLines(one, Project.Settings.Units);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "ARM1 - Arm-over to one upright head");
  EXPECT_TRUE(lines[1].starts_with("  Equivalent K = ")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with(" ; Discharge q = 20.0 gpm")) << lines[1];
  EXPECT_TRUE(SummarizeEquivK(Project, "NONE").empty());
}

TEST_F(EquivKProjectTest, AFailedDefinitionListsItsMessages) {
  // A head with no pipe before it makes the definition fail, and its summary's second line then
  // shows the message, indented two spaces, instead of the K-factor.
  Project.EquivK[0].Lines = {"Head 0 20 5.6"};
  const std::vector<std::string> lines = EquivKSummaryLines(SummarizeEquivK(Project, "ARM1"), Project.Settings.Units);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "  A \"Head\" command may only follow a \"Pipe\" command.");
}

// The database is shared: a definition must read its fittings with its own project's choice, not
// with that of the project scanned last. At 4 in the tee TN has a K coefficient but no length.
TEST_F(EquivKProjectTest, FittingsAreReadWithTheProjectsOwnFittingChoice) {
  TZubFile usingK;
  usingK.Settings.Fittings.UseFittingK = true;
  // This parse uses fitting K coefficients on the shared database, just before Project, which uses
  // lengths, is summarised.
  usingK.ParseLines({"Pipe P1 W N1 10 4 TN"});
  Project.EquivK[0].Lines = {"Pipe 2 4 TN", "Head 1 20 5.6"};
  const std::vector<TEquivKSummary> lengths = SummarizeEquivK(Project, "ARM1");
  ASSERT_EQ(lengths.size(), 1u);
  // A negative equivalent K marks a definition that failed.
  EXPECT_LT(lengths[0].EquivalentK, 0);
  ASSERT_FALSE(lengths[0].Messages.empty());
  EXPECT_EQ(lengths[0].Messages[0], "\"TN\" is not a valid fitting for size 4 pipe of \"S40\" material");

  Project.Settings.Fittings.UseFittingK = true;
  EXPECT_GT(SummarizeEquivK(Project, "ARM1")[0].EquivalentK, 0);
}

TEST_F(EquivKProjectTest, AHeadAskingLessThanTheDefinitionDeliversIsWarned) {
  UpdateEquivK(Project);
  std::vector<std::string> body = Project.Body;
  // The body's last line is replaced by a head asking 15 from DROP1, which delivers 20, so the run
  // must warn.
  body.back() = "Head  N3  10 15 DROP1";
  const TRunResult run = pelmora::Run(body, Project);
  bool warned = false;
  for (const std::string& message : run.Messages)
    warned = warned || message.find("Minimum discharge parameter is lower than equivalent k-factor's calculated flow of 20.00") !=
                           std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
}  // namespace pelmora
