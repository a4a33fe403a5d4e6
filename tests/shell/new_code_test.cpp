// The new-code prompt's rules: keys per kind of code and the uniqueness of a new code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equivk/equivk_file.h"
#include "materials/materials.h"
#include "shell/new_code.h"

namespace pelmora {
namespace {

// Each case pairs a mode with one typed key and whether NewCodeKeyAccepted lets it through.
// Pipe-material codes take letters and digits but no blank. Fitting codes take letters in either
// case but no digit or dash. Liquid descriptions take blanks and symbols. Equivalent-K codes take
// digits but no blank.
TEST(NewCode, KeysOfEachKind) {
  struct Case {
    TNewCodeMode Mode;
    char32_t Key;
    bool Accepted;
  };
  const std::vector<Case> cases{
      {ncPipeMaterial, 'a', true}, {ncPipeMaterial, '4', true}, {ncPipeMaterial, ' ', false},
      {ncFitting, 'E', true},      {ncFitting, 'e', true},      {ncFitting, '1', false},
      {ncFitting, '-', false},     {ncLiquid, ' ', true},       {ncLiquid, '%', true},
      {ncEquivK, '1', true},       {ncEquivK, ' ', false}};
  // The failure message prints the mode and the key narrowed to char, which reads correctly for
  // the ASCII keys listed here.
  for (const Case& c : cases)
    EXPECT_EQ(NewCodeKeyAccepted(c.Mode, c.Key), c.Accepted) << c.Mode << " " << static_cast<char>(c.Key);
}

TEST(NewCode, AcceptedWhenNewInAnyLetterCase) {
  const std::vector<std::string> taken{"S40", "CPVC"};
  EXPECT_TRUE(NewCodeAccepted(ncPipeMaterial, "S80", taken));
  // A code that differs from a taken one only in letter case counts as taken.
  EXPECT_FALSE(NewCodeAccepted(ncPipeMaterial, "s40", taken));
  EXPECT_FALSE(NewCodeAccepted(ncPipeMaterial, "", taken));
  // Digits alone are a valid pipe-material code, unlike the equivalent-K checks below.
  EXPECT_TRUE(NewCodeAccepted(ncPipeMaterial, "12", taken));
  // An equivalent-K code must not read as a number: a head's K column could not tell them apart.
  EXPECT_FALSE(NewCodeAccepted(ncEquivK, "12", {}));
  EXPECT_FALSE(NewCodeAccepted(ncEquivK, "5.6", {}));
  EXPECT_TRUE(NewCodeAccepted(ncEquivK, "K12", {}));
  // Equivalent-K codes are compared without regard to letter case too, so "k12" clashes with
  // "K12".
  EXPECT_FALSE(NewCodeAccepted(ncEquivK, "k12", {"K12"}));
}

TEST(NewCode, TakenCodesOfEachKind) {
  const TMaterials& materials = Materials();
  // These asserts guard the [0] and front() accesses below against an empty database.
  ASSERT_FALSE(materials.Materials.empty());
  ASSERT_FALSE(materials.Liquids.empty());
  std::vector<TEquivKFile> equivK(1);
  equivK[0].Code = "EK1";
  // Pipe-material codes ignore the index and give one per material. Fitting codes come from the
  // material at the index, and an index below zero or past the end yields none instead of failing.
  EXPECT_EQ(TakenCodes(ncPipeMaterial, materials, 0, equivK).size(), materials.Materials.size());
  EXPECT_EQ(TakenCodes(ncFitting, materials, 0, equivK).size(), materials.Materials[0].Fittings.size());
  EXPECT_TRUE(TakenCodes(ncFitting, materials, -1, equivK).empty());
  EXPECT_TRUE(TakenCodes(ncFitting, materials, 100000, equivK).empty());
  // Liquid codes are the liquids' names, in database order.
  EXPECT_EQ(TakenCodes(ncLiquid, materials, 0, equivK).front(), materials.Liquids.front().Name);
  // Equivalent-K codes come from the definitions passed in, not from the database.
  EXPECT_EQ(TakenCodes(ncEquivK, materials, 0, equivK), std::vector<std::string>{"EK1"});
}

}  // namespace
}  // namespace pelmora
