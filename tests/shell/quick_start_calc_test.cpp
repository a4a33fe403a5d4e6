// Wizard-made systems calculate: each system wizard's text, fed by the water-source wizard's,
// solves without errors to a sensible margin; a gridded one matches its expanded form.
#include <gtest/gtest.h>

#include "engine/calc_engine.h"
#include "input/calc_run.h"
#include "input/grid_expand_text.h"
#include "input/zub_file.h"
#include "materials/materials.h"
#include "shell/quick_start.h"

namespace pelmora {
namespace {

// Wizard is the word FindQuickStart looks up. System holds that wizard's entries and Source the
// water-source wizard's, each laid over the defaults. Metric switches the project to metric units
// before either is written.
struct TWizardSystem {
  const char* Name;
  const char* Wizard;
  TWizardValues System;
  TWizardValues Source;
  bool Metric = false;
};

// This gives GoogleTest the system's name for failure messages, instead of a dump of the struct's
// bytes.
void PrintTo(const TWizardSystem& system, std::ostream* out) { *out << system.Name; }

const TWizardValues kUSSource{
    {"water-elevation", "0"},   {"water-static", "75"},     {"water-residual", "60"},     {"water-flow", "1200"},
    {"city-material", "S40"},   {"city-size", "8.0"},       {"city-length", "200"},       {"fire1-material", "S40"},
    {"fire1-size", "6.0"},      {"fire1-length", "150"},    {"fire1-elbows", "2"},        {"leadin-material", "S40"},
    {"leadin-size", "6.0"},     {"leadin-length", "20"},    {"leadin-elbows", "1"},       {"spigot-material", "S40"},
    {"spigot-length", "5"},     {"backflow-length", "6"},   {"backflow-osy", "2"},        {"backflow-check", "1"},
    {"riser-length", "11"},     {"riser-elbows", "1"},      {"spigot-elevation", "1"},    {"bulk-length", "20"},
    {"bulk-elevation", "12"},   {"bor-elevation", "1"},     {"crossmain-node", "M1-1"},   {"backflow-size", "4.0"},
    {"riser-size", "4.0"},      {"bulk-size", "4.0"},       {"backflow-material", "S40"}, {"riser-material", "S40"},
    {"bulk-material", "S40"},   {"outside-hose", "250"}};

// Values is taken by value, so the base table is left unchanged and the changed copy is returned.
TWizardValues With(TWizardValues values, const TWizardValues& changes) {
  for (const auto& [key, value] : changes) values[key] = value;
  return values;
}

// Keys not listed keep their US values, such as the materials, elbow counts and crossmain-node.
const TWizardValues kMetricSource = With(
    kUSSource, {{"water-static", "5.2"},        {"water-residual", "4.1"},       {"water-flow", "4500"},
                {"city-size", "200.0"},         {"city-length", "60"},           {"fire1-size", "150.0"},
                {"fire1-length", "45"},         {"leadin-size", "150.0"},        {"leadin-length", "6"},
                {"spigot-length", "1.5"},       {"backflow-length", "2"},        {"riser-length", "3.3"},
                {"spigot-elevation", "0.3"},    {"bulk-length", "6"},            {"bulk-elevation", "3.6"},
                {"bor-elevation", "0.3"},       {"backflow-size", "100.0"},      {"riser-size", "100.0"},
                {"bulk-size", "100.0"},         {"outside-hose", "950"}});

// The gridded warehouse must stay at index 3, because WizardGrid picks it by that index.
const TWizardSystem kSystems[] = {
    {"side-fed light hazard tree",
     "tree",
     {{"lines", "10"},      {"heads", "6"},      {"line-elevation", "12"}, {"starter", "6"},
      {"head-spacing", "12"}, {"main-elevation", "12"}, {"line-spacing", "12"}, {"flowing", "15"},
      {"discharge", "19.5"}, {"k-factor", "5.6"}, {"flowing-per-line", "4"}, {"schedule", "1"},
      {"main-size", "3.0"},  {"main-material", "S40"}},
     kUSSource},
    {"side-fed tree of one size",
     "tree",
     {{"lines", "6"},       {"heads", "5"},      {"line-elevation", "14"}, {"starter", "4"},
      {"head-spacing", "10"}, {"main-elevation", "13"}, {"line-spacing", "10"}, {"flowing", "12"},
      {"discharge", "25"},  {"k-factor", "8.0"},  {"flowing-per-line", "3"}, {"line-size", "1.5"},
      {"main-size", "4.0"}, {"main-material", "S40"}},
     With(kUSSource, {{"bulk-elevation", "13"}})},
    {"centre-fed tree",
     "centre",
     {{"lines", "8"},        {"left-heads", "3"}, {"right-heads", "4"},   {"left-starter", "6"},
      {"right-starter", "6"}, {"line-elevation", "12"}, {"head-spacing", "12"}, {"main-elevation", "12"},
      {"line-spacing", "10"}, {"flowing", "12"}, {"discharge", "20"},    {"k-factor", "5.6"},
      {"flowing-per-line", "4"}, {"schedule", "1"}, {"main-size", "3.0"}, {"main-material", "S40"}},
     kUSSource},
    {"gridded warehouse",
     "grid",
     {{"lines", "12"},         {"heads", "8"},         {"line-elevation", "20"},      {"left-starter", "6"},
      {"right-starter", "6"},  {"head-spacing", "12"}, {"left-main-elevation", "20"}, {"right-main-elevation", "20"},
      {"line-spacing", "10"},  {"flowing", "12"},      {"discharge", "18"},           {"k-factor", "5.6"},
      {"flowing-per-line", "4"}, {"left-main-size", "4.0"}, {"right-main-size", "3.0"}, {"left-main-material", "S40"},
      {"right-main-material", "S40"}, {"line-size", "1.25"}},
     With(kUSSource, {{"bulk-elevation", "20"}, {"riser-length", "19"}})},
    {"metric side-fed tree",
     "tree",
     {{"lines", "10"},       {"heads", "6"},       {"line-elevation", "3.6"}, {"starter", "1.8"},
      {"head-spacing", "3.6"}, {"main-elevation", "3.6"}, {"line-spacing", "3.6"}, {"flowing", "15"},
      {"discharge", "75"},   {"k-factor", "80"},   {"flowing-per-line", "4"}, {"schedule", "1"},
      {"main-size", "80.0"}, {"main-material", "S40"}},
     kMetricSource,
     true},
};

std::vector<std::string> Write(const char* word, const TWizardValues& entries, const TZubFile& project) {
  // The wizard word must exist, since the found pointer is used without a check.
  const TQuickStart& wizard = *FindQuickStart(word);
  const TWizardContext context{TextContextOf(project), &Materials(), &project, nullptr};
  TWizardValues values = DefaultValues(wizard, context);
  // The case's entries override the wizard's defaults one key at a time, so unlisted keys keep
  // their defaults.
  for (const auto& [key, value] : entries) values[key] = value;
  // Each problem CheckValues reports fails the test, but the text is still written so the run can
  // go on.
  for (const TFieldProblem& problem : CheckValues(wizard, values, context)) ADD_FAILURE() << word << ": " << problem.Text;
  return QuickStartText(wizard, values, context);
}

// The system's text and the water source's, written for the same project in turn.
std::vector<std::string> SystemText(const TWizardSystem& system, TZubFile& project) {
  // The units are switched before writing, so the wizard's defaults and checks work in metric.
  if (system.Metric) project.Settings.Units = MetricUnits();
  std::vector<std::string> lines = Write(system.Wizard, system.System, project);
  // An empty line separates the system's text from the water source's.
  lines.emplace_back();
  // The project is parsed with the system's text first, so the source wizard's context, taken from
  // the project, includes it.
  project.ParseLines(lines);
  for (const std::string& line : Write("source", system.Source, project)) lines.push_back(line);
  return lines;
}

class WizardSystems : public ::testing::TestWithParam<TWizardSystem> {};

TEST_P(WizardSystems, CalculateWithoutErrorsToASensibleMargin) {
  TZubFile project;
  const std::vector<std::string> lines = SystemText(GetParam(), project);
  const TRunResult run = pelmora::Run(lines, project);
  ASSERT_TRUE(run.Engine);
  // Any warning in the run's messages fails the test, even when the run succeeds.
  for (const std::string& message : run.Messages) EXPECT_EQ(message.find("[WARNING]"), std::string::npos) << message;
  EXPECT_TRUE(run.Success);
  EXPECT_EQ(run.Engine->FErrorCount, 0);
  // Water is left for the outside hose, and the demand is no more than the supply can give.
  EXPECT_GT(run.Engine->FMargin, 0);
  EXPECT_LT(run.Engine->FMargin, run.Engine->FSupplyPressure);
  EXPECT_GT(run.Engine->FHeadCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Wizards, WizardSystems, ::testing::ValuesIn(kSystems),
                         [](const ::testing::TestParamInfo<TWizardSystem>& info) {
                           std::string name = info.param.Name;
                           // Test names may hold only letters, digits and underscores, so
                           // "side-fed light hazard tree" becomes "side_fed_light_hazard_tree".
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The grid commands the wizard writes expand into the pipes and nodes they describe, and the
// expanded text calculates to the same result.
TEST(WizardGrid, ExpandsIntoItsPipesAndNodesWithTheSameResult) {
  TZubFile project;
  const std::vector<std::string> lines = SystemText(kSystems[3], project);
  const TRunResult run = pelmora::Run(lines, project);
  ASSERT_TRUE(run.Success);
  const std::vector<std::string> expanded = ExpandGridText(project, lines, *run.Engine);
  int nodes = 0, heads = 0, pipes = 0;
  for (const std::string& line : expanded) {
    // Only lines starting with "Node", two blanks and then M or L are counted as nodes, which
    // leaves out the water source's node lines.
    nodes += line.starts_with("Node  M") || line.starts_with("Node  L");
    heads += line.starts_with("Head ");
    pipes += line.starts_with("Pipe ");
  }
  // Two mains of 12 junctions, 12 lines of 8 heads (12 of them flowing), 2 x 11 main pipes,
  // 12 x 9 line pipes and the 7 of the water source.
  EXPECT_EQ(nodes + heads, 24 + 96);
  EXPECT_EQ(heads, 12);
  EXPECT_EQ(pipes, 22 + 108 + 7);
  TZubFile expandedProject;
  const TRunResult again = pelmora::Run(expanded, expandedProject);
  ASSERT_TRUE(again.Success);
  // The expanded text must solve to the same margin and demand within small tolerances.
  EXPECT_NEAR(again.Engine->FMargin, run.Engine->FMargin, 0.001);
  EXPECT_NEAR(again.Engine->FDemandFlow, run.Engine->FDemandFlow, 0.01);
}

}  // namespace
}  // namespace pelmora
