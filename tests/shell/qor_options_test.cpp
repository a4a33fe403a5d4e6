// The program options: defaults, the options file's format and order, tolerant reading of
// damaged files, saving, and setting one entry as the command line does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "input/zub_file_io_text.h"
#include "materials/materials.h"
#include "shell/qor_option_keys.h"
#include "shell/qor_options_file.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// The whole file is read in binary mode, so CR LF endings and every other byte are kept for
// comparison.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each test works in its own temporary folder. It is named after the test and the process id, so
// runs side by side do not share files.
class OptionsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    FFolder = fs::temp_directory_path() / ("pelmora_options_" + name + "_" + std::to_string(getpid()));
    // This clears anything left by an earlier run with the same name before the folder is made
    // again.
    fs::remove_all(FFolder);
    fs::create_directories(FFolder);
  }
  void TearDown() override {
    std::error_code ignored;
    // Owner rights are restored first, because AReadOnlyFileIsReadButNeverOverwritten leaves the
    // file read-only. The error code absorbs the case where no file was written.
    fs::permissions(FFolder / "ZUB2.dat", fs::perms::owner_all, ignored);
    fs::remove_all(FFolder);
  }

  // Every call writes the same file name, replacing what an earlier call in the test wrote.
  fs::path Write(const std::string& bytes) const {
    const fs::path file = FFolder / "ZUB2.dat";
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  // The defaults with these lines read after the "// User" heading.
  TQorOptions Read(const std::vector<std::string>& entries) const {
    TQorOptions options = DefaultOptions(FDatabase);
    // The heading goes first because ReadOptionsLines does not read the first line (see the end of
    // MissingUnknownRepeatedAndShortLinesLeaveTheRestAlone).
    std::vector<std::string> lines{"// User"};
    lines.insert(lines.end(), entries.begin(), entries.end());
    ReadOptionsLines(options, lines, FDatabase);
    return options;
  }

  fs::path FFolder;
  // The material database is needed both for the defaults and for looking up the Liquid by name.
  TMaterials FDatabase = Materials();
};

TEST_F(OptionsFileTest, TheDefaultFileHasEveryKeyInItsOrderWithItsDefault) {
  const std::string golden = std::string(PELMORA_TEST_DATA) + "/options/ZUB2_defaults.dat";
  std::string expected;
  // The file in the test data must match the defaults byte for byte, each line ended by CR LF.
  for (const std::string& line : OptionsLines(DefaultOptions(FDatabase))) expected += line + "\r\n";
  EXPECT_EQ(ReadBytes(golden), expected) << "compare with " << golden;
}

