// The project settings the editor aids read, gathered in one place so that they have one home.
#pragma once

#include <array>
#include <string>

#include "engine/calc_settings.h"
#include "input/zub_file.h"

namespace pelmora {

// The project's calculation settings and the texts the proposals draw on.
struct TEditorSettings : TCalcSettings {
  std::string DesignDensity;  // system information texts
  std::string RemoteArea;
  std::array<std::string, nsCount> NameSeeds;
};

TEditorSettings EditorSettings(const TZubFile& project);

}  // namespace pelmora
