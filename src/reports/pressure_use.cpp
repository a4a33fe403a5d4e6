/*
 * Builds and draws a pie chart of how pressure is spent along one path of a finished calculation.
 * FillPressureUse picks the path whose end node has the smallest gap between its pressure and its
 * minimum pressure. It sums signed pipe friction and positive device losses along that path, and
 * adds the elevation difference, the head pressure and the margin as labelled slices.
 * DrawPressureUse paints a title, a legend and the pie from that series alone, so Fill must run
 * first for the chart to show anything.
 */
#include "reports/pressure_use.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/units.h"
#include "reports/curve_flow.h"
#include "reports/graph_colors.h"
#include "reports/graph_paper.h"

namespace pelmora {

namespace {

namespace gc = graph_colors;

// Numbers of zero or below, and numbers past the node list, give null, so slot 0 of FNodes is
// never returned.
const TNode* EndNode(const TCalcEngine& e, const TLoop& path) {
  const int k = path.EndNodeNumber;
  return k > 0 && size_t(k) < e.FNodes.size() ? e.FNodes[k] : nullptr;
}

// The path whose end node has the least pressure to spare (the first one on ties).
const TLoop* MostDemandingPath(const TCalcEngine& e) {
  const TLoop* chosen = nullptr;
  double least = 0;
  for (const auto& path : e.FPaths) {
    const TNode* end = EndNode(e, *path);
    if (end == nullptr) continue;
    // fabs makes a node below its minimum count by the size of its gap: pressure 48 with minimum
    // 50 gives spare 2, the same as 52 with 50.
    const double spare = std::fabs(end->Pressure - end->MinPressure);
    // The null test seeds least from the first path with an end node, so its starting 0 is never
    // compared; the strict < keeps the earlier path on ties.
    if (chosen == nullptr || spare < least) {
      chosen = path.get();
      least = spare;
    }
  }
  return chosen;
}

struct TPathUse {
  double Friction = 0, Devices = 0;
};

TPathUse UseAlong(const TCalcEngine& e, const TLoop& path) {
  TPathUse use;
  for (int signedNumber : path.PipeNumbers) {
    // The sign of a pipe number gives the direction of travel and its magnitude indexes FPipes,
    // whose slot 0 is unused, so 0 and out-of-range numbers are skipped.
    const size_t k = static_cast<size_t>(std::abs(signedNumber));
    if (k == 0 || k >= e.FPipes.size()) continue;
    const TPipe& pipe = *e.FPipes[k];
    // Numbers +3 with a loss of 4 and -5 with a loss of 1 give a net friction of 3.
    use.Friction += signedNumber > 0 ? pipe.FrictionLoss : -pipe.FrictionLoss;
    for (const TSpecial* device : pipe.Devices) {
      // The curve is read at the absolute flow, so reversed flow gives the same loss, and only
      // positive losses are added.
      const double loss = CurveValueAt(*device, std::fabs(pipe.Flow));
      if (loss > 0) use.Devices += loss;
    }
  }
  return use;
}

}  // namespace

// The model holds its results in the project's units after a calculation, so the values need no
// conversion here.
void FillPressureUse(std::vector<TPieSlice>& series, const TGraphInput& input) {
  series.clear();
  // The input node is the elevation reference for the first slice; without a result, an input node
  // or a path, the series stays empty.
  if (!input.Calculated() || input.Engine->FInputNode == nullptr) return;
  const TCalcEngine& e = *input.Engine;
  const TLoop* path = MostDemandingPath(e);
  if (path == nullptr) return;
  // Dereferencing here is sound because MostDemandingPath only returns a path whose end node was
  // found.
  const TNode& end = *EndNode(e, *path);
  const TPathUse use = UseAlong(e, *path);
  const std::string unit = input.PressureUnit() + " ";
  // A minimum of kNotSet is shown as zero head pressure.
  const double headPressure = end.MinPressure == kNotSet ? 0 : end.MinPressure;
  // The end node's elevation pressure minus the input node's can be negative; the pie then leaves
  // it out, but the legend still lists it.
  series.push_back({unit + "Elevation", gc::kYellow, end.ElevationPressure - e.FInputNode->ElevationPressure});
  series.push_back({unit + "Pipe Friction", gc::kBlue, use.Friction});
  series.push_back({unit + "Head Pressure", gc::kSkyBlue, headPressure});
  // The first three slices are always added; devices and margin are added only when positive.
  if (use.Devices > 0) series.push_back({unit + "Fixed Devices", gc::kRed, use.Devices});
  if (e.FMargin > 0) series.push_back({unit + "Safety Margin", gc::kGreen, e.FMargin});
}

void DrawPressureUse(TCanvas& canvas, double width, double height, const std::vector<TPieSlice>& series) {
  canvas.SetBrush(gc::kWhite);
  canvas.SetPen(gc::kWhite, 0);
  canvas.Rectangle({0, 0, width, height});
  canvas.SetTextColor(gc::kBlack);
  // The height of "Ap" sets the title position, each legend row's spacing and the colour box size.
  const int lineHeight = TextHeight(canvas, "Ap");
  canvas.Text(width / 2, lineHeight / 2, "Pressure Use", TTextAlign::Centre);

  double legendWidth = 0;
  // The widest label-plus-value text sets where every value is right-aligned.
  for (const TPieSlice& slice : series)
    legendWidth = std::max(legendWidth, canvas.MeasureText(slice.Label + "  " + FormatFloat("#,##0.##", slice.Value)).Width);
  const double box = lineHeight * 0.7;
  const double legendTop = 2 * lineHeight;
  for (size_t i = 0; i < series.size(); ++i) {
    const double y = legendTop + static_cast<double>(i) * lineHeight;
    canvas.SetPen(gc::kBlack, 1);
    canvas.SetBrush(series[i].Colour);
    canvas.Rectangle({box, y + (lineHeight - box) / 2, box, box});
    canvas.Text(2.5 * box, y, series[i].Label);
    canvas.Text(2.5 * box + legendWidth, y, FormatFloat("#,##0.##", series[i].Value), TTextAlign::Right);
  }

  double total = 0;
  // Negative and zero values are kept out of the total, as they are skipped below, so the drawn
  // slices fill exactly 360 degrees.
  for (const TPieSlice& slice : series) total += std::max(0.0, slice.Value);
  const double left = 3.5 * box + legendWidth, top = legendTop;
  // The pie is the largest square right of the legend and below the legend top, leaving a box
  // width at the right and a line at the bottom; for example, width 600, left 200 and box 10 limit
  // it to 390.
  const double diameter = std::min(width - left - box, height - top - lineHeight);
  // Writing !(total > 0) also stops on a NaN total.
  if (!(total > 0) || diameter <= 0) return;
  const TRect pie{left + (width - left - diameter) / 2, top, diameter, diameter};
  double start = 90;  // the first slice starts at twelve o'clock, the others follow clockwise
  canvas.SetPen(gc::kBlack, 1);
  for (const TPieSlice& slice : series) {
    if (!(slice.Value > 0)) continue;
    const double sweep = 360 * slice.Value / total;
    canvas.SetBrush(slice.Colour);
    // A negative sweep runs clockwise from start, and the next slice begins where this one ends.
    canvas.Pie(pie, start, -sweep);
    start -= sweep;
  }
  canvas.SetBrush(std::nullopt);
}

}  // namespace pelmora
