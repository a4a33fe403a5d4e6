// The "Pressure Use" pie: how the supply pressure is spent along the most demanding path.
#pragma once

#include <string>
#include <vector>

#include "draw/canvas.h"
#include "reports/graph_input.h"

namespace pelmora {

struct TPieSlice {
  std::string Label;  // pressure unit word, a space and the name
  TColor Colour;
  double Value = 0;   // project pressure unit
};

// Clears the series and adds the slices; no slices without a successful calculation.
void FillPressureUse(std::vector<TPieSlice>& series, const TGraphInput& input);

// The chart: title, legend with values at the left, the pie at the right. Slices of no positive
// size have no piece of the pie but keep their legend line.
void DrawPressureUse(TCanvas& canvas, double width, double height, const std::vector<TPieSlice>& series);

}  // namespace pelmora
