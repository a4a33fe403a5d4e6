// What the graphs and the flow diagram read: the last calculation and the options that shape them.
#pragma once

#include <string>
#include <vector>

#include "engine/calc_engine.h"

namespace pelmora {

struct TReportContext;

struct TGraphInput {
  const TCalcEngine* Engine = nullptr;  // none, or a failed calculation: nothing is drawn
  bool ExtendToSupply = false;          // RepExtendHydGraph: the flow scale reaches the supply's last point
  std::vector<std::string> RemoteHeads; // the project's most remote heads, marked in the flow diagram

  bool Calculated() const { return Engine != nullptr && Engine->FCalcOK; }
  std::string FlowUnit() const;
  std::string PressureUnit() const;
};

TGraphInput GraphInput(const TReportContext& context);

}  // namespace pelmora
