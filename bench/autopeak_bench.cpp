// The AutoPeak search: a 30 x 24 grid (30 heads on each of 24 branch lines between two mains) with a
// 5 x 4 remote area moved over every position of the grid, one solve per position; and a large
// warehouse of 1,800 heads (36 on each of 50 lines) with a 7 x 5 area, 1,380 positions.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/grid.h"
#include "input/calc_run.h"
#include "input/zub_file.h"

namespace pelmora {
namespace {

std::vector<std::string> AutoPeakGrid(int heads, int lines, int areaHeads, int areaLines) {
  const std::string mains = "Main 4 " + std::to_string(lines) + " 10";
  const std::string flow = "Flow 1 1 " + std::to_string(areaHeads) + " " + std::to_string(areaLines) + " 18 5.6";
  return {"Water W 0 90 2000 70",
          "Node BOR 0",
          "Pipe UG-1 W BOR 150 6 E T",
          "Pipe RISER BOR M1-1 22 4 E",
          mains,
          mains,
          "MainElev 20",
          "MainElev 20",
          "Use S10 120",
          "Line " + std::to_string(heads) + " 1.25 6 6 10",
          "LineElev 20",
          flow,
          "AutoPeak"};
}

void AutoPeak(benchmark::State& state, const std::vector<std::string>& text) {
  TZubFile project;
  project.Settings.Units = TUnitSet{};
  int positions = 0;
  for (auto _ : state) {
    TRunResult run = Run(text, project);
    if (!run.Success) {
      state.SkipWithError("the calculation failed");
      return;
    }
    positions = run.Engine->FGrid->PositionsTried();
    benchmark::DoNotOptimize(run.Engine->FMargin);
  }
  state.counters["positions"] = positions;
}

void BM_AutoPeak30x24(benchmark::State& state) { AutoPeak(state, AutoPeakGrid(30, 24, 5, 4)); }
void BM_AutoPeakWarehouse1800(benchmark::State& state) { AutoPeak(state, AutoPeakGrid(36, 50, 7, 5)); }

BENCHMARK(BM_AutoPeak30x24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoPeakWarehouse1800)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
