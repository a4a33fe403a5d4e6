/*
 * Checks the material helpers outside any dialog. They derive fitting K values from equivalent
 * lengths, move lengths to another bore, convert liquid density, read and check field texts and
 * whole records, and place a pasted tab-separated block onto the nominal-size grid. Each test
 * works on a copy of the first built-in material or of ThinWall, so the shared database returned
 * by Materials() is not changed. A check returns problem text that must name the field's caption
 * constant, and an empty text means the input was accepted.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/units.h"
#include "materials/material_adjust.h"
#include "materials/material_checks.h"
#include "materials/materials.h"

namespace pelmora {
namespace {

constexpr int k2Inch = 5;  // nominal size index of 2 in / 50 mm

// Returns a reference into the shared database, so tests copy it before changing anything; the
// first test asserts it is S40 with a 2.067 in bore at 2 in.
const TMaterialObject& Steel() { return Materials().Materials[0]; }

// A copy of Steel with a wider 2 in bore (2.157 in, 54.8 mm) and no fittings, used as the pipe
// whose values differ from the reference.
TMaterialObject ThinWall() {
  TMaterialObject pipe = Steel();
  pipe.Code = "THIN";
  pipe.CWet = 120;
  pipe.IdUS[k2Inch] = 2.157;
  pipe.IdSI[k2Inch] = 54.8;
  pipe.Fittings.clear();
  return pipe;
}

// Builds an elbow with lengths only at 2 in; every other entry of the fitting starts from the
// empty braces.
TFitting Elbow(double feet, double metres) {
  TFitting fitting{"E", "Elbow", {}, {}, {}};
  fitting.LengthUS[k2Inch] = feet;
  fitting.LengthSI[k2Inch] = metres;
  return fitting;
}

// Rounds to two decimals, as stored K values and lengths are: 1.516 becomes 151.6, rounds to 152
// and returns 1.52.
double Rounded2(double value) { return std::round(value * 100) / 100; }

TEST(MaterialAdjust, CalculateAllKFromEquivalentLengths) {
  ASSERT_EQ(Steel().Code, "S40");
  ASSERT_DOUBLE_EQ(Steel().IdUS[k2Inch], 2.067);
  struct Case {
    double Feet;
    int CWet;
    double Expected;
  } cases[] = {
      {10, 120, 24914 / (std::pow(120, 1.85) * std::pow(2.067, 1.17))},  // the check case: 1.52
      {5, 120, 12457 / (std::pow(120, 1.85) * std::pow(2.067, 1.17))},
      {10, 150, 24914 / (std::pow(150, 1.85) * std::pow(2.067, 1.17))},
  };
  // K grows linearly with the length and falls as the C factor rises, so 5 ft gives half the 10 ft
  // value and C 150 a smaller K than C 120; each expected value uses the changed C factor and the
  // 2.067 in bore.
  for (const Case& c : cases) {
    TMaterialObject steel = Steel();
    steel.CWet = c.CWet;
    const TFitting calculated = CalculateAllK(Elbow(c.Feet, 0), steel, Steel());
    EXPECT_DOUBLE_EQ(calculated.K[k2Inch], Rounded2(c.Expected)) << c.Feet << " ft, C " << c.CWet;
  }
  // EditorNumber gives the text an editor shows; the 10 ft elbow at C 120 reads 1.52, the same
  // value the fitting editor test expects after Calculate K.
  EXPECT_EQ(EditorNumber(CalculateAllK(Elbow(10, 0), Steel(), Steel()).K[k2Inch]), "1.52");
}

TEST(MaterialAdjust, CalculateAllKSkipsSizesWithoutLengthOrDiameter) {
  // Two sizes that must be skipped: 2 in has a K but no length, and 1/2 in has a length but the
  // pipe has no bore there.
  TFitting elbow = Elbow(0, 0);
  elbow.K[k2Inch] = 0.7;    // no length: the K stays
  elbow.LengthUS[0] = 1;    // the pipe has no diameter at 1/2 in
  TMaterialObject pipe = ThinWall();
  pipe.IdUS[0] = 0;
  const TFitting calculated = CalculateAllK(elbow, pipe, Steel());
  EXPECT_DOUBLE_EQ(calculated.K[k2Inch], 0.7);
  // A skipped size keeps its K, so 0.7 survives at 2 in and the zero at 1/2 in stays zero.
  EXPECT_DOUBLE_EQ(calculated.K[0], 0);
}

TEST(MaterialAdjust, LengthsFollowTheBoreToThePower487) {
  const TFitting adjusted = AdjustLengthsForId(Elbow(5, 1.5), ThinWall(), Steel());
  // Lengths scale by the new bore over the reference bore to the power 4.87, so 5 ft ×
  // (2.157/2.067)^4.87 comes to about 6.15 ft, stored to two decimals.
  EXPECT_DOUBLE_EQ(adjusted.LengthUS[k2Inch], Rounded2(5 * std::pow(2.157 / 2.067, 4.87)));
  EXPECT_DOUBLE_EQ(adjusted.LengthSI[k2Inch], Rounded2(1.5 * std::pow(54.8 / Steel().IdSI[k2Inch], 4.87)));
  // Without the reference pipe's diameter a length stays as it was.
  TMaterialObject noReference = Steel();
  // A zero reference bore leaves no ratio to scale by, so the length stays at 5.
  noReference.IdUS[k2Inch] = 0;
  EXPECT_DOUBLE_EQ(AdjustLengthsForId(Elbow(5, 0), ThinWall(), noReference).LengthUS[k2Inch], 5);
}

TEST(MaterialAdjust, LiquidDensityBothWays) {
  struct Case {
    double US;
    double SI;
  } cases[] = {{62.34, 998.591}, {62.42, 999.872}, {112.47, 1801.597}};
  for (const Case& c : cases) {
    // Converts lb/ft3 to kg/m3 within 0.001 and back within 1e-9, so the two conversions undo each
    // other.
    EXPECT_NEAR(DensitySIFromUS(c.US), c.SI, 0.001) << c.US;
    EXPECT_NEAR(DensityUSFromSI(DensitySIFromUS(c.US)), c.US, 1e-9);
  }
  // The 0.0## format keeps one to three decimals; the liquid editor shows this same 998.591.
  EXPECT_EQ(FormatFloat("0.0##", DensitySIFromUS(62.34)), "998.591");
}

TEST(MaterialChecks, FieldTexts) {
  struct Case {
    const char* Text;
    TNumberRule Rule;
    bool Accepted;
    double Value;
  } cases[] = {
      {"2.067", TNumberRule::PositiveRequired, true, 2.067},
      {"0", TNumberRule::PositiveRequired, false, 0},
      {"-1", TNumberRule::PositiveOptional, false, 0},
      {"0", TNumberRule::PositiveOptional, false, 0},
      {"", TNumberRule::PositiveOptional, true, 0},
      {"", TNumberRule::PositiveRequired, false, 0},
      {"0", TNumberRule::ZeroOrMore, true, 0},
      {"-0.5", TNumberRule::ZeroOrMore, false, 0},
      {"1,5", TNumberRule::ZeroOrMore, false, 0},
      {"abc", TNumberRule::PositiveOptional, false, 0},
      {"1e400", TNumberRule::PositiveOptional, false, 0},
  };
  for (const Case& c : cases) {
    // -7 is a sentinel: an accepted text overwrites it and a refused one must leave it, which the
    // else branch checks.
    double value = -7;
    const std::string problem = ReadFieldNumber(c.Text, kFieldIdInches, c.Rule, value);
    // An empty problem means accepted. An empty text is accepted only under PositiveOptional, and
    // it then stores 0 over the sentinel.
    EXPECT_EQ(problem.empty(), c.Accepted) << "\"" << c.Text << "\": " << problem;
    if (c.Accepted) {
      EXPECT_DOUBLE_EQ(value, c.Value);
    } else {
      // Each refusal names the field caption passed in, here kFieldIdInches, so the message shows
      // which field is wrong.
      EXPECT_NE(problem.find(kFieldIdInches), std::string::npos) << problem;
      EXPECT_DOUBLE_EQ(value, -7) << "a refused text leaves the value";
    }
  }
  int cFactor = 0;
  // An integer field refuses a fractional text rather than truncating it; 120 is then accepted and
  // stored.
  EXPECT_FALSE(ReadFieldInteger("120.5", kFieldCWet, TNumberRule::PositiveRequired, cFactor).empty());
  EXPECT_TRUE(ReadFieldInteger("120", kFieldCWet, TNumberRule::PositiveRequired, cFactor).empty());
  EXPECT_EQ(cFactor, 120);
}

TEST(MaterialChecks, RecordsNameTheirField) {
  // Each lambda copies ThinWall or a default TLiquid, applies one change and returns the check's
  // problem text; both unchanged records pass.
  const auto material = [](auto change) {
    TMaterialObject m = ThinWall();
    change(m);
    return CheckMaterial(m);
  };
  const auto liquid = [](auto change) {
    TLiquid l;
    change(l);
    return CheckLiquid(l);
  };
  struct Case {
    std::string Problem;
    const char* Field;
  } cases[] = {
      {material([](TMaterialObject&) {}), nullptr},
      {material([](TMaterialObject& m) { m.Description = " "; }), kFieldDescription},
      {material([](TMaterialObject& m) { m.CWet = 0; }), kFieldCWet},
      {material([](TMaterialObject& m) { m.IdUS[3] = -1.2; }), kFieldIdInches},
      {material([](TMaterialObject& m) { m.IdSI[3] = -30; }), kFieldIdMm},
      {material([](TMaterialObject& m) { m.RoughnessMm = -0.1; }), kFieldRoughnessMm},
      {material([](TMaterialObject& m) { m.Fittings = {Elbow(-2, 0)}; }), kFieldEqvFeet},
      {liquid([](TLiquid&) {}), nullptr},
      {liquid([](TLiquid& l) { l.DensityUS = 0; }), kFieldDensityUS},
      {liquid([](TLiquid& l) { l.Viscosity = 0; }), kFieldViscosity},
      {liquid([](TLiquid& l) { l.Name = ""; }), kFieldLiquidName},
      {CheckNewCode("s40", {"S40", "CPVC"}), kFieldCode},
      {CheckNewCode("TWO WORDS", {}), kFieldCode},
      {CheckNewCode("", {}), kFieldCode},
      {CheckNewCode("NEW", {"S40"}), nullptr},
  };
  // nullptr marks a record that must pass; any other case must contain its field caption.
  // CheckNewCode refuses s40 against an existing S40, a code with a space, and an empty code.
  for (const Case& c : cases) {
    if (c.Field == nullptr) {
      EXPECT_EQ(c.Problem, "");
    } else {
      EXPECT_NE(c.Problem.find(c.Field), std::string::npos) << c.Problem;
    }
  }
}

TEST(MaterialChecks, PastedBlocks) {
  TPasteGrid grid;
  // One grid row per nominal size holding its inch value, so a pasted first column can be matched
  // against these sizes.
  for (const TNominalSize& size : NominalSizes()) grid.RowSizes.push_back(size.Inch);
  // Column 0 holds the size and columns 1 and 2 the values.
  grid.ColumnCount = 3;
  std::string problem;

  std::string huge;
  for (int i = 0; i < 10000; ++i) huge += "1.5\t1.6\r\n";
  // A refused paste returns no cells and puts its reason, here the row count, in problem.
  EXPECT_TRUE(PlacePaste(huge, grid, 0, 1, problem).empty());
  EXPECT_NE(problem.find("10000 rows"), std::string::npos) << problem;

  // Pasting at column 0 makes each row's first field a size; 1.3 in is not in the table, so
  // nothing is placed and the message quotes it under the Nominal Size caption.
  EXPECT_TRUE(PlacePaste("1\t1.049\n1.3\t1.4\n", grid, 0, 0, problem).empty());
  EXPECT_NE(problem.find("\"1.3\""), std::string::npos) << problem;
  EXPECT_NE(problem.find(kFieldNominalSize), std::string::npos) << problem;

  // At column 1 this single line is refused, and the message names it as row 1.
  EXPECT_TRUE(PlacePaste("1 2 3", grid, 0, 1, problem).empty());
  EXPECT_NE(problem.find("row 1"), std::string::npos) << problem;

  // Rows that bring their nominal size go to that size, whatever the current row.
  std::vector<TPastedCell> cells = PlacePaste("2\t2.157\t54.8\n1\t1.1\n", grid, 7, 0, problem);
  // The size field yields no cell of its own. 2\t2.157\t54.8 gives cells at row 5 in columns 1 and
  // 2, and 1\t1.1 gives one cell at row 2, three in all, while current row 7 is ignored.
  ASSERT_EQ(problem, "");
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].Row, k2Inch);
  EXPECT_EQ(cells[1].Column, 2);
  EXPECT_EQ(cells[2].Row, 2);
  EXPECT_EQ(cells[2].Text, "1.1");

  // Otherwise they go down from the current cell.
  cells = PlacePaste("0.5\r\n0.6\r\n", grid, 28, 2, problem);
  // Without a size column the rows go down from row 28 and stay in column 2, so the second value
  // lands on row 29.
  ASSERT_EQ(problem, "");
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].Row, 29);
  // A third row would need row 30, past the last size at row 29, so the whole paste is refused.
  EXPECT_TRUE(PlacePaste("0.5\n0.6\n0.7\n", grid, 28, 2, problem).empty());
}

}  // namespace
}  // namespace pelmora
