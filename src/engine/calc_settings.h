// The calculation settings of a project in one record: the project file stores it, and the
// engine, the equivalent-K calculations and the reports take it whole.
#pragma once

#include "core/unit_codes.h"
#include "core/units.h"
#include "materials/materials.h"

namespace pelmora {

// Under Darcy-Weisbach a liquid other than water may scale every K-factor typed in the text.
struct TLiquidKRule {
  bool Adjust = false;
  double Multiplier = 1.0;

  bool operator==(const TLiquidKRule&) const = default;
};

struct TCalcSettings {
  TUnitSet Units;  // the units of the command text and of every result shown
  TFrictionMethod FrictionMethod = fmHazenWilliams;
  TLiquid Liquid;                  // the Darcy-Weisbach liquid
  bool UseVelocityPressure = false;
  bool Gravity434 = false;         // 0.434 psi/ft in place of 0.433 in Hazen-Williams projects (13D)
  bool SourceCalculation = false;  // else a demand calculation
  bool HeadArea = false;           // head and flow discharges are areas covered at the line's density
  bool FMFittings = false;         // kept with the project; nothing reads it
  TFittingChoice Fittings;
  TLiquidKRule KForLiquid;         // belongs to the chosen liquid: a reset keeps it

  // A K-factor as typed in the text, adjusted for the liquid where the rule applies.
  double SprinklerK(double typed) const {
    return IsDarcyWeisbach(FrictionMethod) && KForLiquid.Adjust ? typed * KForLiquid.Multiplier : typed;
  }

  bool operator==(const TCalcSettings&) const = default;
};

}  // namespace pelmora
