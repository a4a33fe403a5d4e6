// The inverse of a pressure-flow curve: the flow at which it gives a pressure.
#pragma once

namespace pelmora {

class TSpecial;

// Read on the curve's own scale (straight or flow^1.85). Never fails: fewer than two points give 0,
// equal pressures give the segment's first flow, a negative flow^1.85 value gives 0.
double CurveFlowAt(const TSpecial& curve, double pressure);

// The curve's pressure at a flow, as the calculation reads it, without touching the device.
double CurveValueAt(const TSpecial& curve, double flow);

}  // namespace pelmora
