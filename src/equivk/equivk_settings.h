// The project settings an equivalent-K calculation depends on, and whether two sets give the same result.
#pragma once

#include "core/units.h"
#include "materials/materials.h"

namespace pelmora {

struct TEquivKSettings {
  TUnitSet Units;
  TFrictionMethod FrictionFormula = fmHazenWilliams;
  TLiquid Liquid;
  bool UseVelocity = false;
  bool Gravity13D = false;
  bool MaterialFittings = true;
  bool UseFittingK = false;
  bool AdjustKForLiquid = false;
  double KFactorMultiplier = 1.0;
  TMaterials* Materials = nullptr;  // the program's database when not set

  TMaterials& Database() const { return Materials != nullptr ? *Materials : pelmora::Materials(); }
  bool Darcy() const { return UsesRoughness(FrictionFormula); }
};

// True when a result calculated under one set stays valid under the other.
bool SameResultSettings(const TEquivKSettings& a, const TEquivKSettings& b);

}  // namespace pelmora
