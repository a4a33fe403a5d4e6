// Command texts in any encoding the program reads give valid JSON, and what the reading had to
// replace is named on the error stream.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/program_fixture.h"

namespace pelmora {
namespace {

using RobustInput = ProgramFixture;

TEST_F(RobustInput, Windows1252NamesGiveUtf8Json) {
  const std::string file =
      Write("latin.txt", "Water W\xE9 0 60 500 50\nPipe P1 W\xE9 N1 100 4 E T // caf\xE9\nHead N1 10 25 5.6\n");
  const TProgramRun run = RunProgram("calc " + file + " --json -");
  ASSERT_EQ(run.Status, 0) << run.Err;
  const nlohmann::json json = nlohmann::json::parse(run.Out);
  EXPECT_EQ(json["pipes"].at(0)["from"], "W\xC3\xA9");
  EXPECT_EQ(run.Err.find("warning"), std::string::npos) << run.Err;
}

TEST_F(RobustInput, BrokenUtf8AfterAByteOrderMarkIsReplacedAndWarnedAbout) {
  const std::string file = Write(
      "marked.txt", "\xEF\xBB\xBFWater W 0 60 500 50\nPipe P1 W N1 100 4 E T\n// caf\xE9\nHead N1 10 25 5.6\n");
  const TProgramRun run = RunProgram("calc " + file + " --json -");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(nlohmann::json::parse(run.Out)["ok"]);
  EXPECT_NE(run.Err.find(file + ": warning: 1 byte could not be read as characters"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("the first on line 3"), std::string::npos) << run.Err;
}

TEST_F(RobustInput, MetricLineOfAPlainTextSetsTheUnits) {
  const std::string file = Write("metric.txt", "Metric\nWater W 0 4 2000 3\nPipe P1 W N1 30 100\nHead N1 3 100 80\n");
  const TProgramRun run = RunProgram("calc " + file + " --json -");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(nlohmann::json::parse(run.Out)["units"]["pressure"], "bar");
}

}  // namespace
}  // namespace pelmora
