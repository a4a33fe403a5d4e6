// The demand and device graphs, the curve inverse and the pressure pie against values worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "core/units.h"
#include "reports/curve_flow.h"
#include "reports/demand_graph.h"
#include "reports/device_graph.h"
#include "reports/graph_colors.h"
#include "reports/graph_paper.h"
#include "reports/pressure_use.h"
#include "recording_canvas.h"

namespace pelmora {
namespace {

namespace gc = graph_colors;

// Builds a device or supply curve from matching flow and pressure lists. Linear asks for
// straight-line interpolation instead of the 1.85-power curve.
TSpecial Curve(std::vector<double> flows, std::vector<double> pressures, bool linear = false) {
  TSpecial curve;
  curve.Flows = std::move(flows);
  curve.Pressures = std::move(pressures);
  curve.Linear = linear;
  return curve;
}

TEST(GraphScale, DivisionsAsWorkedByHand) {
  struct Case {
    double Qmax;
    int Divisions;
    double Expected;
  };
  // The raw step is trunc(Qmax / divisions) + 1, raised to the next listed step. 528 gives 67 and
  // so 100, 10000 gives 1251 and so 1500, 200 gives 26 and so 50, 0 gives 1 and so 10, and 1000
  // gives 126 and so 150.
  for (const Case& c : std::vector<Case>{{528, 8, 100}, {10000, 8, 1500}, {200, 8, 50}, {0, 8, 10}, {1000, 8, 150}})
    EXPECT_EQ(FlowPerDivision(c.Qmax, c.Divisions, kDemandFlowSteps), c.Expected) << c.Qmax;
  EXPECT_EQ(FlowPerDivision(1000, 8, kDeviceFlowSteps), 250) << "no 150 or 200 for devices";
  // An exact fit is kept (60), one psi more jumps a step (61 gives 90), and zero still gives one
  // unit per division.
  EXPECT_EQ(RoundedPressureRange(50, 6), 60);
  EXPECT_EQ(RoundedPressureRange(60, 6), 60);
  EXPECT_EQ(RoundedPressureRange(61, 6), 90);
  EXPECT_EQ(RoundedPressureRange(5, 6), 6);
  EXPECT_EQ(RoundedPressureRange(10, 6), 12);
  EXPECT_EQ(RoundedPressureRange(0, 3), 3);
}

TEST(GraphScale, FlowAbscissaOnThe185Scale) {
  TGraphPaper paper;
  paper.Left = 50, paper.Width = 400, paper.Top = 60, paper.Height = 240, paper.Bottom = 300;
  paper.Qmax = 800, paper.Pbot = 0, paper.Prange = 60;
  // X is Left + trunc((q / Qmax)^1.85 x Width), and negative flows are clamped to Left.
  EXPECT_EQ(paper.X(0), 50);
  EXPECT_EQ(paper.X(400), 160);  // 50 + trunc(0.5^1.85 x 400) = 50 + trunc(110.96)
  EXPECT_EQ(paper.X(800), 450);
  EXPECT_EQ(paper.X(-5), 50);
  // Y(45) = 300 - 45 / 60 x 240 = 300 - 180 = 120.
  EXPECT_EQ(paper.Y(45), 120);
  paper.Power185 = false;
  // On a straight scale 400 of 800 gpm is half of 400 pixels: 50 + 200 = 250.
  EXPECT_EQ(paper.X(400), 250);
}

// Even a canvas too small for any labels keeps at least three divisions on each axis.
TEST(GraphScale, TinyCanvasKeepsThreeDivisions) {
  TRecordingCanvas canvas(10, 10);
  const TGraphPaper paper = LayOutGraphPaper(canvas, 10, 10);
  EXPECT_EQ(paper.FlowDivisions, 3);
  EXPECT_EQ(paper.PressureDivisions, 3);
}

TEST(CurveFlowAt, InverseOfTheCurve) {
  const TSpecial two = Curve({0, 500}, {60, 50});
  // Q = Q1 x ((Ps - P) / (Ps - P1))^(1/1.85). At 40 psi the ratio is 20 / 10 = 2, so the curve
  // runs past its last point to 500 x 2^0.54 = 727.26.
  EXPECT_NEAR(CurveFlowAt(two, 55), 343.757, 0.001);  // 500 x 0.5^(1/1.85)
  EXPECT_NEAR(CurveFlowAt(two, 40), 727.259, 0.001);  // beyond the curve's end
  EXPECT_EQ(CurveFlowAt(two, 70), 0) << "above the static pressure the flow^1.85 value is negative";
  // A falling curve of three points finds the segment that holds the pressure.
  const TSpecial three = Curve({0, 500, 1000}, {60, 50, 30});
  EXPECT_NEAR(CurveFlowAt(three, 55), 343.757, 0.001);
  // flow^1.85 is interpolated linearly in pressure within a segment. 45 psi is a quarter of the
  // way from 50 to 30, so Q^1.85 = 500^1.85 x (1 + 0.25 x (2^1.85 - 1)), giving 655.70. At 20 psi
  // the last segment is extended with a fraction of 1.5.
  EXPECT_NEAR(CurveFlowAt(three, 45), 655.702, 0.001);
  EXPECT_NEAR(CurveFlowAt(three, 20), 1181.430, 0.001);
  // A straight, rising backflow preventer curve.
  const TSpecial straight = Curve({0, 500, 1000}, {5, 8, 12}, true);
  // Straight interpolation: 10 psi is halfway from 8 to 12, so 750, and 6 psi is a third of the
  // way from 5 to 8, so 500/3.
  EXPECT_NEAR(CurveFlowAt(straight, 10), 750, 1e-9);
  EXPECT_NEAR(CurveFlowAt(straight, 6), 500.0 / 3, 1e-9);
  // Never fails.
  EXPECT_EQ(CurveFlowAt(Curve({}, {}), 10), 0);
  EXPECT_EQ(CurveFlowAt(Curve({0}, {60}), 10), 0);
  // A flat segment would divide by zero, so its first flow is used instead.
  EXPECT_EQ(CurveFlowAt(Curve({100, 200}, {50, 50}), 10), 100) << "equal pressures give the first flow";
  // Zero, the static pressure and huge values of either sign must all stay finite.
  for (double p : {0.0, 60.0, 1e9, -1e9}) EXPECT_TRUE(std::isfinite(CurveFlowAt(three, p))) << p;
}

// A demand calculation filled by hand: a supply of 60 psi static and 50 at 500 gpm feeding one head
// 10 ft up through one pipe; 480 gpm at 40 psi demanded.
class DemandGraphTest : public ::testing::Test {
 protected:
  // The engine owns every node, pipe and special added below. The raw pointers only look into it.
  TCalcEngine Engine;
  TNode* Source = nullptr;
  TNode* Head = nullptr;
  TSpecial* Supply = nullptr;

