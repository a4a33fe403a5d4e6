#include "shell/qor_options.h"

#include "input/run_defaults.h"
#include "input/zub_file_io.h"
#include "materials/materials.h"

namespace pelmora {

TQorOptions DefaultOptions(const TMaterials& materials) {
  TQorOptions options;
  options.FileDefaults.Settings.Liquid = DefaultLiquid(materials);
  return options;
}

TQorOptions& QorOptions() {
  static TQorOptions options = DefaultOptions(Materials());
  return options;
}

void ApplyProgramDefaults(const TQorOptions& options) {
  FileDefaults() = options.FileDefaults;
  UnitDefaults() = options.FileDefaults.Settings.Units;
  RunDefaults() = RunOptionsOf(options);
}

TRunOptions RunOptionsOf(const TQorOptions& options) {
  TRunOptions run;
  run.RepNoteNode = options.Report.RepNoteNode;
  run.RepNotePipe = options.Report.RepNotePipe;
  run.SortNodes = options.Report.RepSortNodes;
  run.SortPipes = options.Report.RepSortPipes;
  return run;
}

}  // namespace pelmora
