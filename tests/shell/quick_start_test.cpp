// The quick-start wizards' text and checks without their dialogs.
#include <gtest/gtest.h>

#include "input/zub_file.h"
#include "materials/materials.h"
#include "shell/quick_start.h"
#include "shell/quick_start_text.h"
#include "shell/snippet_menu.h"

namespace pelmora {
namespace {

class QuickStartTest : public ::testing::Test {
 protected:
  TWizardContext Context() { return {TextContextOf(Project), &Materials(), &Project, &Menu}; }

  // The wizard's defaults with the entries given.
  TWizardValues Values(const char* word, const TWizardValues& entries) {
    TWizardValues values = DefaultValues(*FindQuickStart(word), Context());
    for (const auto& [key, value] : entries) values[key] = value;
    return values;
  }

  std::vector<std::string> Text(const char* word, const TWizardValues& entries) {
    const TWizardValues values = Values(word, entries);
    for (const TFieldProblem& problem : CheckValues(*FindQuickStart(word), values, Context()))
      ADD_FAILURE() << word << ": " << problem.Text;
    return QuickStartText(*FindQuickStart(word), values, Context());
  }

  std::vector<std::string> Problems(const char* word, const TWizardValues& entries) {
    std::vector<std::string> keys;
    for (const TFieldProblem& problem : CheckValues(*FindQuickStart(word), Values(word, entries), Context()))
      keys.push_back(problem.Key);
    return keys;
  }

  TZubFile Project;
  TSnippetMenu Menu;
};

const TWizardValues kTree{{"lines", "10"},         {"heads", "4"},          {"line-elevation", "12"},
                          {"starter", "6"},        {"head-spacing", "12"},  {"main-elevation", "11"},
                          {"line-spacing", "10"},  {"flowing", "15"},       {"discharge", "20"},
                          {"k-factor", "5.6"},     {"flowing-per-line", "4"}, {"schedule", "1"},
                          {"main-size", "3.0"},    {"line-size", "1.0"}};

TEST_F(QuickStartTest, SideFedTreeWritesItsCommandsInColumns) {
  EXPECT_EQ(Text("tree", kTree), (std::vector<std::string>{
                                     "// *** Quick Start - Side Fed Tree System ***",
                                     "",
                                     "// crossmain piping",
                                     "Use S10 120                   // Schedule 10 Steel",
                                     "Main 3.0 10 10",
                                     "MainElev 11                   // Crossmain elevation",
                                     "",
                                     "// Branchlines",
                                     "Use S40 120                   // Schedule 40 Steel",
                                     "TreeRight 4 6 1.5 12 1.25 12 1.0 12 1.0",
                                     "LineElev 12                   // branchlines elevation",
                                     "",
                                     "// Remote Area",
                                     "AutoPeak",
                                     "Flow 1 8 4 10 20 5.6",
                                     "Flow 2 7 4 7 20 5.6",
                                 }));
  TWizardValues unscheduled = kTree;
  unscheduled["schedule"] = "0";
  EXPECT_EQ(Text("tree", unscheduled)[9], "TreeRight 4 6 1.0 12 1.0");
}

TEST_F(QuickStartTest, CentreFedTreeChoosesARiserNippleByTheHeadsOfALine) {
  TWizardValues centre = kTree;
  centre.erase("heads");
  centre.erase("starter");
  centre.insert({{"left-heads", "3"}, {"right-heads", "4"}, {"left-starter", "6"}, {"right-starter", "7"}});
  const std::vector<std::string> text = Text("centre", centre);
  ASSERT_EQ(text.size(), 20u);
  EXPECT_EQ(text[0], "// *** Quick Start - Center Fed Tree System ***");
  EXPECT_EQ(text[7], "RN 2.0                        // specify riser nipple size");
  EXPECT_EQ(text[11], "TreeLeft  3 6 1.25 12 1.0 12 1.0");
  EXPECT_EQ(text[12], text[10]);  // the branchline material once more before the right side
  EXPECT_EQ(text[13], "TreeRight 4 7 1.5 12 1.25 12 1.0 12 1.0");
  EXPECT_EQ(text[18], "Flow 4 8 7 10 20 5.6");
  centre["left-heads"] = "6";  // 10 heads, but one side is not below 6
  for (const std::string& line : Text("centre", centre)) EXPECT_FALSE(line.starts_with("RN ")) << line;
}

TEST_F(QuickStartTest, GridWritesBothMainsAndTheUseLineOnlyWhenTheMaterialChanges) {
  const TWizardValues grid{{"lines", "12"},          {"heads", "8"},           {"line-elevation", "20"},
                           {"left-starter", "6"},    {"right-starter", "6"},   {"head-spacing", "12"},
                           {"left-main-elevation", "20"}, {"right-main-elevation", "20"}, {"line-spacing", "10"},
                           {"flowing", "12"},        {"discharge", "18"},      {"k-factor", "5.6"},
                           {"flowing-per-line", "4"}, {"left-main-size", "4.0"}, {"right-main-size", "3.0"},
                           {"left-main-material", "S40"}, {"right-main-material", "S40"}, {"line-size", "1.25"}};
  EXPECT_EQ(Text("grid", grid), (std::vector<std::string>{
                                    "// *** Quick Start - Gridded System ***",
                                    "",
                                    "// crossmain piping",
                                    "Use S40 120                   // Schedule 40 Steel",
                                    "Main 4.0 12 10                // Left main",
                                    "MainElev 20                   // Left main elevation",
                                    "Main 3.0 12 10                // Right main",
                                    "MainElev 20                   // Right main elevation",
                                    "",
                                    "// Branchlines",
                                    "Use S40 120                   // Schedule 40 Steel",
                                    "Line 8 1.25 6 6 12",
                                    "LineElev 20                   // branchlines elevation",
                                    "",
                                    "// Remote Area",
                                    "AutoPeak",
                                    "Flow 5 10 8 12 18 5.6",
                                }));
  TWizardValues twoHeads = grid;
  twoHeads["heads"] = "2";
  twoHeads["flowing-per-line"] = "2";
  EXPECT_EQ(Problems("grid", twoHeads), (std::vector<std::string>{"heads"}));
}

TEST_F(QuickStartTest, FlowLinesCoverTheHeadsFlowing) {
  struct TCase {
    TFlowArea Area;
    std::vector<std::string> Flows;
  };
  const TCase cases[] = {
      {{6, 10, 15, 4, "15", "20", "5.6"}, {"Flow 3 8 6 10 20 5.6", "Flow 4 7 6 7 20 5.6"}},
      {{3, 2, 10, 1, "10", "20", "5.6"},
       {"// System is does not contain \"10\" heads.", "Flow 1 1 3 2 20 5.6"}},
      {{5, 4, 10, 5, "10", "18", "K1"}, {"Flow 1 3 5 4 18 K1"}},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> lines = RemoteAreaLines(c.Area);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"", "// Remote Area", "AutoPeak"}));
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), c.Flows);
  }
}

