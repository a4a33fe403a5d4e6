#include "materials/materials_merge.h"

#include <functional>
#include <map>

#include "core/text.h"
#include "core/units.h"
#include "materials/material_checks.h"
#include "materials/pit_words.h"

namespace pelmora {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// What the checker knows while it walks the lines.
struct TCheckState {
  bool InMaterial = false;
  bool InFitting = false;
  std::vector<std::string> MaterialCodes;
  std::vector<std::string> FittingCodes;  // of the current material
  std::vector<std::string> LiquidNames;
};

std::string CheckNumber(const std::string& word, const char* field, TNumberRule rule) {
  double value = 0;
  return ReadFieldNumber(word, field, rule, value);
}

// Pairs "nominalSize value" from word `first` on: each size one of the table's, each value by the rule.
std::string CheckPairs(const std::vector<std::string>& words, size_t first, int sizeUnit, const char* field,
                       TNumberRule rule) {
  if ((words.size() - first) % 2 != 0) return "the last nominal size has no value";
  for (size_t i = first; i + 1 < words.size(); i += 2) {
    double size = 0;
    if (!ReadPitNumber(words[i], size) || TMaterials::SizeIndex(sizeUnit, size) < 0)
      return std::string(kFieldNominalSize) + ": " + Quoted(words[i]) + " is not in the size table";
    std::string problem = CheckNumber(words[i + 1], field, rule);
    if (!problem.empty()) return problem;
  }
  return "";
}

bool UnitWord(const std::vector<std::string>& words, bool& metric) {
  if (words.size() < 2) return false;
  metric = SameText(words[1], "SI");
  return metric || SameText(words[1], "US");
}

std::string CheckLiquidLine(TCheckState& state, const std::vector<std::string>& words) {
  if (words.size() < 6) return "a LIQUID line needs densities, viscosity, multiplier and name";
  TLiquid liquid;
  std::string problem = ReadFieldNumber(words[1], kFieldDensityUS, TNumberRule::PositiveRequired, liquid.DensityUS);
  if (problem.empty()) problem = ReadFieldNumber(words[2], kFieldDensitySI, TNumberRule::PositiveRequired, liquid.DensitySI);
  if (problem.empty()) problem = ReadFieldNumber(words[3], kFieldViscosity, TNumberRule::PositiveRequired, liquid.Viscosity);
  if (problem.empty()) problem = ReadFieldNumber(words[4], kFieldKMultiplier, TNumberRule::ZeroOrMore, liquid.KMultiplier);
  if (!problem.empty()) return problem;
  const std::string name = JoinWords(words, 5);
  for (const std::string& other : state.LiquidNames) {
    if (SameText(other, name)) return "the liquid " + Quoted(name) + " appears twice";
  }
  state.LiquidNames.push_back(name);
  return "";
}

std::string CheckMaterialLine(TCheckState& state, const std::vector<std::string>& words) {
  if (words.size() < 7) return "a MATERIAL line needs code, C factors, roughnesses and description";
  int cFactor = 0;
  double roughness = 0;
  std::string problem = CheckNewCode(words[1], state.MaterialCodes);
  if (problem.empty()) problem = ReadFieldInteger(words[2], kFieldCWet, TNumberRule::PositiveRequired, cFactor);
  if (problem.empty()) problem = ReadFieldInteger(words[3], kFieldCDry, TNumberRule::ZeroOrMore, cFactor);
  if (problem.empty()) problem = ReadFieldNumber(words[4], kFieldRoughnessIn, TNumberRule::ZeroOrMore, roughness);
  if (problem.empty()) problem = ReadFieldNumber(words[5], kFieldRoughnessMm, TNumberRule::ZeroOrMore, roughness);
  if (!problem.empty()) return problem;
  state.MaterialCodes.push_back(words[1]);
  state.FittingCodes.clear();
  state.InMaterial = true;
  state.InFitting = false;
  return "";
}

std::string CheckIdLine(TCheckState& state, const std::vector<std::string>& words) {
  if (!state.InMaterial) return "an ID line before any MATERIAL line";
  bool metric = false;
  if (!UnitWord(words, metric)) return "an ID line needs US or SI";
  return CheckPairs(words, 2, metric ? luMillimetre : luInch, metric ? kFieldIdMm : kFieldIdInches,
                    TNumberRule::PositiveRequired);
}

std::string CheckFitLine(TCheckState& state, const std::vector<std::string>& words) {
  if (!state.InMaterial) return "a FIT line before any MATERIAL line";
  if (words.size() < 2) return "a FIT line needs a fitting code";
  std::string problem = CheckNewCode(words[1], state.FittingCodes);
  if (!problem.empty()) return problem;
  state.FittingCodes.push_back(words[1]);
  state.InFitting = true;
  return "";
}

std::string CheckLengthLine(TCheckState& state, const std::vector<std::string>& words) {
  if (!state.InFitting) return "a LENGTH line before any FIT line";
  bool metric = false;
  if (!UnitWord(words, metric)) return "a LENGTH line needs US or SI";
  return CheckPairs(words, 2, metric ? luMillimetre : luInch, metric ? kFieldEqvMeters : kFieldEqvFeet,
                    TNumberRule::ZeroOrMore);
}

std::string CheckKLine(TCheckState& state, const std::vector<std::string>& words) {
  if (!state.InFitting) return "a K line before any FIT line";
  return CheckPairs(words, 1, luInch, kFieldK, TNumberRule::ZeroOrMore);
}

using TLineCheck = std::function<std::string(TCheckState&, const std::vector<std::string>&)>;

const std::map<std::string, TLineCheck>& LineChecks() {
  static const std::map<std::string, TLineCheck> checks{
      {"LIQUID", CheckLiquidLine}, {"MATERIAL", CheckMaterialLine}, {"ID", CheckIdLine},
      {"FIT", CheckFitLine},       {"LENGTH", CheckLengthLine},     {"K", CheckKLine},
  };
  return checks;
}

// "" when every line after the header is sound.
std::string CheckLines(const std::vector<std::string>& lines, const std::string& fileName) {
  // The first line is a header the reader skips: data there would be lost without a word.
  if (!lines.empty() && !PitWords(lines[0]).empty() && LineChecks().contains(UpperCase(PitWords(lines[0])[0])))
    return fileName + " line 1: the first line is a header and is not read; it must not hold " +
           PitWords(lines[0])[0] + " data";
  TCheckState state;
  for (size_t row = 1; row < lines.size(); ++row) {
    const std::vector<std::string> words = PitWords(lines[row]);
    if (words.empty()) continue;
    const auto check = LineChecks().find(UpperCase(words[0]));
    const std::string problem = check == LineChecks().end() ? "unknown line " + Quoted(words[0])
                                                            : check->second(state, words);
    if (!problem.empty()) return fileName + " line " + std::to_string(row + 1) + ": " + problem;
  }
  if (state.MaterialCodes.empty() && state.LiquidNames.empty()) return fileName + " holds no MATERIAL or LIQUID line";
  return "";
}

}  // namespace

