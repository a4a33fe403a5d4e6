// pelmora options, and the options file as every other command reads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/program_fixture.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using OptionsProgram = ProgramFixture;

// Finds the first line that starts with `start`, looking only after a newline, so the very first
// line of the text is never matched. It gives "" when no line matches. For "a\nFontSize = 10\nb"
// and "FontSize", at is 1 and the result is "FontSize = 10"; a last line with no '\n' runs to the
// end of the text.
std::string Line(const std::string& text, const std::string& start) {
  const size_t at = text.find("\n" + start);
  return at == std::string::npos ? "" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

TEST_F(OptionsProgram, PrintsTheDefaultsAndKeepsWhatIsSet) {
  const TProgramRun defaults = RunProgram("options");
  EXPECT_EQ(defaults.Status, 0) << defaults.Err;
  // The printed options end their lines with '\n', while the file stores "\r\n", as the check on
  // data/ZUB2.dat below shows.
  EXPECT_TRUE(defaults.Out.starts_with("// User\nCheckForUpdate = True\n")) << defaults.Out;
  EXPECT_EQ(Line(defaults.Out, "FontSize"), "FontSize = 10");
  EXPECT_FALSE(fs::exists(InFolder("data/ZUB2.dat"))) << "printing writes nothing";

  // The single quotes keep "Designer=Ann Lee", space included, as one --set argument.
  const TProgramRun set = RunProgram("options --set RepPipeNames=True --set 'Designer=Ann Lee' --set FontSize=12");
  EXPECT_EQ(set.Status, 0) << set.Err;
  const TProgramRun again = RunProgram("options");
  // A run with --set prints the whole of the options it keeps, the same text a later plain options
  // run prints.
  EXPECT_EQ(again.Out, set.Out);
  EXPECT_EQ(Line(again.Out, "Designer"), "Designer = Ann Lee");
  EXPECT_EQ(Line(again.Out, "RepPipeNames"), "RepPipeNames = True");
  EXPECT_EQ(Line(again.Out, "FontSize"), "FontSize = 12");
  EXPECT_NE(ReadAll(InFolder("data/ZUB2.dat")).find("FontSize = 12\r\n"), std::string::npos);
}

TEST_F(OptionsProgram, AWrongSettingChangesNothing) {
  ASSERT_EQ(RunProgram("options --set FontSize=12").Status, 0);
  const std::string before = ReadAll(InFolder("data/ZUB2.dat"));
  struct TCase {
    std::string Arguments, Error;
  };
  // In the first case a valid FontSize=11 comes before the bad key, and it is not kept either.
  // Each message must be the whole of the error output, including its final '\n'.
  const TCase cases[] = {
      {"options --set FontSize=11 --set Colour=red", "pelmora: \"Colour\" is no option; the options file is unchanged\n"},
      {"options --set PopupHelp=perhaps", "pelmora: \"perhaps\" is not a value of PopupHelp; the options file is unchanged\n"},
      {"options --set FontSize", "pelmora: --set takes KEY=VALUE, not \"FontSize\"\n"},
  };
  for (const TCase& c : cases) {
    const TProgramRun run = RunProgram(c.Arguments);
    EXPECT_EQ(run.Status, 2) << c.Arguments;
    EXPECT_EQ(run.Err, c.Error);
  }
  EXPECT_EQ(RunProgram("options --set").Status, 2);
  // The file still holds FontSize = 12 from the first run, byte for byte.
  EXPECT_EQ(ReadAll(InFolder("data/ZUB2.dat")), before);
}

TEST_F(OptionsProgram, TheReportFollowsTheOptionsOfEitherFile) {
  const std::string plain = InFolder("plain.txt"), own = InFolder("own.txt"), named = InFolder("named.txt");
  // The report is made with the default options, before any option is set.
  ASSERT_EQ(RunProgram("calc " + Example("office_tree.zub") + " --report " + plain).Status, 0);
  ASSERT_EQ(RunProgram("options --set RepPipeNames=True --set 'Designer=Ann Lee' --set RepRoundValues=True").Status, 0);
  ASSERT_EQ(RunProgram("calc " + Example("office_tree.zub") + " --report " + own).Status, 0);
  const std::string plainReport = ReadAll(plain), ownReport = ReadAll(own);
  EXPECT_NE(plainReport.find("Name of designer:  \r\n"), std::string::npos);
  EXPECT_NE(ownReport.find("Name of designer:  Ann Lee\r\n"), std::string::npos);
  // The heading with the pipe names column appears only when RepPipeNames is on.
  EXPECT_EQ(plainReport.find("\r\nPipe         Elev"), std::string::npos);
  EXPECT_NE(ownReport.find("\r\nPipe         Elev"), std::string::npos) << "the pipe names column";
  EXPECT_NE(plainReport, ownReport);

  // The same options under another name, given with --options, make the same report.
  fs::rename(InFolder("data/ZUB2.dat"), InFolder("elsewhere.dat"));
  // With the usual options file renamed away, only the file named by --options can give the same
  // report, and the empty error output shows it was read without complaint.
  const TProgramRun run = RunProgram("--options " + InFolder("elsewhere.dat") + " calc " + Example("office_tree.zub") +
                                     " --report " + named);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  EXPECT_EQ(ReadAll(named), ownReport);
}

TEST_F(OptionsProgram, ABadOptionsFileIsToldAndTheDefaultsAreUsed) {
  const std::string report = InFolder("report.txt"), plain = InFolder("plain.txt");
  ASSERT_EQ(RunProgram("calc " + Example("office_tree.zub") + " --report " + plain).Status, 0);
  // 9 bytes of "// User\r\n" plus 21 of the RepPipeNames line plus three NULs make 33. The length
  // must be given, or the string would end at the first NUL.
  const std::string binary = Write("binary.dat", std::string("// User\r\nRepPipeNames = True\r\n\0\0\0", 33));
  // --options may also follow the command's own arguments.
  const TProgramRun run = RunProgram("calc " + Example("office_tree.zub") + " --report " + report + " --options " + binary);
  EXPECT_EQ(run.Status, 0);
  EXPECT_NE(run.Err.find("binary.dat\" was not read: it holds binary data, not options. The default options are used."),
            std::string::npos)
      << run.Err;
  // The file is refused as a whole, so the RepPipeNames = True in its readable part has no effect
  // and the report equals the default one.
  EXPECT_EQ(ReadAll(report), ReadAll(plain));
  // A missing options file is only a warning: the status stays 0.
  const TProgramRun missing = RunProgram("--options " + InFolder("none.dat") + " options");
  EXPECT_EQ(missing.Status, 0);
  EXPECT_NE(missing.Err.find("does not exist; the default options are used"), std::string::npos) << missing.Err;
  // --options with no file after it is a wrong use.
  EXPECT_EQ(RunProgram("calc x --options").Status, 2);
}

}  // namespace
}  // namespace pelmora
