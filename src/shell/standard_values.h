// The standard values the prompts and wizards offer: sprinkler K-factors, absolute roughness
// values with their approximate C-factors, and the nominal sizes a material is made in.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/units.h"

namespace pelmora {

class TMaterials;
struct TTextContext;

// Common sprinkler K-factors, gpm/psi^0.5, and the metric ones in the same positions, lpm/bar^0.5.
inline constexpr std::array<double, 10> kStandardKFactorsUS{4.2, 5.6, 8.0, 11.2, 14.0, 16.8, 19.6, 22.4, 25.2, 28.0};
inline constexpr std::array<double, 10> kStandardKFactorsMetric{57, 80, 115, 160, 200, 240, 280, 320, 360, 400};

struct TStandardRoughness {
  double Inch;  // absolute roughness, in
  double Mm;    // absolute roughness, mm
  int CFactor;  // the Hazen-Williams C-factor it roughly stands for
};
inline constexpr std::array<TStandardRoughness, 5> kStandardRoughness{{
    {0.015, 0.381, 100},
    {0.004, 0.1016, 120},
    {0.002, 0.05, 140},
    {0.000084, 0.0021, 150},
    {0.000036, 0.0009, 160},
}};

// The nominal sizes the material is made in, in the project's size unit and written as sizes
// (an inch mark after inch values); empty for an unknown material.
std::vector<std::string> StandardSizeChoices(const TMaterials& materials, const std::string& materialCode,
                                             int sizeCode);
// The project's equivalent-K codes, then the ten standard K-factors in its K-factor unit.
std::vector<std::string> StandardKChoices(const TTextContext& context);

}  // namespace pelmora
