/*
 * These tests point PELMORA_DATA_DIR at a fresh folder, save the built-in database there, and then
 * drive a TDatabaseSession over that file. They check that Save writes edits and Reload discards
 * them, that a file changed by another program is overwritten only when forced, and that a
 * reformatted file holding the same data counts as unchanged. Merging parses PIT text with
 * SplitPitLines and MergeMaterialsText, adds materials and liquids, replaces them only on request,
 * and refuses unsound lines with the file name, line and field in the message, leaving the
 * database as it was.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/unit_codes.h"
#include "materials/database_session.h"
#include "materials/materials.h"
#include "materials/materials_merge.h"
#include "materials/pit_words.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// A fresh data folder per test, named after the test and the process.
class DatabaseEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name combines the test name and the process id so that concurrent runs never share a
    // folder.
    folder = fs::temp_directory_path() /
             ("pelmora_dbedit_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
              std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The variable is set before loading and saving, and each test then reads and writes ZUB20.PIT
    // inside this folder.
    setenv("PELMORA_DATA_DIR", folder.c_str(), 1);
    database.LoadFromFile("ZUB20.PIT", false);
    // This writes the copy that every test starts from, so the session begins with the file
    // matching memory.
    ASSERT_TRUE(database.SaveToFile());
  }
  void TearDown() override {
    // The variable is removed so that later tests do not see a folder that is about to be deleted.
    unsetenv("PELMORA_DATA_DIR");
    fs::remove_all(folder);
  }
  std::string Read() {
    std::ifstream in(folder / "ZUB20.PIT", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // This replaces the database file directly, as another program would, bypassing the session.
  void Write(const std::string& content) { std::ofstream(folder / "ZUB20.PIT", std::ios::binary) << content; }

  fs::path folder;
  TMaterials database;
};

TEST_F(DatabaseEdit, SaveWritesTheEditsAndCancelReloadsWithoutMerging) {
  TDatabaseSession session(database);
  EXPECT_FALSE(session.FileDiffersFromMemory());
  database.Materials[1].Description = "Edited";
  bool changed = true;
  // With the file unchanged since the session began, Save succeeds and reports changed as false.
  ASSERT_TRUE(session.Save(false, changed, nullptr));
  EXPECT_FALSE(changed);
  EXPECT_NE(Read().find("Edited"), std::string::npos);

  const std::string saved = Read();
  const size_t materials = database.Materials.size();
  database.Materials[1].Description = "Discarded";
  database.Materials.push_back(database.Materials[1]);
  database.Materials.back().Code = "EXTRA";
  // Reload drops the edited description and the added material, restoring the saved data without
  // writing to the file.
  ASSERT_TRUE(session.Reload(nullptr));
  EXPECT_EQ(database.Materials.size(), materials);
  EXPECT_EQ(database.Materials[1].Description, "Edited");
  EXPECT_EQ(Read(), saved);
}

TEST_F(DatabaseEdit, AFileChangedByAnotherProgramIsNotOverwrittenUnasked) {
  TDatabaseSession session(database);
  std::string other = Read();
  // 17 is the length of "Schedule 40 Steel", so only that description is replaced.
  other.replace(other.find("Schedule 40 Steel"), 17, "Changed elsewhere");
  Write(other);
  EXPECT_TRUE(session.FileChangedSinceStart());
  EXPECT_TRUE(session.FileDiffersFromMemory());

  database.Materials[1].Description = "Mine";
  bool changed = false;
  std::string message;
  // Without the force flag the save is refused, changed reports the outside edit, and the file
  // keeps the other program's text.
  EXPECT_FALSE(session.Save(false, changed, &message));
  EXPECT_TRUE(changed);
  EXPECT_NE(message.find("changed by another program"), std::string::npos) << message;
  EXPECT_EQ(Read(), other);

  // Reloading shows the other program's data; overwriting on purpose is the user's choice.
  ASSERT_TRUE(session.Reload(nullptr));
  EXPECT_EQ(database.Materials[0].Description, "Changed elsewhere");
  database.Materials[1].Description = "Mine";
  ASSERT_TRUE(session.Save(false, changed, nullptr));
  EXPECT_NE(Read().find("Mine"), std::string::npos);
  Write(other);
  // Passing true overwrites the outside change on purpose, and changed still reports that the file
  // had been altered.
  ASSERT_TRUE(session.Save(true, changed, nullptr));
  EXPECT_TRUE(changed);
  EXPECT_NE(Read().find("Mine"), std::string::npos);
}

TEST_F(DatabaseEdit, AFileInAnotherLayoutWithTheSameDataIsNoChange) {
  std::string respaced;
  // Two trailing spaces on every line change the bytes but not the data.
  for (const std::string& line : database.SaveToLines()) respaced += line + "  \n";
  Write(respaced);
  EXPECT_FALSE(TDatabaseSession(database).FileDiffersFromMemory());
}

// The first line is the header. ID, LENGTH and K lines hold pairs of nominal size and value, so "2
// 2.157" gives the 2 in diameter, and K's size 1 lands at index 2.
const char* const kThinWall =
    "2 0\n"
    "MATERIAL TW10 120 100 0.0018 0.046 Maker thin wall\n"
    "ID US 1 1.097 1.25 1.442 2 2.157\n"
    "ID SI 25 27.9\n"
    "FIT E Elbow\n"
    "LENGTH US 1 2 2 5\n"
    "K 1 0.5\n"
    "LIQUID 62.4 999.5 1.0 1 Plant water\n";

TEST_F(DatabaseEdit, MergeAddsCheckedMaterialsAndLiquids) {
  const size_t materials = database.Materials.size();
  TMergeOutcome outcome = MergeMaterialsText(database, SplitPitLines(kThinWall), "thin.pit", false);
  ASSERT_TRUE(outcome.Ok) << outcome.Message;
  // Added lists the new material codes first, then the new liquid names.
  EXPECT_EQ(outcome.Added, (std::vector<std::string>{"TW10", "Plant water"}));
  ASSERT_EQ(database.Materials.size(), materials + 1);
  EXPECT_DOUBLE_EQ(database.DiameterOf("TW10", luInch, 2), 2.157);
  EXPECT_DOUBLE_EQ(database.DiameterOf("TW10", luMillimetre, 25), 27.9);
  EXPECT_DOUBLE_EQ(database.Materials.back().Fittings[0].K[2], 0.5);

  // Again: refused without --replace, nothing changes; with it, replaced in place.
  outcome = MergeMaterialsText(database, SplitPitLines(kThinWall), "thin.pit", false);
  // The second merge without replace must leave the material count unchanged; with replace, the
  // count stays the same because the entries are replaced where they are.
  EXPECT_FALSE(outcome.Ok);
  EXPECT_NE(outcome.Message.find("\"TW10\" exists already"), std::string::npos) << outcome.Message;
  EXPECT_EQ(database.Materials.size(), materials + 1);
  outcome = MergeMaterialsText(database, SplitPitLines(kThinWall), "thin.pit", true);
  ASSERT_TRUE(outcome.Ok) << outcome.Message;
  EXPECT_EQ(outcome.Replaced, (std::vector<std::string>{"TW10", "Plant water"}));
  EXPECT_EQ(database.Materials.size(), materials + 1);
}

TEST_F(DatabaseEdit, MergeRefusesUnsoundLinesNamingLineAndField) {
  struct Case {
    const char* Text;
    const char* Expected;
  } cases[] = {
      {"2 0\nMATERIAL TW 120 100 0 0 Thin\nID US 1 0\n", "line 3: I.D. inches"},
      {"2 0\nMATERIAL TW 120 100 0 0 Thin\nID US 1 -1.1\n", "line 3: I.D. inches"},
      {"2 0\nMATERIAL TW 120 100 0 0 Thin\nID US 1.3 1.4\n", "line 3: Nominal Size: \"1.3\" is not in the size table"},
      {"2 0\nMATERIAL TW 120 100 0 0 Thin\nID SI 25\n", "line 3: the last nominal size has no value"},
      {"2 0\nMATERIAL TW 0 100 0 0 Thin\n", "line 2: Wet System C Factor"},
      {"2 0\nMATERIAL TW 120 100 0 0 Thin\nMATERIAL tw 120 100 0 0 Again\n", "line 3: Code: \"tw\" exists already"},
      {"2 0\nMATERIAL TW 120 100 0 0 Thin\nFIT E Elbow\nFIT e Elbow\n", "line 4: Code: \"e\" exists already"},
      {"2 0\nFIT E Elbow\n", "line 2: a FIT line before any MATERIAL line"},
      {"2 0\nMATERIAL TW 120 100 0 0 Thin\nLENGTH US 1 2\n", "line 3: a LENGTH line before any FIT line"},
      {"2 0\nLIQUID 0 999 1 1 Heavy\n", "line 2: Mass density in lbs/ft3"},
      {"2 0\nLIQUID 62.4 999 0 1 Thin\n", "line 2: Dynamic viscosity in centipoise"},
      {"2 0\nPIPE TW\n", "line 2: unknown line \"PIPE\""},
      {"MATERIAL TW 120 100 0 0 Thin\n", "line 1: the first line is a header"},
      {"2 0\n", "holds no MATERIAL or LIQUID line"},
  };
  const std::vector<std::string> before = database.SaveToLines();
  for (const Case& c : cases) {
    const TMergeOutcome outcome = MergeMaterialsText(database, SplitPitLines(c.Text), "maker.pit", false);
    EXPECT_FALSE(outcome.Ok) << c.Text;
    EXPECT_NE(outcome.Message.find(c.Expected), std::string::npos) << outcome.Message;
    // rfind with position 0 only matches at the start, so every message must begin with the file
    // name.
    EXPECT_EQ(outcome.Message.rfind("maker.pit", 0), 0u) << outcome.Message;
  }
  // After all the refused merges the database saves to the same lines, so a refused merge changes
  // nothing, not even in part.
  EXPECT_EQ(database.SaveToLines(), before);
}

}  // namespace
}  // namespace pelmora
