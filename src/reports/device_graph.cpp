/*
 * Draws the pressure-flow graph of one curve device. The device's curve is copied, with a pump's
 * pressures negated into its gain. Scales come from the curve's points and the flow in the
 * carrying pipe. The curve is drawn with a lettered square at each shown point and extended to the
 * paper's edge. The calculated operating point is marked with a cross, and a legend groups the
 * given, extrapolated and calculated points. Marks are lettered in the order they are drawn,
 * across both the given and the extrapolated lists. GraphedDevices lists every special that is not
 * a water source.
 */
#include "reports/device_graph.h"

#include <algorithm>
#include <cmath>

#include "core/units.h"
#include "reports/curve_flow.h"
#include "reports/graph_colors.h"
#include "reports/graph_paper.h"

namespace pelmora {

namespace {

namespace gc = graph_colors;

double Finite(double x) { return std::isfinite(x) ? x : 0; }

// The curve as the graph shows it: a pump's stored (negated) pressures turned into its gain.
TSpecial ShownCurve(const TSpecial& device) {
  TSpecial shown = device;
  // Negating the stored pump pressures shows the gain as a positive pressure.
  if (device.Kind == skPump)
    for (double& p : shown.Pressures) p = -p;
  return shown;
}

struct TDeviceDrawing {
  TCanvas& Canvas;
  const TSpecial& Curve;
  const TPipe* Pipe;  // the carrying pipe, null when the device has none
  TGraphPaper Paper;
  int Mode;
  std::string FlowUnit, PressureUnit;
  std::vector<std::string> Given{}, Extrapolated{};
  std::string Calculated{};
  TColor CurveColour{}, ExtensionColour{};

  std::string PointText(double q, double p) const { return GraphPointText(q, p, FlowUnit, PressureUnit); }
  // The flow's magnitude is used, with a non-finite flow read as 0; a device without a pipe reads
  // as 0 flow.
  double PipeFlow() const { return Pipe ? std::fabs(Finite(Pipe->Flow)) : 0; }

