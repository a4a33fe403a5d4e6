// Older project files are read and upgraded: the two old tag formats, the binary format and
// headerless text of the old command language.
#include <gtest/gtest.h>

#include <array>
#include <ostream>

#include "input/legacy_format.h"
#include "zub_file_test_support.h"

namespace pelmora {
namespace {

// Every upgrade path in this file (format 2, format 4, headerless text and binary) is expected to
// reset the name seeds to exactly these six values.
const std::array<std::string, nsCount> kLegacySeeds = {"M1A", "M2A", "L1A", "L2A", "D1A", "R1A"};
// kOldUs is the unit set a format-2 upgrade must give. kMetric is both the defaults in the
// format-2 case and what the format-4 file keeps.
const TUnitSet kOldUs{0, 2, 0, 0, 0, 0};
const TUnitSet kMetric{5, 3, 5, 1, 1, 1};

// Head area and density are not part of an upgrade.
void ExpectCommandUnits(const TUnitSet& actual, const TUnitSet& expected) {
  EXPECT_EQ(actual.Length, expected.Length);
  EXPECT_EQ(actual.Size, expected.Size);
  EXPECT_EQ(actual.Elevation, expected.Elevation);
  EXPECT_EQ(actual.Pressure, expected.Pressure);
  EXPECT_EQ(actual.Flow, expected.Flow);
  EXPECT_EQ(actual.KFactor, expected.KFactor);
}

TEST_F(ZubFileTest, Format2IsUpgraded) {
  // The defaults are metric here, so the kOldUs check below shows that the file's own units win
  // over the defaults.
  FileDefaults().Settings.Units = kMetric;
  const TZubFile& project = Load(Fixture("format2.zub"));
  // Old setting commands end up as comment lines in the body while the real commands stay as they
  // were. Their effect survives as flags and units: "// English" still yields kOldUs and "// Vel"
  // still sets velocity pressure.
  EXPECT_EQ(project.Body, (std::vector<std::string>{"// English", "// Vel", "// NoVel", "// ALL 5",
                                                    "Water W 0 60 500 50", "Pipe P1 W N1 100 4 E T",
                                                    "Head N1 10 25 5.6"}));
  EXPECT_FALSE(project.Settings.UseVelocityPressure) << "NoVel comes after Vel";
  EXPECT_TRUE(project.Settings.SourceCalculation);
  EXPECT_EQ(project.NameSeeds, kLegacySeeds);
  ExpectCommandUnits(project.Settings.Units, kOldUs);
  // Header fields of the old file go into their own properties, each multi-line field as one
  // element per line.
  EXPECT_EQ(project.JobNo, "88-12");
  EXPECT_EQ(project.Contract, (std::vector<std::string>{"Acme Mechanical", "1 Main St"}));
  EXPECT_EQ(project.Project, std::vector<std::string>{"Warehouse B"});
  EXPECT_EQ(project.Head, (std::vector<std::string>{"Viking", "5.6"}));
  EXPECT_EQ(project.SystemInfo[siOccupancy], "Ordinary Hazard 2");
  EXPECT_EQ(project.Notes, (std::vector<std::string>{"Class IV stored 20 ft high with a roof height of 30 ft",
                                                     "Storage features: wood pallets, racks",
                                                     "Rack storage: double row, longitudinal flue space 6 in",
                                                     "Group A Plastic: cartoned"}));
}

TEST_F(ZubFileTest, Format4FollowsTheOldPressureCodeAndKeepsMetric) {
  const TZubFile& project = Load(Fixture("format4.zub"));
  ExpectCommandUnits(project.Settings.Units, kMetric);
  // Unlike format 2, this upgrade keeps "Metric" as a live command and only comments out the Vel
  // line.
  EXPECT_EQ(project.Body[0], "Metric");
  EXPECT_EQ(project.Body[1], "// Vel");
  EXPECT_TRUE(project.Settings.UseVelocityPressure);
  EXPECT_EQ(project.NameSeeds, kLegacySeeds);
  EXPECT_EQ(project.Project, std::vector<std::string>{"Pump house"});
}

TEST_F(ZubFileTest, HeaderlessTextOfSixLinesIsConverted) {
  // The five header lines come back as comments and the following line is kept as a command.
  const TZubFile& project = Load(Fixture("plain_six_lines.txt"));
  EXPECT_EQ(project.Body, (std::vector<std::string>{"// JOB 1234 WAREHOUSE", "// ACME FIRE", "// DESIGN 0.20/1500",
                                                    "// REMOTE AREA 1", "// ORDINARY HAZARD 2",
                                                    "Head H1 10 15 5.6"}));
  EXPECT_EQ(project.NameSeeds, kLegacySeeds);
}

TEST_F(ZubFileTest, HeaderlessTextOfFiveLinesIsTakenUnchanged) {
  // Five lines are not treated as a headerless old file, so every line, comment included, stays as
  // written.
  const TZubFile& project = Load(Fixture("plain_five_lines.txt"));
  EXPECT_EQ(project.Body, (std::vector<std::string>{"Water W 0 60 500 50", "Pipe P1 W N1 100 4 E T",
                                                    "Head N1 10 25 5.6", "// a comment", "Node N2 10"}));
}

// The binary format: a 16-byte header, a record of short strings and flag bytes, the commands.
class TBinaryProjectBuilder {
 public:
  // The buffer holds the 16-byte header followed by a 661-byte record, all zero. Every text
  // therefore starts empty and every flag off until set.
  TBinaryProjectBuilder() : FBytes(16 + 661, '\0') {
    // Only the first eight header bytes are filled, from a fixed sequence. The remaining eight
    // stay zero.
    const std::string header("\x34\x12\xCB\xED\x03QOR", 8);
    FBytes.replace(0, header.size(), header);
  }
  // Writes a length-prefixed string. The offset counts from the start of the record, so Text(0, a
  // 15-letter text) puts 15 at file byte 16 and the letters at bytes 17 to 31. The caller keeps
  // each text inside its field.
  TBinaryProjectBuilder& Text(size_t offset, const std::string& text) {
    FBytes[16 + offset] = static_cast<char>(text.size());
    FBytes.replace(16 + offset + 1, text.size(), text);
    return *this;
  }
  // A flag is a single byte set to 1 at its record offset.
  TBinaryProjectBuilder& Flag(size_t offset) {
    FBytes[16 + offset] = 1;
    return *this;
  }
  // Works on a copy, so one builder can produce several files. Each command line ends in CR LF
  // after the record.
  std::string Bytes(const std::vector<std::string>& commands) const {
    std::string bytes = FBytes;
    for (const std::string& line : commands) bytes += line + "\r\n";
    return bytes;
  }

