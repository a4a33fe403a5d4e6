/*
 * Draws the hydraulic demand graph for one calculation: the water supply curve, a straight source
 * at the base of the riser when the riser values are valid, and the system demand line.
 * DemandGraphPaper lays out the paper and sets its pressure and flow scales from the engine's
 * results. DrawDemandGraph clears the canvas, rules the paper and has a TDemandDrawing draw the
 * supply, riser source, demand and available-flow lines in that order. Each step adds its entries
 * to the legend held in Marks. The order matters: AvailableFlow starts its dash from the pen
 * position that DemandLine leaves at the demand point.
 */
#include "reports/demand_graph.h"

#include <algorithm>
#include <cmath>

#include "core/units.h"
#include "reports/curve_flow.h"
#include "reports/graph_colors.h"

namespace pelmora {

namespace {

namespace gc = graph_colors;

// Both helpers give 0 for input of zero or below, so the 1.85 scale is never applied to a negative
// number.
double Power185(double q) { return q <= 0 ? 0 : std::pow(q, 1.85); }
double Root185(double v) { return v <= 0 ? 0 : std::pow(v, 1 / 1.85); }
// NaN and infinite values count as 0, so the scales stay finite.
double Finite(double x) { return std::isfinite(x) ? x : 0; }

void SetPressureScale(TGraphPaper& paper, const TCalcEngine& e) {
  const TSpecial* supply = e.FInputNode->Supply;
  double top = e.FRequiredPressure;
  if (supply && !supply->Pressures.empty()) top = std::max(top, supply->Pressures[0]);
  if (e.FRiserValid) top = std::max(top, e.FStaticPressure);
  // The top gets 5 percent of headroom and is rounded up; for example, a top of 62.3 gives
  // ceil(65.415) = 66.
  const double ptop = std::ceil(1.05 * Finite(top));
  double pbot = std::floor(Finite(e.FRequiredPressure + e.FMargin));
  // A floored bottom of 1 or more drops to 0, so the paper starts at zero unless the demand lies
  // below it: 40.7 gives 40 and then 0, while -3.2 gives -4, which stays.
  if (pbot >= 1) pbot = 0;
  if (e.FRiserValid) pbot = std::min(pbot, std::floor(Finite(e.FRiserPressure + e.FMargin)));
  paper.Pbot = pbot;
  paper.Prange = RoundedPressureRange(ptop - pbot, paper.PressureDivisions);
}

void SetFlowScale(TGraphPaper& paper, const TCalcEngine& e, bool extendToSupply) {
  // The flow scale reaches 10 percent past the demand flow, taken at the riser when it is valid
  // and at the source otherwise; 500 gives 550.
  double qmax = 1.1 * Finite(e.FRiserValid ? e.FRiserFlow : e.FSourceFlow);
  const TSpecial* supply = e.FInputNode->Supply;
  if (extendToSupply && supply)
    for (double q : supply->Flows) qmax = std::max(qmax, Finite(q));
  // Qmax is a whole number of divisions, each division a step chosen from kDemandFlowSteps.
  paper.Qmax = paper.FlowDivisions * FlowPerDivision(qmax, paper.FlowDivisions, kDemandFlowSteps);
}

struct TDemandDrawing {
  TCanvas& Canvas;
  const TCalcEngine& E;
  const TGraphPaper& Paper;
  int Mode;
  std::string FlowUnit, PressureUnit;
  TGraphMarks Marks{Canvas};

  bool Colour() const { return Mode & gmColour; }
  std::string PointText(double q, double p) const { return GraphPointText(q, p, FlowUnit, PressureUnit); }
  std::string StaticText(double p) const { return FormatFloat("0.##", p) + " " + PressureUnit + " Static"; }
  // Draws from the current pen position to the point and labels it; horizontal and vertical choose
  // where the label sits.
  void LineAndMark(double q, double p, int horizontal, int vertical) {
    Canvas.LineTo(Paper.At(q, p));
    MarkGraphPoint(Marks, PointText(q, p), horizontal, vertical);
  }

