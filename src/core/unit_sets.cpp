#include "core/units.h"

namespace pelmora {

TUnitSet EnglishUnits() {
  return TUnitSet{luFootInch, luInch, luFootInch, puPsi, fuGpm, kuGpmPsi, luMetre, luMillimetre};
}

TUnitSet MetricUnits() {
  return TUnitSet{luMetre, luMillimetre, luMetre, puBar, fuLpm, kuLpmBar, luMetre, luMillimetre};
}

TUnitSet& UnitDefaults() {
  static TUnitSet defaults;
  return defaults;
}

TUnitSet DefaultUnits() { return UnitDefaults(); }

}  // namespace pelmora
