// The hydraulic demand graph: the water supply against the system demand on flow^1.85 paper.
#pragma once

#include "draw/canvas.h"
#include "reports/graph_input.h"
#include "reports/graph_paper.h"

namespace pelmora {

// Draws on a canvas of width x height in its current font; mode is a set of TGraphMode bits.
// Draws nothing without a successful calculation with a water source.
void DrawDemandGraph(TCanvas& canvas, double width, double height, int mode, const TGraphInput& input);

// The graph paper's scales as DrawDemandGraph sets them (for checks of the scale).
TGraphPaper DemandGraphPaper(TCanvas& canvas, double width, double height, const TGraphInput& input);

}  // namespace pelmora