TMergeOutcome MergeMaterialsText(TMaterials& database, const std::vector<std::string>& lines,
                                 const std::string& fileName, bool replace) {
  TMergeOutcome outcome;
  outcome.Message = CheckLines(lines, fileName);
  if (!outcome.Message.empty()) return outcome;
  TMaterials incoming;
  incoming.LoadFromLines(lines, false);
  for (const TMaterialObject& material : incoming.Materials) {
    if (!replace && database.MaterialExists(material.Code)) {
      outcome.Message = fileName + ": the material code " + Quoted(material.Code) +
                        " exists already (give --replace to replace it)";
      return outcome;
    }
  }
  for (const TLiquid& liquid : incoming.Liquids) {
    if (!replace && database.FindLiquid(liquid.Name) >= 0) {
      outcome.Message = fileName + ": the liquid " + Quoted(liquid.Name) +
                        " exists already (give --replace to replace it)";
      return outcome;
    }
  }
  for (const TMaterialObject& material : incoming.Materials) {
    (database.MaterialExists(material.Code) ? outcome.Replaced : outcome.Added).push_back(material.Code);
    database.StoreMaterial(material);
  }
  for (const TLiquid& liquid : incoming.Liquids) {
    (database.FindLiquid(liquid.Name) >= 0 ? outcome.Replaced : outcome.Added).push_back(liquid.Name);
    database.StoreLiquid(liquid);
  }
  outcome.Ok = true;
  return outcome;
}

}  // namespace pelmora
