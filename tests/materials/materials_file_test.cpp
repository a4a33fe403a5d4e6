/*
 * Exercises reading and writing the materials database file in a temporary data folder made for
 * each test. It covers how the folder is found from the environment, loading with and without
 * merging, and refusing a damaged file while keeping the data in memory. It also checks that
 * saving writes the whole file and leaves no other file behind. Files are written and read in
 * binary so CRLF line ends compare byte for byte. File names are passed with a leading backslash
 * or slash, and both resolve inside the data folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "materials/materials.h"
#include "materials/pit_words.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Points the data folder at a fresh temporary folder for each test.
class MaterialsFile : public ::testing::Test {
 protected:
  // The process id and test name in the folder name keep concurrent runs and tests apart, and
  // remove_all first clears any leftover folder.
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("pelmora_materials_" + std::to_string(::getpid()) + "_" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // PELMORA_DATA_DIR redirects TMaterials::DataFolder here, as the first test asserts, so no
    // test touches the user's own data.
    setenv("PELMORA_DATA_DIR", folder.c_str(), 1);
  }
  void TearDown() override {
    // The variable is unset before the folder is removed, so a later test in the same process does
    // not see a folder that no longer exists.
    unsetenv("PELMORA_DATA_DIR");
    fs::remove_all(folder);
  }
  void Write(const std::string& name, const std::string& content) {
    std::ofstream(folder / name, std::ios::binary) << content;
  }
  std::string Read(const std::string& name) {
    std::ifstream in(folder / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path folder;
};

// A minimal user database with a header line, one liquid, one material OWN with CWet 130, and one
// US bore of 1.1 in at size 1.
const std::string kUserDatabase =
    "2 0\r\nLIQUID 62.4 999 1 1 Own water\r\nMATERIAL OWN 130 110 0.002 0.05 Own pipe\r\nID US 1 1.1\r\n";

// Restores an environment variable when the test ends.
class SavedVariable {
 public:
  // Remembers whether the variable existed, so the destructor unsets it rather than setting it
  // empty.
  explicit SavedVariable(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    if (value != nullptr) value_ = value;
    had_ = value != nullptr;
  }
  ~SavedVariable() {
    if (had_) {
      setenv(name_, value_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string value_;
  bool had_ = false;
};

TEST_F(MaterialsFile, DataFolderFollowsTheEnvironment) {
  const SavedVariable home("HOME");
  const SavedVariable xdg("XDG_DATA_HOME");
  // The order of precedence is PELMORA_DATA_DIR, then XDG_DATA_HOME, then HOME under .local/share,
  // each followed by the same fixed subfolder chain.
  EXPECT_EQ(TMaterials::DataFolder(), folder);
  unsetenv("PELMORA_DATA_DIR");
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(TMaterials::DataFolder(), fs::path("/xdg/Tolvane/Zub2/Data"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/designer", 1);
  EXPECT_EQ(TMaterials::DataFolder(), fs::path("/home/designer/.local/share/Tolvane/Zub2/Data"));
}

TEST_F(MaterialsFile, MissingFileLoadsTheBuiltInDataUnlessMerging) {
  TMaterials db;
  // Merging a missing file adds nothing and still succeeds, so a fresh database stays empty;
  // without merging the built-in data is loaded, starting with S40.
  EXPECT_TRUE(db.LoadFromFile("\\ZUB237.PIT", true));
  EXPECT_TRUE(db.Materials.empty());
  EXPECT_TRUE(db.LoadFromFile("\\ZUB20.PIT", false));
  ASSERT_FALSE(db.Materials.empty());
  EXPECT_EQ(db.Materials[0].Code, "S40");
}

TEST_F(MaterialsFile, LoadsAndMergesFilesOfTheDataFolder) {
  Write("ZUB20.PIT", kUserDatabase);
  Write("ZUB237.PIT", "2 0\nLIQUID 70 1100 2 1 Old brine\nMATERIAL OWN 1 1 1 1 Same code\nMATERIAL OLD 100 100 0 0 Old\n");
  TMaterials db;
  ASSERT_TRUE(db.LoadFromFile("\\ZUB20.PIT", false));
  // Merging keeps the OWN already loaded (CWet 130, not 1) and appends only the new code OLD,
  // while the liquids from both files are kept.
  ASSERT_TRUE(db.LoadFromFile("/ZUB237.PIT", true));
  ASSERT_EQ(db.Materials.size(), 2u);
  EXPECT_EQ(db.Materials[0].CWet, 130);
  EXPECT_EQ(db.Materials[1].Code, "OLD");
  EXPECT_EQ(db.Liquids.size(), 2u);
}

TEST_F(MaterialsFile, DamagedFileIsRefusedWithAMessageAndTheDataKept) {
  struct Case {
    std::string content;
    std::string problem;
  };
  const std::vector<Case> cases{
      {kUserDatabase + std::string("MATERIAL BIN 1 1 1 1 x\r\nID US 1 \0\x01\x02\r\n", 39), "line 6 holds binary data"},
      {kUserDatabase + "ID US 2 2.0", "the last line is cut off"},
      {"2 0\r\nLIQUID 62.4 999 1 1 Only water\r\n", "it holds no MATERIAL line"},
      {"", "the file is empty"},
  };
  for (const Case& c : cases) {
    Write("ZUB20.PIT", c.content);
    TMaterials db;
    // Each case starts with the user database already in memory, to show that a refused file
    // leaves it untouched.
    db.LoadFromLines(SplitPitLines(kUserDatabase), false);
    std::string message;
    EXPECT_FALSE(db.LoadFromFile("\\ZUB20.PIT", false, &message)) << c.problem;
    // The message names the full path inside the data folder as well as the specific problem.
    EXPECT_NE(message.find((folder / "ZUB20.PIT").string()), std::string::npos) << message;
    EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    ASSERT_EQ(db.Materials.size(), 1u);
    EXPECT_EQ(db.Materials[0].Code, "OWN");
    EXPECT_EQ(db.Liquids.size(), 1u);
  }
}

TEST_F(MaterialsFile, DamagedFileOnAFreshDatabaseLeavesTheBuiltInData) {
  // With no MATERIAL line the load fails, yet a fresh database still ends up holding the built-in
  // materials rather than nothing.
  Write("ZUB20.PIT", "2 0\r\nLIQUID 62.4 999 1 1 Only water\r\n");
  TMaterials db;
  std::string message;
  EXPECT_FALSE(db.LoadFromFile("\\ZUB20.PIT", false, &message));
  ASSERT_FALSE(db.Materials.empty());
  EXPECT_EQ(db.Materials[0].Code, "S40");
}

TEST_F(MaterialsFile, SaveWritesTheWholeFileAndLeavesNoTemporaryFile) {
  TMaterials db;
  db.LoadFromLines(SplitPitLines(kUserDatabase), false);
  Write("ZUB20.PIT", "old content that must be replaced\r\n");
  std::string message;
  ASSERT_TRUE(db.SaveToFile(&message)) << message;
  // The old content is replaced whole, and the SI bore is derived on save: 1.1 in × 25.4 = 27.94
  // mm at the 25 mm size, written as an extra line.
  EXPECT_EQ(Read("ZUB20.PIT"), kUserDatabase + "ID SI 25 27.94\r\n");
  // The database file is the only entry in the folder, so nothing else, such as a temporary file,
  // is left.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  TMaterials again;
  ASSERT_TRUE(again.LoadFromFile("\\ZUB20.PIT", false));
  // Reloading the file and saving again gives identical lines, so the format round-trips.
  EXPECT_EQ(again.SaveToLines(), db.SaveToLines());
}

TEST_F(MaterialsFile, SaveCreatesTheDataFolder) {
  // A folder three levels deep that does not exist yet, so saving must create all of them.
  const fs::path nested = folder / "Tolvane" / "Zub2" / "Data";
  setenv("PELMORA_DATA_DIR", nested.c_str(), 1);
  const TMaterials empty;
  ASSERT_TRUE(empty.SaveToFile());
  TMaterials db;
  ASSERT_TRUE(db.LoadFromFile("\\ZUB20.PIT", false));
  // Reloading what the empty database wrote gives the same lines as the shared built-in database.
  EXPECT_EQ(db.SaveToLines(), Materials().SaveToLines());
}

TEST_F(MaterialsFile, SaveFailureIsReportedAndLeavesNoTemporaryFile) {
  // A directory holding the database file's name makes writing the file fail.
  fs::create_directories(folder / "ZUB20.PIT" / "blocked");  // the database name cannot become a file
  TMaterials db;
  db.LoadFromLines({"2 0", "MATERIAL NEW 120 100 0 0 New"}, false);
  std::string message;
  EXPECT_FALSE(db.SaveToFile(&message));
  EXPECT_NE(message.find("ZUB20.PIT"), std::string::npos) << message;
  // The blocking directory is the only entry left.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace pelmora
