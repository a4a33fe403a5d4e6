// The graph windows of the main window: the system demand graph and the flow diagram of the last
// calculation, opened from the View menu.
#include "engine/calc_engine.h"
#include "input/zub_file.h"
#include "reports/flow_diagram.h"
#include "reports/ui/demand_view.h"
#include "reports/ui/flow_view.h"
#include "shell/qor_options.h"
#include "shell/ui/main_window.h"

namespace pelmora {

namespace {

TGraphInput CalculationInput(const TCalcEngine* engine, const TZubFile& project) {
  if (engine == nullptr) return {};
  return {engine, QorOptions().Report.RepExtendHydGraph, project.FFourHeads};
}

}  // namespace

void TQORJrForm::CreateGraphWindows() {
  frmDemandView = new TfrmDemandView(this);
  frmFlowView = new TfrmFlowView(this);
  connect(Action("actViewDemand"), &QAction::triggered, frmDemandView, &TfrmDemandView::ShowView);
  connect(Action("actViewFlowGraph"), &QAction::triggered, frmFlowView, &TfrmFlowView::ShowView);
}

// Called whenever the engine is replaced or freed, so that the windows never read a freed one;
// an open window redraws, showing why when there is nothing to draw.
void TQORJrForm::ShowCalculationInGraphs() {
  const TGraphInput input = CalculationInput(FEngine.get(), *FProject);
  frmDemandView->SetGraphInput(input);
  frmFlowView->SetGraphInput(input);
  FHasFlowDiagram = FlowDiagramSize(input, fdColour).Width > 0;
}

}  // namespace pelmora
