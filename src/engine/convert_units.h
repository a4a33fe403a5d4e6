// Conversion of a pipe's values between two unit sets (the whole model: TCalcEngine::ConvertUnits).
#pragma once

#include "core/units.h"

namespace pelmora {

class TPipe;

// Converts one pipe's lengths, sizes, flows and losses between two unit sets.
void ConvertPipeUnits(TPipe& pipe, const TUnitSet& from, const TUnitSet& to, TFrictionMethod frictionMethod);

}  // namespace pelmora
