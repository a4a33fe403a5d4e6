// The automatic next line: what is proposed for the word after the last one typed, or for the
// command word of a new line, from the lines above.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input/zub_file.h"
#include "materials/materials.h"
#include "shell/next_line.h"

namespace pelmora {
namespace {

// Each test gets a fresh fixture, but within one test every case reuses the same Project and
// Proposer. Insertion re-parses Project from the case's own lines every time.
class NextLine : public ::testing::Test {
 protected:
  TZubFile Project;
  TNextLine Proposer;  // one for a whole sequence: it remembers the line a pipe length came from

  // The proposal for a caret at the end of the last line, the text scanned as it stands.
  std::optional<TProposalInsertion> Insertion(const std::vector<std::string>& lines) {
    // The lines are parsed before the proposal is asked for. Proposals come from what the lines
    // above define and reference, such as pipe names, node names, mains and heads.
    Project.ParseLines(lines);
    // The zero-based index of the last line. For {"Water W 0 60", ""} it is 1, and the caret sits
    // at column 0 of the empty line.
    const int line = static_cast<int>(lines.size()) - 1;
    // The caret is put at the end of the last line, the only place a proposal is offered (see
    // NothingAwayFromTheEndOfTheLineOrInAComment).
    return Proposer.Propose(Project, Materials(), line, lines.back(), lines.back().size());
  }
  // The proposed word itself, without the blanks that align it; empty for none.
  std::string Proposed(const std::vector<std::string>& lines) {
    // An empty result means no proposal, so a case expecting "" passes only when Propose returns
    // nothing.
    const std::optional<TProposalInsertion> insertion = Insertion(lines);
    if (!insertion) return "";
    // SelectFrom marks where the selected part of the inserted text begins. The blanks before it
    // stay unselected.
    const std::string selected = insertion->Text.substr(insertion->SelectFrom);
    // The aligning blanks are stripped. For Text "      P2" with SelectFrom 1, the selection is
    // five blanks and "P2", and this leaves "P2".
    return selected.substr(selected.find_first_not_of(' '));
  }
};

// What names the case in a failure message. Lines is the whole text, with the caret at the end of
// the last line. Expected is the proposed word, or "" for no proposal.
struct TProposalCase {
  const char* What;
  std::vector<std::string> Lines;
  const char* Expected;
};

// The command word for an empty line follows the line above. "Water" gives "Node" in the same
// letter case, and an abbreviation gives an abbreviation. A run of one command repeats it as
// typed. With three mains one Line is still wanted, but with two mains and one Line there is none.
TEST_F(NextLine, CommandWordOfANewLine) {
  const TProposalCase cases[] = {
      {"water in its letter case", {"Water W 0 60", ""}, "Node"},
      {"upper case", {"WATER W 0 60", ""}, "NODE"},
      {"abbreviated", {"W W 0 60", ""}, "N"},
      {"a run of heads", {"Head H1 10 25 5.6", ""}, "Head"},
      {"as typed", {"pIpE P1 A B 10 2", ""}, "pIpE"},
      {"comment above", {"// note", ""}, ""},
      {"empty line above", {"Head H1 10 25 5.6", "", ""}, ""},
      {"a Line for each gap between mains", {"Main 4 3 10", "Main 4 3 10", "Main 3 3 10", "Line 3 2 6 6 12", ""}, "Line"},
      {"enough Line commands", {"Main 4 3 10", "Main 4 3 10", "Line 3 2 6 6 12", ""}, ""},
      {"not on the first line", {""}, ""},
  };
  // The << c.What names the failing case, because all cases share one assertion line.
  for (const TProposalCase& c : cases) EXPECT_EQ(Proposed(c.Lines), c.Expected) << c.What;
}

TEST_F(NextLine, NodeLines) {
  // Both pipes reference N1 and N2, and only N1 has a node line, so N2 is the first node still
  // undefined.
  const std::vector<std::string> text{"Water W 0 60", "Pipe P1 W N1 10 4", "Pipe P2 N1 N2 10 4", "Head N1 10 25 5.6"};
  // Builds a case from the shared text with one more line under it.
  const auto with = [&](const std::string& line) {
    std::vector<std::string> lines = text;
    lines.push_back(line);
    return lines;
  };
  // Elevation example: W is at 0 and N1 at 10, a step of 10, so N2 gets 20, written as feet and
  // inches "20'0". Slope example: A is at 10 and B at 12, a rise of 2 over P1's 20, so C, after
  // P2's 10, gets 13. HC names continue past the last one above and skip any already on the line.
  const TProposalCase cases[] = {
      {"the next referenced node not yet defined", with("Head"), "N2"},
      {"elevation continues the step of the node lines above", with("Head N2"), "20'0"},
      {"further words repeat the line above", with("Head N2 20"), "25"},
      {"the K-factor too", with("Head N2 20 25"), "5.6"},
      {"first undefined node without a node line", {"Pipe P1 W N1 10 4", "Head"}, "W"},
      {"nothing to define", {"// nothing", "Head"}, ""},
      {"slope of the pipe run",
       {"Pipe P1 A B 20 4", "Pipe P2 B C 10 4", "Node A 10", "Node B 12", "Node C"}, "13'0"},
      {"a second copy goes on from the first",
       {"Head H1 10 25 5.6", "HC H1 H2 H3", "HC H1"}, "H4"},
      {"and does not repeat a node of its own line",
       {"Head H1 10 25 5.6", "HC H1 H2 H3", "HC H1 H4"}, "H5"},
  };
  for (const TProposalCase& c : cases) EXPECT_EQ(Proposed(c.Lines), c.Expected) << c.What;
}

// A pipe name is one past the highest number in use, not the one above: P8 after P10 still gives
// P11. A new pipe starts where the pipe above ended, and its end is the next free node name. When
// the pipes above are parallel (A1 B1, A2 B2), both ends step on, giving A3 and B3.
TEST_F(NextLine, PipeLinesFollowTheirRuns) {
  const TProposalCase cases[] = {
      {"next pipe name", {"Water W 0 60", "Pipe P9 W N1 10 4", "Pipe"}, "P10"},
      {"a name not yet used", {"Pipe P9 W N1 10 4", "Pipe P10 N1 N2 10 4", "Node N1 10", "Pipe P8 N2 N3 10 4", "Pipe"},
       "P11"},
      {"start at the end of the pipe above", {"Water W 0 60", "Pipe P1 W N1 10 4", "Pipe P2"}, "N1"},
      {"end at the next free name", {"Water W 0 60", "Pipe P1 W N1 10 4", "Pipe P2 N1"}, "N2"},
      {"start of a parallel run", {"Pipe P1 A1 B1 10 2", "Pipe P2 A2 B2 10 2", "Pipe P3"}, "A3"},
      {"end of a parallel run", {"Pipe P1 A1 B1 10 2", "Pipe P2 A2 B2 10 2", "Pipe P3 A3"}, "B3"},
  };
  for (const TProposalCase& c : cases) EXPECT_EQ(Proposed(c.Lines), c.Expected) << c.What;
}

// Lengths run 10, 12, 10, and in the one earlier place where a 10 was followed by something, a 12
// came next. So P4 is offered 12, and then P2's size and fittings, the pipe that had that 12.
TEST_F(NextLine, PipeLengthSizeAndFittingsRepeatTheirPattern) {
  std::vector<std::string> lines{"Pipe P1 W N1 10 2 E", "Pipe P2 N1 N2 12 2.5 T 2E", "Pipe P3 N2 N3 10 2 E",
                                 "Pipe P4 N3 N4"};
  EXPECT_EQ(Proposed(lines), "12");  // after a 10 came a 12
  // The proposal is typed in, and the next word is asked for on the longer line.
  lines.back() += " 12";
  EXPECT_EQ(Proposed(lines), "2.5");
  lines.back() += " 2.5";
  EXPECT_EQ(Proposed(lines), "T 2E");
  // A length typed over breaks the pattern: the size of the pipe above, no fittings.
  lines.back() = "Pipe P4 N3 N4 7";
  EXPECT_EQ(Proposed(lines), "2");
  lines.back() += " 2";
  // After the size of P3, nothing more is proposed, so its fitting E is not offered.
  EXPECT_EQ(Proposed(lines), "");
}

// In "Pipe      P1" the word P1 starts at column 10, and the caret after "Pipe" is at column 4. So
// six blanks put P2 under P1. SelectFrom 1 leaves the first of those blanks out of the selection.
TEST_F(NextLine, ProposalsStartInTheColumnOfTheWordAbove) {
  const std::optional<TProposalInsertion> insertion = Insertion({"Pipe      P1 W N1 10 4", "Pipe"});
  ASSERT_TRUE(insertion);
  EXPECT_EQ(insertion->Text, "      P2");
  EXPECT_EQ(insertion->SelectFrom, 1u);
  EXPECT_EQ(Insertion({"Water W 0 60", ""})->Text, "Node");  // an empty line gets the word alone
}

TEST_F(NextLine, NothingAwayFromTheEndOfTheLineOrInAComment) {
  Project.ParseLines({"Water W 0 60", "Pipe P1 W N1 10 4"});
  // Caret 5 is just after "Pipe ", not at the end of the line, so there is no proposal.
  EXPECT_FALSE(Proposer.Propose(Project, Materials(), 1, "Pipe P1 W N1 10 4", 5));
  EXPECT_FALSE(Proposer.Propose(Project, Materials(), 2, "", 0));  // below the last line
  EXPECT_EQ(Proposed({"Water W 0 60", "// Pipe"}), "");
}

// A pipe copy names its source, then a new pipe with its start and end. Each further group is the
// next pipe name, and its ends are one node further on: P3 C D, then P4 D E. A copy above from the
// same source makes the next one go on from where that copy stopped.
TEST_F(NextLine, PipeCopies) {
  const std::string pipe = "Pipe P1 A B 10 2";
  const TProposalCase cases[] = {
      {"the source", {pipe, "PC"}, "P1"},
      {"a new pipe", {pipe, "PC P1"}, "P2"},
      {"starting at the end of the source", {pipe, "PC P1 P2"}, "B"},
      {"ending one step on", {pipe, "PC P1 P2 B"}, "C"},
      {"a whole second group", {pipe, "PC P1 P2 B C"}, "P3 C D"},
      {"the start and end of it", {pipe, "PC P1 P2 B C P3"}, "C D"},
      {"the third group", {pipe, "PC P1 P2 B C P3 C D"}, "P4 D E"},
      {"a copy above from the same source goes on", {pipe, "PC P1 P2 B C P3 C D", "PC P1"}, "P4 D E"},
  };
  for (const TProposalCase& c : cases) EXPECT_EQ(Proposed(c.Lines), c.Expected) << c.What;
}

// BP examples: 150 % of 500 gives 750, and 65 % of 120 is 78. The pump elevation is N3's 12, the
// far end of P2, which starts at the outlet N2. For the cross main, 5 lines at 10 span (5 - 1) x
// 10 = 40, so half is 20. ChangePipe proposes only after another ChangePipe, and then offers the
// next branch line's pipe.
TEST_F(NextLine, DevicesMaterialsAndMains) {
  const TProposalCase cases[] = {
      {"150 % flow of a BP", {"Pipe P1 W N1 10 4", "BP P1 100 500 120"}, "750"},
      {"65 % pressure of a BP", {"Pipe P1 W N1 10 4", "BP P1 100 500 120 750"}, "78"},
      {"the pipe of a BFP", {"Pipe P1 W N1 10 4", "BFP"}, "P1"},
      {"pump inlet", {"Pipe P1 W N1 10 4", "Pump"}, "N1"},
      {"pump outlet", {"Pipe P1 W N1 10 4", "Pump N1"}, "N2"},
      {"pump elevation from the outlet's pipe",
       {"Pipe P1 W N1 10 4", "Pipe P2 N2 N3 10 4", "Node N3 12", "Pump N1 N2"}, "12"},
      {"material description", {"// use", "Use S40 120"}, "// Schedule 40 Steel"},
      {"main one size smaller", {"Main 4 3 10", "Main"}, "3.0"},
      {"its line count", {"Main 4 3 10", "Main 3.0"}, "3"},
      {"its spacing", {"Main 4 3 10", "Main 3.0 3"}, "10"},
      {"half the cross main", {"Main 4 5 10", "MainElev 12 12"}, "20'0"},
      {"half the branch line", {"Line 3 2 6 6 12 10", "LineElev 12 12"}, "17'0"},
      {"a count beyond what a grid holds is not used", {"Line 9999999 2 6 6 1", "LineElev 12 12"}, "6'0"},
      {"the K-factor of the head above", {"Head H1 10 25 5.6", "Flow 1 1 2 2 25"}, "5.6"},
      {"ChangePipe needs one above", {"Pipe L1-1 A B 10 2", "ChangePipe"}, ""},
      {"the next branch line's pipe",
       {"Pipe L1-1 A B 10 2", "Pipe L2-1 C D 10 2", "ChangePipe L1-1 12 2", "ChangePipe"}, "L2-1"},
  };
  for (const TProposalCase& c : cases) EXPECT_EQ(Proposed(c.Lines), c.Expected) << c.What;
}

// The remote area of 1500 at a density of 0.2 on heads 12 apart along lines 10 apart: 13 heads,
// 4 of them along a line, on a grid of 10 heads per line and 8 lines.
TEST_F(NextLine, FlowLinesPlaceTheRemoteArea) {
  // These are set before Insertion parses, and the flow proposals below depend on them, so parsing
  // must leave SystemInfo entries as they are.
  Project.SystemInfo[siDensity] = "0.2";
  Project.SystemInfo[siRemoteArea] = "1500";
  // A grid of 8 lines at 10 apart, with 10 heads per line at 12 apart.
  const std::vector<std::string> grid{"Main 4 8 10", "Line 10 1.25 6 6 12"};
  const auto flow = [&](const std::string& line) {
    std::vector<std::string> lines = grid;
    lines.push_back(line);
    return lines;
  };
  const TProposalCase cases[] = {
      {"left: the last heads of a line", flow("Flow"), "7"},
      {"bottom: enough lines below the last one", flow("Flow 7"), "6"},
      {"right", flow("Flow 7 6"), "10"},
      {"top, within the grid", flow("Flow 7 6 10"), "8"},
      {"discharge from density and spacings", flow("Flow 7 6 10 8"), "24.0"},
      {"a second rectangle above the first",
       {"Main 4 12 10", "Line 10 1.25 6 6 12", "Flow 7 1 10 2 24", "Flow 7"}, "3"},
      {"a rectangle above beyond an int: nothing, no overflow",
       {"Main 4 8 10", "Line 10 1.25 6 6 12", "Flow 1 1 99999999999 99999999999 24", "Flow 7"}, ""},
      {"counts beyond an int: nothing, no overflow", {"Main 4 99999999999 10", "Line 99999999999 1.25 6 6 12", "Flow 7"}, ""},
  };
  for (const TProposalCase& c : cases) EXPECT_EQ(Proposed(c.Lines), c.Expected) << c.What;
}

}  // namespace
}  // namespace pelmora
