#include "reports/report_graphs.h"

#include "draw/picture.h"
#include "reports/flow_diagram.h"
#include "reports/graph_paper.h"
#include "reports/graph_pictures.h"
#include "reports/report_drawing.h"

namespace pelmora {

namespace {

constexpr double kScreenPixelsPerInch = 96;
constexpr double kPointsPerInch = 72;

int GraphMode(bool colour) { return colour ? gmColour | gmLabelExtrapolation : gmLabelExtrapolation; }

int DiagramFlags(bool colour) {
  return fdScaledArrows | fdPipeFlows | fdDischarges | fdNodeNames | (colour ? fdColour : 0);
}

class TReportGraphPictures : public TReportPictures {
 public:
  explicit TReportGraphPictures(const TReportContext& context)
      : FInput(GraphInput(context)),
        FFlowDiagram(DrawFlowDiagram(FInput, DiagramFlags(context.Options.RepColor), kScreenPixelsPerInch)) {}

  TFlowDiagramExtent FlowDiagramExtent() const {
    return FFlowDiagram ? TFlowDiagramExtent{FFlowDiagram->Width(), FFlowDiagram->Height()} : TFlowDiagramExtent{};
  }

  void Draw(const TPagePicture& placed, TCanvas& canvas, const TRect& target) override {
    // Graphs are drawn in points whatever the canvas's units, so that their text keeps its size.
    const double toPoints = kPointsPerInch / canvas.UnitsPerInch();
    const double width = target.Width * toPoints, height = target.Height * toPoints;
    std::unique_ptr<TPicture> graph;
    switch (placed.Kind) {
      case pkDemandGraph: graph = DemandGraphPicture(FInput, width, height, GraphMode(placed.Colour)); break;
      case pkDeviceGraph: graph = DeviceGraphPicture(Device(placed.Device), FInput, width, height, GraphMode(placed.Colour)); break;
      case pkFlowDiagram: DrawDiagramTile(placed, canvas, target); return;
    }
    if (graph) canvas.DrawPicture(*graph, target);
  }

 private:
  const TSpecial* Device(int index) const {
    const auto& devices = FInput.Engine->FSpecials;
    return index >= 0 && index < static_cast<int>(devices.size()) ? devices[index].get() : nullptr;
  }

  // The part of the diagram between the tile's fractions, stretched onto the target and clipped.
  void DrawDiagramTile(const TPagePicture& placed, TCanvas& canvas, const TRect& target) const {
    if (!FFlowDiagram || placed.ToX <= placed.FromX || placed.ToY <= placed.FromY) return;
    const double wholeWidth = target.Width / (placed.ToX - placed.FromX);
    const double wholeHeight = target.Height / (placed.ToY - placed.FromY);
    canvas.PushClip(target);
    canvas.DrawPicture(*FFlowDiagram, {target.X - placed.FromX * wholeWidth, target.Y - placed.FromY * wholeHeight,
                                       wholeWidth, wholeHeight});
    canvas.PopClip();
  }

  TGraphInput FInput;
  std::unique_ptr<TPicture> FFlowDiagram;  // drawn once, tiled onto as many pages as it needs
};

}  // namespace

TReportGraphSet::TReportGraphSet(const TReportContext& context) {
  auto pictures = std::make_unique<TReportGraphPictures>(context);
  FGraphs.FlowDiagram = pictures->FlowDiagramExtent();
  FGraphs.Pictures = pictures.get();
  FPictures = std::move(pictures);
}

TReportGraphSet::~TReportGraphSet() = default;

}  // namespace pelmora
