// Results a designer can trust: values read in the wrong sense, counts beyond what a grid can
// hold, remote areas across every bay, references to missing pipes, margins that can never be
// met, and messages of generated objects that point at the command that made them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "expand_grid_support.h"
#include "input/calc_run.h"
#include "input/check_text.h"
#include "input/zub_file.h"

namespace pelmora {

// Declaring this in namespace pelmora lets gtest find the printer by argument-dependent lookup
// when it shows a TTextProblem in a failure message.
void PrintTo(const TTextProblem& p, std::ostream* out);

namespace {

const std::vector<std::string> kNetwork{"Water W 0 60 500 50", "Pipe P1 W N1 100 4 E T", "Head N1 10 25 5.6"};

// Scans the text with CheckText on a new project set to the given friction method, and keeps only
// the problems on the given line. Lines count from 1: the cases pass 1 for a one-line text and
// lines.size() for its last line.
std::vector<TTextProblem> ProblemsOnLine(const std::vector<std::string>& lines, int line,
                                         TFrictionMethod method = fmHazenWilliams) {
  TZubFile project;
  project.Settings.FrictionMethod = method;
  std::vector<TTextProblem> problems = CheckText(lines, project);
  std::erase_if(problems, [line](const TTextProblem& p) { return p.Line != line; });
  return problems;
}

// Only an exact match of the whole problem text counts.
bool HasText(const std::vector<TTextProblem>& problems, const std::string& text) {
  return std::any_of(problems.begin(), problems.end(), [&](const TTextProblem& p) { return p.Text == text; });
}

// Messages match on their start, so a value or a unit after the given text does not matter.
bool HasMessage(const TRunResult& result, const std::string& start) {
  return std::any_of(result.Messages.begin(), result.Messages.end(),
                     [&](const std::string& m) { return m.starts_with(start); });
}

// Under Hazen-Williams, a Darcy or Use value is read as a C-factor, and under Colebrook a Hazen
// value is too; only Darcy under Colebrook is read as a roughness in inches. For example, 0.004 is
// below 50 and 250 is above 200, so both get the C-factor hint.
TEST(FrictionReadings, AValueFarOutsideItsReadingIsQuestionedSayingWhichReadingWasTaken) {
  const std::string cFactor = " is read as a Hazen-Williams C-factor; C-factors usually lie between 50 and 200";
  const struct {
    TFrictionMethod Method;
    std::string Line;
    std::string Expected;  // the hint on the value word; empty: none
  } cases[] = {
      {fmHazenWilliams, "Darcy 0.004", "\"0.004\"" + cFactor},
      {fmHazenWilliams, "Use S40 0.004", "\"0.004\"" + cFactor},
      {fmHazenWilliams, "Hazen 250", "\"250\"" + cFactor},
      {fmColebrook, "Hazen 0.004", "\"0.004\"" + cFactor},
      {fmColebrook, "Darcy 120",
       "\"120\" is read as an absolute roughness of 120 in; roughnesses usually lie below 0.1 in"},
      {fmHazenWilliams, "Use S40 120", ""},
      {fmHazenWilliams, "Darcy 150", ""},
      {fmColebrook, "Darcy 0.0018", ""},
  };
  for (const auto& c : cases) {
    const std::vector<TTextProblem> problems = ProblemsOnLine({c.Line}, 1, c.Method);
    const bool hinted = std::any_of(problems.begin(), problems.end(),
                                    [](const TTextProblem& p) { return p.Severity == TProblemSeverity::Hint; });
    // A quiet case only rules out hints; other problems on the line are allowed.
    if (c.Expected.empty())
      EXPECT_FALSE(hinted) << c.Line << ::testing::PrintToString(problems);
    else
      EXPECT_TRUE(HasText(problems, c.Expected)) << c.Line << ::testing::PrintToString(problems);
  }
}

// The doubtful C-factor must appear among the run's messages as a warning, and so must the
// pressure it leads to. The same network without the Darcy line runs with no messages, so both
// warnings come from the value alone.
TEST(FrictionReadings, AnAbsurdResultIsNeverAPlainSuccess) {
  TZubFile project;
  std::vector<std::string> lines{"Darcy 0.004"};
  lines.insert(lines.end(), kNetwork.begin(), kNetwork.end());
  const TRunResult result = pelmora::Run(lines, project);
  EXPECT_TRUE(HasMessage(result, "[WARNING] \"0.004\" is read as a Hazen-Williams C-factor"))
      << ::testing::PrintToString(result.Messages);
  EXPECT_TRUE(HasMessage(result, "[WARNING] Pressure of ")) << ::testing::PrintToString(result.Messages);

  TZubFile plain;
  const TRunResult usual = pelmora::Run(kNetwork, plain);
  ASSERT_TRUE(usual.Success);
  EXPECT_TRUE(usual.Messages.empty()) << ::testing::PrintToString(usual.Messages);
}

// Each text is refused on the word that carries the count; the names of a refused grid are not
// predicted, so the scan stays in proportion to the text.
TEST(GridCaps, CountsBeyondWhatAGridHoldsAreInvalidWords) {
  const std::vector<std::string> twoMains{"Main 2 3 10", "Main 2 3 10"};
  const struct {
    std::vector<std::string> Lines;
    int Line;
    std::string Expected;
  } cases[] = {
      {{"Main 2 9999999 10"}, 1, "Number of branchlines \"9999999\" is more than the 10000 a main can hold"},
      {{"Main 2 3 10", "Main 2 3 10", "Line 1000000 1 5 5 10"}, 3,
       "Number of heads \"1000000\" is more than the 10000 a branchline can hold"},
      {{"Main 2 3 10", "TreeLeft 1000000 10 1"}, 2,
       "Number of heads \"1000000\" is more than the 10000 a branchline can hold"},
      {{"Main 2 6000 10", "MainCont 2 6000 10"}, 2,
       "Number of branchlines \"12000\" is more than the 10000 a main can hold"},
      {{"Main 2 1000 10", "Main 2 1000 10", "Line 200 1 5 5 10"}, 3,
       "The grid would hold 200000 head positions, more than the 100000 it can hold"},
  };
  // The scan must name the count on the expected line, and parsing the same text must stop short
  // of generating names, staying below 20000 even for counts in the millions.
  for (const auto& c : cases) {
    EXPECT_TRUE(HasText(ProblemsOnLine(c.Lines, c.Line), c.Expected)) << c.Expected;
    TZubFile project;
    project.ParseLines(c.Lines);
    EXPECT_LT(project.FGeneratedNodes.Names().size(), 20000u) << c.Expected;
  }
}

// The grid checks the caps itself, not only in the text scan. 9000 branchlines are accepted, and
// 1001 more would make 10001. Trees of 12 heads over 9000 lines would need 108000 positions.
TEST(GridCaps, TheGridRefusesCountsBeyondTheCapWhoeverAsks) {
  TCalcEngine engine;
  TCalcGrid& grid = *engine.FGrid;
  EXPECT_FALSE(grid.AddMain(0, 10001, {10}, {}, 2));
  ASSERT_TRUE(grid.AddMain(0, 9000, {10}, {}, 2));
  EXPECT_FALSE(grid.AddMain(0, 1001, {10}, {}, 2)) << "continued beyond the cap";
  EXPECT_FALSE(grid.AddTree(true, 12, {10}, {1})) << "9000 lines of 12 heads";
  EXPECT_FALSE(grid.AddTree(true, 10001, {10}, {1}));
  EXPECT_TRUE(grid.AddTree(true, 1, {10}, {1}));
}

// Head positions count across every bay, as the grid lays them out.
TEST(RemoteArea, CoordinatesCountTheHeadPositionsOfEveryBay) {
  const std::vector<std::string> threeMains{"Main 2 3 10", "Main 2 3 10", "Main 2 3 10", "Line 2 1 5 5 10",
                                            "Line 2 1 5 5 10"};
  const std::vector<std::string> trees{"Main 2 3 10", "Main 2 3 10", "TreeLeft 2 10 1", "Line 2 1 5 5 10",
                                       "TreeRight 2 10 1"};
  // Head positions across the bays add up. Three mains with two bays of 2 heads allow x from 1 to
  // 4. TreeLeft, Line and TreeRight of 2 heads each allow x from 1 to 6, and three branchlines
  // allow y from 1 to 3.
  const struct {
    std::vector<std::string> Grid;
    std::string Flow;
    std::string Expected;  // the problem on the Flow line; empty: none
  } cases[] = {
      {threeMains, "Flow 3 1 4 2 20 5.6", ""},
      {threeMains, "Flow 3 1 5 2 20 5.6", "Value \"5\" should be between 1 and 4"},
      {trees, "Flow 5 1 6 2 20 5.6", ""},
      {trees, "Flow 5 1 7 2 20 5.6", "Value \"7\" should be between 1 and 6"},
      {trees, "Flow 5 1 6 4 20 5.6", "Value \"4\" should be between 1 and 3"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = c.Grid;
    lines.push_back(c.Flow);
    // The Flow line is the last one, and lines count from 1, so its number equals the count of
    // lines.
    const std::vector<TTextProblem> problems = ProblemsOnLine(lines, static_cast<int>(lines.size()));
    if (c.Expected.empty())
      EXPECT_TRUE(problems.empty()) << c.Flow << ::testing::PrintToString(problems);
    else
      EXPECT_TRUE(HasText(problems, c.Expected)) << c.Flow << ::testing::PrintToString(problems);
  }
}

TEST(PipeCopy, ASourcePipeThatDoesNotExistIsAnError) {
  const std::vector<std::string> lines{"Water W 0 60", "Pipe P1 W N1 10 2", "Head N1 0 10 5.6", "PC PX P2 N1 N2",
                                       "Node N2 0"};
  EXPECT_TRUE(HasText(ProblemsOnLine(lines, 4), "There is no pipe named \"PX\""));
  TZubFile project;
  EXPECT_FALSE(pelmora::Run(lines, project).Success);
}

// kNetwork's water line gives W a static pressure of 60, so the margin of 70 set by "All 70"
// cannot be met.
TEST(SourceCalculation, AMarginAtOrAboveTheStaticPressureIsToldBeforeIterating) {
  TZubFile project;
  std::vector<std::string> lines{"All 70"};
  lines.insert(lines.end(), kNetwork.begin(), kNetwork.end());
  const TRunResult result = pelmora::Run(lines, project);
  EXPECT_FALSE(result.Success);
  ASSERT_FALSE(result.Messages.empty());
  EXPECT_EQ(result.Messages.front(),
            "Safety margin of 70.00 psi is at or above the static pressure of 60.00 psi of the water source at node W: "
            "it can never be met.");
  // No iterations shows that the refusal came before the solver started.
  EXPECT_EQ(result.Engine->FIterations, 0);
}

// Double-clicking a message of a generated node or pipe jumps to the command that generated it.
TEST(GeneratedObjects, CarryTheLineOfTheirCommand) {
  const std::vector<std::string> lines = testing::WithSupply(
      {"Use S40 120", "Main 3 4 10", "Main 3 4 10", "ME 10", "ME 10", "Use S10 120", "Line 5 1.25 4 6 10",
       "LineElev 11", "RN 1.5", "Drop 13 1 1.5", "Flow 1 1 2 2 20 5.6"});
  const testing::TInterpreted grid(lines);
  ASSERT_TRUE(grid.Ok) << ::testing::PrintToString(grid.Errors());
  // Gives a zero-based index into lines. For a repeated command such as "Main 3 4 10" it finds the
  // first copy, which is the one M1-1 is checked against.
  const auto lineOf = [&](const std::string& command) {
    return static_cast<int>(std::find(lines.begin(), lines.end(), command) - lines.begin());
  };
  int heads = 0;
  for (const TNode* node : grid.Engine->FGrid->GeneratedNodes()) {
    ASSERT_GE(node->Line, 0) << node->Name;
    if (node->Kind == nkHead) {
      ++heads;
      EXPECT_EQ(node->Line, lineOf("Flow 1 1 2 2 20 5.6")) << node->Name;
    }
  }
  // "Flow 1 1 2 2" covers heads 1 to 2 on branchlines 1 to 2, which makes four heads.
  EXPECT_EQ(heads, 4);
  EXPECT_EQ(grid.Node("M1-1")->Line, lineOf("Main 3 4 10"));
  for (const TPipe* pipe : grid.Engine->FGrid->GeneratedPipes()) EXPECT_GE(pipe->Line, 0) << pipe->Name;
  // With a Drop command, the head at position 0,0 hangs on a drop, so DropAt must find one there.
  const TPipe* drop = grid.Engine->FGrid->DropAt(0, 0);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->Line, lineOf("Drop 13 1 1.5"));
  // The drop takes its line from the Drop command, while the node it leaves takes its line from
  // the Line command.
  EXPECT_EQ(drop->FromNode->Line, lineOf("Line 5 1.25 4 6 10"));
}


// The debug statistics name the last position the search tried, which is not the best one.
TEST(DebugStatistics, LastAreaIsTheLastPositionTried) {
  const auto folder = std::filesystem::temp_directory_path() / ("pelmora_last_area_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder);  // the dump file is written in the current folder
  TZubFile project;
  const std::vector<std::string> grid{"Use S40 120", "Main 3 4 10", "Main 3 4 10", "ME 10", "ME 10",
                                      "Line 5 1.25 4 6 10", "LineElev 10", "Flow 1 1 2 2 20 5.6", "AutoPeak", "Debug"};
  const TRunResult result = pelmora::Run(testing::WithSupply(grid), project);
  // The old folder is restored before any ASSERT can end the test, so a failure does not leave the
  // process in a deleted folder.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(result.Success) << ::testing::PrintToString(result.Messages);
  // Five heads on each of four branchlines leave 4 by 3 places for a 2 by 2 area. Counted from
  // zero, 3,2 is the last of them.
  const std::string last = "Last Area (x,y)-> 3,2";
  EXPECT_TRUE(std::find(result.Messages.begin(), result.Messages.end(), last) != result.Messages.end())
      << ::testing::PrintToString(result.Messages);
}

// "ProcessGrid Cycles" follows the base node with the engine's count of the grid's work:
// generating the grid and moving the remote area; none without grid commands.
TEST(DebugStatistics, ProcessGridCyclesCountTheGridsWork) {
  const std::string label = "ProcessGrid Cycles   -> ";
  struct Case {
    const char* Name;
    std::vector<std::string> Lines;
    bool Counted;
  };
  const std::vector<Case> cases{
      {"grid with AutoPeak",
       testing::WithSupply({"Use S40 120", "Main 3 4 10", "Main 3 4 10", "ME 10", "ME 10", "Line 5 1.25 4 6 10",
                            "LineElev 10", "Flow 1 1 2 2 20 5.6", "AutoPeak", "Debug"}),
       true},
      {"no grid", {"Water W 0 60 500 50", "Pipe P1 W N1 100 4 E T", "Head N1 10 25 5.6", "Debug"}, false},
  };
  for (const Case& c : cases) {
    TZubFile project;
    project.FOptions.DumpFile.clear();  // the statistics only
    const TRunResult result = pelmora::Run(c.Lines, project);
    ASSERT_TRUE(result.Success) << c.Name << ::testing::PrintToString(result.Messages);
    const auto base = std::find_if(result.Messages.begin(), result.Messages.end(),
                                   [](const std::string& m) { return m.starts_with("Base Node = "); });
    // The cycles line must directly follow the base node line, so a line has to exist after it.
    ASSERT_TRUE(base != result.Messages.end() && base + 1 != result.Messages.end()) << c.Name;
    const std::string& line = *(base + 1);
    ASSERT_TRUE(line.starts_with(label)) << c.Name << ": " << line;
    // Thousands separators are removed before the text is compared with the raw count.
    std::string digits = line.substr(label.size());
    std::erase(digits, ',');
    const uint64_t count = result.Engine->FCycles.ProcessGrid;
    EXPECT_EQ(digits, std::to_string(count)) << c.Name;
    // Generating and moving the grid counts cycles, and a network without grid commands counts
    // none.
    EXPECT_EQ(count > 0, c.Counted) << c.Name;
  }
}

}  // namespace
}  // namespace pelmora
