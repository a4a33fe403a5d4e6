// The printed report of the gridded warehouse example: laid out and drawn to PDF.
#include <benchmark/benchmark.h>

#include <fstream>

#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/report_export.h"

namespace pelmora {
namespace {

std::vector<std::string> ExampleLines(const std::string& name) {
  std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/examples/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

void BM_WarehouseGridReportToPdf(benchmark::State& state) {
  TZubFile project;
  const TRunResult run = Run(ExampleLines("warehouse_grid.txt"), project);
  if (!run.Success) {
    state.SkipWithError("the calculation failed");
    return;
  }
  const TReportOptions options;
  const TReportContext context{*run.Engine, project, *project.FMaterials, options, EquivKCalculations(project), ""};
  size_t bytes = 0;
  for (auto _ : state) bytes = ReportPdfBytes(context, TReportGraphs{}).size();
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_WarehouseGridReportToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
