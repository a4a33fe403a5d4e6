// Preparation of the model before solving: fitting losses, units, coefficients and input checks.
#pragma once

#include <vector>

namespace pelmora {

class TCalcEngine;
class TPipe;
struct TEngineState;

// Pressure per length of elevation in calculation units (psi/ft or bar/m): the water constant of
// Hazen-Williams, or the liquid's weight with Darcy-Weisbach.
double HazenElevationFactor(bool metric, bool gravity434);
double ElevationFactorOf(const TCalcEngine& engine);

// Sums each pipe's fitting lengths and K coefficients from the materials database (input units).
void PrepareFittings(TCalcEngine& engine);
// Node and pipe checks and per-pipe coefficients (calculation units); false when a check failed.
bool InitNodesAndPipes(TCalcEngine& engine, TEngineState& state);
// Pipes that joined the prepared model in calculation units (the drops of a remote-area
// position): fittings from the database in input units, coefficients, the elevation pressures of
// their nodes, and search records sized for the model. False when a pipe has no loss geometry.
bool PrepareAddedPipes(TCalcEngine& engine, TEngineState& state, const std::vector<TPipe*>& pipes);

}  // namespace pelmora
