// The completion list: which values the parameter being typed is offered, by its kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/units.h"
#include "input/zub_file.h"
#include "materials/materials.h"
#include "shell/completion.h"

namespace pelmora {
namespace {

// Two materials; the second has fittings of its own, one of them also a general code.
const std::vector<std::string> kFixtureDatabase{
    "2 0",
    "MATERIAL S40 120 100 0.004 0.1016 Schedule 40 Steel",
    "ID US 2 2.067 4 4.026",
    "ID SI 50 52.5 100 102.3",
    "FIT E Standard elbow", "LENGTH US 2 5 4 10", "LENGTH SI 50 1.5 100 3", "K",
    "FIT T Tee", "LENGTH US 2 10 4 20", "LENGTH SI 50 3 100 6.1", "K",
    "FIT TN Straight tee", "LENGTH US", "LENGTH SI", "K 4 0.9",
    "MATERIAL CPV 150 150 0.00006 0.0015 CPVC",
    "ID US 4 4.1",
    "ID SI 100 104",
    "FIT E CPVC elbow", "LENGTH US 4 9", "LENGTH SI 100 2.7", "K",
    "FIT X CPVC adapter", "LENGTH US 4 1", "LENGTH SI 100 0.3", "K",
};

class Completion : public ::testing::Test {
 protected:
  TMaterials Database;
  TZubFile Project;
  std::vector<std::string> Lines;

  void SetUp() override {
    Database.LoadFromLines(kFixtureDatabase, false);
    Project.FMaterials = &Database;
  }

  // The list for a caret at the end of the last line.
  TCompletionList After(std::vector<std::string> lines) {
    Lines = std::move(lines);
    Project.ParseLines(Lines);
    const int line = static_cast<int>(Lines.size()) - 1;
    return CompletionList(Project, Database, line, Lines.back(), Lines.back().size());
  }
  static std::vector<std::string> Inserted(const TCompletionList& list) {
    std::vector<std::string> texts;
    for (const TCompletionEntry& entry : list.Entries) texts.push_back(entry.Inserted);
    return texts;
  }
  static std::vector<std::string> Shown(const TCompletionList& list) {
    std::vector<std::string> texts;
    for (const TCompletionEntry& entry : list.Entries) texts.push_back(entry.Shown);
    return texts;
  }
};

TEST_F(Completion, SizesOfTheLinesMaterialInItsLabelsAndUnits) {
  TCompletionList list = After({"Water W 0 60", "Pipe P1 W N1 100 "});
  EXPECT_EQ(list.Title, "Valid Sizes for Schedule 40 Steel");
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"2\"", "4\""}));
  EXPECT_EQ(Inserted(list), (std::vector<std::string>{"2.0", "4.0"}));

  Project.Settings.Units = MetricUnits();
  list = After({"Water W 0 6", "Pipe P1 W N1 10 "});
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"50mm", "100mm"}));
  EXPECT_EQ(Inserted(list), (std::vector<std::string>{"50", "100"}));

  Project.Settings.Units.Size = 5;  // metres
  list = After({"Water W 0 6", "Pipe P1 W N1 10 "});
  EXPECT_EQ(Shown(list), (std::vector<std::string>{"0.05 M", "0.1 M"}));

  EXPECT_TRUE(After({"Use NONE 120", "Pipe P1 W N1 100 "}).Entries.empty());  // no such material
}

TEST_F(Completion, FittingsOfTheMaterialBeforeTheGeneralOnesForTheLinesSize) {
  TCompletionList list = After({"Water W 0 60", "Pipe P1 W N1 100 4 "});
  EXPECT_EQ(list.Title, "Valid Fitting Codes");
  EXPECT_EQ(Inserted(list), (std::vector<std::string>{"E", "T"}));  // TN has no length
  EXPECT_TRUE(list.Entries[0].Bold);
  EXPECT_EQ(list.Entries[0].Detail, "Standard elbow");

  list = After({"Use CPV 150", "Pipe P1 W N1 100 4 E "});
  EXPECT_EQ(Inserted(list), (std::vector<std::string>{"E", "X", "T"}));
  EXPECT_EQ(list.Entries[0].Detail, "CPVC elbow [CPV]");
  EXPECT_EQ(list.Entries[2].Detail, "Tee");

  Project.Settings.Fittings.MaterialFittings = false;
  Project.Settings.Fittings.UseFittingK = true;
  list = After({"Use CPV 150", "Pipe P1 W N1 100 4 "});
  EXPECT_EQ(Inserted(list), (std::vector<std::string>{"E", "T", "TN"}));

  EXPECT_TRUE(After({"Pipe P1 W N1 100 3 "}).Entries.empty());  // no such size
}

