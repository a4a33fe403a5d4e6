// The project settings an equivalent-K calculation depends on: the calculation settings and the
// database the materials come from.
#pragma once

#include "engine/calc_settings.h"
#include "materials/materials.h"

namespace pelmora {

// Two equal sets give the same result, so a definition's result stays valid while they are equal.
struct TEquivKSettings : TCalcSettings {
  TMaterials* Materials = nullptr;  // the program's database when not set

  TMaterials& Database() const { return Materials != nullptr ? *Materials : pelmora::Materials(); }
  bool operator==(const TEquivKSettings&) const = default;
};

}  // namespace pelmora
