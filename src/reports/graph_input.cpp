#include "reports/graph_input.h"

#include "reports/report_context.h"

namespace pelmora {

std::string TGraphInput::FlowUnit() const { return Engine ? ReportUnits(Engine->FSettings.Units).Flow : ""; }

std::string TGraphInput::PressureUnit() const {
  return Engine ? ReportUnits(Engine->FSettings.Units).Pressure : "";
}

TGraphInput GraphInput(const TReportContext& context) {
  return {&context.Engine, context.Options.RepExtendHydGraph, context.Project.FFourHeads};
}

}  // namespace pelmora