TEST_F(QuickStartTest, LightHazardScheduleAndDarcyUseLines) {
  const std::pair<int, double> schedule[] = {{1, 1}, {2, 1}, {3, 1.25}, {4, 1.5}, {5, 1.5}, {6, 2},
                                             {10, 2}, {11, 2.5}, {30, 2.5}, {31, 3}, {100, 3}};
  for (const auto& [heads, inches] : schedule) EXPECT_EQ(ScheduleSizeInches(heads), inches) << heads;
  EXPECT_EQ(SizeText(1.25, TTextContext{}), "1.25");
  TTextContext metric;
  metric.Units = MetricUnits();
  EXPECT_EQ(SizeText(1.25, metric), "32");

  Project.Settings.FrictionMethod = fmColebrook;
  EXPECT_EQ(UseLine("S40", Context(), kSystemCommentColumn), "Use S40 0.0018                // verify absolute roughness value");
  TMaterials noRoughness = Materials();
  noRoughness.Materials[0].RoughnessIn = 0;
  noRoughness.Materials[0].CWet = 140;
  TWizardContext context = Context();
  context.Materials = &noRoughness;
  EXPECT_EQ(UseLine("S40", context, kSystemCommentColumn), "Use S40 0.002                 // verify absolute roughness value");
}

TEST_F(QuickStartTest, EntriesOutOfRangeAreNamed) {
  TWizardValues tree = kTree;
  tree.insert_or_assign("lines", "1");
  tree.insert_or_assign("flowing", "41");
  tree.insert_or_assign("flowing-per-line", "5");
  tree.insert_or_assign("starter", "-6");
  tree.insert_or_assign("line-elevation", "twelve");
  EXPECT_EQ(Problems("tree", tree),
            (std::vector<std::string>{"starter", "line-elevation", "lines", "flowing", "flowing-per-line"}));
  tree.insert_or_assign("lines", "10");
  EXPECT_EQ(Problems("tree", tree),
            (std::vector<std::string>{"starter", "line-elevation", "flowing", "flowing-per-line"}));
  TWizardValues oneHead = kTree;
  oneHead.insert_or_assign("heads", "1");
  oneHead.insert_or_assign("head-spacing", "");
  oneHead.insert_or_assign("flowing-per-line", "1");
  oneHead.insert_or_assign("flowing", "3");
  EXPECT_TRUE(Problems("tree", oneHead).empty());  // one head a line needs no spacing
  EXPECT_EQ(Text("tree", oneHead)[9], "TreeRight 1 6 1.0");
}

