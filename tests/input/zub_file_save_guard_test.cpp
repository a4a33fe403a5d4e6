// Reading text the file does not hold as written, and saves that would not load back the same:
// replaced bytes and cut-off files are warned about, unstorable text is refused, and a save
// killed at any moment leaves the previous file whole.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

#include "zub_file_test_support.h"

namespace pelmora {
namespace {

using ::testing::HasSubstr;

// These are the bytes the loader puts in place of anything it cannot read as characters; the
// expected bodies and notes below are built from them.
const std::string kReplacement = "\xEF\xBF\xBD";

// One file to load: its raw bytes, the body lines it must load as, and a substring of the single
// load note expected.
struct TNoteCase {
  const char* Name;
  std::string Bytes;
  std::vector<std::string> Body;
  const char* Note;  // empty: no warning
};

// Printing only the name keeps gtest from dumping raw bytes when a case fails.
void PrintTo(const TNoteCase& file, std::ostream* out) { *out << file.Name; }

class ZubFileNoteTest : public ZubFileTest, public ::testing::WithParamInterface<TNoteCase> {};

// Each load must succeed. An empty Note means there must be no note at all; otherwise there must
// be exactly one note, and it must contain Note.
TEST_P(ZubFileNoteTest, LoadsAndWarnsAboutWhatWasNotReadAsWritten) {
  const TZubFile& project = Load(WriteBytes("noted.zub", GetParam().Bytes));
  EXPECT_EQ(project.Body, GetParam().Body);
  const std::string note = GetParam().Note;
  if (note.empty()) {
    // The notes are printed so that an unexpected warning shows up in the failure output.
    EXPECT_TRUE(project.FLoadNotes.empty()) << ::testing::PrintToString(project.FLoadNotes);
  } else {
    ASSERT_EQ(project.FLoadNotes.size(), 1u);
    EXPECT_THAT(project.FLoadNotes[0], HasSubstr(note));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ZubFileNoteTest,
    ::testing::Values(
        TNoteCase{"Complete", "<TZUB 2 3>\r\n<BODY>\r\nHead H1 10 15 5.6\r\n", {"Head H1 10 15 5.6"}, ""},
        TNoteCase{"CutInsideTheLastLine",
                  "<TZUB 2 3>\r\n<BODY>\r\nHead H1 10 15 5.6\r\nHead H2 10",
                  {"Head H1 10 15 5.6", "Head H2 10"},
                  "ends inside line 4"},
        TNoteCase{"PlainTextWithoutLastLineEnd", "Head H1 10 15 5.6", {"Head H1 10 15 5.6"}, ""},
        TNoteCase{"BrokenUtf8AfterAMark",
                  "\xEF\xBB\xBF<TZUB 2 3>\n<BODY>\nHead H1 10 15 5.6\n// Caf\xE9 \xFF\n",
                  {"Head H1 10 15 5.6", "// Caf" + kReplacement + " " + kReplacement},
                  "2 bytes could not be read as characters and became \"\xEF\xBF\xBD\", the first on line 4"},
        TNoteCase{"LoneSurrogateInUtf16",
                  std::string("\xFF\xFE" "H\0i\0\n\0" "\x00\xD8" "!\0\n\0", 14),
                  {"Hi", kReplacement + "!"},
                  "1 byte could not be read"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ZubFileTest, NulIsBinaryDataWhateverTheByteOrderMark) {
  const std::string nul(1, '\0');
  // Both byte strings are written to the same path in turn, and each load must throw with a
  // message containing "binary data".
  for (const std::string& bytes : {"\xEF\xBB\xBF<TZUB 2 3>\n<BODY>\nHead" + nul + "H1\n", "\xFF\xFEH" + nul + nul + nul + "i" + nul}) {
    const std::string path = WriteBytes("nul.zub", bytes);
    try {
      Load(path);
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& error) {
      EXPECT_THAT(error.what(), HasSubstr("binary data"));
    }
  }
}

// The message of the refused save; the previous file stays as it was.
std::string RefusedSave(TZubFile& project, const std::string& path, const std::vector<std::string>& body) {
  // The bytes are read before the save so the comparison afterwards shows that the refused save
  // left the file byte for byte as it was.
  std::ifstream before(path, std::ios::binary);
  const std::string old(std::istreambuf_iterator<char>(before), {});
  std::string message;
  try {
    project.SaveToFile(path, &body);
    // Reaching this line means the save returned normally instead of refusing.
    ADD_FAILURE() << "saved";
  } catch (const std::runtime_error& error) {
    message = error.what();
  }
  std::ifstream after(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), old);
  return message;
}

// The notes go into the project before saving, the body is passed to SaveToFile, and Reason must
// appear in the error message.
struct TRefusedCase {
  const char* Name;
  std::vector<std::string> Notes;
  std::vector<std::string> Body;
  const char* Reason;
};

void PrintTo(const TRefusedCase& save, std::ostream* out) { *out << save.Name; }

class ZubFileRefusedSaveTest : public ZubFileTest, public ::testing::WithParamInterface<TRefusedCase> {};

TEST_P(ZubFileRefusedSaveTest, NamesWhatCannotBeStoredAndKeepsThePreviousFile) {
  // The existing file holds "previous", which is not a project file; a refused save must leave it
  // untouched and name its path in the message.
  const std::string path = WriteBytes("job.zub", "previous");
  FProject.Notes = GetParam().Notes;
  const std::string message = RefusedSave(FProject, path, GetParam().Body);
  EXPECT_THAT(message, HasSubstr(path));
  EXPECT_THAT(message, HasSubstr(GetParam().Reason));
}

// The two cases with a NUL or a carriage return inside a body line show that a save is refused
// both for characters that cannot be stored and for text that would not read back as the same
// lines. The NUL case gives its length of 18 explicitly so the embedded NUL stays in the string.
INSTANTIATE_TEST_SUITE_P(
    Saves, ZubFileRefusedSaveTest,
    ::testing::Values(
        // "N?1" and "N?2" would both become "N?": the project would no longer calculate.
        TRefusedCase{"NameOutsideWindows1252",
                     {},
                     {"Water W 0 60", "Pipe P1 W N\xCE\xA9" "1 10 2", "Head N\xCE\xA9" "1 0 10 5.6"},
                     "\"N\xCE\xA9" "1\" on line 2 of the text holds \"\xCE\xA9\", a character a project file cannot store"},
        TRefusedCase{"NoteOutsideWindows1252", {"Riser \xE2\x86\x92 north"}, {"Head H1 10 15 5.6"},
                     "\"<NOTES Riser \xE2\x86\x92 north>\" of the project's properties holds \"\xE2\x86\x92\""},
        // Windows-1252 bytes that happen to be UTF-8 would load as other letters.
        TRefusedCase{"BytesThatReadBackAsUtf8", {"\xC3\x83\xC2\xA9"}, {"Head H1 10 15 5.6"},
                     "would not load as written"},
        TRefusedCase{"LineBreakInsideALine", {}, {"Head H1 10 15 5.6\rHead H2 10 15 5.6"},
                     "would not load as written"},
        TRefusedCase{"NulInsideALine", {}, {std::string("Head H1\0 10 15 5.6", 18)}, "NUL character"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A child saves two projects in turn and is killed at random moments: the file is always one
// of them whole, and the next save removes the temporary file the killed one left.
TEST_F(ZubFileTest, SaveKilledAtAnyMomentLeavesAWholeFile) {
  const std::string path = PathOf("job.zub");
  TZubFile small, large;
  small.Body = {"Head H1 10 15 5.6"};
  // With 2000 long lines, writing the large project takes long enough for a kill to land in the
  // middle of a save.
  large.Body.assign(2000, "Pipe P1 W N1 100 4 E T // a line long enough to take a while");
  large.SaveToFile(path);
  // Both reference contents are captured by saving through the same path, so they match exactly
  // what any complete save leaves.
  const std::string largeBytes = ReadBytes(path);
  small.SaveToFile(path);
  const std::string smallBytes = ReadBytes(path);

  std::random_device device;
  // The seed is printed with each failure so that a failing run's delays can be reproduced.
  const unsigned seed = device();
  std::mt19937 random(seed);
  // Each round waits a random 0 to 3000 microseconds, so kills fall at different points in the
  // save.
  std::uniform_int_distribution<int> delay(0, 3000);
  for (int round = 0; round < 40; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child alternates the two saves forever; it ends only through SIGKILL.
    if (child == 0) {
      for (;;) {
        large.SaveToFile(path);
        small.SaveToFile(path);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    // Reaping the child ensures nothing is still writing when the file is read.
    waitpid(child, nullptr, 0);
    const std::string bytes = ReadBytes(path);
    ASSERT_TRUE(bytes == smallBytes || bytes == largeBytes) << "round " << round << ", seed " << seed;

    // This save from the parent must also remove any ".saving-" temporary file that the killed
    // child left in FFolder.
    small.SaveToFile(path);
    for (const auto& entry : std::filesystem::directory_iterator(FFolder))
      ASSERT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos)
          << entry.path() << " survived the next save; round " << round << ", seed " << seed;
  }
}

}  // namespace
}  // namespace pelmora