  void SetScales();
  void Mark(TColor colour, std::vector<std::string>& list, const std::string& text);
  void DrawCurve();
  void OperatingPoint();
  void Legend();
};

void TDeviceDrawing::SetScales() {
  // The top starts at the curve's value at the pipe flow, or at 1 without a pipe, and is raised to
  // the largest pressure magnitude before 5 percent of headroom is added.
  double top = Pipe ? CurveValueAt(Curve, PipeFlow()) : 1;
  for (double p : Curve.Pressures) top = std::max(top, std::fabs(p));
  Paper.Pbot = 0;
  Paper.Prange = RoundedPressureRange(std::ceil(1.05 * Finite(top)), Paper.PressureDivisions);
  // At least one flow unit, so a curve with only zero flows still gets a flow range.
  double qmax = std::max(1.0, PipeFlow());
  for (double q : Curve.Flows) qmax = std::max(qmax, Finite(q));
  Paper.Qmax = Paper.FlowDivisions * FlowPerDivision(qmax, Paper.FlowDivisions, kDeviceFlowSteps);
  // The paper uses the flow^1.85 scale unless the curve is linear.
  Paper.Power185 = !Curve.Linear;
}

// A filled square at the pen, its letter 6b above, its legend line in the given list.
void TDeviceDrawing::Mark(TColor colour, std::vector<std::string>& list, const std::string& text) {
  const TPoint at = Canvas.PenPosition();
  // b is a quarter of the text height; the square is 2b on each side, centred on the pen.
  const int b = TextHeight(Canvas, "(A)") / 4;
  // The letter is 'A' plus the number of marks already made, so letters follow the drawing order
  // across both lists.
  const char letter = static_cast<char>('A' + Given.size() + Extrapolated.size());
  Canvas.SetPen(colour, 0);
  Canvas.SetBrush(colour);
  Canvas.Rectangle({at.X - b, at.Y - b, 2.0 * b, 2.0 * b});
  Canvas.SetBrush(std::nullopt);
  Canvas.SetTextColor(colour);
  Canvas.Text(at.X, at.Y - 6 * b, std::string("(") + letter + ")", TTextAlign::Centre);
  list.push_back(std::string(1, letter) + ") " + text);
}

void TDeviceDrawing::DrawCurve() {
  const size_t n = std::min(Curve.Flows.size(), Curve.Pressures.size());
  // When the curve's first flow is above zero, its value at zero flow is extrapolated and is
  // listed under Extrapolated.
  const bool startsAboveZero = n > 0 && Curve.Flows[0] > 0;
  const double zeroPressure = CurveValueAt(Curve, 0);
  Canvas.MoveTo(Paper.At(0, zeroPressure));
  const TColor zeroColour = startsAboveZero ? ExtensionColour : CurveColour;
  Mark(zeroColour, startsAboveZero ? Extrapolated : Given,
       FormatFloat("0.##", zeroPressure) + " " + PressureUnit + " at 0.0 " + FlowUnit);
  bool first = true;
  for (size_t i = 0; i < n; ++i) {
    const double q = Curve.Flows[i], p = Curve.Pressures[i];
    // Points at zero flow repeat the zero point already drawn; points at or beyond the top or
    // right edge, or NaN, are skipped.
    if (q == 0 || !(p < Paper.Ptop()) || !(q < Paper.Qmax)) continue;
    // The segment from flow 0 to a curve starting above it is itself extrapolated.
    Canvas.SetPen(first && startsAboveZero ? ExtensionColour : CurveColour, 2);
    first = false;
    Canvas.LineTo(Paper.At(q, p));
    Mark(CurveColour, Given, PointText(q, p));
  }
  if (!Paper.Inside(Canvas.PenPosition())) return;
  double q = Paper.Qmax, p = CurveValueAt(Curve, q);
  // As with the supply, an end that leaves the paper through the top or through zero pressure is
  // moved to where the curve crosses that edge.
  if (p > Paper.Ptop() || p < 0) {
    p = p > Paper.Ptop() ? Paper.Ptop() : 0;
    q = CurveFlowAt(Curve, p);
  }
  Canvas.SetPen(ExtensionColour, 2);
  Canvas.LineTo(Paper.At(q, p));
  if (Mode & gmLabelExtrapolation) Mark(ExtensionColour, Extrapolated, PointText(q, p));
}

// The calculated flow through the device, marked with a cross.
void TDeviceDrawing::OperatingPoint() {
  const double q = PipeFlow();
  // No cross is drawn at zero flow or beyond the right edge, nor below zero or above the top.
  if (q <= 0 || q > Paper.Qmax) return;
  const double p = CurveValueAt(Curve, q);
  if (p < 0 || p > Paper.Ptop()) return;
  const TPoint at = Paper.At(q, p);
  const int b = TextHeight(Canvas, "(A)") / 4;
  Canvas.SetPen(gc::kBlack, 1);
  Canvas.Line({at.X - 2 * b, at.Y - 2 * b}, {at.X + 2 * b, at.Y + 2 * b});
  Canvas.Line({at.X - 2 * b, at.Y + 2 * b}, {at.X + 2 * b, at.Y - 2 * b});
  // The cross is 4b wide; its legend line is lettered "X" rather than with the next letter.
  Calculated = "X) " + PointText(q, p);
}

void TDeviceDrawing::Legend() {
  std::vector<std::string> lines{"Given Values:"};
  lines.insert(lines.end(), Given.begin(), Given.end());
  if (!Extrapolated.empty()) {
    // A blank line separates each group that is added after the given values.
    lines.insert(lines.end(), {"", "Extrapolated:"});
    lines.insert(lines.end(), Extrapolated.begin(), Extrapolated.end());
  }
  if (!Calculated.empty()) lines.insert(lines.end(), {"", "Calculated:", Calculated});
  DrawGraphLegend(Canvas, Paper, lines);
}

}  // namespace

std::vector<const TSpecial*> GraphedDevices(const TCalcEngine& engine) {
  std::vector<const TSpecial*> devices;
  for (const auto& special : engine.FSpecials)
    if (special->Kind != skWater) devices.push_back(special.get());
  return devices;
}

void DrawDeviceGraph(const TSpecial* device, TCanvas& canvas, double width, double height, int mode,
                     const TGraphInput& input) {
  if (device == nullptr || !input.Calculated()) return;
  canvas.SetBrush(gc::kWhite);
  canvas.SetPen(gc::kWhite, 0);
  canvas.Rectangle({0, 0, width, height});
  canvas.SetBrush(std::nullopt);
  const TSpecial curve = ShownCurve(*device);
  // The owner is cast to a pipe, giving null when the owner is not a TPipe, so the graph is then
  // drawn without an operating point.
  TDeviceDrawing drawing{canvas, curve, dynamic_cast<const TPipe*>(device->Owner),
                         LayOutGraphPaper(canvas, width, height), mode, input.FlowUnit(), input.PressureUnit()};
  const bool colour = mode & gmColour;
  drawing.CurveColour = colour ? gc::kBlue : gc::kBlack;
  drawing.ExtensionColour = colour ? gc::kLightBlue : gc::kGrey;
  // The scales must be set before the paper is ruled and the curve is drawn, and the legend comes
  // last because it collects the lists the earlier steps fill.
  drawing.SetScales();
  RuleGraphPaper(canvas, drawing.Paper, drawing.FlowUnit, drawing.PressureUnit);
  drawing.DrawCurve();
  drawing.OperatingPoint();
  drawing.Legend();
}

}  // namespace pelmora
