#include "reports/curve_flow.h"

#include <algorithm>
#include <cmath>

#include "engine/curves.h"
#include "engine/model.h"

namespace pelmora {

namespace {

double Power185(double q) { return q <= 0 ? 0 : std::pow(q, 1.85); }

// Pressures are compared by size, as a pump keeps its gain negated. The pressure is looked for
// along the curve's own direction, so that falling supply curves and rising backflow preventer
// curves of any length both find the segment that holds it; beyond the ends the first or last
// segment is extended.
bool LiesBeyondSegment(double start, double end, double pressure) {
  if (end < start) return pressure < end;
  if (end > start) return pressure > end;
  return true;
}

}  // namespace

double CurveFlowAt(const TSpecial& curve, double pressure) {
  const size_t n = std::min(curve.Flows.size(), curve.Pressures.size());
  if (n < 2) return 0;
  const std::vector<double>& Q = curve.Flows;
  const std::vector<double>& P = curve.Pressures;
  size_t i = 0;
  while (i < n - 2 && LiesBeyondSegment(std::fabs(P[i]), std::fabs(P[i + 1]), pressure)) ++i;
  const double drop = std::fabs(P[i]) - std::fabs(P[i + 1]);
  if (drop == 0) return Q[i];
  const double share = (std::fabs(P[i]) - pressure) / drop;
  if (curve.Linear) return Q[i] + share * (Q[i + 1] - Q[i]);
  const double t = Power185(Q[i]) + share * (Power185(Q[i + 1]) - Power185(Q[i]));
  return t > 0 ? std::pow(t, 1 / 1.85) : 0;
}

double CurveValueAt(const TSpecial& curve, double flow) {
  TSpecial copy = curve;  // CurvePressure keeps its last value in the device
  return CurvePressure(copy, flow);
}

}  // namespace pelmora
