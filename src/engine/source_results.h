// What each water source of a solved system delivers, and the pressure it offers against the
// pressure the system needs there (in the engine's current units).
#pragma once

#include <vector>

namespace pelmora {

class TCalcEngine;
class TNode;

struct TSourceResult {
  const TNode* Source = nullptr;
  double Flow = 0;       // delivered into the system
  double Required = 0;   // pressure the system needs at the source
  double Available = 0;  // the supply curve's pressure at that flow
  double Margin = 0;     // Available - Required
};

// Every water source in model order.
std::vector<TSourceResult> SourceResults(const TCalcEngine& engine);

// Source calculation: the warning "not flowing" for each source that delivers nothing and has
// not had it yet, pointing at the source's line.
void WarnIdleSources(TCalcEngine& engine);

}  // namespace pelmora