TEST_F(QuickStartTest, FlowingHeadsPerLineDefaultsToTheAreasSide) {
  TWizardValues values = kTree;
  EXPECT_EQ(DefaultFlowingHeadsPerLine(values, Context()), "4");  // ceil(1.2 * sqrt(15*12*10) / 12) = 5, at most 4
  values["heads"] = "8";
  EXPECT_EQ(DefaultFlowingHeadsPerLine(values, Context()), "5");
  values["head-spacing"] = "x";
  EXPECT_EQ(DefaultFlowingHeadsPerLine(values, Context()), "");
}

const TWizardValues kSource{
    {"water-elevation", "0"},   {"water-static", "70"},     {"water-residual", "55"},     {"water-flow", "1000"},
    {"city-material", "S40"},   {"city-size", "8.0"},       {"city-length", "200"},       {"fire1-material", "S40"},
    {"fire1-size", "6.0"},      {"fire1-length", "150"},    {"fire1-elbows", "2"},        {"leadin-material", "S40"},
    {"leadin-size", "6.0"},     {"leadin-length", "20"},    {"leadin-elbows", "1"},       {"spigot-material", "S40"},
    {"spigot-length", "5"},     {"backflow-length", "6"},   {"backflow-osy", "2"},        {"backflow-check", "1"},
    {"riser-length", "10"},     {"riser-elbows", "1"},      {"spigot-elevation", "1"},    {"bulk-length", "20"},
    {"bulk-elevation", "12"},   {"bor-elevation", "1"},     {"crossmain-node", "M1-1"},   {"backflow-size", "4.0"},
    {"riser-size", "4.0"},      {"bulk-size", "4.0"},       {"backflow-material", "S40"}, {"riser-material", "S40"},
    {"bulk-material", "S10"},   {"inside-hose", "100"}};

TEST_F(QuickStartTest, WaterSourceWritesUndergroundAndRiserPiping) {
  EXPECT_EQ(Text("source", kSource),
            (std::vector<std::string>{
                "// *** Quick Start - Water Source ***",
                "",
                "// Underground piping",
                "Use S40 120                                       // Schedule 40 Steel",
                "Pipe CityMain UG-1   UG-2       200  8.0          // Municipal water main",
                "Pipe UGFire1  UG-2   UG-3       150  6.0 2E       // underground fire main",
                "Pipe UGLeadIn UG-3   UG-4        20  6.0 1E       // underground lead-in",
                "Pipe UGSpigot UG-4   Spigot       5  6.0          // underground spigot",
                "",
                "// System riser area piping",
                "Pipe Backflow Spigot   BotRiser        6  4.0 2G 1C",
                "Pipe Riser    BotRiser TopRiser       10  4.0 1E",
                "Use S10 120                                       // Schedule 10 Steel",
                "Pipe BulkMain TopRiser M1-1           20  4.0",
                "",
                "// Underground piping nodes",
                "Water UG-1        0 70 1000 55 // water source",
                "Node  UG-2        0",
                "Node  UG-3        0 400",
                "Node  UG-4        0",
                "Node  Spigot      1",
                "",
                "// Riser area nodes",
                "Node BotRiser 1 100",
                "Node TopRiser 12",
            }));
  const TSourceSettings settings = SourceSettings(Values("source", kSource), Context());
  EXPECT_EQ(settings.BaseOfRiser, "BotRiser");
  EXPECT_EQ(settings.OutsideHose, "400");
  EXPECT_EQ(settings.InsideHose, "100");
}

