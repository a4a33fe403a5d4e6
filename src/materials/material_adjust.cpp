#include "materials/material_adjust.h"

#include <cmath>

#include "core/units.h"

namespace pelmora {

namespace {

constexpr double kHazenDExponent = 4.87;  // equivalent length goes with d^4.87 at equal loss
constexpr double kKFromLength = 2491.4;   // K = 2491.4 L / (C^1.85 d^1.17), L in ft, d in in
constexpr double kHazenCExponent = 1.85;
constexpr double kKDiameterExponent = 1.17;
constexpr double kFeetPerMetre = 3.2808399;
constexpr double kKilogramsPerPound = 0.45359237;

// The grid keeps what it shows: the stored value is the rounded one.
double Rounded(double value) {
  double shown = 0;
  ParseFloat(EditorNumber(value), shown);
  return shown;
}

double ScaledLength(double length, double diameter, double reference) {
  if (length <= 0 || reference <= 0) return length;
  return Rounded(length * std::pow(diameter / reference, kHazenDExponent));
}

}  // namespace

std::string EditorNumber(double value) { return value == 0 ? "0" : FormatFloat("0.0#", value); }

TFitting AdjustLengthsForId(const TFitting& fitting, const TMaterialObject& material,
                            const TMaterialObject& reference) {
  TFitting adjusted = fitting;
  for (int i = 0; i < kNominalSizeCount; ++i) {
    adjusted.LengthUS[i] = ScaledLength(fitting.LengthUS[i], material.IdUS[i], reference.IdUS[i]);
    adjusted.LengthSI[i] = ScaledLength(fitting.LengthSI[i], material.IdSI[i], reference.IdSI[i]);
  }
  return adjusted;
}

TFitting CalculateAllK(const TFitting& fitting, const TMaterialObject& material, const TMaterialObject& reference) {
  TFitting calculated = fitting;
  const double cFactorTerm = std::pow(material.CWet, kHazenCExponent);
  for (int i = 0; i < kNominalSizeCount; ++i) {
    const double length = fitting.LengthUS[i];
    const double diameter = material.IdUS[i];
    if (length <= 0 || reference.IdUS[i] <= 0 || diameter <= 0 || cFactorTerm <= 0) continue;
    calculated.K[i] = Rounded(kKFromLength * length / (cFactorTerm * std::pow(diameter, kKDiameterExponent)));
  }
  return calculated;
}

double DensitySIFromUS(double poundsPerCubicFoot) {
  return poundsPerCubicFoot * std::pow(kFeetPerMetre, 3) * kKilogramsPerPound;
}

double DensityUSFromSI(double kilogramsPerCubicMetre) {
  return kilogramsPerCubicMetre / (std::pow(kFeetPerMetre, 3) * kKilogramsPerPound);
}

}  // namespace pelmora
