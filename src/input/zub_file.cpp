#include "input/zub_file.h"
#include "input/run_defaults.h"

namespace pelmora {

TZubFileDefaults& FileDefaults() {
  static TZubFileDefaults defaults;
  return defaults;
}

TRunOptions& RunDefaults() {
  static TRunOptions options;
  return options;
}

TZubFile::TZubFile() : FMaterials(&Materials()), FOptions(RunDefaults()) { ResetProject(); }

TZubFile::~TZubFile() = default;

bool TZubFile::RoughnessOnLine(int line) const {
  return UsesRoughness(Settings.FrictionMethod) && FLineHazen[line] == 0;
}

}  // namespace pelmora
