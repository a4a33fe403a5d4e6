// The editors' adjustments: fitting lengths moved to another pipe's bore, K's from equivalent
// lengths, and the two units of a liquid's density.
#pragma once

#include "materials/materials.h"

namespace pelmora {

// Each equivalent length (feet and metres) scaled by (d / dref)^4.87 to the material's own bore,
// where the reference pipe (the general table's material) has a diameter; rounded as the
// editor shows it ("0.0#").
TFitting AdjustLengthsForId(const TFitting& fitting, const TMaterialObject& material,
                            const TMaterialObject& reference);

// K = 2491.4 L / (CWet^1.85 d^1.17) from each U.S. equivalent length L (ft) and inside
// diameter d (in), where both the material and the reference pipe have a diameter; rounded "0.0#".
// Sizes without a length keep their K.
TFitting CalculateAllK(const TFitting& fitting, const TMaterialObject& material, const TMaterialObject& reference);

double DensitySIFromUS(double poundsPerCubicFoot);  // kg/m3
double DensityUSFromSI(double kilogramsPerCubicMetre);  // lb/ft3

// The value as the editor's grids write it: "0.0#", and "0" for zero.
std::string EditorNumber(double value);

}  // namespace pelmora
