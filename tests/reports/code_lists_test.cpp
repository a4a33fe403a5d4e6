/*
 * Tests the fitting-code and material-code lists built from the report fixture's project. Each
 * code is padded on the left to the width of the widest code in its list. Fittings that belong to
 * the pipe's material carry that material in brackets. An unknown fitting code becomes an error
 * row, while an unknown material is simply dropped.
 */
#include "reports/code_lists.h"

#include <gtest/gtest.h>

#include "report_fixture.h"

namespace pelmora {
namespace {

using Lines = std::vector<std::string>;

class CodeListsTest : public ReportFixture {};

TEST_F(CodeListsTest, FittingsAreListedOnceEachRightAlignedAndSorted) {
  EXPECT_EQ(BuildFittingCodes(Context()), (Lines{" E - Standard 90 degree elbow", " G - Gate valve",
                                                 " T - Tee or cross, flow turned 90 degrees", "LE - Long radius elbow"}));
}

TEST_F(CodeListsTest, MaterialOwnFittingsCarryTheMaterialAndUnknownCodesAreErrors) {
  TPipe& pipe = *Engine.FPipes[3];
  pipe.Material = "cpvc";
  // With material "cpvc", the fitting "3e" adds only a bracketed CPVC elbow to the list, alongside
  // the plain E. "XY" matches no code and becomes an error row.
  pipe.Fittings = {"3e", "T", "XY"};
  EXPECT_EQ(BuildFittingCodes(Context()),
            (Lines{"       E - Standard 90 degree elbow", "       G - Gate valve",
                   "       T - Tee or cross, flow turned 90 degrees", "      LE - Long radius elbow",
                   "   error - invalid fitting code \"XY\"", "E [CPVC] - CPVC 90 degree elbow"}));
  // Without material fittings the bracketed row is gone, so the widest code is "error" at five
  // characters instead of "E [CPVC]" at eight.
  Project.Settings.Fittings.MaterialFittings = false;
  EXPECT_EQ(BuildFittingCodes(Context())[0], "    E - Standard 90 degree elbow");
}

TEST_F(CodeListsTest, MaterialsAreLookedUpAndUnknownOnesLeftOut) {
  Engine.FPipes[2]->Material = "CPVC";
  // "NOPE" matches no material, so it yields no row and no error.
  Engine.FPipes[3]->Material = "NOPE";
  EXPECT_EQ(BuildMaterialCodes(Context()), (Lines{" S40 - Schedule 40 Steel", "CPVC - CPVC sprinkler pipe"}));
}

}  // namespace
}  // namespace pelmora
