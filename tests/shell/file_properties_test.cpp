// The file options dialog's rules without the dialog: list entries and codes, storing the
// properties, the new-project defaults and the liquid's K-factor multiplier.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/zub_file.h"
#include "shell/file_properties.h"

namespace pelmora {
namespace {

TEST(FileProperties, ListEntriesAndTheirCodes) {
  struct Case {
    const TCodeList& List;
    int Code;
    int Entry;
    int StoredCode;  // the code the entry saves
  };
  const std::vector<Case> cases{
      {LengthList(), luFoot, 0, luFoot},          {LengthList(), luFootInch, 0, luFoot},
      {LengthList(), luInch, 1, luInch},          {LengthList(), luMetre, 4, luMetre},
      {LengthList(), 77, 0, luFoot},              {HeadAreaList(), luFootInch, 0, luFoot},
      {DensityList(), luMillimetre, 2, luMillimetre}, {PressureList(), puKPa, 2, puKPa},
      {PressureList(), 9, 0, puPsi},              {FlowList(), fuCubicMetrePerHour, 3, fuCubicMetrePerHour},
      {KFactorList(), kuImpGpmKPa, 6, kuImpGpmKPa}, {FrictionFactorList(), fmColebrook, 0, fmColebrook},
      {FrictionFactorList(), fmSerghide, 1, fmSerghide}, {FrictionFactorList(), fmNfpa750, 2, fmNfpa750}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.List.EntryOf(c.Code), c.Entry) << c.List.Entries.front() << " code " << c.Code;
    EXPECT_EQ(c.List.CodeOf(c.Entry), c.StoredCode) << c.List.Entries.front() << " entry " << c.Entry;
  }
  EXPECT_EQ(std::string(KFactorList().Entries[3]), "m3hr/sqrt(bar)");
  EXPECT_EQ(OccupancyChoices().size(), 7u);
  EXPECT_EQ(SystemTypeChoices().size(), 5u);
}

TEST(FileProperties, StoredAsTheDialogHoldsThem) {
  TZubFile project;
  project.ResetProject();
  project.SystemInfo[siRemoteAreaLocation] = "";
  project.RADescription = "north bay";
  TFileProperties properties = LoadFileProperties(project);
  EXPECT_EQ(properties.SystemInfo[siRemoteAreaLocation], "north bay") << "the older tag shows where the text is empty";
  EXPECT_EQ(properties.Multiplier, "1.0");

  properties.Project = {"Office", "Main St 1"};
  properties.DesignerOR = {"", "  ", "A. Designer", "", "PE"};
  properties.CompanyOR = {"\t", "Sprinklers Ltd"};
  properties.SystemInfo[siRemoteAreaLocation] = "south bay";
  properties.Settings.Units.Length = luMetre;
  properties.Settings.FrictionMethod = fmColebrook;
  TLiquid glycol;
  glycol.Name = "Glycol";
  glycol.DensityUS = 65.0;
  properties.Chosen = glycol;
  properties.NameSeeds[nsFirstMain] = "CM1-1";
  StoreFileProperties(properties, project);
  EXPECT_EQ(project.Project, (std::vector<std::string>{"Office", "Main St 1"}));
  EXPECT_EQ(project.DesignerOR, (std::vector<std::string>{"A. Designer", "", "PE"})) << "only leading blank lines go";
  EXPECT_EQ(project.CompanyOR, std::vector<std::string>{"Sprinklers Ltd"});
  EXPECT_EQ(project.SystemInfo[siRemoteAreaLocation], "south bay");
  EXPECT_EQ(project.RADescription, "south bay");
  EXPECT_EQ(project.Settings.Units.Length, luMetre);
  EXPECT_EQ(project.Settings.FrictionMethod, fmColebrook);
  EXPECT_EQ(project.Settings.Liquid, glycol);
  EXPECT_EQ(project.NameSeeds[nsFirstMain], "CM1-1");
}

TEST(FileProperties, MultiplierAsTypedOrOne) {
  struct Case {
    const char* Text;
    bool Valid;
    double Stored;
  };
  for (const Case& c : std::vector<Case>{{"1.25", true, 1.25}, {"0.9", true, 0.9}, {"abc", false, 1.0},
                                         {"", false, 1.0},     {"0", false, 1.0},   {"-1.2", false, 1.0},
                                         {"1.2.3", false, 1.0}}) {
    EXPECT_EQ(MultiplierValid(c.Text), c.Valid) << c.Text;
    TZubFile project;
    TFileProperties properties = LoadFileProperties(project);
    properties.Multiplier = c.Text;
    StoreFileProperties(properties, project);
    EXPECT_DOUBLE_EQ(project.Settings.KForLiquid.Multiplier, c.Stored) << c.Text;
  }
  EXPECT_EQ(MultiplierText(1.0), "1.0");
  EXPECT_EQ(MultiplierText(1.0563), "1.056");
}

TEST(FileProperties, AdjustmentMultiplierFromTheLiquidsDensity) {
  TLiquid liquid;
  liquid.DensityUS = 63.0436;
  EXPECT_EQ(AdjustmentMultiplier(liquid), "1");
  liquid.DensityUS = 70.0;
  EXPECT_EQ(AdjustmentMultiplier(liquid), "0.949");  // sqrt(63.0436 / 70)
  liquid.DensityUS = 0;
  EXPECT_EQ(AdjustmentMultiplier(liquid), "") << "no density, no adjustment";
}

TEST(FileProperties, SeedNames) {
  EXPECT_TRUE(SeedNameValid(""));
  EXPECT_TRUE(SeedNameValid("RN1-1"));
  EXPECT_TRUE(SeedNameValid("ABCDEFGH"));
  EXPECT_FALSE(SeedNameValid("ABCDEFGHI"));
  EXPECT_FALSE(SeedNameValid("M 1"));
}

TEST(FileProperties, DefaultsForNewProjectsTakeTheProjectsSettings) {
  TZubFile project;
  project.Settings.Units.Length = luMetre;
  project.Settings.Units.HeadArea = luFoot;
  project.Settings.HeadArea = true;
  project.Settings.UseVelocityPressure = true;
  project.Settings.FMFittings = true;
  project.Settings.FrictionMethod = fmSerghide;
  project.Settings.Liquid.Name = "Glycol";
  project.Settings.KForLiquid = {true, 0.9};
  project.BaseOfRiser = "BOR";
  project.NameSeeds[nsFirstLine] = "BL1-1";
  TZubFileDefaults defaults;
  defaults.Settings.KForLiquid = {false, 1.0};
  MakeFileDefaults(project, defaults);
  EXPECT_EQ(defaults.Settings.Units, project.Settings.Units);
  EXPECT_TRUE(defaults.Settings.HeadArea && defaults.Settings.UseVelocityPressure && defaults.Settings.FMFittings);
  EXPECT_EQ(defaults.Settings.FrictionMethod, fmSerghide);
  EXPECT_EQ(defaults.Settings.Liquid.Name, "Glycol");
  EXPECT_EQ(defaults.Settings.KForLiquid, (TLiquidKRule{false, 1.0})) << "the K rule is the liquid's, not the file's";
  EXPECT_EQ(defaults.BaseOfRiser, "BOR");
  EXPECT_EQ(defaults.NameSeeds[nsFirstLine], "BL1-1");
}

}  // namespace
}  // namespace pelmora
