// The printed report of the gridded warehouse example laid out and drawn to PDF with its graphs,
// and one demand graph drawn to PNG.
#include <benchmark/benchmark.h>

#include <fstream>

#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/graph_paper.h"
#include "reports/graph_pictures.h"
#include "reports/report_export.h"
#include "reports/report_graphs.h"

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

// Calculated once: the benchmarks measure the drawing alone.
struct TWarehouse {
  TZubFile Project;
  TRunResult Run = pelmora::Run(ExampleLines("warehouse_grid.txt"), Project);
};
const TWarehouse& Warehouse() {
  static const TWarehouse warehouse;
  return warehouse;
}

void BM_WarehouseGridReportToPdf(benchmark::State& state) {
  const TWarehouse& warehouse = Warehouse();
  if (!warehouse.Run.Success) {
    state.SkipWithError("the calculation failed");
    return;
  }
  const TReportOptions options;
  const TReportContext context{*warehouse.Run.Engine, warehouse.Project, *warehouse.Project.FMaterials, options,
                               EquivKCalculations(warehouse.Project), ""};
  size_t bytes = 0;
  for (auto _ : state) {
    const TReportGraphSet graphs(context);
    bytes = ReportPdfBytes(context, graphs.Graphs()).size();
  }
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}

void BM_DemandGraphToPng(benchmark::State& state) {
  const TWarehouse& warehouse = Warehouse();
  const TGraphInput input{warehouse.Run.Engine.get(), false, warehouse.Project.FFourHeads};
  size_t bytes = 0;
  for (auto _ : state) {
    const auto picture = DemandGraphPicture(input, 900, 600, gmColour | gmLabelExtrapolation);
    if (!picture) {
      state.SkipWithError("nothing to draw");
      return;
    }
    bytes = picture->PngBytes().size();
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_WarehouseGridReportToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DemandGraphToPng)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