 private:
  std::string FBytes;
};

TEST_F(ZubFileTest, BinaryFormatIsReadAndUpgraded) {
  // The offsets used here: 0 is the first contract line, and 164 and 205 the first two project
  // lines. 328, 410 and 436 are system information, 488 to 540 the five head parts, and the rest,
  // with the three flags, the storage notes.
  const std::string bytes = TBinaryProjectBuilder()
                                .Text(0, "Acme Mechanical")
                                .Text(164, "Warehouse B")
                                .Text(205, "Dock road")
                                .Text(328, "Ordinary Hazard 2")
                                .Text(410, "0.20/1500")
                                .Text(436, "130 sq ft")
                                .Text(488, "Viking")
                                .Text(501, "VK-100")
                                .Text(514, "1/2\"")
                                .Text(527, "5.6")
                                .Text(540, "155\xB0" "F")
                                .Text(553, "Class IV")
                                .Text(594, "20 ft")
                                .Flag(622)
                                .Flag(655)
                                .Text(636, "6 in")
                                .Flag(635)
                                .Bytes({"Water W 0 60 500 50", "Vel", "Head N1 10 25 5.6"});
  const TZubFile& project = Load(WriteBytes("old.qor", bytes));

  // Contract and Project always come back as four lines, blanks included.
  EXPECT_EQ(project.Contract, (std::vector<std::string>{"Acme Mechanical", "", "", ""}));
  EXPECT_EQ(project.Project, (std::vector<std::string>{"Warehouse B", "Dock road", "", ""}));
  EXPECT_EQ(project.SystemInfo[siOccupancy], "Ordinary Hazard 2");
  EXPECT_EQ(project.SystemInfo[siDensity], "0.20/1500");
  EXPECT_EQ(project.SystemInfo[siHeadArea], "130 sq ft");
  // The five head parts are joined with single spaces into one line. The single 0xB0 byte from the
  // record must come back as the UTF-8 degree sign.
  EXPECT_EQ(project.Head, std::vector<std::string>{"Viking VK-100 1/2\" 5.6 155°F"});
  EXPECT_EQ(project.Notes, (std::vector<std::string>{"Class IV stored 20 ft high", "Storage features: wood pallets",
                                                     "Rack storage: double row, longitudinal flue space 6 in",
                                                     "Group A Plastic: unstable pile"}));
  // The old Vel command is kept only as a comment, yet it still turns velocity pressure on.
  EXPECT_EQ(project.Body, (std::vector<std::string>{"Water W 0 60 500 50", "// Vel", "Head N1 10 25 5.6"}));
  EXPECT_TRUE(project.Settings.UseVelocityPressure);
  EXPECT_EQ(project.NameSeeds, kLegacySeeds);
}

// Head fields start 13 bytes apart: one length byte plus 12 characters. Twelve letters therefore
// fill a field exactly, and the test shows nothing is cut at a field's end.
TEST_F(ZubFileTest, BinaryHeadLineFillsTheOldColumns) {
  const std::string twelve = "ABCDEFGHIJKL";
  const std::string bytes = TBinaryProjectBuilder()
                                .Text(488, twelve)
                                .Text(501, twelve)
                                .Text(514, twelve)
                                .Text(527, twelve)
                                .Text(540, twelve)
                                .Bytes({});
  const TZubFile& project = Load(WriteBytes("heads.qor", bytes));
  ASSERT_EQ(project.Head.size(), 1u);
  // 5 × 12 letters plus 4 separators gives one line of 64 characters.
  EXPECT_EQ(project.Head[0], twelve + " " + twelve + " " + twelve + " " + twelve + " " + twelve);
}

struct TConversionCase {
  const char* Old;
  std::vector<std::string> New;
};

// Lets googletest print the old command line of a failing case instead of the raw bytes of the
// struct.
void PrintTo(const TConversionCase& conversion, std::ostream* out) { *out << conversion.Old; }

class OldCommandConverterTest : public ::testing::TestWithParam<TConversionCase> {};

TEST_P(OldCommandConverterTest, RewritesTheLine) {
  // The converter treats the first five lines as a header. The old command is therefore put at
  // index 5, and only what follows it is compared.
  std::vector<std::string> lines(5, "header");
  lines.push_back(GetParam().Old);
  const std::vector<std::string> converted = ConvertOldCommands(lines);
  EXPECT_EQ(std::vector<std::string>(converted.begin() + 5, converted.end()), GetParam().New);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, OldCommandConverterTest,
    ::testing::Values(TConversionCase{"PS P1 P2 N1 N2", {"PC P1 P2 N1 N2"}},
                      TConversionCase{"bkfp P1 500 10", {"Bfp P1 500 10"}},
                      TConversionCase{"I W 0 X 60 500 50", {"Water W 0 60 500 50"}},
                      TConversionCase{"B P1 X 100 500 90", {"Bp P1 100 500 90"}},
                      TConversionCase{"S\tH1 10 15 5.6", {"Head\tH1 10 15 5.6"}},
                      TConversionCase{"SS H1 H2 H3", {"HC H1 H2 H3"}},
                      TConversionCase{"R N1 10", {"Node N1 10"}},
                      TConversionCase{"RS N1 N2", {"NC N1 N2"}},
                      TConversionCase{"DESPT 5", {"ALL"}},
                      TConversionCase{"FDESPT", {""}},
                      TConversionCase{"TITLE Warehouse", {"// TITLE Warehouse"}},
                      TConversionCase{"P P1 W N1 100 4 CSAM120 2E TT GV SEDV",
                                      {"Use s40 120", "Pipe P1 W N1 100 4 2E t g ed"}},
                      TConversionCase{"P P1 W N1 100 4 XXXX120 E", {"Pipe P1 W N1 100 4 E"}},
                      TConversionCase{"P P1 W N1 100 4", {"// P P1 W N1 100 4"}},
                      TConversionCase{"I W", {"// I W"}}),
    [](const auto& info) { return "Line" + std::to_string(info.index); });

// The material word is compared without regard to letter case. "csal120" after "CSAL120" therefore
// gives no new Use line, while a new C-factor (100) or a new material gives one. The five header
// lines become comments.
TEST(OldCommandConverter, WritesUseOnlyWhenMaterialOrCFactorChanges) {
  const std::vector<std::string> lines = {"1", "2", "3", "4", "5",
                                          "P P1 A B 10 2 CSAL120", "P P2 B C 10 2 csal120",
                                          "P P3 C D 10 2 CSAL100", "P P4 D E 10 2 CCUK150"};
  EXPECT_EQ(ConvertOldCommands(lines),
            (std::vector<std::string>{"// 1", "// 2", "// 3", "// 4", "// 5", "Use s10 120", "Pipe P1 A B 10 2",
                                      "Pipe P2 B C 10 2", "Use s10 100", "Pipe P3 C D 10 2", "Use CK 150",
                                      "Pipe P4 D E 10 2"}));
}

}  // namespace
}  // namespace pelmora
