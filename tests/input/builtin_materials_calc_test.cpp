// Every material of the built-in database calculates, from a new project and from an old one.
#include <gtest/gtest.h>

#include "core/text.h"
#include "core/unit_codes.h"
#include "core/units.h"
#include "input/calc_run.h"
#include "input/legacy_format.h"
#include "input/zub_file.h"
#include "materials/materials.h"

namespace pelmora {
namespace {

std::string SizeText(size_t index) { return FormatGeneral(NominalSizes()[index].Inch); }

// A supply, one 50 ft pipe of the material at the size and a head; an elbow on the pipe when asked.
TRunResult OnePipe(TZubFile& project, const TMaterialObject& material, size_t index, bool elbow) {
  return Run({"Use " + material.Code + " " + std::to_string(material.CWet), "Water W 0 150 2000 100", "Pipe P1 W N1 50 " + SizeText(index) + (elbow ? " E" : ""),
              "Head N1 10 30 5.6"},
             project);
}

TEST(BuiltInMaterialsCalculate, EveryMaterialAtItsSmallestSizeWithAnElbowAndAtItsLargest) {
  for (const TMaterialObject& material : Materials().Materials) {
    std::vector<size_t> sizes;
    for (size_t i = 0; i < material.IdUS.size(); ++i)
      if (material.IdUS[i] > 0) sizes.push_back(i);
    ASSERT_FALSE(sizes.empty()) << material.Code;
    for (const size_t index : {sizes.front(), sizes.back()}) {
      TZubFile project;
      const bool elbow = index == sizes.front();
      const TRunResult run = OnePipe(project, material, index, elbow);
      ASSERT_TRUE(run.Success) << material.Code << " " << SizeText(index) << ": " << testing::PrintToString(run.Messages);
      const TPipe& pipe = *run.Engine->FindPipe("P1");
      EXPECT_DOUBLE_EQ(pipe.InsideDiameter, material.IdUS[index]) << material.Code;
      EXPECT_EQ(pipe.Material, material.Code);
      EXPECT_GT(pipe.FrictionLoss, 0) << material.Code << " " << SizeText(index);
      if (elbow) {
        EXPECT_GT(pipe.FittingLength, 0) << material.Code;
      }
    }
  }
}

TEST(BuiltInMaterialsCalculate, AnUnknownMaterialKeepsItsClearError) {
  TZubFile project;
  const TRunResult run = pelmora::Run({"Use CPVC80 150", "Water W 0 150 2000 100", "Pipe P1 W N1 50 2", "Head N1 10 30 5.6"},
                             project);
  EXPECT_FALSE(run.Success);
  ASSERT_FALSE(run.Messages.empty());
  EXPECT_NE(run.Messages.front().find("\"CPVC80\" is not a valid pipe material code"), std::string::npos)
      << testing::PrintToString(run.Messages);
}

// Old command files name Schedule 30 (CSEZ) and cement-lined ductile iron (CDUI); the converter
// writes "Use s30" and "Use CDI", which the built-in data must know.
TEST(BuiltInMaterialsCalculate, OldProjectsUpgradedToSchedule30AndDuctileIronCalculate) {
  const std::vector<std::string> old{"old", "header", "lines", "of", "five",
                                     "I W 0 X 120 1500 90",
                                     "P P1 W N1 200 8 CDUI140 E",
                                     "R N1 0",
                                     "P P2 N1 N2 100 8 CSEZ120 TT GV",
                                     "S N2 10 250 14"};
  const std::vector<std::string> converted = ConvertOldCommands(old);
  ASSERT_EQ(Trim(converted[6]), "Use CDI 140");
  ASSERT_EQ(Trim(converted[9]), "Use s30 120");
  TZubFile project;
  const TRunResult run = pelmora::Run(converted, project);
  ASSERT_TRUE(run.Success) << testing::PrintToString(run.Messages);
  EXPECT_DOUBLE_EQ(run.Engine->FindPipe("P1")->InsideDiameter, Materials().DiameterOf("CDI", luInch, 8));
  EXPECT_DOUBLE_EQ(run.Engine->FindPipe("P2")->InsideDiameter, 8.071);
}

}  // namespace
}  // namespace pelmora