  void SupplyLine(const TSpecial& supply);
  void RiserSourceLine();
  void DemandLine();
  void AvailableFlow();
};

// The supply's points, then its extension to the paper's right edge or bottom.
void TDemandDrawing::SupplyLine(const TSpecial& supply) {
  if (!Colour()) {
    Marks.Use(gc::kBlack, 1, gc::kBlack);
  } else if (E.FRiserValid) {
    Marks.Use(gc::kBlack, 1, gc::kGrey);
  } else {
    Marks.Use(gc::kBlue, 1, gc::kBlue);
  }
  // The static pressure is the supply's value at zero flow, read as the calculation reads it.
  const double staticPressure = CurveValueAt(supply, 0);
  Canvas.MoveTo(Paper.At(0, staticPressure));
  Marks.Use(Marks.PenColor, 2, Marks.TextColor);
  Marks.Legend.push_back("Water Source:");
  MarkGraphPoint(Marks, StaticText(staticPressure), 1, -1);
  const size_t n = std::min(supply.Flows.size(), supply.Pressures.size());
  // Point 0 is the static point already drawn; points at or beyond the top or right edge are
  // skipped rather than clipped.
  for (size_t i = 1; i < n; ++i)
    if (supply.Pressures[i] < Paper.Ptop() && supply.Flows[i] < Paper.Qmax)
      LineAndMark(supply.Flows[i], supply.Pressures[i], 1, -1);
  // The extension is drawn only when the last point drawn lies inside the paper.
  if (!Paper.Inside(Canvas.PenPosition())) return;
  double q = Paper.Qmax, p = CurveValueAt(supply, q);
  if (p < Paper.Pbot || p > Paper.Ptop()) {
    // When the supply at Qmax falls below the bottom or rises above the top, the extension ends
    // where the curve crosses that edge, with CurveFlowAt giving the flow there.
    p = p < Paper.Pbot ? Paper.Pbot : Paper.Ptop();
    q = CurveFlowAt(supply, p);
  }
  Canvas.LineTo(Paper.At(q, p));
  if ((Mode & gmLabelExtrapolation) && n >= 2)
    MarkGraphPoint(Marks, PointText(q, p), q >= Paper.Qmax ? 0 : 1, q >= Paper.Qmax ? 1 : -1);
}

// A straight source at the base of the riser, through its static point and the demand there.
void TDemandDrawing::RiserSourceLine() {
  if (Colour()) Marks.Use(gc::kBlue, 1, gc::kBlue);
  Canvas.MoveTo(Paper.At(0, E.FStaticPressure));
  Marks.Use(Marks.PenColor, 2, Marks.TextColor);
  Marks.Legend.insert(Marks.Legend.end(), {"", "Source at BOR:"});
  MarkGraphPoint(Marks, StaticText(E.FStaticPressure), 1, 1);
  const double available = E.FRiserPressure + E.FMargin;
  if (available < Paper.Ptop() && E.FRiserFlow < Paper.Qmax) LineAndMark(E.FRiserFlow, available, 0, 1);
  // c is the drop per unit of flow^1.85 through the static point and the demand point, so that p =
  // static − c·q^1.85. For example, static 80 and available 60 give c = 20/Qr^1.85.
  const double c = (E.FStaticPressure - available) / Power185(E.FRiserFlow);
  // A c of zero or a non-finite c gives no extension, since the crossing below could not then be
  // solved for.
  if (!Paper.Inside(Canvas.PenPosition()) || c == 0 || !std::isfinite(c)) return;
  double q = Paper.Qmax, p = E.FStaticPressure - Power185(q) * c;
  if (p < Paper.Pbot || p > Paper.Ptop()) {
    p = p < Paper.Pbot ? Paper.Pbot : Paper.Ptop();
    // Solving static − c·q^1.85 = p for q gives the flow where the line meets the clamped edge.
    q = Root185((E.FStaticPressure - p) / c);
  }
  Canvas.LineTo(Paper.At(q, p));
  if (Mode & gmLabelExtrapolation) MarkGraphPoint(Marks, PointText(q, p), 0, 1);
}

// From the elevation pressure of the highest flowing end to the demand point.
void TDemandDrawing::DemandLine() {
  // -1e300 marks that no flowing end has been found yet.
  double highest = -1e300;
  for (const auto& path : E.FPaths)
    if (path->EndNodeNumber > 0 && size_t(path->EndNodeNumber) < E.FNodes.size())
      highest = std::max(highest, E.FNodes[path->EndNodeNumber]->ElevationPressure);
  const TNode* base = E.FRiserValid ? E.FindNode(E.FRiserNodeName) : E.FInputNode;
  if (base == nullptr) base = E.FInputNode;
  // The start is measured from the base node's elevation pressure, so it is 0 when no flowing end
  // was found.
  const double start = (highest == -1e300 ? base->ElevationPressure : highest) - base->ElevationPressure;
  const double q = E.FRiserValid ? E.FRiserFlow : E.FSourceFlow;
  const double p = E.FRiserValid ? E.FRiserPressure : E.FRequiredPressure;
  Marks.Legend.insert(Marks.Legend.end(), {"", E.FRiserValid ? "Demand at BOR:" : "Demand at Source:"});
  if (Colour()) Marks.Use(gc::kRed, Marks.PenWidth, gc::kRed);
  // At or below the start pressure no line is drawn; the pen is still moved to the demand point
  // for AvailableFlow.
  if (p > start) {
    Canvas.MoveTo(Paper.At(0, start));
    LineAndMark(q, p, 1, 1);
  } else {
    Canvas.MoveTo(Paper.At(q, p));
    MarkGraphPoint(Marks, PointText(q, p), 0, -1);
  }
}

// A grey dashed line from the demand point to the flow the supply gives at that pressure.
void TDemandDrawing::AvailableFlow() {
  double q = -1;
  if (E.FRiserValid) {
    // The riser source gives pressure R at q^1.85 = Qr^1.85·(S − R)/(S − R − M), where S is
    // static, R the riser pressure and M the margin; this is the flow the source offers at the
    // demand pressure.
    const double v = Power185(E.FRiserFlow) * (E.FStaticPressure - E.FRiserPressure) /
                     (E.FStaticPressure - E.FRiserPressure - E.FMargin);
    // A negative v gives a signed root, so the q >= 0 test below rejects it.
    if (std::isfinite(v)) q = v < 0 ? -Root185(-v) : Root185(v);
  } else if (E.FInputNode->Supply) {
    q = CurveFlowAt(*E.FInputNode->Supply, E.FRequiredPressure);
  }
  // The test is written this way so that NaN fails it as well.
  if (!(q >= 0)) return;
  const TPoint from = Canvas.PenPosition();
  const double to = std::min<double>(Paper.X(q), Paper.Left + Paper.Width);
  // The dash is clamped to the paper's right edge and is drawn only when it ends to the right of
  // the pen.
  if (to <= from.X) return;
  Canvas.SetPen(gc::kGrey, 1);
  // 8 units on and 6 off; the dash is cleared afterwards, so later lines are solid.
  Canvas.SetDash({8, 6});
  Canvas.Line(from, {to, from.Y});
  Canvas.SetDash({});
}

}  // namespace

TGraphPaper DemandGraphPaper(TCanvas& canvas, double width, double height, const TGraphInput& input) {
  TGraphPaper paper = LayOutGraphPaper(canvas, width, height);
  // Without a successful calculation and an input node, the paper keeps the default scales from
  // its layout.
  if (!input.Calculated() || input.Engine->FInputNode == nullptr) return paper;
  SetPressureScale(paper, *input.Engine);
  SetFlowScale(paper, *input.Engine, input.ExtendToSupply);
  return paper;
}

void DrawDemandGraph(TCanvas& canvas, double width, double height, int mode, const TGraphInput& input) {
  if (!input.Calculated() || input.Engine->FInputNode == nullptr) return;
  const TCalcEngine& e = *input.Engine;
  canvas.SetBrush(gc::kWhite);
  canvas.SetPen(gc::kWhite, 0);
  // The whole canvas is painted white first, then the brush is cleared so later rectangles are not
  // filled.
  canvas.Rectangle({0, 0, width, height});
  canvas.SetBrush(std::nullopt);
  const TGraphPaper paper = DemandGraphPaper(canvas, width, height, input);
  RuleGraphPaper(canvas, paper, input.FlowUnit(), input.PressureUnit());

  TDemandDrawing drawing{canvas, e, paper, mode, input.FlowUnit(), input.PressureUnit()};
  if (e.FInputNode->Supply) drawing.SupplyLine(*e.FInputNode->Supply);
  // The riser source needs a positive flow, because its slope divides by flow^1.85.
  if (e.FRiserValid && e.FRiserFlow > 0) drawing.RiserSourceLine();
  drawing.DemandLine();
  drawing.AvailableFlow();
  DrawGraphLegend(canvas, paper, drawing.Marks.Legend);
}

}  // namespace pelmora
