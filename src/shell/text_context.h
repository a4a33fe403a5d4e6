// The project settings that the Insert menu, the change operations and the quick-start wizards
// read, taken from the project in one place.
#pragma once

#include <string>
#include <vector>

#include "core/units.h"

namespace pelmora {

class TZubFile;

struct TTextContext {
  TUnitSet Units;
  TFrictionMethod FrictionMethod = fmHazenWilliams;
  bool HeadArea = false;  // head discharges are given as the area one head covers
  std::string FirstMain = "M1-1";
  std::string SecondMain = "M2-1";
  std::vector<std::string> EquivKCodes;

  // The Use command's value is an absolute roughness only under the Darcy-Weisbach
  // formulas that take one; otherwise it is a C-factor.
  bool UsesRoughness() const { return pelmora::UsesRoughness(FrictionMethod); }
};

TTextContext TextContextOf(const TZubFile& project);
// Gives a project without text the settings of the context, so that generated lines can be
// scanned and converted as the open project would.
void ApplyTextContext(const TTextContext& context, TZubFile& project);

// What the water-source wizard stores in the project besides the text it writes.
struct TSourceSettings {
  std::string BaseOfRiser;
  std::string OutsideHose;
  std::string InsideHose;
};
void StoreSourceSettings(const TSourceSettings& settings, TZubFile& project);

}  // namespace pelmora
