// A new project takes the file defaults of the options; the K-factor multiplier stays.
#include <gtest/gtest.h>

#include "input/zub_file_io.h"
#include "zub_file_test_support.h"

namespace pelmora {
namespace {

// Every project field gets a non-empty value first, so each emptiness check below can only pass if
// ResetProject clears that field rather than leaving it as it was.
TEST_F(ZubFileTest, ResetTakesTheFileDefaultsAndKeepsTheMultiplier) {
  TZubFileDefaults& defaults = FileDefaults();
  TCalcSettings& settings = defaults.Settings;
  // The chained assignments set all four flags to true; together with the lines below, the
  // defaults hold a full set of settings that the reset has to copy into the project.
  settings.UseVelocityPressure = settings.Gravity434 = settings.FMFittings = settings.HeadArea = true;
  settings.SourceCalculation = settings.Fittings.UseFittingK = true;
  settings.Fittings.MaterialFittings = false;
  settings.FrictionMethod = fmSerghide;
  settings.Units = {5, 3, 5, 1, 3, 3, 5, 3};
  settings.Liquid = {66.5, 1065.2, 4.25, 1.0, "Glycol"};
  defaults.BaseOfRiser = "BR";
  defaults.NameSeeds = {"A", "B", "C", "D", "E", "F"};

  FProject.JobNo = "1";
  FProject.Contract = FProject.Project = FProject.AHJ = FProject.Notes = FProject.Head = {"x"};
  FProject.RepHeader = "header";
  FProject.DesignerOR = FProject.CompanyOR = {"y"};
  FProject.EquivK.resize(2);
  FProject.SystemInfo[siVolume] = "300 gal";
  FProject.RADescription = "north";
  FProject.DxfFileName = "a.dxf";
  FProject.DxfPipes.resize(1);
  FProject.DxfNodes.resize(1);
  FProject.Body = {"Head H1 10 15 5.6"};
  FProject.FFourHeads = {"H1"};
  // The project's own K-factor values are set before the reset; they are the one part of the
  // settings expected to survive it instead of being taken from the defaults.
  FProject.Settings.KForLiquid.Multiplier = 1.4;
  FProject.Settings.KForLiquid.Adjust = true;

  FProject.ResetProject();

  EXPECT_TRUE(FProject.JobNo.empty() && FProject.RepHeader.empty() && FProject.DxfFileName.empty());
  EXPECT_TRUE(FProject.Contract.empty() && FProject.Project.empty() && FProject.AHJ.empty());
  EXPECT_TRUE(FProject.Notes.empty() && FProject.Head.empty());
  EXPECT_TRUE(FProject.DesignerOR.empty() && FProject.CompanyOR.empty());
  EXPECT_TRUE(FProject.EquivK.empty() && FProject.Body.empty() && FProject.FFourHeads.empty());
  EXPECT_TRUE(FProject.DxfPipes.empty() && FProject.DxfNodes.empty());
  // The system information is compared with a default-constructed value, so the "300 gal" entry
  // must be gone, not merely hidden.
  EXPECT_EQ(FProject.SystemInfo, TZubSystemInformation{});
  EXPECT_TRUE(FProject.RADescription.empty());
  EXPECT_EQ(FProject.BaseOfRiser, "BR");
  EXPECT_EQ(FProject.NameSeeds, defaults.NameSeeds);
  TCalcSettings expected = settings;
  expected.KForLiquid = {true, 1.4};
  EXPECT_EQ(FProject.Settings, expected);
}

// An empty database yields a default TLiquid. With two liquids the first one is returned, and once
// a third is added that third one (index 2) is returned.
TEST(DefaultLiquid, IsTheThirdOfTheDatabaseOrItsFirst) {
  TMaterials database;
  EXPECT_EQ(DefaultLiquid(database).Name, TLiquid{}.Name);
  database.Liquids = {TLiquid{0, 0, 0, 1, "first"}, TLiquid{0, 0, 0, 1, "second"}};
  EXPECT_EQ(DefaultLiquid(database).Name, "first");
  database.Liquids.push_back(TLiquid{0, 0, 0, 1, "third"});
  EXPECT_EQ(DefaultLiquid(database).Name, "third");
}

}  // namespace
}  // namespace pelmora
