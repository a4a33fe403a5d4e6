// The flow diagram: a schematic of the calculation's grid with flow arrows, flows or names,
// discharges and node names.
#pragma once

#include <memory>

#include "draw/canvas.h"
#include "draw/picture.h"
#include "reports/graph_input.h"

namespace pelmora {

// Flow diagram flags.
enum TFlowDiagramFlag {
  fdScaledArrows = 0x01,  // arrow size follows the pipe's share of the head flow
  fdPipeFlows = 0x02,
  fdDischarges = 0x04,
  fdPipeNames = 0x08,
  fdNodeNames = 0x10,
  fdColour = 0x20,
};

// The diagram as a picture of the size it needs at the given screen resolution; null when there is
// no successful calculation or its grid has no mains.
std::unique_ptr<TPicture> DrawFlowDiagram(const TGraphInput& input, int flags, double pixelsPerInch = 96);

// The same on a canvas of the size FlowDiagramSize gives (0 x 0 when nothing is to be drawn).
TTextSize FlowDiagramSize(const TGraphInput& input, int flags, double pixelsPerInch = 96);
void DrawFlowDiagramOn(TCanvas& canvas, const TGraphInput& input, int flags, double pixelsPerInch = 96);

// The size of a flow arrow for a pipe carrying a share (in whole per cent) of the head flow.
int FlowArrowSize(int unit, int sharePercent, bool scaled);

}  // namespace pelmora
