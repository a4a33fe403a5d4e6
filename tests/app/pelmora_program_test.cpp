/*
 * End-to-end tests of pelmora's calc and check commands: each test starts the program through
 * ProgramFixture's RunProgram and checks its status, its standard and error output, and the files
 * in the fixture's folder. The statuses are kept apart: 0 when the run succeeds, 1 when the
 * project has errors or has nothing to calculate, and 2 when the arguments or the file cannot be
 * used. JSON results are parsed with nlohmann::json and checked both for their keys and for sums
 * that must agree between fields. Project files are written with TZubFile::SaveToFile.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/program_fixture.h"
#include "input/zub_file.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using Program = ProgramFixture;

TEST_F(Program, CalculatesTheFirstExample) {
  const TProgramRun run = RunProgram("calc " + Example("first.txt"));
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(run.Out.starts_with("Calculation succeeded: safety margin ")) << run.Out;
  // The margin is left out of the match, so only the wording, the source W and the 25 gpm demand
  // are fixed.
  EXPECT_NE(run.Out.find(" psi at W, 25.00 gpm demand\n"), std::string::npos) << run.Out;
}

TEST_F(Program, CrLfTextGivesTheSameResult) {
  // The same three lines as first.txt, ended with "\r\n", must give exactly the same output.
  const std::string file = Write("crlf.txt", "Water W 0 60 500 50\r\nPipe P1 W N1 100 4 E T\r\nHead N1 10 25 5.6\r\n");
  EXPECT_EQ(RunProgram("calc " + file).Out, RunProgram("calc " + Example("first.txt")).Out);
}

TEST_F(Program, ErrorsGiveStatusOneAndEveryMessage) {
  const TProgramRun run = RunProgram("calc " + Example("mistakes.txt"));
  EXPECT_EQ(run.Status, 1);
  // Errors and warnings are both printed to standard output, each on its own line, before the
  // closing count.
  EXPECT_NE(run.Out.find("Name \"ABCDEFGHI\" is longer than 8 characters\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("[WARNING] \"Haed\" is not a valid command.\n"), std::string::npos) << run.Out;
  EXPECT_TRUE(run.Out.ends_with("Calculation failed: 5 errors.\n")) << run.Out;
}

TEST_F(Program, CheckListsPlacesOfProblems) {
  const TProgramRun run = RunProgram("check " + Example("mistakes.txt"));
  EXPECT_EQ(run.Status, 1);
  // check prints line:column before each message; hints take the hint: prefix.
  EXPECT_TRUE(run.Out.starts_with("2:19: Name \"ABCDEFGHI\" is longer than 8 characters\n"
                                  "2:30: hint: Is 0.25 ft the correct pipe length?\n"))
      << run.Out;
  // A problem of the whole file, such as a missing WATER command, is placed at 0:0.
  EXPECT_NE(run.Out.find("0:0: WATER command missing"), std::string::npos);
  EXPECT_EQ(RunProgram("check " + Example("first.txt")).Status, 0);
  const std::string hintsOnly = Write("hint.txt", "Water W 0 60\nPipe P1 W N1 0.25 4\nHead N1 0 25 5.6\n");
  const TProgramRun hints = RunProgram("check " + hintsOnly);
  EXPECT_EQ(hints.Status, 0);
  // Hints alone do not fail the check: the status is 0, and the hint is the only output.
  EXPECT_EQ(hints.Out, "2:14: hint: Is 0.25 ft the correct pipe length?\n");
}

TEST_F(Program, UnusableFileOrArgumentsGiveStatusTwo) {
  // folder is the fixture's temporary folder; a file missing there must be named on the error
  // output, with nothing on standard output.
  const TProgramRun missing = RunProgram("calc " + (folder / "none.txt").string());
  EXPECT_EQ(missing.Status, 2);
  EXPECT_NE(missing.Err.find("none.txt"), std::string::npos);
  EXPECT_TRUE(missing.Out.empty());
  // No arguments, a command without a file, too many files, an unknown command, and --json without
  // a destination each give status 2.
  for (const char* arguments : {"", "calc", "check", "calc a b", "calc a --json", "solve a", "check a b"})
    EXPECT_EQ(RunProgram(arguments).Status, 2) << arguments;
  // A folder given as the project cannot be read as a file.
  EXPECT_EQ(RunProgram("check " + folder.string()).Status, 2);
}

TEST_F(Program, JsonHoldsUnitsMessagesAndResults) {
  // "-" sends the JSON to standard output, so the readable lines go to the error output instead.
  const TProgramRun run = RunProgram("calc " + Example("first.txt") + " --json -");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(run.Err.starts_with("Calculation succeeded"));  // readable lines move aside for the JSON
  const nlohmann::json json = nlohmann::json::parse(run.Out);
  EXPECT_TRUE(json["ok"]);
  EXPECT_EQ(json["units"]["pressure"], "psi");
  // Exactly eight units are listed.
  EXPECT_EQ(json["units"].size(), 8u);
  EXPECT_TRUE(json["messages"].empty());
  for (const char* key : {"iterations", "unbalance", "source_flow", "demand_flow", "required_pressure", "supply_pressure",
                          "margin", "head_count", "sprinkler_count", "head_flow", "min_head_flow", "max_head_flow",
                          "avg_head_flow", "node_count", "node_flow", "max_velocity", "riser_valid", "base_node"})
    EXPECT_TRUE(json["summary"].contains(key)) << key;
  const double margin = json["summary"]["margin"];
  // The margin must be the supply pressure less the required pressure.
  EXPECT_NEAR(margin, double(json["summary"]["supply_pressure"]) - double(json["summary"]["required_pressure"]), 1e-9);
  ASSERT_EQ(json["nodes"].size(), 2u);
  EXPECT_EQ(json["nodes"][1]["name"], "N1");
  EXPECT_EQ(json["nodes"][1]["kind"], "head");
  EXPECT_EQ(json["nodes"][1]["k_factor"], 5.6);
  EXPECT_EQ(json["nodes"][1]["line"], 3);
  const nlohmann::json& pipe = json["pipes"].at(0);
  EXPECT_EQ(pipe["fittings"], nlohmann::json({"E", "T"}));
  EXPECT_EQ(pipe["from"], "W");
  // A pipe's total length is its own length plus the equivalent length of its fittings, and its
  // total loss is friction plus elevation plus device loss.
  EXPECT_DOUBLE_EQ(double(pipe["total_length"]), double(pipe["length"]) + double(pipe["fitting_length"]));
  EXPECT_NEAR(double(pipe["total_loss"]),
              double(pipe["friction_loss"]) + double(pipe["elevation_loss"]) + double(pipe["device_loss"]), 1e-9);
}

TEST_F(Program, JsonOfAFailedRunHasNoResults) {
  const std::string out = (folder / "run.json").string();
  // The JSON file is written even when the calculation fails with status 1.
  EXPECT_EQ(RunProgram("calc " + Example("mistakes.txt") + " --json " + out).Status, 1);
  const nlohmann::json json = nlohmann::json::parse(ReadAll(out));
  EXPECT_FALSE(json["ok"]);
  EXPECT_FALSE(json.contains("summary") || json.contains("nodes") || json.contains("pipes"));
  const nlohmann::json& first = json["messages"].at(0);
  EXPECT_EQ(first["severity"], "error");
  EXPECT_EQ(first["line"], 1);
  EXPECT_EQ(json["messages"].back()["severity"], "warning");
  // Files are saved under a temporary name containing ".saving-", and none may be left in the
  // folder after the run.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << "temporary file left";
}

TEST_F(Program, ReadsAProjectFile) {
  TZubFile project;
  const std::string file = (folder / "first.zub").string();
  const std::vector<std::string> lines{"Water W 0 60 500 50", "Pipe P1 W N1 100 4 E T", "Head N1 10 25 5.6"};
  // The lines of first.txt are saved as a project file, so both runs must calculate the same
  // system.
  project.SaveToFile(file, &lines);
  const TProgramRun run = RunProgram("calc " + file);
  EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
  // The project names the default liquid, which the database may not hold: a warning then comes first.
  EXPECT_TRUE(run.Out.ends_with(RunProgram("calc " + Example("first.txt")).Out)) << run.Out;
}


// Several sources: the summary's figures are the input source's, and the JSON lists every source.
TEST_F(Program, EverySourceIsListedAndOneThatDeliversNothingIsWarned) {
  // Two water sources, W1 at 70 and W2 at 75, meet at N1 and feed the one head H1 through P3.
  const std::string file = Write("sources.txt",
                                 "Water W1 0 70\nWater W2 0 75\nNode N1 0\nPipe P1 W1 N1 100 2\nPipe P2 W2 N1 100 2\n"
                                 "Pipe P3 N1 H1 10 1\nHead H1 0 25 5.6\n");
  const TProgramRun run = RunProgram("calc " + file + " --json -");
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The readable summary names W1 as the source whose figures it gives.
  EXPECT_NE(run.Err.find("Calculation succeeded: source W1 (delivering "), std::string::npos) << run.Err;
  const nlohmann::json json = nlohmann::json::parse(run.Out);
  ASSERT_EQ(json["sources"].size(), 2u);
  double delivered = 0;
  for (const nlohmann::json& source : json["sources"]) {
    EXPECT_NEAR(double(source["margin"]),
                double(source["available_pressure"]) - double(source["required_pressure"]), 1e-9);
    delivered += double(source["flow"]);
  }
  // The sources' flows must add up to the demand within 0.01.
  EXPECT_NEAR(delivered, double(json["summary"]["demand_flow"]), 0.01);
  // W1 may deliver nothing, since W2 starts at the higher pressure; the warning is checked only
  // when it in fact delivers under 0.001.
  if (double(json["sources"][0]["flow"]) < 0.001) {
    EXPECT_NE(run.Err.find("Water source at node W1 is not flowing"), std::string::npos) << run.Err;
  }
}

TEST_F(Program, AnEmptyTextHasNothingToCalculate) {
  const TProgramRun run = RunProgram("calc " + Write("empty.txt", ""));
  EXPECT_EQ(run.Status, 1);
  // An empty text gives status 1 with this one line and nothing else.
  EXPECT_EQ(run.Out, "Nothing to calculate.\n");
}

// Reading a project never writes the user's materials database.
TEST_F(Program, AProjectLiquidNotInTheDatabaseIsUsedAndWarnedAbout) {
  const fs::path data = folder / "data";
  fs::create_directories(data);
  TZubFile project;
  project.Settings.Liquid.Name = "Brine 20";
  project.Settings.Liquid.DensityUS = 74.9;
  project.Settings.Liquid.DensitySI = 1200;
  const std::string file = (folder / "brine.zub").string();
  const std::vector<std::string> lines{"Water W 0 60 500 50", "Pipe P1 W N1 100 4 E T", "Head N1 10 25 5.6"};
  project.SaveToFile(file, &lines);
  // The environment prefix is passed as RunProgram's second argument, so each run reads and writes
  // materials under data.
  const std::string environment = "PELMORA_DATA_DIR=" + data.string() + " ";
  // Searches every regular file below data, however deep, for the liquid's name.
  const auto holdsBrine = [&] {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data))
      if (entry.is_regular_file() && ReadAll(entry.path()).find("Brine 20") != std::string::npos) return true;
    return false;
  };
  // All three commands read the project; after each one the data folder must still not hold the
  // liquid, and only calc is checked for the warning.
  for (const char* command : {"check", "expand", "calc"}) {
    const TProgramRun run = RunProgram(command + (" " + file), environment);
    EXPECT_FALSE(holdsBrine()) << command;
    if (std::string(command) == "calc") {
      EXPECT_NE(run.Out.find("[WARNING] Liquid \"Brine 20\" of the project is not in the materials database"),
                std::string::npos)
          << run.Out;
    }
  }
}

}  // namespace
}  // namespace pelmora
