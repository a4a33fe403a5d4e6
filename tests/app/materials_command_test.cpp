// The materials command of the pelmora program: the database listing, one material, unknown codes.
#include <gtest/gtest.h>

#include "app/program_fixture.h"

namespace pelmora {
namespace {

using MaterialsCommand = ProgramFixture;

// A plain substring test, used both for text that must appear and for text that must not.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(MaterialsCommand, ListsEveryMaterialWithItsSizesFittingsAndSources) {
  const TProgramRun run = RunProgram("materials");
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The listing opens with where its data comes from and the count, then names the codes in order,
  // starting S40 S10.
  EXPECT_TRUE(run.Out.starts_with("Materials database: the program's built-in data, 20 materials: S40 S10")) << run.Out;
  // Each block begins with "\n", so it matches only at the start of a material's heading line.
  for (const char* block : {"\nS40 - Schedule 40 Steel\n", "\nCPVC - CPVC SDR 13.5 Sprinkler Pipe (ASTM F442)\n",
                            "\nCDI - Cement-Lined Ductile Iron Pressure Class 350 (AWWA C151)\n", "\nPEX - "})
    EXPECT_TRUE(Has(run.Out, block)) << block;
  EXPECT_TRUE(Has(run.Out, "  C-factor 140 wet, 140 dry; roughness 0.012 in (0.3048 mm)\n"));
  EXPECT_TRUE(Has(run.Out, "    8\"      200mm  8.249      209.52\n")) << run.Out;
  EXPECT_TRUE(Has(run.Out, "    Source: lengths NFPA 13 (2016) Table 23.4.3.1.1"));
  EXPECT_TRUE(Has(run.Out, "    4\"      100mm  10         3          0.51\n")) << run.Out;
  // The full listing has a source for every table, and it shows no fitting tables for each
  // material; those appear only when one code is asked for, as the next test shows.
  EXPECT_FALSE(Has(run.Out, "Source: not recorded"));
  EXPECT_FALSE(Has(run.Out, "Fitting K on"));
}

TEST_F(MaterialsCommand, OneMaterialShowsWhatItsFittingsCostOnIt) {
  // The code is given in lower case and still picks CDI, and CDI alone.
  const TProgramRun run = RunProgram("materials cdi");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(Has(run.Out, "\nCDI - Cement-Lined Ductile Iron")) << run.Out;
  EXPECT_FALSE(Has(run.Out, "\nS40 - ")) << run.Out;
  EXPECT_TRUE(Has(run.Out, "  Fitting equivalent lengths (ft) on CDI at C 140:\n"));
  EXPECT_TRUE(Has(run.Out, "  Fitting K on CDI at C 140:\n"));
  // No general fitting has a length at 54 in.
  EXPECT_TRUE(Has(run.Out, "    54\"     1350mm -          -          -")) << run.Out;
}

TEST_F(MaterialsCommand, AnUnknownCodeIsNamedWithTheCodesThereAre) {
  const TProgramRun run = RunProgram("materials CPVC80");
  EXPECT_EQ(run.Status, 1);
  // An unknown code gives status 1 and an empty standard output, and the message goes on to list
  // the valid codes. Two codes are a wrong use and give status 2.
  EXPECT_TRUE(run.Out.empty());
  EXPECT_TRUE(run.Err.starts_with("pelmora: \"CPVC80\" is not a valid pipe material code; the codes are S40 "))
      << run.Err;
  EXPECT_EQ(RunProgram("materials S40 S10").Status, 2);
}

TEST_F(MaterialsCommand, AddFromMergesIntoTheDataFolderAndRefusesDuplicatesUnlessReplacing) {
  // PELMORA_DATA_DIR points the data folder into the test's folder, so ZUB20.PIT is created and
  // merged there and the runs started from here use it.
  setenv("PELMORA_DATA_DIR", InFolder("data").c_str(), 1);
  const std::string database = InFolder("data/ZUB20.PIT");
  const std::string maker = Write("maker.pit",
                                  "2 0\nMATERIAL TW10 120 100 0.0018 0.046 Maker thin wall\n"
                                  "ID US 1 1.097 2 2.157\nFIT E Elbow\nLENGTH US 1 2\n");
  TProgramRun run = RunProgram("materials --add-from " + maker);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(Has(run.Out, "added TW10\n")) << run.Out;
  // The lines are stored with CRLF endings, though the file read had LF endings.
  EXPECT_TRUE(Has(ReadAll(database), "MATERIAL TW10 120 100 0.0018 0.046 Maker thin wall\r\nID US 1 1.097 2 2.157\r\n"));

  // A copy of the database kept to prove that each refused run leaves it unchanged byte for byte.
  const std::string written = ReadAll(database);
  run = RunProgram("materials --add-from " + maker);
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(Has(run.Err, "\"TW10\" exists already (give --replace to replace it); nothing was added")) << run.Err;
  EXPECT_EQ(ReadAll(database), written);

  const std::string bad = Write("bad.pit", "2 0\nMATERIAL TW10 120 100 0 0 Thin\nID US 1 0\n");
  run = RunProgram("materials --add-from " + bad + " --replace");
  EXPECT_EQ(run.Status, 1);
  EXPECT_TRUE(Has(run.Err, "bad.pit line 3: I.D. inches")) << run.Err;
  EXPECT_EQ(ReadAll(database), written);

  // --replace may come before --add-from as well as after it.
  run = RunProgram("materials --replace --add-from " + maker);
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_TRUE(Has(run.Out, "replaced TW10\n")) << run.Out;
  // A missing file to add from, and --replace without --add-from, are wrong uses (status 2),
  // unlike the refusals above, which give status 1.
  EXPECT_EQ(RunProgram("materials --add-from " + InFolder("missing.pit")).Status, 2);
  EXPECT_EQ(RunProgram("materials S40 --replace").Status, 2);
  unsetenv("PELMORA_DATA_DIR");
}

}  // namespace
}  // namespace pelmora
