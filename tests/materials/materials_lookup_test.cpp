/*
 * Tests lookups in a small database loaded from text lines. Materials and fittings are found by
 * code regardless of case, and nominal sizes are matched exactly in inches or millimetres. Bores
 * are read and materials and their sizes listed. FittingLoss takes a fitting text with an optional
 * count prefix, a material code, the result's length unit, the size's unit, a C factor or
 * roughness, and the size. It returns an equivalent length, or a negated K when choice asks for K,
 * and S40, the first material, is the reference that general fittings are scaled from.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/unit_codes.h"
#include "materials/materials.h"

namespace pelmora {
namespace {

// S40 holds the general table; CU has an elbow of its own at 2 in only; PL has no fittings.
class MaterialsLookup : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each line pairs sizes with values, so ID US 0.5 0.622 gives a 0.622 in bore at 1/2 in. Each
    // LENGTH and K line belongs to the FIT line above it, which belongs to the MATERIAL above
    // that.
    db.LoadFromLines({"2 0", "MATERIAL S40 120 100 0.0018 0.045 Schedule 40 Steel",
                      "ID US 0.5 0.622 1 1.049 2 2.067", "ID SI 15 15.8 25 26.6 50 52.5", "FIT E Standard elbow",
                      "LENGTH US 1 2 2 5", "LENGTH SI 25 0.6 50 1.5", "FIT TT Test tee", "LENGTH US 1 5 2 10",
                      "K 1 0.9 2 0.6", "MATERIAL CU 150 150 0.00006 0.0015 Copper", "ID US 1 1.025 2 1.985",
                      "FIT E Copper elbow", "LENGTH US 2 3", "LENGTH SI 50 0.9", "K 2 0.4",
                      "MATERIAL PL 150 150 0 0 Plastic", "ID US 1 1.101 2 2.003"},
                     false);
  }
  TMaterials db;
  TFittingChoice choice;  // material-specific lengths, no K
};

TEST_F(MaterialsLookup, FindsMaterialsAndFittingsWithoutRegardToCase) {
  // Indexes follow load order, so S40 is 0, CU 1 and PL 2.
  EXPECT_EQ(db.FindMaterial("cu"), 1);
  EXPECT_EQ(db.FindMaterial("S10"), -1);
  EXPECT_TRUE(db.MaterialExists("pl"));
  // The second argument is a material index. TT is only in S40's list, second there, and an
  // out-of-range index such as 3 or -1 finds nothing.
  EXPECT_EQ(db.FindFitting("tt", 0), 1);
  EXPECT_EQ(db.FindFitting("TT", 1), -1);
  EXPECT_EQ(db.FindFitting("E", 3), -1);
  EXPECT_EQ(db.FindFitting("E", -1), -1);
}

TEST_F(MaterialsLookup, SizesMatchTheTableExactlyInTheirOwnUnit) {
  struct Case {
    int unit;
    double size;
    int index;
  };
  // Sizes match exactly in the unit given, with no conversion. 25 mm is the 1 in row (index 2) but
  // 25.4 mm is not, the last row 29 is 54 in or 1350 mm, and zero matches nothing.
  for (const Case& c : {Case{luInch, 1, 2}, Case{luInch, 1.3, -1}, Case{luMillimetre, 25, 2},
                        Case{luMillimetre, 25.4, -1}, Case{luInch, 54, 29}, Case{luMillimetre, 1350, 29},
                        Case{luInch, 0, -1}}) {
    EXPECT_EQ(TMaterials::SizeIndex(c.unit, c.size), c.index) << c.unit << " " << c.size;
  }
}

TEST_F(MaterialsLookup, DiameterComesFromTheColumnOfTheUnitFamily) {
  EXPECT_DOUBLE_EQ(db.DiameterOf("S40", luInch, 1), 1.049);
  EXPECT_DOUBLE_EQ(db.DiameterOf("s40", luMillimetre, 25), 26.6);
  // In feet the size is 2/12 ft, the 2 in row, and the bore comes back in feet as well: 2.067/12.
  EXPECT_NEAR(db.DiameterOf("S40", luFoot, 1.0 / 12 * 2), 2.067 / 12, 1e-12);
  // Sizes not in the table, sizes without a bore in this material and unknown materials all give
  // 0.
  EXPECT_DOUBLE_EQ(db.DiameterOf("S40", luInch, 1.3), 0);
  EXPECT_DOUBLE_EQ(db.DiameterOf("S40", luMillimetre, 25.4), 0);
  EXPECT_DOUBLE_EQ(db.DiameterOf("S40", luInch, 3), 0);  // a size not made in this material
  EXPECT_DOUBLE_EQ(db.DiameterOf("XX", luInch, 1), 0);
}

TEST_F(MaterialsLookup, ValidSizeTextMayCarryItsOwnUnit) {
  EXPECT_TRUE(db.IsValidSize("S40", "1", luInch));
  // A unit suffix in the text overrides the given unit, so 25mm is the 1 in row even when inches
  // are asked for.
  EXPECT_TRUE(db.IsValidSize("S40", "25mm", luInch));
  EXPECT_FALSE(db.IsValidSize("S40", "1.3", luInch));
  EXPECT_FALSE(db.IsValidSize("S40", "3", luInch));
  EXPECT_FALSE(db.IsValidSize("S40", "one", luInch));
  EXPECT_TRUE(db.IsValidSize("S40", "50", luMillimetre));
}

TEST_F(MaterialsLookup, ListsMaterialsAndTheirSizes) {
  EXPECT_EQ(db.MaterialList(), (std::vector<std::string>{"S40 - Schedule 40 Steel", "CU - Copper", "PL - Plastic"}));
  // Sizes are formatted with at least one decimal. CU lists 25.0 and 50.0 mm though the fixture
  // gives it only US bores, and an unknown index gives an empty list.
  EXPECT_EQ(db.ValidSizes(0, luInch), (std::vector<std::string>{"0.5", "1.0", "2.0"}));
  EXPECT_EQ(db.ValidSizes(1, luMillimetre), (std::vector<std::string>{"25.0", "50.0"}));
  EXPECT_TRUE(db.ValidSizes(7, luInch).empty());
}

TEST_F(MaterialsLookup, CountedGeneralFittingOnTheReferencePipeIsExact) {
  // On S40 at C 120 nothing is scaled. 3TT at 1 in is 3 × 5 ft and a count of 0 acts as 1. 2E at
  // 50 mm is 2 × 1.5 m, and 2e at 2 in, given in inches, is 2 × 5 ft × 12 = 120.
  EXPECT_DOUBLE_EQ(db.FittingLoss("3TT", "S40", luFoot, luInch, 120, 1, choice), 15);
  EXPECT_DOUBLE_EQ(db.FittingLoss("TT", "S40", luFoot, luInch, 120, 2, choice), 10);
  EXPECT_DOUBLE_EQ(db.FittingLoss("0TT", "S40", luFoot, luInch, 120, 2, choice), 10);
  EXPECT_DOUBLE_EQ(db.FittingLoss("2E", "S40", luMetre, luMillimetre, 120, 50, choice), 3);
  EXPECT_DOUBLE_EQ(db.FittingLoss("2e", "S40", luInch, luInch, 120, 2, choice), 120);
}

TEST_F(MaterialsLookup, GeneralFittingScalesWithCFactorAndDiameter) {
  // PL at its own C 150 and 1 in gives 3 × 5 ft × (150/120)^1.85 × (1.101/1.049)^4.87, both ratios
  // taken against S40.
  const double expected = 3 * 5 * std::pow(150.0 / 120, 1.85) * std::pow(1.101 / 1.049, 4.87);
  EXPECT_NEAR(db.FittingLoss("3TT", "PL", luFoot, luInch, 150, 1, choice), expected, 1e-12);
}

TEST_F(MaterialsLookup, ARoughnessInsteadOfACFactorUsesTheWetCFactor) {
  // 0.004 is read as a roughness, so PL's wet C factor of 150 is used; on S40, 0.0018 gives its C
  // of 120 and the 5 ft length unscaled.
  EXPECT_DOUBLE_EQ(db.FittingLoss("TT", "PL", luFoot, luInch, 0.004, 2, choice),
                   db.FittingLoss("TT", "PL", luFoot, luInch, 150, 2, choice));
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "S40", luFoot, luInch, 0.0018, 2, choice), 5);
}

TEST_F(MaterialsLookup, MaterialFittingIsUsedOnlyWhereItHasAValue) {
  // CU's own elbow at 2 in is already for copper: 3 ft at C 150 is unchanged. At C 120 it scales
  // by (120/150)^1.85 against CU's own C with no bore factor, and in metres 0.9 stays 0.9.
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "CU", luFoot, luInch, 150, 2, choice), 3);
  EXPECT_NEAR(db.FittingLoss("E", "CU", luFoot, luInch, 120, 2, choice), 3 * std::pow(120.0 / 150, 1.85), 1e-12);
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "CU", luMetre, luMillimetre, 150, 50, choice), 0.9);
  // At 1 in CU's elbow has no length, so S40's 2 ft elbow is used, scaled by C and bore like any
  // general fitting.
  const double general = 2 * std::pow(150.0 / 120, 1.85) * std::pow(1.025 / 1.049, 4.87);
  EXPECT_NEAR(db.FittingLoss("E", "CU", luFoot, luInch, 150, 1, choice), general, 1e-12);
  // With MaterialFittings off, CU's own elbow is ignored even at 2 in, giving S40's 5 ft scaled.
  choice.MaterialFittings = false;
  const double generalAt2 = 5 * std::pow(150.0 / 120, 1.85) * std::pow(1.985 / 2.067, 4.87);
  EXPECT_NEAR(db.FittingLoss("E", "CU", luFoot, luInch, 150, 2, choice), generalAt2, 1e-12);
}

TEST_F(MaterialsLookup, FittingKComesBackNegative) {
  // UseFittingK returns the K negated, which tells it apart from a length; 2TT at 1 in is −2 ×
  // 0.9.
  choice.UseFittingK = true;
  EXPECT_DOUBLE_EQ(db.FittingLoss("2TT", "S40", luFoot, luInch, 120, 1, choice), -1.8);
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "CU", luFoot, luInch, 150, 2, choice), -0.4);
  // A general K on PL scales by the bore ratio to the fourth power, not to 4.87.
  EXPECT_NEAR(db.FittingLoss("TT", "PL", luFoot, luInch, 150, 2, choice), -0.6 * std::pow(2.003 / 2.067, 4), 1e-12);
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "S40", luFoot, luInch, 120, 2, choice), 5);  // no K: the length stays
}

TEST_F(MaterialsLookup, LossConvertsIntoTheLengthUnit) {
  // 0.6 m at 25 mm comes back as 600 mm, and 2 ft at 1 in as 24 in.
  EXPECT_NEAR(db.FittingLoss("E", "S40", luMillimetre, luMillimetre, 120, 25, choice), 600, 1e-9);
  EXPECT_NEAR(db.FittingLoss("E", "S40", luInch, luInch, 120, 1, choice), 24, 1e-12);
}

TEST_F(MaterialsLookup, UnknownFittingSizeOrMaterialGivesNoLoss) {
  // Each unknown part gives 0 rather than an error: fitting code Z, size 1.3, material XX, 1/2 in
  // where the elbow has no length, and an empty text.
  EXPECT_DOUBLE_EQ(db.FittingLoss("Z", "S40", luFoot, luInch, 120, 1, choice), 0);
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "S40", luFoot, luInch, 120, 1.3, choice), 0);
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "XX", luFoot, luInch, 120, 1, choice), 0);
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "S40", luFoot, luInch, 120, 0.5, choice), 0);  // size without a length
  EXPECT_DOUBLE_EQ(db.FittingLoss("", "S40", luFoot, luInch, 120, 1, choice), 0);
  // A count too large to read does not multiply, so the 1 in elbow gives its single 2 ft.
  EXPECT_DOUBLE_EQ(db.FittingLoss("99999999999E", "S40", luFoot, luInch, 120, 1, choice), 2);
}

TEST_F(MaterialsLookup, AMaterialWithoutCFactorIsNotScaledToNothing) {
  // Merged in as a fourth material with C factor 0 and the same 1 in bore as S40.
  db.LoadFromLines({"2 0", "MATERIAL ZERO 0 0 0.1 0.1 No C-factor", "ID US 1 1.049"}, true);
  // Given a roughness, the wet C is 0, yet the result is the unscaled 2 ft rather than 0.
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "ZERO", luFoot, luInch, 0.1, 1, choice), 2);
}

}  // namespace
}  // namespace pelmora
