/*
 * Checks Run, which takes command lines and a TZubFile and returns a TRunResult with a success
 * flag, messages and the engine it used. A supply, pipe and head solve and leave the engine on the
 * project. Liquid properties that are not positive finite numbers are refused whenever the chosen
 * friction method or velocity pressure reads them. Empty text and a missing water command fail
 * before the solver starts, and a second run on the same project sees none of the first run's
 * messages. Later FourHeads lines replace earlier ones, and a Debug line adds statistics to the
 * messages and writes a dump beside the loaded project.
 */
#include "input/calc_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include <unistd.h>

#include "input/zub_file.h"

namespace pelmora {
namespace {

// One supply, one 100-long 4 in pipe with E and T fittings, and one head asking at least 25 at a K
// of 5.6; every test here that needs a network that solves reuses it.
const std::vector<std::string> kTypical{"Water W   0  60 500 50", "Pipe  P1  W  N1 100 4 E T", "Head  N1  10 25 5.6"};

TEST(CalcRun, TypicalRequestSolves) {
  TZubFile project;
  const TRunResult result = pelmora::Run(kTypical, project);
  ASSERT_TRUE(result.Success) << testing::PrintToString(result.Messages);
  // The run hands its engine to the project as well, so results can be reached through either one.
  EXPECT_EQ(project.FEngine, result.Engine.get());
  EXPECT_TRUE(result.Engine->FCalcDone);
  // The head must deliver at least the 25 it asks for, less 1e-6 for the solver's tolerance.
  EXPECT_GE(result.Engine->FindNode("N1")->Flow, 25 - 1e-6);
  EXPECT_GT(result.Engine->FRequiredPressure, 0);
}

// Darcy-Weisbach reads the liquid's density and viscosity, velocity pressures its density: a value
// that is not a positive number stops the run with a message naming the liquid, where it gave a
// friction factor of 0 or an infinite Reynolds number and a result that looked right.
TEST(CalcRun, LiquidWithoutPositiveDensityAndViscosityIsRefused) {
  // Infinity is positive yet refused in the cases below, so the check also requires a finite
  // value; NaN fails every comparison.
  const double nan = std::numeric_limits<double>::quiet_NaN(), infinity = std::numeric_limits<double>::infinity();
  const struct {
    TFrictionMethod Method;
    bool VelocityPressure;
    double DensityUS, Viscosity;
    bool Calculates;
  } cases[] = {
      {fmColebrook, false, 62.4, 1.1, true},       {fmColebrook, false, 62.4, -1.1, false},
      {fmColebrook, false, 62.4, 0, false},        {fmColebrook, false, -62.4, 1.1, false},
      {fmSerghide, false, 62.4, nan, false},       {fmColebrook, false, infinity, 1.1, false},
      {fmHazenWilliams, false, -62.4, -1, true},   {fmHazenWilliams, true, -62.4, 1.1, false},
  };
  // Under Hazen-Williams without velocity pressure the liquid is not read, so a negative density
  // and viscosity still calculate; turning velocity pressure on makes the density needed, and the
  // run is refused.
  for (const auto& c : cases) {
    TZubFile project;
    project.Settings.FrictionMethod = c.Method;
    project.Settings.UseVelocityPressure = c.VelocityPressure;
    // Only the U.S. density and the viscosity vary between cases; the name Brine is what the
    // refusal message must repeat.
    project.Settings.Liquid = {c.DensityUS, 998.8, c.Viscosity, 1, "Brine"};
    const TRunResult result = pelmora::Run(kTypical, project);
    const std::string label = std::to_string(c.Method) + " " + std::to_string(c.DensityUS) + " " +
                              std::to_string(c.Viscosity) + ": " + testing::PrintToString(result.Messages);
    EXPECT_EQ(result.Success, c.Calculates) << label;
    if (!c.Calculates) {
      ASSERT_FALSE(result.Messages.empty()) << label;
      EXPECT_TRUE(result.Messages[0].starts_with("Liquid Brine has a density or viscosity that is not a positive number"))
          << label;
    }
  }
}

// Empty text fails quietly: not even the missing-water message is given.
TEST(CalcRun, EmptyTextGivesNothing) {
  TZubFile project;
  const TRunResult result = pelmora::Run({}, project);
  EXPECT_FALSE(result.Success);
  EXPECT_TRUE(result.Messages.empty());
}

TEST(CalcRun, MissingWaterStopsBeforeSolving) {
  TZubFile project;
  const TRunResult result = pelmora::Run({"Pipe P1 N1 H1 100 4", "Node N1 0", "Head H1 10 25 5.6"}, project);
  EXPECT_FALSE(result.Success);
  // The water check produces exactly one message and no others.
  EXPECT_EQ(result.Messages,
            (std::vector<std::string>{"WATER command missing: at least one \"water\" command is required."}));
  // No iterations and no base node show that the solver never started, even though an engine was
  // created.
  EXPECT_EQ(result.Engine->FIterations, 0);
  EXPECT_EQ(result.Engine->FBaseNode, nullptr);
}

TEST(CalcRun, SecondRunKeepsNoMessageOfTheFirst) {
  TZubFile project;
  // A lone head line gives a message about the Head command; the second run on the same project
  // must not carry it over.
  pelmora::Run({"Head H1 10 25"}, project);
  const TRunResult second = pelmora::Run(kTypical, project);
  for (const std::string& message : second.Messages) EXPECT_EQ(message.find("Head command"), std::string::npos);
}

TEST(CalcRun, TwoFourHeadsLinesKeepOnlyTheLater) {
  TZubFile project;
  project.Settings.HeadArea = true;
  std::vector<std::string> lines{"Density 4.1", "Water W 0 60 500 50", "Pipe P1 W N1 100 4", "Pipe P2 N1 N2 10 2",
                                 "Head N1 10 12 5.6", "Head N2 10 12 5.6", "FourHeads N1 N2", "FourHeads N2"};
  // Only the last FourHeads line counts, so N1 from the earlier line is dropped.
  pelmora::Run(lines, project);
  EXPECT_EQ(project.FFourHeads, (std::vector<std::string>{"N2"}));
}

// With no FourHeads line, the four heads are found along the line H1, H2, N3, H3, H4, passing over
// the plain node N3.
TEST(CalcRun, FourHeadsAreFoundAlongABranchLine) {
  TZubFile project;
  project.Settings.HeadArea = true;
  std::vector<std::string> lines{"Density 4.1", "Water W 0 80 500 70", "Pipe P0 W H1 50 2",
                                 "Pipe P1 H1 H2 10 1", "Pipe P2 H2 N3 5 1", "Pipe P3 N3 H3 5 1", "Pipe P4 H3 H4 10 1",
                                 "Node N3 10"};
  for (int head = 1; head <= 4; ++head) lines.push_back("Head H" + std::to_string(head) + " 10 12 5.6");
  const TRunResult result = pelmora::Run(lines, project);
  ASSERT_TRUE(result.Success) << testing::PrintToString(result.Messages);
  // The heads are listed from the far end, H4, back to H1.
  EXPECT_EQ(project.FFourHeads, (std::vector<std::string>{"H4", "H3", "H2", "H1"}));
}

// The dump goes beside the project file, never into the folder the program runs in.
TEST(CalcRun, DebugAddsStatisticsAndTheDumpFileBesideTheProject) {
  // The process id in the folder name keeps parallel test processes from sharing a folder.
  const auto folder = std::filesystem::temp_directory_path() / ("pelmora_debug_run_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<std::string> lines = kTypical;
  lines.push_back("Debug");
  // The file only gives the project a path to load; the text that runs comes from lines.
  std::ofstream(folder / "job.txt") << "Water W 0 60 500 50\n";
  TZubFile project;
  project.LoadFromFile((folder / "job.txt").string(), false);
  const TRunResult result = pelmora::Run(lines, project);
  // The statistics start at the "Base Node = " line, and the pipe count must appear after it.
  const auto base = std::find_if(result.Messages.begin(), result.Messages.end(),
                                 [](const std::string& line) { return line.starts_with("Base Node = "); });
  ASSERT_NE(base, result.Messages.end());
  EXPECT_TRUE(std::any_of(base, result.Messages.end(), [](const std::string& l) { return l.starts_with("# Pipes"); }));
  std::ifstream dump(folder / "Dump.txt");
  std::string first;
  std::getline(dump, first);
  // getline keeps the carriage return, so the dump's lines end in CR-LF.
  EXPECT_EQ(first, "Pipe\r");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pelmora
