// A background job calculates its own snapshot: later changes to the window's text, project or
// materials database do not reach it, and a cancel from another thread stops it.
#include "shell/live_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "test_helpers.h"

namespace pelmora {
namespace {

TEST(LiveJob, CalculatesItsSnapshotWhateverHappensToTheOriginals) {
  std::vector<std::string> lines = ExampleLines("first.txt");
  TMaterials materials = Materials();
  TZubFile project;
  project.FMaterials = &materials;
  TLiveJob job(lines, project, materials);
  lines.assign(1, "Head H1 10 15 5.6");
  project.Settings.Units.Pressure = puBar;
  materials.Materials.clear();

  job.Run();
  TRunResult result = job.TakeResult(materials);
  ASSERT_TRUE(result.Success) << job.FirstError();
  EXPECT_EQ(job.FirstError(), "");
  EXPECT_EQ(result.Engine->FMaterials, &materials);

  TZubFile direct;
  const TRunResult expected = pelmora::Run(ExampleLines("first.txt"), direct);
  EXPECT_EQ(result.Engine->FMargin, expected.Engine->FMargin);
}

TEST(LiveJob, AFailedRunNamesItsFirstError) {
  TZubFile project;
  TLiveJob job({"Pipe P1 W N1 100 4", "Head N1 10 25 5.6"}, project, Materials());
  job.Run();
  EXPECT_NE(job.FirstError(), "");
}

TEST(LiveJob, ACancelFromAnotherThreadStopsALongRun) {
  TZubFile project;
  TLiveJob job(ExampleLines("warehouse_grid.txt"), project, Materials());
  std::thread worker([&] { job.Run(); });
  job.Cancel();
  worker.join();
  EXPECT_EQ(job.FirstError(), "Calculation cancelled.");
}

}  // namespace
}  // namespace pelmora
