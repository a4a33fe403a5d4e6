// Named unit codes and friction methods, with the numbers the project file and TUnitSet store.
#pragma once

#include <cstdint>

namespace pelmora {

// Lengths, pipe sizes, elevations, head areas (the square of the unit) and densities (per minute).
enum TLengthUnit : uint8_t {
  luFoot = 0,
  luFootInch = 1,  // written as feet and inches, held in feet
  luInch = 2,
  luMillimetre = 3,
  luCentimetre = 4,
  luMetre = 5
};

enum TPressureUnit : uint8_t { puPsi = 0, puBar = 1, puKPa = 2 };

enum TFlowUnit : uint8_t { fuGpm = 0, fuLpm = 1, fuImpGpm = 2, fuCubicMetrePerHour = 3 };

// Flow per square root of pressure.
enum TKFactorUnit : uint8_t {
  kuGpmPsi = 0,
  kuLpmBar = 1,
  kuLpmKPa = 2,
  kuCubicMetrePerHourBar = 3,
  kuCubicMetrePerHourKPa = 4,
  kuImpGpmBar = 5,
  kuImpGpmKPa = 6
};

enum TFrictionMethod : uint8_t {
  fmHazenWilliams = 0,
  fmNfpa750 = 1,  // Darcy-Weisbach with a friction factor from the C-factor
  fmColebrook = 2,
  fmSerghide = 3
};

// Foot, foot-and-inch and inch are the U.S. length codes; the rest are metric.
constexpr bool IsUSLength(int code) { return code < luMillimetre; }

// Every method but Hazen-Williams takes a Darcy friction factor.
constexpr bool IsDarcyWeisbach(TFrictionMethod method) { return method != fmHazenWilliams; }

// Colebrook and Serghide read the C column of a pipe as its absolute roughness, a length in the
// size unit; the other methods read a C-factor, which has no unit.
constexpr bool UsesRoughness(TFrictionMethod method) { return method == fmColebrook || method == fmSerghide; }

}  // namespace pelmora