TEST_F(Completion, KFactorsListTheProjectsDefinitionsFirst) {
  for (const char* code : {"EK1", "EK2"}) {
    TEquivKFile definition;
    definition.Code = code;
    definition.Description = std::string("rack ") + code;
    Project.EquivK.push_back(std::move(definition));
  }
  TCompletionList list = After({"Head H1 10 25 "});
  EXPECT_EQ(list.Title, "Standard K-factors");
  ASSERT_EQ(list.Entries.size(), 12u);
  EXPECT_EQ(list.Entries[0].Shown, "EK1 - rack EK1");
  EXPECT_EQ(list.Entries[0].Inserted, "EK1");
  EXPECT_EQ(list.Entries[3].Shown, "5.6 gpm/psi");
  EXPECT_EQ(list.Entries[3].Inserted, "5.6");

  Project.EquivK.clear();
  Project.Settings.Units = MetricUnits();
  list = After({"Head H1 10 25 "});
  EXPECT_EQ(list.Entries[1].Shown, "80.0 lpm/bar");
}

TEST_F(Completion, DensitiesHeadPressuresMaterialsAndPipeNames) {
  TCompletionList list = After({"Density "});
  EXPECT_EQ(list.Title, "Required Density");
  EXPECT_EQ(list.Entries[0].Shown, "2.25 mm/min");
  list = After({"Density 10 "});
  EXPECT_EQ(list.Title, "Min Head Pressure");
  EXPECT_EQ(list.Entries[0].Shown, "5.076 psi");
  EXPECT_EQ(list.Entries[0].Inserted, "5.076");
  list = After({"Use "});
  EXPECT_EQ(list.Title, "Pipe Material Codes");
  EXPECT_EQ(Inserted(list), (std::vector<std::string>{"S40", "CPV"}));
  list = After({"Pipe P1 W N1 10 4", "Pipe P2 N1 N2 10 4", "BFP "});
  EXPECT_EQ(list.Title, "Pipe Names");
  EXPECT_EQ(Inserted(list), (std::vector<std::string>{"P1", "P2"}));
  EXPECT_TRUE(After({"Pipe P1 W N1 10 4", "PC "}).Entries.empty());  // pipe names on BP and BFP only
}

TEST_F(Completion, CFactorsOrTheRoughnessesOfDarcyWeisbach) {
  TCompletionList list = After({"Use S40 "});
  EXPECT_EQ(list.Title, "C-factor");
  EXPECT_EQ(Inserted(list), (std::vector<std::string>{"120", "60", "80", "100", "110", "130", "140", "150"}));

  Project.Settings.FrictionMethod = fmColebrook;
  list = After({"Use S40 "});
  EXPECT_EQ(list.Title, "Absolute Roughness");
  // The material's own roughness, 0.004 in, is the value in force already.
  EXPECT_EQ(Inserted(list), (std::vector<std::string>{"0.015", "0.002", "0.000084", "0.000036"}));
  EXPECT_EQ(list.Entries[0].Shown, "0.015 in  ( ~C=100 )");
  EXPECT_EQ(After({"Hazen 120", "Use S40 "}).Title, "C-factor");  // Hazen-Williams from that line on
}

TEST_F(Completion, OpensOnlyAtABlankOfACommandLineOutsideComments) {
  Lines = {"Pipe P1 W N1 100  4"};
  Project.ParseLines(Lines);
  EXPECT_TRUE(CompletionList(Project, Database, 0, Lines[0], 15).Entries.empty());   // inside "100"
  EXPECT_FALSE(CompletionList(Project, Database, 0, Lines[0], 17).Entries.empty());  // at a blank before 4
  EXPECT_TRUE(CompletionList(Project, Database, 1, "", 0).Entries.empty());          // no such line
  EXPECT_TRUE(After({"Pipe P1 W N1 100 4 // E "}).Entries.empty());
  EXPECT_TRUE(After({"Pipx P1 W N1 100 4 "}).Entries.empty());
}

TEST(CompletionKinds, KindLetterFollowsTheRepeatsOfTheKindString) {
  EXPECT_EQ(KindLetterAt("PNNLSFR1", 0), 0);
  EXPECT_EQ(KindLetterAt("PNNLSFR1", 5), 'S');
  EXPECT_EQ(KindLetterAt("PNNLSFR1", 9), 'F');
  EXPECT_EQ(KindLetterAt("NEAQBR2", 6), 'Q');
  EXPECT_EQ(KindLetterAt("NEAQBR2", 7), 'B');
  EXPECT_EQ(KindLetterAt("NEDK", 5), 0);
}

}  // namespace
}  // namespace pelmora
