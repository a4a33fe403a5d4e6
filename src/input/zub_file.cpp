#include "input/zub_file.h"

namespace pelmora {

TZubFileDefaults& FileDefaults() {
  static TZubFileDefaults defaults;
  return defaults;
}

TZubFile::TZubFile() : FMaterials(&Materials()) { ResetProject(); }

TZubFile::~TZubFile() = default;

bool TZubFile::RoughnessOnLine(int line) const {
  return UsesRoughness(Settings.FrictionMethod) && FLineHazen[line] == 0;
}

}  // namespace pelmora
