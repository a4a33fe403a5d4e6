#include "engine/source_results.h"

#include <algorithm>
#include <cmath>

#include "engine/calc_engine.h"
#include "engine/curves.h"

namespace pelmora {

std::vector<TSourceResult> SourceResults(const TCalcEngine& engine) {
  std::vector<TSourceResult> results;
  for (size_t i = 1; i < engine.FNodes.size(); ++i) {
    const TNode& node = *engine.FNodes[i];
    if (node.Kind != nkWater) continue;
    TSourceResult result{&node, -node.Flow, node.Pressure, 0, 0};
    if (node.Supply != nullptr) {
      // Evaluated on a copy: the curve keeps its last value for the solver.
      TSpecial curve = *node.Supply;
      result.Available = CurvePressure(curve, std::max(0.0, result.Flow));
    }
    result.Margin = result.Available - result.Required;
    results.push_back(result);
  }
  return results;
}

void WarnIdleSources(TCalcEngine& engine) {
  for (const TSourceResult& result : SourceResults(engine)) {
    if (result.Flow > engine.FTolerance) continue;
    const std::string text = MessageText(msSourceNotFlowing, {result.Source->Name});
    const bool told = std::any_of(engine.FMessages.begin(), engine.FMessages.end(),
                                  [&](const TCalcError& m) { return m.Text.ends_with(text); });
    if (!told) engine.AddWarning(msSourceNotFlowing, {result.Source->Name}, 0, result.Source->Line);
  }
}

}  // namespace pelmora