  // Hands the node to Engine and keeps a raw pointer, which stays valid as long as Engine lives.
  TNode* Add(const std::string& name, TNodeKind kind, double elevationPressure) {
    auto node = std::make_unique<TNode>();
    node->Name = name;
    node->Kind = kind;
    node->ElevationPressure = elevationPressure;
    TNode* added = node.get();
    Engine.AddNode(std::move(node));
    return added;
  }

  void SetUp() override {
    Engine.SetUnits(EnglishUnits());
    Source = Add("W", nkWater, 0);
    // 10 ft of water is 4.33 psi, the start of the demand line.
    Head = Add("N1", nkHead, 4.33);
    Head->Pressure = 20.5;
    // MinPressure, not Pressure, becomes the head pressure slice of the pressure use pie.
    Head->MinPressure = 20;
    Head->Flow = 480;
    auto supply = std::make_unique<TSpecial>(Curve({0, 500}, {60, 50}));
    supply->Owner = Source;
    Supply = Engine.AddSpecial(std::move(supply));
    Source->Supply = Supply;
    auto pipe = std::make_unique<TPipe>();
    pipe->Name = "P1", pipe->FromNode = Source, pipe->ToNode = Head;
    pipe->Flow = 480, pipe->FrictionLoss = 12;
    Engine.AddPipe(std::move(pipe));
    // One path of pipe 1 ending at node 2, the head added second. The pressure use pie follows
    // this path.
    auto path = std::make_unique<TLoop>();
    path->PipeNumbers = {1};
    path->EndNodeNumber = 2;
    Engine.FPaths.push_back(std::move(path));
    Engine.FInputNode = Source;
    Engine.FSourceFlow = 480;
    Engine.FRequiredPressure = 40;
    Engine.FMargin = 10.73;
    // Both flags are set, since with FCalcOK false nothing is drawn.
    Engine.FCalcOK = Engine.FCalcDone = true;
  }
  TGraphInput Input() const { return {&Engine, false, {}}; }
};

// On an 800 x 600 canvas of 7 x 14 letters: L = 49, GW = 534, T = 14, GH = 544, B = 558, nx = 8,
// ny = 12; Qmax = 8 x 100 (s = trunc(528 / 8) + 1 = 67), Ptop = ceil(1.05 x 60) = 63 so Prange =
// 5 x 12 x ceil(63 / 60) = 120.
TEST_F(DemandGraphTest, ScaleAndMarkedPoints) {
  TRecordingCanvas canvas(800, 600);
  const TGraphPaper paper = DemandGraphPaper(canvas, 800, 600, Input());
  EXPECT_EQ(paper.Left, 49);
  EXPECT_EQ(paper.Width, 534);
  EXPECT_EQ(paper.Bottom, 558);
  EXPECT_EQ(paper.FlowDivisions, 8);
  EXPECT_EQ(paper.PressureDivisions, 12);
  EXPECT_EQ(paper.Qmax, 800);
  EXPECT_EQ(paper.Pbot, 0);
  EXPECT_EQ(paper.Prange, 120);

  DrawDemandGraph(canvas, 800, 600, gmColour | gmLabelExtrapolation, Input());
  // C is the supply curve extended to Qmax: 60 - 10 x (800 / 500)^1.85 = 60 - 23.86 = 36.14 psi.
  const std::vector<std::string> legend{"Water Source:",      "A) 60 psi Static", "B) 500 gpm at 50 psi",
                                        "C) 800 gpm at 36.14 psi", "",      "Demand at Source:",
                                        "D) 480 gpm at 40 psi"};
  for (size_t i = 0; i < legend.size(); ++i) {
    if (legend[i].empty()) continue;
    const auto* text = canvas.FindText(legend[i]);
    ASSERT_NE(text, nullptr) << legend[i];
    EXPECT_EQ(text->X, 49 + 534 + 35) << legend[i];  // L + GW + width of " (A) "
    // Rows are a letter height apart, and the empty entry still takes a row.
    EXPECT_EQ(text->Y, 14 + 2 + 14.0 * double(i)) << legend[i];
  }
  // Marker squares of half size b = 14 div 4 = 3 at (49, 286) static, (272, 332) the residual
  // point, (583, 395) the extended end and (256, 377) the demand.
  struct Marker {
    double X, Y;
    TColor Colour;
  };
  // Y subtracts a truncated height. 50 psi gives 558 - trunc(226.7) = 332, 40 psi gives 558 -
  // trunc(181.3) = 377, and 60 psi gives 558 - 272 = 286. The demand's x is 49 + trunc(534 x
  // 0.6^1.85) = 49 + 207 = 256.
  const std::vector<Marker> markers{{49, 286, gc::kBlue}, {272, 332, gc::kBlue}, {583, 395, gc::kBlue}, {256, 377, gc::kRed}};
  std::vector<TRecordingCanvas::TShape> squares;
  for (const auto& shape : canvas.Squares)
    if (shape.Bounds.Width == 6) squares.push_back(shape);
  ASSERT_EQ(squares.size(), markers.size());
  for (size_t i = 0; i < markers.size(); ++i) {
    EXPECT_EQ(squares[i].Bounds.X, markers[i].X - 3) << i;
    EXPECT_EQ(squares[i].Bounds.Y, markers[i].Y - 3) << i;
    EXPECT_EQ(squares[i].Fill, markers[i].Colour) << i;
  }
  // Letters: right and above (x + 2a, y - 7b with a = 21 div 4 = 5), centred below for the end at
  // Qmax (x - 2a, y + 2b), right and below for the demand.
  EXPECT_EQ(canvas.FindText("(A)")->X, 59);
  // 286 - 7 x 3 = 265. The end at Qmax gives 583 - 10 = 573 and 395 + 6 = 401, and the demand
  // gives 256 + 10 = 266 and 377 + 6 = 383.
  EXPECT_EQ(canvas.FindText("(A)")->Y, 265);
  EXPECT_EQ(canvas.FindText("(C)")->X, 573);
  EXPECT_EQ(canvas.FindText("(C)")->Y, 401);
  EXPECT_EQ(canvas.FindText("(D)")->X, 266);
  EXPECT_EQ(canvas.FindText("(D)")->Y, 383);
  EXPECT_EQ(canvas.FindText("(D)")->Colour, gc::kRed);
  // The demand line from the elevation pressure (4.33 psi) and the dashed line to the supply's
  // flow at 40 psi (727.26 gpm).
  bool demandLine = false, dashed = false;
  for (const auto& line : canvas.Lines) {
    // 4.33 psi gives 558 - trunc(19.6) = 539. 727.26 gpm gives 49 + trunc(534 x 0.909^1.85) = 496.
    if (line.From == TPoint{49, 539} && line.To == TPoint{256, 377} && line.Colour == gc::kRed) demandLine = true;
    if (line.Dashed && line.From == TPoint{256, 377} && line.To == TPoint{496, 377}) dashed = line.Colour == gc::kGrey;
  }
  EXPECT_TRUE(demandLine);
  EXPECT_TRUE(dashed);
  EXPECT_NE(canvas.FindText("GPM"), nullptr);
  EXPECT_NE(canvas.FindText("800"), nullptr);
  EXPECT_NE(canvas.FindText("120"), nullptr);
  // 100 gpm lies 11 units right of 0 on this paper: its label would run into "0" and is left out.
  std::vector<std::string> flowLabels;
  for (const auto& text : canvas.Texts)
    if (text.Y == 558 + 7) flowLabels.push_back(text.Text);
  EXPECT_EQ(flowLabels, (std::vector<std::string>{"0", "200", "300", "400", "500", "600", "700", "800"}));
}

TEST_F(DemandGraphTest, StaticOnlySupplyAndNoColour) {
  // A single point leaves only the static pressure, so the supply is drawn as a level line.
  Supply->Flows = {0};
  Supply->Pressures = {60};
  TRecordingCanvas canvas(800, 600);
  DrawDemandGraph(canvas, 800, 600, gmLabelExtrapolation, Input());
  EXPECT_EQ(canvas.FindText("C) 800 gpm at 60 psi"), nullptr) << "no extension label with one point";
  bool level = false;
  for (const auto& line : canvas.Lines) {
    EXPECT_EQ(line.Colour, gc::kBlack);
    // At the static pressure's Y (286), from Left to Left + Width (583).
    if (line.From == TPoint{49, 286} && line.To == TPoint{583, 286}) level = true;
  }
  EXPECT_TRUE(level) << "a level supply line to the right edge";
}

TEST_F(DemandGraphTest, NothingWithoutASuccessfulCalculation) {
  Engine.FCalcOK = false;
  TRecordingCanvas canvas(800, 600);
  DrawDemandGraph(canvas, 800, 600, 3, Input());
  DrawDeviceGraph(Supply, canvas, 800, 600, 3, Input());
  DrawDemandGraph(canvas, 800, 600, 3, TGraphInput{});
  EXPECT_TRUE(canvas.Texts.empty());
  EXPECT_TRUE(canvas.Lines.empty());
  // FillPressureUse clears the list it is given, so the prefilled slice is gone.
  std::vector<TPieSlice> slices{{"x", gc::kRed, 1}};
  FillPressureUse(slices, Input());
  EXPECT_TRUE(slices.empty());
}

TEST_F(DemandGraphTest, DegenerateValuesDrawWithoutNaN) {
  Engine.FSourceFlow = 0;
  Engine.FRequiredPressure = 60;
  Engine.FMargin = 0;
  // Zero flow and a residual equal to static would divide by zero without a guard.
  Supply->Pressures = {60, 60};  // residual equal to static
  TRecordingCanvas canvas(800, 600);
  DrawDemandGraph(canvas, 800, 600, 3, Input());
  for (const auto& line : canvas.Lines)
    for (double v : {line.From.X, line.From.Y, line.To.X, line.To.Y}) EXPECT_TRUE(std::isfinite(v));
  for (const auto& text : canvas.Texts) EXPECT_EQ(text.Text.find("nan"), std::string::npos) << text.Text;
}

TEST_F(DemandGraphTest, PressureUseAlongTheMostDemandingPath) {
  // At the pipe's 480 gpm, 4 + 4 x 480 / 1000 = 5.92 psi, which becomes the fixed devices slice.
  auto preventer = std::make_unique<TSpecial>(Curve({0, 1000}, {4, 8}, true));
  preventer->Kind = skBackflow;
  preventer->Owner = Engine.FPipes[1];
  Engine.FPipes[1]->Devices.push_back(Engine.AddSpecial(std::move(preventer)));
  std::vector<TPieSlice> slices;
  FillPressureUse(slices, TGraphInput{&Engine, false, {}});
  ASSERT_EQ(slices.size(), 5u);
  const std::vector<std::pair<std::string, double>> expected{{"psi Elevation", 4.33},     {"psi Pipe Friction", 12},
                                                             {"psi Head Pressure", 20},   {"psi Fixed Devices", 5.92},
                                                             {"psi Safety Margin", 10.73}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(slices[i].Label, expected[i].first);
    EXPECT_NEAR(slices[i].Value, expected[i].second, 1e-9) << slices[i].Label;
  }
  EXPECT_EQ(slices[3].Colour, gc::kRed);
  // The same list is refilled without the margin slice.
  Engine.FMargin = -1;
  FillPressureUse(slices, TGraphInput{&Engine, false, {}});
  EXPECT_EQ(slices.size(), 4u) << "no slice for a negative margin";
}

// The backflow preventer's straight graph and a pump whose curve starts above zero flow.
TEST_F(DemandGraphTest, DeviceGraphs) {
  // X) comes from the pipe flow: 5 + 3 x 480 / 500 = 7.88. D) extends the last segment to Qmax: 12
  // + 4 x 1000 / 500 = 20.
  auto preventer = std::make_unique<TSpecial>(Curve({0, 500, 1000}, {5, 8, 12}, true));
  preventer->Kind = skBackflow;
  preventer->Name = "BF1";
  preventer->Owner = Engine.FPipes[1];
  const TSpecial* straight = Engine.AddSpecial(std::move(preventer));
  TRecordingCanvas canvas(800, 600);
  DrawDeviceGraph(straight, canvas, 800, 600, 3, Input());
  // Qmax = 8 x 250 (s = trunc(1000 / 8) + 1 = 126): a straight scale, the 480 gpm pipe flow crossed.
  EXPECT_NE(canvas.FindText("A) 5 psi at 0.0 gpm"), nullptr);
  EXPECT_NE(canvas.FindText("B) 500 gpm at 8 psi"), nullptr);
  EXPECT_NE(canvas.FindText("C) 1000 gpm at 12 psi"), nullptr);
  EXPECT_NE(canvas.FindText("X) 480 gpm at 7.88 psi"), nullptr);
  EXPECT_NE(canvas.FindText("D) 2000 gpm at 20 psi"), nullptr);
  EXPECT_NE(canvas.FindText("Extrapolated:"), nullptr);
  EXPECT_NE(canvas.FindText("250"), nullptr);
  const auto* quarter = canvas.FindText("500");
  ASSERT_NE(quarter, nullptr);
  // A centred three-letter label starts 10.5 left of its grid line, and 2 x 534 / 8 is 133 in
  // integer division.
  EXPECT_EQ(quarter->X + 10.5, 49 + 2 * 534 / 8) << "grid lines equally spaced";

  // Negative pressures are gains. On the 1.85 curve, 100 = Ps - k x 200^1.85 and 70 = Ps - k x
  // 800^1.85, so k x 200^1.85 x (4^1.85 - 1) = 30 and Ps = 102.5.
  auto pump = std::make_unique<TSpecial>(Curve({200, 800}, {-100, -70}));
  pump->Kind = skPump;
  pump->Owner = Engine.FPipes[1];
  const TSpecial* shifted = Engine.AddSpecial(std::move(pump));
  TRecordingCanvas pumpCanvas(800, 600);
  DrawDeviceGraph(shifted, pumpCanvas, 800, 600, 3, Input());
  const auto* zero = pumpCanvas.FindText("(A)");
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->Colour, gc::kLightBlue) << "the zero-flow point is extrapolated";
  const auto* extrapolated = pumpCanvas.FindText("Extrapolated:");
  const auto* zeroLine = pumpCanvas.FindText("A) 102.5 psi at 0.0 gpm");
  ASSERT_NE(extrapolated, nullptr);
  ASSERT_NE(zeroLine, nullptr);
  EXPECT_GT(zeroLine->Y, extrapolated->Y) << "listed under Extrapolated:";
  EXPECT_NE(pumpCanvas.FindText("B) 200 gpm at 100 psi"), nullptr) << "the gain shown positive";
}

}  // namespace
}  // namespace pelmora