// Every value is set away from its default, so any value lost on the round trip shows up as a
// difference.
TEST_F(OptionsFileTest, EveryValueComesBackFromTheFile) {
  TQorOptions options = DefaultOptions(FDatabase);
  options.Report.Designer = {"Ann Müller, P.E.", "", "  indented line"};
  options.Report.Company = {"Sprinkler & Co"};
  options.UpdateServer = "http://127.0.0.1:8080/update.txt";
  options.LastUpdateCheck = 46000;
  options.Main = {10, 20, 800, 600};
  options.Results.ResultsSplit = 155;
  options.Results.ResultsPipeCol = "BAC";
  options.Font = "DejaVu Sans Mono";
  options.FontSize = 12;
  options.Colours[ecBackground] = RgbColour(250, 250, 210);
  options.Colours[ecWarning] = clWindowText;
  options.Report.RepSortPipes = psByPath;
  options.Report.RepPipeElev = false;
  options.Report.RepNodeMinQ = true;
  options.Editor.PopupDelay = 700;
  options.Dxf.BaseUnit = luFootInch;
  options.Dxf.PipeSizeUnit = luMillimetre;
  options.Dxf.Tolerance = 0.25;
  options.Dxf.OneHalf = ",5";
  options.DxfPrevious.MainLayers = {"MAINS", "FEED MAINS"};
  options.DxfPrevious.HeadBlocks = {"SPK"};
  options.FileDefaults.NameSeeds[nsFirstRiserNipple] = "RN1";
  options.FileDefaults.Settings.Units = MetricUnits();
  options.FileDefaults.Settings.Units.Length = luFootInch;
  options.FileDefaults.Settings.Units.KFactor = kuCubicMetrePerHourKPa;
  options.FileDefaults.Settings.FrictionMethod = fmColebrook;
  options.FileDefaults.Settings.Liquid = FDatabase.Liquids.front();
  options.FileDefaults.Settings.HeadArea = true;
  // The "sub" folder does not exist yet, so a save that succeeds has made it.
  const fs::path file = FFolder / "sub" / "ZUB2.dat";
  ASSERT_EQ(SaveOptionsFile(options, file), "");
  const TOptionsLoad load = LoadOptionsFile(file, FDatabase);
  EXPECT_EQ(load.Problem, "");
  // Comparing all written lines covers every key at once. The checks after it compare the typed
  // fields.
  EXPECT_EQ(OptionsLines(load.Options), OptionsLines(options));
  EXPECT_EQ(load.Options.Report.Designer, options.Report.Designer);
  EXPECT_EQ(load.Options.Dxf.BaseUnit, luFootInch);
  EXPECT_EQ(load.Options.FileDefaults.Settings.Units, options.FileDefaults.Settings.Units);
  EXPECT_EQ(load.Options.FileDefaults.Settings.FrictionMethod, fmColebrook);
  EXPECT_EQ(load.Options.DxfPrevious.MainLayers, options.DxfPrevious.MainLayers);
  const std::string bytes = ReadBytes(file);
  // The letter ü must be the single byte 0xFC, not UTF-8. The empty second Designer line is kept
  // as "Designer = ".
  EXPECT_TRUE(bytes.starts_with("// User\r\nDesigner = Ann M\xFCller, P.E.\r\nDesigner = \r\n")) << "Windows-1252, CR LF";
  // A list is written on one line with a comma before, between and after its items.
  EXPECT_NE(bytes.find("DxfPrevMainLayer = ,MAINS,FEED MAINS,\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("UnitLength = ft-in\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("RepNodeMinQ = True\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("RepPipeElev"), std::string::npos) << "columns that are off are not written";
}

TEST_F(OptionsFileTest, ReportColumnsAreOnExactlyWhenTheFileNamesThem) {
  // A named column is on whatever its value, even "anything". Every column the file does not name
  // is off.
  const TQorOptions options = Read({"RepPipeNames = True", "RepNodePn = anything"});
  const TReportOptions& r = options.Report;
  EXPECT_TRUE(r.RepPipeNames && r.RepNodePn);
  EXPECT_FALSE(r.RepPipeElev || r.RepPipeKFactor || r.RepPipeBothQ || r.RepPipeDarcy || r.RepPipeMaterial ||
               r.RepPipePressureSummary || r.RepPipeVelocity || r.RepNodePv || r.RepNodeMinQ);
  EXPECT_TRUE(r.RepSummary) << "sections keep their defaults";
}

// Each key has its own fallback, which need not be its default. PopupDelay falls back to 500
// although its default is 1500, and FontSize 4 falls back to 10 while 14 is taken.
TEST_F(OptionsFileTest, UnreadableValuesTakeTheFallbackOfTheirKey) {
  struct TCase {
    std::string Line;
    std::function<bool(const TQorOptions&)> Holds;
  };
  // More patterns: a colour can be a name such as "blue", and booleans are trimmed and
  // case-insensitive, with anything but true reading as false. An unknown unit, base unit or
  // friction formula takes its key's fallback, and an out-of-range sort order gives input order.
  const std::vector<TCase> cases{
      {"FontSize = 4", [](const TQorOptions& o) { return o.FontSize == 10; }},
      {"FontSize = 14", [](const TQorOptions& o) { return o.FontSize == 14; }},
      {"PopupDelay = soon", [](const TQorOptions& o) { return o.Editor.PopupDelay == 500; }},
      {"ZUBLeft = left", [](const TQorOptions& o) { return o.Main.Left == 0; }},
      {"ResultsWidth = wide", [](const TQorOptions& o) { return o.Results.ResultsWidth == 0; }},
      {"ResultsSplit = 1.5", [](const TQorOptions& o) { return o.Results.ResultsSplit == 0; }},
      {"LastUpdateCheck = yesterday", [](const TQorOptions& o) { return o.LastUpdateCheck == 0; }},
      {"ClrCommand = blue", [](const TQorOptions& o) { return o.Colours[ecCommand] == RgbColour(0, 0, 255); }},
      {"ClrBG = -16777211", [](const TQorOptions& o) { return o.Colours[ecBackground] == clWindow; }},
      {"DxfTolerance = 0,5", [](const TQorOptions& o) { return o.Dxf.Tolerance == 1.0; }},
      {"DxfTolerance = -2", [](const TQorOptions& o) { return o.Dxf.Tolerance == 1.0; }},
      {"DxfTolerance = 0.5", [](const TQorOptions& o) { return o.Dxf.Tolerance == 0.5; }},
      {"RepSortPipes = two", [](const TQorOptions& o) { return o.Report.RepSortPipes == psInputOrder; }},
      {"RepSortPipes = 7", [](const TQorOptions& o) { return o.Report.RepSortPipes == psInputOrder; }},
      {"RepSortPipes = 2", [](const TQorOptions& o) { return o.Report.RepSortPipes == psByPath; }},
      {"RepShadeLines = yes", [](const TQorOptions& o) { return !o.Report.RepShadeLines; }},
      {"CheckForUpdate =  tRUE ", [](const TQorOptions& o) { return o.CheckForUpdate; }},
      {"UnitPressure = atm", [](const TQorOptions& o) { return o.FileDefaults.Settings.Units.Pressure == puPsi; }},
      {"UnitPressure = kPa", [](const TQorOptions& o) { return o.FileDefaults.Settings.Units.Pressure == puKPa; }},
      {"UnitSize = mm", [](const TQorOptions& o) { return o.FileDefaults.Settings.Units.Size == luMillimetre; }},
      {"DxfBaseUnit = furlong", [](const TQorOptions& o) { return o.Dxf.BaseUnit == luInch; }},
      {"FrictionFormula = Darcy-Weisbach / Colebrook",
       [](const TQorOptions& o) { return o.FileDefaults.Settings.FrictionMethod == fmColebrook; }},
      {"FrictionFormula = Manning",
       [](const TQorOptions& o) { return o.FileDefaults.Settings.FrictionMethod == fmHazenWilliams; }},
  };
  // Each line is read on its own over fresh defaults, so the cases cannot affect each other.
  for (const TCase& c : cases) EXPECT_TRUE(c.Holds(Read({c.Line}))) << c.Line;
}

TEST_F(OptionsFileTest, MissingUnknownRepeatedAndShortLinesLeaveTheRestAlone) {
  // Reading a file switches off the report columns it does not name.
  TQorOptions defaults = DefaultOptions(FDatabase);
  // The two columns on by default are switched off here, because the lines read below name no
  // column.
  defaults.Report.RepPipeElev = defaults.Report.RepPipeKFactor = false;
  // None of these lines changes anything: an unknown key, a line without "=", an empty value, a
  // second heading, a blank line and garbage.
  EXPECT_EQ(OptionsLines(Read({"NoSuchKey = 5", "FontSize 12", "FontSize =", "// Editor", "", "garbage"})),
            OptionsLines(defaults));
  EXPECT_EQ(Read({}).Editor.PopupDelay, 1500);
  // Keys match in any letter case, and when one repeats the last value wins.
  EXPECT_EQ(Read({"fontsize = 11", "FONTSIZE = 12"}).FontSize, 12) << "case-insensitive keys, the last one counts";
  // Company is the exception: each repeat adds a line instead of replacing the last.
  EXPECT_EQ(Read({"Company = A", "Company = B"}).Report.Company, (std::vector<std::string>{"A", "B"}));
  TQorOptions notRead = DefaultOptions(FDatabase);
  ReadOptionsLines(notRead, {"FontSize = 12"}, FDatabase);
  EXPECT_EQ(notRead.FontSize, 10) << "the first line is the heading and is not read";
}

TEST_F(OptionsFileTest, TheLiquidIsTheDatabasesOneOfThatName) {
  ASSERT_GE(FDatabase.Liquids.size(), 3u);
  // The default liquid is the database's third.
  EXPECT_EQ(DefaultOptions(FDatabase).FileDefaults.Settings.Liquid, FDatabase.Liquids[2]);
  const std::string second = FDatabase.Liquids[1].Name;
  // The name is matched in any letter case. An unknown name gives the first liquid in the
  // database.
  EXPECT_EQ(Read({"Liquid = " + LowerCase(second)}).FileDefaults.Settings.Liquid, FDatabase.Liquids[1]);
  EXPECT_EQ(Read({"Liquid = Mercury at 20C"}).FileDefaults.Settings.Liquid, FDatabase.Liquids.front());
}

TEST_F(OptionsFileTest, DamagedFilesGiveAMessageAndTheDefaults) {
  const std::string defaults = [&] {
    std::string text;
    for (const std::string& line : OptionsLines(DefaultOptions(FDatabase))) text += line + "\n";
    return text;
  }();
  EXPECT_EQ(LoadOptionsFile(FFolder / "none.dat", FDatabase).Problem, "") << "a missing file is no problem";

  // The length 28 keeps the bytes after the NUL: 9 for "// User\r\n", 15 for the FontSize line and
  // 4 binary bytes. The whole file is refused, so even the valid FontSize line before them is not
  // taken.
  const TOptionsLoad binary = LoadOptionsFile(Write(std::string("// User\r\nFontSize = 12\r\n\0\x01\x02\xFF", 28)), FDatabase);
  EXPECT_NE(binary.Problem.find("binary data"), std::string::npos) << binary.Problem;
  EXPECT_EQ(binary.Options.FontSize, 10);

  const fs::path huge = Write("// User\r\nFontSize = 12\r\n");
  // The file is extended with zero bytes to 100 x 1024 x 1024 = 104857600 bytes, the size the
  // message must quote.
  fs::resize_file(huge, 100u * 1024 * 1024);
  const TOptionsLoad large = LoadOptionsFile(huge, FDatabase);
  EXPECT_NE(large.Problem.find("104857600 bytes long"), std::string::npos) << large.Problem;
  EXPECT_EQ(large.Options.FontSize, 10);

  const TOptionsLoad folder = LoadOptionsFile(FFolder, FDatabase);
  EXPECT_NE(folder.Problem.find("it is a folder"), std::string::npos) << folder.Problem;

  // The last line has no CR LF, so it counts as cut off.
  const TOptionsLoad cut = LoadOptionsFile(Write("// User\r\nFontSize = 12\r\nPopupDelay = 15"), FDatabase);
  EXPECT_NE(cut.Problem.find("ends in the middle of a line"), std::string::npos) << cut.Problem;
  EXPECT_EQ(cut.Options.FontSize, 12) << "the whole lines before the cut are read";
  EXPECT_EQ(cut.Options.Editor.PopupDelay, 1500) << "the cut entry is not read";
}

TEST_F(OptionsFileTest, AReadOnlyFileIsReadButNeverOverwritten) {
  const std::string original = "// User\r\nFontSize = 12\r\n";
  const fs::path file = Write(original);
  // Read rights alone, so loading works but writing must be refused.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const TOptionsLoad load = LoadOptionsFile(file, FDatabase);
  EXPECT_EQ(load.Problem, "");
  EXPECT_EQ(load.Options.FontSize, 12);
  const std::string problem = SaveOptionsFile(DefaultOptions(FDatabase), file);
  EXPECT_NE(problem.find("read-only"), std::string::npos) << problem;
  // The refused save must leave the file byte for byte as it was.
  EXPECT_EQ(ReadBytes(file), original);
}

TEST_F(OptionsFileTest, SettingAnEntryChecksKeyAndValue) {
  TQorOptions options = DefaultOptions(FDatabase);
  std::string problem;
  struct TRefused {
    std::string Key, Value, Problem;
  };
  // Every refusal uses the key as written in the message, and the value in quotes.
  const std::vector<TRefused> refused{
      {"Nonsense", "1", "\"Nonsense\" is no option"},
      {"FontSize", "big", "\"big\" is not a value of FontSize"},
      {"FontSize", "3", "\"3\" is not a value of FontSize"},
      {"RepPipeNames", "maybe", "\"maybe\" is not a value of RepPipeNames"},
      {"Liquid", "Mercury", "\"Mercury\" is not a value of Liquid"},
      {"UnitFlow", "cfs", "\"cfs\" is not a value of UnitFlow"},
  };
  for (const TRefused& r : refused) {
    EXPECT_FALSE(SetOption(options, r.Key, r.Value, FDatabase, problem)) << r.Key;
    EXPECT_EQ(problem, r.Problem);
  }
  EXPECT_EQ(OptionsLines(options), OptionsLines(DefaultOptions(FDatabase))) << "refused values change nothing";

  // Keys match in any letter case. Unlike reading a file, where naming a column switches it on,
  // "False" switches a column off here.
  EXPECT_TRUE(SetOption(options, "repPipeNames", "True", FDatabase, problem));
  EXPECT_TRUE(SetOption(options, "RepPipeElev", "False", FDatabase, problem));
  // A newline in the value splits it into Designer lines.
  EXPECT_TRUE(SetOption(options, "Designer", "First\nSecond", FDatabase, problem));
  EXPECT_TRUE(SetOption(options, "UpdateServer", "http://updates.example/zub.txt", FDatabase, problem));
  EXPECT_TRUE(options.Report.RepPipeNames);
  EXPECT_FALSE(options.Report.RepPipeElev);
  EXPECT_EQ(options.Report.Designer, (std::vector<std::string>{"First", "Second"}));
  // Setting Designer again replaces all of its lines rather than adding to them.
  EXPECT_TRUE(SetOption(options, "Designer", "Only", FDatabase, problem));
  EXPECT_EQ(options.Report.Designer, std::vector<std::string>{"Only"});
  EXPECT_EQ(options.UpdateServer, "http://updates.example/zub.txt");
}

}  // namespace
}  // namespace pelmora
