// pelmora export-inp end to end: the file beside the project or where --out says, nothing
// written for a project that does not calculate, and the folder named when it cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/program_fixture.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

using ExportInp = ProgramFixture;

TEST_F(ExportInp, WritesTheProjectsNameWithInpOrWhereOutSays) {
  fs::copy_file(Example("office_tree.zub"), InFolder("office.zub"));
  const TProgramRun beside = RunProgram("export-inp " + InFolder("office.zub"));
  ASSERT_EQ(beside.Status, 0) << beside.Err;
  const std::string text = ReadAll(InFolder("office.inp"));
  EXPECT_TRUE(text.starts_with("; Demand calculation: reservoir CITY holds the 26.348 psi")) << text.substr(0, 200);
  EXPECT_NE(text.find("Harbor Street Offices"), std::string::npos) << "the project's name is EPANET's title";

  const TProgramRun chosen = RunProgram("export-inp " + Example("first.txt") + " --out " + InFolder("chosen.inp"));
  EXPECT_EQ(chosen.Status, 0) << chosen.Err;
  EXPECT_NE(ReadAll(InFolder("chosen.inp")).find("[EMITTERS]"), std::string::npos);
  EXPECT_NE(chosen.Out.find(InFolder("chosen.inp")), std::string::npos) << chosen.Out;
}

TEST_F(ExportInp, AProjectThatDoesNotCalculateExportsNothingAndSaysWhy) {
  const TProgramRun run = RunProgram("export-inp " + Example("mistakes.txt") + " --out " + InFolder("m.inp"));
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("does not calculate (5 errors, the first on line 2 is: Pipe command: node name \"SOURCE\""),
            std::string::npos)
      << run.Err;
  EXPECT_FALSE(fs::exists(InFolder("m.inp")));
}

TEST_F(ExportInp, AFolderThatCannotBeWrittenIsNamed) {
  const std::string folderMissing = InFolder("gone");
  const TProgramRun missing = RunProgram("export-inp " + Example("first.txt") + " --out " + folderMissing + "/f.inp");
  EXPECT_EQ(missing.Status, 2);
  EXPECT_NE(missing.Err.find("no EPANET file written in the folder \"" + folderMissing + "\""), std::string::npos)
      << missing.Err;

  // The project itself is never replaced by its own export.
  Write("same.inp", "Water W 0 60 500 50\nPipe P1 W N1 100 4\nHead N1 10 25 5.6\n");
  EXPECT_EQ(RunProgram("export-inp " + InFolder("same.inp")).Status, 2);
  EXPECT_TRUE(ReadAll(InFolder("same.inp")).starts_with("Water W"));
}

}  // namespace
}  // namespace pelmora
