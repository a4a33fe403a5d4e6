// The settings of a drawing import as the pelmora program takes them from its command line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dxf/dxf_options.h"

namespace pelmora {

struct TDxfImportArguments {
  TDxfImportChoices Choices;
  TDxfOptions Options;
  std::string Project;  // a project whose units and names the import follows; empty for a new one
  std::string Error;    // why the arguments cannot be used
};

// The option names dxf-import takes (without "--").
const std::vector<std::string>& DxfImportOptionNames();

// Reads the options through `option` (empty text for an option not given); the conversion
// settings not given keep those of `base` (the program options).
TDxfImportArguments DxfImportArguments(const std::function<std::string(const std::string& name)>& option,
                                       const TDxfOptions& base);

}  // namespace pelmora
