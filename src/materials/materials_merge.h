// Adding the materials and liquids of a file in the database format to the database, after
// every line of it has been checked: a maker's pipe data installed by script.
#pragma once

#include <string>
#include <vector>

#include "materials/materials.h"

namespace pelmora {

struct TMergeOutcome {
  bool Ok = false;
  std::string Message;                 // the first problem ("FILE line N: ..."), when not Ok
  std::vector<std::string> Added;      // material codes and liquid names
  std::vector<std::string> Replaced;
};

// All or nothing: when a line is unsound, or a code or liquid name exists already and
// `replace` is not given, the database stays as it was.
TMergeOutcome MergeMaterialsText(TMaterials& database, const std::vector<std::string>& lines,
                                 const std::string& fileName, bool replace);

}  // namespace pelmora
