/*
 * Builds what the report builders share: unit words for the tables, the water source nodes, the
 * project's equivalent-K definitions paired with their calculations, and the context's number
 * formatting and list of calculations.
 */
#include "reports/report_context.h"

#include "reports/report_text.h"

namespace pelmora {

TReportUnits ReportUnits(const TUnitSet& units) {
  return {ShortLengthWord(units.Length),   ShortLengthWord(units.Size),     ShortLengthWord(units.Elevation),
          PressureWord(units.Pressure),    FlowWord(units.Flow),            KWord(units.KFactor),
          ShortLengthWord(units.HeadArea), ShortLengthWord(units.Density)};
}

std::string Bracketed(const std::string& word) { return "[" + word + "]"; }

std::vector<const TNode*> WaterSources(const TCalcEngine& engine) {
  std::vector<const TNode*> sources;
  // Starts at index 1, so the first entry of FNodes is never listed as a source.
  for (size_t i = 1; i < engine.FNodes.size(); ++i)
    if (engine.FNodes[i]->Kind == nkWater) sources.push_back(engine.FNodes[i]);
  return sources;
}

std::vector<TEquivKCalculation> EquivKCalculations(const TZubFile& project) {
  std::vector<TEquivKCalculation> calculations;
  for (const TEquivKFile& definition : project.EquivK) calculations.push_back({&definition, definition.Engine()});
  return calculations;
}

TReportContext TReportContext::ForEngine(const TCalcEngine& engine) const {
  // Copies every other setting, including the equivalent-K list and the date, so only the engine
  // changes.
  return {engine, Project, Materials, Options, EquivK, Date};
}

std::string TReportContext::Num(double value, int width, int decimals, int roundedDecimals) const {
  return FormatReportValue(value, width, decimals, roundedDecimals, Options.RepRoundValues);
}

std::string TReportContext::Num(double value, int width, int decimals) const {
  // Ignores the rounding option and always prints the given decimals.
  return FormatReportValue(value, width, decimals);
}

std::vector<const TCalcEngine*> TReportContext::Calculations() const {
  std::vector<const TCalcEngine*> calculations{&Engine};
  for (const TEquivKCalculation& calculation : EquivK) {
    // Stops at the first definition without a calculation, so later ones are left out even when
    // they were calculated.
    if (calculation.Engine == nullptr) break;
    calculations.push_back(calculation.Engine);
  }
  return calculations;
}

}  // namespace pelmora
