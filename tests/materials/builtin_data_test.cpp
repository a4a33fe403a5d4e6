/*
 * These tests check the built-in materials database against published pipe and fitting tables.
 * They confirm the first material and the liquid list, code uniqueness, the ranges of the C
 * factors and roughness values, and that inside diameters rise with size and stay below the
 * largest outside diameter. They recompute inside diameters as outside diameter minus walls and
 * linings, and require the check tables to cover every material from its smallest size to its
 * largest. They also check the fittings' chart lengths and their K values as L/D times the
 * turbulent friction factor, the results of FittingLoss, the source names, and an unchanged round
 * trip through SaveToLines and LoadFromLines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "core/text.h"
#include "core/unit_codes.h"
#include "core/units.h"
#include "materials/builtin_sources.h"
#include "materials/materials.h"

namespace pelmora {
namespace {

// The largest outside diameter of any pipe standard in the data per size index (iron pipe size,
// or ductile-iron and cast-iron pipe size where larger), in inches: no inside diameter reaches it.
constexpr double kLargestOutsideIn[] = {0.840, 1.050, 1.315, 1.660, 1.900, 2.375, 2.875, 3.960, 4.000, 4.800,
                                        5.563, 6.900, 9.050, 11.100, 13.200, 15.300, 17.400, 19.500, 21.600, 25.800,
                                        26.000, 27.000, 28.000, 32.000, 32.000, 34.000, 38.300, 40.000, 50.800, 57.560};

// Every test reads the database returned by Materials().
const TMaterials& BuiltIn() { return Materials(); }

// This converts a nominal size in inches into the size index used by IdUS, IdSI, LengthUS and K.
int IndexOfInch(double size) { return TMaterials::SizeIndex(luInch, size); }

TEST(BuiltInData, StartsWithSchedule40SteelAndTheListedLiquids) {
  ASSERT_FALSE(BuiltIn().Materials.empty());
  const TMaterialObject& steel = BuiltIn().Materials[0];
  EXPECT_EQ(steel.Code, "S40");
  EXPECT_EQ(steel.CWet, 120);
  EXPECT_EQ(steel.CDry, 100);
  EXPECT_DOUBLE_EQ(steel.IdUS[2], 1.049);
  ASSERT_EQ(BuiltIn().Liquids.size(), 8u);
  EXPECT_EQ(BuiltIn().Liquids[2].Name, "Water 60F (15.6C)");
  EXPECT_EQ(BuiltIn().Liquids[7].Name, "Sulfuric Acid 94%");
  // EXPECT_DOUBLE_EQ allows only a few ulps of difference, so the stored SI density must keep
  // every digit of this value.
  EXPECT_DOUBLE_EQ(BuiltIn().Liquids[7].DensitySI, 1801.5965756693);
}

TEST(BuiltInData, MaterialCodesAreUniqueAndCFactorsPlausible) {
  std::set<std::string> codes;
  for (const TMaterialObject& material : BuiltIn().Materials) {
    // Codes are compared in upper case, so two codes that differ only in case count as duplicates.
    EXPECT_TRUE(codes.insert(UpperCase(material.Code)).second) << material.Code;
    EXPECT_GE(material.CWet, 100) << material.Code;
    EXPECT_LE(material.CWet, 150) << material.Code;
    EXPECT_LE(material.CDry, material.CWet) << material.Code;
    EXPECT_GT(material.RoughnessIn, 0) << material.Code;
    // The millimetre value must be within 0.002 of the inch value times 25.4; for example, 0.0018
    // in gives 0.04572, so a stored 0.046 passes.
    EXPECT_NEAR(material.RoughnessMm, material.RoughnessIn * 25.4, 0.002) << material.Code;
  }
}

TEST(BuiltInData, InsideDiametersGrowWithSizeAndStayInsideThePipe) {
  for (const TMaterialObject& material : BuiltIn().Materials) {
    double previous = 0;
    size_t sizes = 0;
    for (size_t i = 0; i < material.IdUS.size(); ++i) {
      const double inch = material.IdUS[i];
      const double mm = material.IdSI[i];
      // A zero marks a size the material does not have, and the inch and millimetre arrays must
      // agree on which sizes those are.
      ASSERT_EQ(inch > 0, mm > 0) << material.Code << " size index " << i;
      if (inch == 0) continue;
      ++sizes;
      EXPECT_GT(inch, previous) << material.Code << " size index " << i;
      // The outside-diameter table is indexed without a bounds check, so no material may have more
      // than its 30 size indices.
      EXPECT_LT(inch, kLargestOutsideIn[i]) << material.Code << " size index " << i;
      // The tolerance is 1% of the millimetre value; for example, 1.049 in gives 26.64 mm with
      // about 0.27 mm allowed either way.
      EXPECT_NEAR(mm, inch * 25.4, 0.01 * mm) << material.Code << " size index " << i;
      previous = inch;
    }
    EXPECT_GE(sizes, 2u) << material.Code;
  }
}

// One published dimension: inside diameter = outside diameter - 2 x wall - 2 x lining, with the
// wall basis of the material (nominal; for plastics the minimum wall plus half its tolerance).
struct TDimension {
  const char* Code;
  double Size;  // inches, or millimetres for the metric tables
  // Outside, Wall and Lining use the same unit as Size; Lining stays 0 for unlined pipe.
  double Outside;
  double Wall;
  double Lining = 0;
};

// A few sizes of every built-in material, the smallest and the largest among them.
const TDimension luInchDimensions[] = {
    {"S40", 0.5, 0.840, 0.109},           {"S40", 4, 4.500, 0.237},
    {"S40", 24, 24.000, 0.688},           {"S10", 0.5, 0.840, 0.083},
    {"S10", 6, 6.625, 0.134},             {"S10", 8, 8.625, 0.188},
    {"S10", 10, 10.750, 0.188},           {"S10", 12, 12.750, 0.330},
    {"S5", 0.5, 0.840, 0.065},            {"S5", 12, 12.750, 0.156},
    {"S20", 8, 8.625, 0.250},             {"S20", 10, 10.750, 0.250},
    {"S30", 0.5, 0.840, 0.095},           {"S30", 1.5, 1.900, 0.125},
    {"S30", 8, 8.625, 0.277},             {"S30", 24, 24.000, 0.562},
    {"CPVC", 0.75, 1.050, 0.078 + 0.020 / 2}, {"CPVC", 2, 2.375, 0.176 + 0.021 / 2},
    {"CPVC", 3, 3.500, 0.259 + 0.031 / 2}, {"PVC", 0.5, 0.840, 0.109},
    {"PVC", 12, 12.750, 0.406},           {"PVC200", 0.75, 1.050, 0.060 + 0.020 / 2},
    {"PVC200", 3.5, 4.000, 0.190 + 0.023 / 2}, {"PVC200", 12, 12.750, 0.606 + 0.073 / 2},
    {"PVC905", 4, 4.80, 0.267 + 0.032 / 2}, {"PVC905", 12, 13.20, 0.733 + 0.088 / 2},
    {"CDI", 3, 3.96, 0.25, 1.0 / 16},     {"CDI", 12, 13.20, 0.28, 1.0 / 16},
    {"CDI", 14, 15.30, 0.31, 3.0 / 32},   {"CDI", 54, 57.56, 0.79, 1.0 / 8},
    {"CDI51", 3, 3.96, 0.25, 1.0 / 16},   {"CDI51", 30, 32.00, 0.43, 1.0 / 8},
    {"CDI51", 54, 57.56, 0.65, 1.0 / 8},  {"CDI52", 3, 3.96, 0.28, 1.0 / 16},
    {"CDI52", 4, 4.80, 0.29, 1.0 / 16},   {"CDI52", 54, 57.56, 0.73, 1.0 / 8},
    {"CK", 0.5, 0.625, 0.049},            {"CK", 12, 12.125, 0.405},
    {"CL", 0.5, 0.625, 0.040},            {"CL", 12, 12.125, 0.280},
    {"CM", 0.5, 0.625, 0.028},            {"CM", 3.5, 3.625, 0.083},
    {"CM", 12, 12.125, 0.254},            {"PEX", 0.5, 0.625, 0.070 + 0.010 / 2},
    {"PEX", 2, 2.125, 0.236 + 0.024 / 2},
};

// The metric tables (EN 10255, specified outside diameter and wall), rounded to 0.1 mm.
const TDimension luMillimetreDimensions[] = {
    {"BSM", 15, 21.3, 2.6}, {"BSM", 150, 165.1, 5.0}, {"BSH", 15, 21.3, 3.2}, {"BSH", 150, 165.1, 5.4},
    {"ENM", 15, 21.3, 2.6}, {"ENM", 150, 165.1, 5.0}, {"ENH", 15, 21.3, 3.2}, {"ENH", 150, 165.1, 5.4},
};

// For example, S40 at 4 in gives 4.500 - 2 × 0.237 = 4.026, and CDI at 3 in gives 3.96 - 0.5 -
// 0.125 = 3.335.
double Published(const TDimension& d) { return d.Outside - 2 * d.Wall - 2 * d.Lining; }

TEST(BuiltInData, InsideDiametersAreThoseOfThePublishedTables) {
  for (const TDimension& d : luInchDimensions) {
    EXPECT_NEAR(BuiltIn().DiameterOf(d.Code, luInch, d.Size), Published(d), 1e-9) << d.Code << " " << d.Size;
  }
  for (const TDimension& d : luMillimetreDimensions) {
    // The metric diameters are checked within 0.05 mm because the table values are rounded to 0.1
    // mm.
    EXPECT_NEAR(BuiltIn().DiameterOf(d.Code, luMillimetre, d.Size), Published(d), 0.05) << d.Code << " " << d.Size;
  }
}

// Every material is in the tables above, with its smallest and largest size: a material added
// without checked values, or a size beyond its standard's range, fails here.
TEST(BuiltInData, TheTablesCoverEveryMaterialFromItsSmallestToItsLargestSize) {
  // This maps each code to the smallest and largest size index its table rows reach.
  std::map<std::string, std::pair<int, int>> covered;
  const auto cover = [&](const TDimension& d, int index) {
    // A code's first row inserts (index, index); each later row widens that range.
    auto [at, added] = covered.try_emplace(d.Code, index, index);
    at->second = {std::min(at->second.first, index), std::max(at->second.second, index)};
  };
  for (const TDimension& d : luInchDimensions) cover(d, IndexOfInch(d.Size));
  // Metric rows are converted with the millimetre size index but compared below with IdUS
  // positions, so both index systems must name the same slots.
  for (const TDimension& d : luMillimetreDimensions) cover(d, TMaterials::SizeIndex(luMillimetre, d.Size));
  for (const TMaterialObject& material : BuiltIn().Materials) {
    const auto& ids = material.IdUS;
    const auto first = std::find_if(ids.begin(), ids.end(), [](double id) { return id > 0; }) - ids.begin();
    // The reverse find stops at the last positive diameter, and base() points one past it, hence
    // the -1; for IdUS {0, 1.0, 2.0, 0}, first is 1 and last is 2.
    const auto last = std::find_if(ids.rbegin(), ids.rend(), [](double id) { return id > 0; }).base() - ids.begin() - 1;
    ASSERT_TRUE(covered.contains(material.Code)) << material.Code;
    EXPECT_EQ(covered[material.Code], std::make_pair(static_cast<int>(first), static_cast<int>(last))) << material.Code;
  }
  // With every material found in the map, equal sizes mean there is also no table code without a
  // material.
  EXPECT_EQ(covered.size(), BuiltIn().Materials.size());
}

// Schedule 10 at 8 to 12 in uses the sprinkler standard's walls, not the thinner 10S walls: the
// friction per foot, which goes with d^-4.87, is higher than with the 10S diameters.
TEST(BuiltInData, Schedule10At8To12InchIsNotThe10SPipe) {
  // These are the 10S inside diameters in inches; the built-in S10 values must lie below each of
  // them.
  const double tenS[] = {8.329, 10.420, 12.390};
  const double sizes[] = {8, 10, 12};
  for (size_t i = 0; i < 3; ++i) EXPECT_LT(BuiltIn().DiameterOf("S10", luInch, sizes[i]), tenS[i]) << sizes[i];
}

// One general fitting row of the NFPA 13 equivalent length chart (C = 120).
struct TChartLength {
  const char* Code;
  double Size;
  double Feet;
  double Metres;
};

// Each row pairs a fitting code and nominal size in inches with the chart length in feet and in
// metres.
const TChartLength kChartLengths[] = {
    {"E", 0.5, 1, 0.3},   {"E", 4, 10, 3},      {"E", 12, 27, 8.2},   {"HE", 0.75, 1, 0.3}, {"HE", 12, 13, 4},
    {"LE", 0.5, 0.5, 0.2}, {"LE", 12, 18, 5.5}, {"T", 0.5, 3, 0.9},   {"T", 4, 20, 6.1},    {"T", 12, 60, 18.3},
    {"G", 2, 1, 0.3},     {"G", 12, 6, 1.8},    {"B", 2, 6, 1.8},     {"B", 5, 9, 2.7},     {"B", 12, 21, 6.4},
    {"C", 1, 5, 1.5},     {"C", 6, 32, 9.8},    {"C", 12, 65, 20},
};

// The fitting is looked up among the S40 fittings. If it is missing, a failure is recorded and
// index 0 is used, so nothing is read at position -1.
const TFitting& GeneralFitting(const std::string& code) {
  const TMaterialObject& steel = BuiltIn().Materials[0];
  const int index = BuiltIn().FindFitting(code, 0);
  EXPECT_GE(index, 0) << code;
  return steel.Fittings[std::max(index, 0)];
}

TEST(BuiltInData, GeneralFittingLengthsAreTheChartValuesUpTo12Inch) {
  for (const TChartLength& row : kChartLengths) {
    const int index = IndexOfInch(row.Size);
    EXPECT_DOUBLE_EQ(GeneralFitting(row.Code).LengthUS[index], row.Feet) << row.Code << " " << row.Size;
    EXPECT_DOUBLE_EQ(GeneralFitting(row.Code).LengthSI[index], row.Metres) << row.Code << " " << row.Size;
  }
  for (const TFitting& fitting : BuiltIn().Materials[0].Fittings) {
    // From 14 in upward, every general fitting's length is 0; the chart values end at 12 in.
    for (int i = IndexOfInch(14); i < static_cast<int>(fitting.LengthUS.size()); ++i)
      EXPECT_EQ(fitting.LengthUS[i], 0) << fitting.Code << " size index " << i;
  }
}

// K = (L/D) x fT: L/D per fitting and fT, the friction factor of clean commercial steel at
// complete turbulence, per nominal size (none at 3 1/2 in and above 24 in).
TEST(BuiltInData, GeneralFittingKIsLOverDTimesTheTurbulentFrictionFactor) {
  // The keys are looked up by exact double match, so a size missing here, such as 3.5 in, expects
  // K = 0.
  const std::map<double, double> frictionFactor{
      {0.5, 0.027}, {0.75, 0.025}, {1, 0.023}, {1.25, 0.022}, {1.5, 0.021}, {2, 0.019}, {2.5, 0.018},
      {3, 0.018},   {4, 0.017},    {5, 0.016}, {6, 0.015},    {8, 0.014},   {10, 0.014}, {12, 0.013},
      {14, 0.013},  {16, 0.013},   {18, 0.012}, {20, 0.012},  {24, 0.012}};
  // The butterfly L/D is 0 below 2 in, 45 up to 8 in, 35 up to 14 in and 25 above; at 10 in, K =
  // 35 × 0.014 = 0.49.
  const auto butterfly = [](double size) { return size < 2 ? 0 : size <= 8 ? 45 : size <= 14 ? 35 : 25; };
  const std::map<std::string, std::function<double(double)>> lengthOverDiameter{
      {"E", [](double) { return 30; }}, {"HE", [](double) { return 16; }}, {"LE", [](double) { return 14; }},
      {"T", [](double) { return 60; }}, {"G", [](double) { return 8; }},   {"C", [](double) { return 100; }},
      {"B", butterfly}};
  for (const auto& [code, ratio] : lengthOverDiameter) {
    const TFitting& fitting = GeneralFitting(code);
    for (size_t i = 0; i < fitting.K.size(); ++i) {
      const double size = NominalSizes()[i].Inch;
      const auto f = frictionFactor.find(size);
      // For example, the elbow at 4 in gives 30 × 0.017 = 0.51, the value that FittingLoss returns
      // as -0.51 below.
      const double expected = f == frictionFactor.end() ? 0 : ratio(size) * f->second;
      EXPECT_NEAR(fitting.K[i], expected, 1e-12) << code << " " << size;
    }
  }
  // The TN fitting has no L/D rule in the map above, so two of its K values are checked directly.
  EXPECT_DOUBLE_EQ(GeneralFitting("TN").K[IndexOfInch(0.5)], 0.9);
  EXPECT_DOUBLE_EQ(GeneralFitting("TN").K[IndexOfInch(20)], 0.07);
}

TEST(BuiltInData, ElbowOnSchedule40AtC120IsTheChartValue) {
  const TMaterials& db = Materials();
  TFittingChoice choice{.MaterialFittings = true, .UseFittingK = false};
  // Going by these expectations, a fitting loss comes back as a positive equivalent length, or as
  // a negated K when K is used.
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "S40", luFoot, luInch, 120, 4, choice), 10);
  // The result is twice the chart tee at 4 in (6.1 m), so the leading 2 counts two fittings.
  EXPECT_DOUBLE_EQ(db.FittingLoss("2T", "S40", 5, luMillimetre, 120, 100, choice), 12.2);
  EXPECT_DOUBLE_EQ(db.FittingLoss("TN", "S40", luFoot, luInch, 120, 4, choice), 0);
  // At 14 in the chart length is 0, so the loss is 0.
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "S40", luFoot, luInch, 120, 14, choice), 0);
  choice.UseFittingK = true;
  EXPECT_DOUBLE_EQ(db.FittingLoss("TN", "S40", luFoot, luInch, 120, 4, choice), -0.9);
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "S40", luFoot, luInch, 120, 4, choice), -0.51);
  EXPECT_DOUBLE_EQ(db.FittingLoss("E", "S40", luFoot, luInch, 120, 3.5, choice), 8);  // no K there: the length
}

// Lower-case "s40" and "cdi" both find sources, so the lookup ignores case; CDI's elbow and
// unknown codes give an empty string.
TEST(BuiltInData, EveryMaterialAndGeneralFittingNamesItsSource) {
  for (const TMaterialObject& material : BuiltIn().Materials)
    EXPECT_FALSE(BuiltInSource(material.Code).empty()) << material.Code;
  for (const TFitting& fitting : BuiltIn().Materials[0].Fittings)
    EXPECT_FALSE(BuiltInSource("s40", fitting.Code).empty()) << fitting.Code;
  EXPECT_NE(BuiltInSource("cdi").find("AWWA C104"), std::string::npos);
  EXPECT_EQ(BuiltInSource("CDI", "E"), "");
  EXPECT_EQ(BuiltInSource("NOSUCH"), "");
}

TEST(BuiltInData, SavesAndReadsBackUnchanged) {
  const std::vector<std::string> saved = BuiltIn().SaveToLines();
  TMaterials again;
  // The saved lines are read back with false as the second argument; saving again must give the
  // same lines and the same material list.
  again.LoadFromLines(saved, false);
  EXPECT_EQ(again.SaveToLines(), saved);
  EXPECT_EQ(again.MaterialList(), BuiltIn().MaterialList());
  ASSERT_EQ(again.Materials.size(), BuiltIn().Materials.size());
  for (size_t m = 0; m < again.Materials.size(); ++m) {
    const TMaterialObject& read = again.Materials[m];
    const TMaterialObject& built = BuiltIn().Materials[m];
    EXPECT_EQ(read.Fittings.size(), built.Fittings.size()) << built.Code;
    for (size_t i = 0; i < read.IdUS.size(); ++i) {
      EXPECT_DOUBLE_EQ(read.IdUS[i], built.IdUS[i]) << built.Code << " size index " << i;
      EXPECT_DOUBLE_EQ(read.IdSI[i], built.IdSI[i]) << built.Code << " size index " << i;
    }
  }
}

}  // namespace
}  // namespace pelmora
