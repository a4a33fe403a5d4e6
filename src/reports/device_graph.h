// The pressure-flow graph of one pump, backflow preventer or other curve device.
#pragma once

#include "draw/canvas.h"
#include "reports/graph_input.h"

namespace pelmora {

// A pump's pressures are shown with their sign reversed, so that its gain is positive. Draws
// nothing without a successful calculation or a device.
void DrawDeviceGraph(const TSpecial* device, TCanvas& canvas, double width, double height, int mode,
                     const TGraphInput& input);

// The devices that get a graph: every curve that is not a water source, in the model's order.
std::vector<const TSpecial*> GraphedDevices(const TCalcEngine& engine);

}  // namespace pelmora
