// The status line's command hint: the caret's word, the piece drawn bold, and the problem texts
// that replace the format.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/zub_file.h"
#include "shell/command_hint.h"

namespace pelmora {
namespace {

TEST(CommandHint, CaretTokenIndexCountsRunsOfSeparatorsBeforeTheCaret) {
  struct TCase {
    const char* Line;
    size_t Caret;
    int Index;
  };
  const TCase cases[] = {
      {"Pipe P1", 0, 0}, {"Pipe P1", 4, 0}, {"Pipe P1", 5, 1}, {"Pipe P1", 7, 1},
      {"Pipe P1", 8, 2},        // past the end: as if blanks followed
      {"Pipe P1 ", 8, 2},       // right after the blank typed last
      {"Pipe  P1", 5, 1},       // inside a run of blanks
      {"  Pipe P1", 1, 0},      // inside the leading blanks
      {"", 0, -1},  {"   ", 3, -1},
  };
  for (const TCase& c : cases) EXPECT_EQ(CaretTokenIndex(c.Line, c.Caret), c.Index) << c.Line << " @" << c.Caret;
}

class CommandHintOf : public ::testing::Test {
 protected:
  TZubFile Project;
  std::vector<std::string> Lines{
      "Water W 0 60 500 50 800 40",
      "Pipe P1 W N1 100 4 E T",
      "Pipe P2 N1 N2 10 4 ZZ",
      "Node N1 10 // the riser",
      "Haed N3 10",
      "AutoPeak",
      "Head N2 10 10 5.6",
      "Pipe P3 N2 N4 0.25 2",
  };
  void SetUp() override { Project.ParseLines(Lines); }

  TCommandHint At(int line, size_t caret) const { return CommandHint(Project, line, Lines[static_cast<size_t>(line)], caret); }
  std::string Bold(int line, size_t caret) const {
    const TCommandHint hint = At(line, caret);
    return hint.Bold < 0 ? "" : hint.Pieces[static_cast<size_t>(hint.Bold)];
  }
};

TEST_F(CommandHintOf, MarksTheParameterUnderTheCaret) {
  EXPECT_EQ(At(1, 0).Pieces, (std::vector<std::string>{"Pipe", "name", "sNode", "eNode", "length", "size",
                                                        "[ [#]Fitting ... ]"}));
  EXPECT_EQ(Bold(1, 0), "Pipe");
  EXPECT_EQ(Bold(1, 8), "sNode");
  EXPECT_EQ(Bold(1, 20), "[ [#]Fitting ... ]");
  EXPECT_EQ(Bold(1, 30), "[ [#]Fitting ... ]");  // every further fitting
  // Two repeating parameters alternate: flow, pressure, flow ...
  EXPECT_EQ(Bold(0, 15), "[flow");
  EXPECT_EQ(Bold(0, 19), "pressure...]");
  EXPECT_EQ(Bold(0, 23), "[flow");
  EXPECT_EQ(Bold(0, 26), "pressure...]");
}

TEST_F(CommandHintOf, MarksNothingPastAFixedListOrOnAComment) {
  EXPECT_EQ(At(5, 9).Bold, kNoBoldPiece);  // AutoPeak takes nothing
  EXPECT_EQ(At(5, 9).Pieces, std::vector<std::string>{"AutoPeak (no parameters)"});
  EXPECT_EQ(At(3, 12).Bold, kNoBoldPiece);  // on "//"
  EXPECT_EQ(At(3, 17).Bold, kNoBoldPiece);  // after it
}

TEST_F(CommandHintOf, ProblemsOfTheWordAndUnknownCommandsReplaceTheFormat) {
  EXPECT_EQ(At(2, 21).Plain, "\"ZZ\" is not a valid fitting for size 4 pipe of \"S40\" material");
  EXPECT_EQ(At(6, 12).Plain, "Minimum head pressure is 3.189 psi");
  EXPECT_EQ(At(7, 16).Plain, "Is 0.25 ft the correct pipe length?");
  EXPECT_EQ(At(4, 6).Plain, kCommandOverview);
  EXPECT_TRUE(At(4, 6).Pieces.empty());
}

TEST_F(CommandHintOf, HeadAreaModeHasItsOwnHeadAndFlowFormats) {
  Project.Settings.HeadArea = true;
  Project.ParseLines(Lines);
  EXPECT_EQ(At(6, 12).Pieces, (std::vector<std::string>{"Head", "node", "elevation", "area", "k-factor"}));
  EXPECT_EQ(Bold(6, 12), "area");
}

}  // namespace
}  // namespace pelmora