// The outside hose draws at the end of the first fire main, else the city main, else the
// second fire main, else at the spigot node.
TEST_F(QuickStartTest, OutsideHoseNodeFollowsTheIncludedPipes) {
  struct TCase {
    const char *City, *Fire1, *Fire2, *Spigot;
    const char* WaterNode;
    const char* HoseLine;
  };
  const TCase cases[] = {
      {"1", "1", "0", "1", "UG-1", "Node  UG-3        0 400"},
      {"1", "0", "0", "1", "UG-1", "Node  UG-2        0 400"},
      {"0", "0", "1", "1", "UG-1", "Node  UG-2        0 400"},
      {"0", "0", "0", "1", "UG-1", "Node  Spigot      1 400"},
      {"0", "0", "0", "0", "UG-1", "Node  Spigot      1 400"},
  };
  for (const TCase& c : cases) {
    TWizardValues values = kSource;
    values.insert({{"fire2-material", "S40"}, {"fire2-size", "6.0"}, {"fire2-length", "50"}});
    values.insert_or_assign("city-use", c.City);
    values.insert_or_assign("fire1-use", c.Fire1);
    values.insert_or_assign("fire2-use", c.Fire2);
    values.insert_or_assign("spigot-use", c.Spigot);
    const std::vector<std::string> text = Text("source", values);
    std::vector<std::string> hoses;
    for (const std::string& line : text) {
      if (line.starts_with("Water ")) {
        EXPECT_TRUE(line.starts_with(std::string("Water ") + c.WaterNode)) << line;
      }
      if (line.ends_with(" 400")) hoses.push_back(line);
    }
    EXPECT_EQ(hoses, std::vector<std::string>{c.HoseLine}) << c.City << c.Fire1 << c.Fire2 << c.Spigot;
  }
}

TEST_F(QuickStartTest, GeneratedNodeNamesSkipTheProjectsNames) {
  Project.ParseLines({"Node UG-1 0", "Pipe P1 UG-1 UG-2 10 2", "Node Spigot 0", "Main 4 10 10", "MainV 3 10 10",
                      "Main 4 10 10 X1 20 X2 40"});
  const std::vector<std::string> text = Text("source", kSource);
  EXPECT_EQ(text[4], "Pipe CityMain UG-3   UG-4       200  8.0          // Municipal water main");
  EXPECT_EQ(text[7], "Pipe UGSpigot UG-6   spigou       5  6.0          // underground spigot");
  const TQuickStart& source = *FindQuickStart("source");
  const TWizardField* node = nullptr;
  for (const TWizardField& field : source.Fields())
    if (field.Key == "crossmain-node") node = &field;
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(EntryChoices(*node, {}, Context()),
            (std::vector<std::string>{"M1-1", "M2-1", "M3-1", "X1", "X2"}));
}

TEST_F(QuickStartTest, BackflowDevicesOfTheBackflowSizeComeFromTheInsertMenu) {
  Menu = ReadSnippetMenu({
      "NAME Four inch",    "HINT Example 4\" double check", "SETN x Pipe:", "PUT Bfp x 500 5 1000 8",
      "NAME Six inch",     "HINT Example 6\" double check", "SETN x Pipe:", "PUT Bfp x 800 5 1500 8",
      "NAME Two lines",    "HINT Example 4\" two lines",    "PUT Bfp x 1 1", "PUT Bfp x 2 2",
      "METRIC",            "NAME 100mm",                    "HINT Example 100mm device", "SETN x Pipe:",
      "PUT Bfp x 2000 0.4 4000 0.6",
  });
  TWizardValues values = kSource;
  values["device"] = "Example 4\" double check";
  const std::vector<std::string> text = Text("source", values);
  EXPECT_EQ(text[11], "  //Example 4\" double check");
  EXPECT_EQ(text[12], "  Bfp Backflow 500 5 1000 8");
  const TQuickStart& source = *FindQuickStart("source");
  for (const TWizardField& field : source.Fields()) {
    if (field.Key != "device") continue;
    EXPECT_EQ(EntryChoices(field, values, Context()),
              (std::vector<std::string>{"(none)", "Example 4\" double check", "Example 100mm device"}));
  }
  values["device"] = "Example 6\" double check";
  EXPECT_EQ(Problems("source", values), std::vector<std::string>{"device"});
}

}  // namespace
}  // namespace pelmora
