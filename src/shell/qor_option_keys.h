// The keys of the options file in their written order, each with the way its value is written
// and the way a value read back is taken.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/qor_options.h"

namespace pelmora {

enum TOptionKeyKind {
  okHeading,     // a section comment line; Key holds the whole line
  okValue,       // one entry
  okOnlyWhenOn,  // a switch written only when on; its presence in a file switches it on
  okLines        // one entry per line of a text, each read appended
};

struct TOptionKey {
  std::string Key;
  TOptionKeyKind Kind = okValue;
  // The values written, one entry each (a switch that is off and an empty text write none).
  std::function<std::vector<std::string>(const TQorOptions&)> Values;
  // Takes a value read back; false when it is none of the key's values, the key's fallback then
  // being in force (the default, the value held, or a fixed value, as the key prescribes).
  std::function<bool(TQorOptions&, const std::string& value, const TMaterials& materials)> Read;
  // Switches a key written only when on off, or empties a text of lines.
  std::function<void(TQorOptions&)> Clear;
};

const std::vector<TOptionKey>& OptionKeys();
// The key of that name in any letter case; nullptr for a heading or an unknown name.
const TOptionKey* FindOptionKey(std::string_view name);

// The stored word of the feet-and-inch length unit, which has no short name of its own.
inline constexpr const char* kFootInchWord = "ft-in";

}  // namespace pelmora
