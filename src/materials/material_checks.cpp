#include "materials/material_checks.h"

#include <cmath>

#include "core/text.h"
#include "core/units.h"
#include "materials/pit_words.h"

namespace pelmora {

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string RuleProblem(const char* field, TNumberRule rule) {
  switch (rule) {
    case TNumberRule::PositiveRequired: return std::string(field) + " is required and must be greater than 0.";
    case TNumberRule::PositiveOptional:
      return std::string(field) + " must be greater than 0, or left empty.";
    case TNumberRule::ZeroOrMore: break;
  }
  return std::string(field) + " must not be negative.";
}

bool Obeys(double value, TNumberRule rule) { return rule == TNumberRule::ZeroOrMore ? value >= 0 : value > 0; }

std::string SizeLabel(int index) { return FormatGeneral(NominalSizes()[index].Inch) + " in"; }

// "" when every value of a per-size column is allowed by the rule (0 always means "none").
std::string CheckColumn(const TSizeValues& values, const char* field, TNumberRule rule) {
  for (int i = 0; i < kNominalSizeCount; ++i) {
    if (values[i] == 0) continue;
    if (!std::isfinite(values[i]) || !Obeys(values[i], rule))
      return std::string(field) + " at size " + SizeLabel(i) + ": " + RuleProblem(field, rule);
  }
  return "";
}

std::vector<std::string> SplitCells(const std::string& line) {
  if (line.find('\t') == std::string::npos) return PitWords(line);
  std::vector<std::string> cells;
  size_t start = 0;
  for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    cells.push_back(Trim(line.substr(start, tab - start)));
    start = tab + 1;
  }
  cells.push_back(Trim(line.substr(start)));
  return cells;
}

int RowOfSize(const TPasteGrid& grid, const std::string& text) {
  double size = 0;
  if (!ParseFloat(text, size)) return -1;
  for (size_t i = 0; i < grid.RowSizes.size(); ++i) {
    if (std::abs(grid.RowSizes[i] - size) <= 1e-9 * std::max(1.0, size)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::string ReadFieldNumber(const std::string& text, const char* field, TNumberRule rule, double& value) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) {
    if (rule == TNumberRule::PositiveRequired) return RuleProblem(field, rule);
    value = 0;
    return "";
  }
  double read = 0;
  if (!ParseFloat(trimmed, read)) return std::string(field) + ": " + Quoted(trimmed) + " is not a number.";
  if (!Obeys(read, rule)) return std::string(field) + ": " + Quoted(trimmed) + " - " + RuleProblem(field, rule);
  value = read;
  return "";
}

std::string ReadFieldInteger(const std::string& text, const char* field, TNumberRule rule, int& value) {
  double read = 0;
  std::string problem = ReadFieldNumber(text, field, rule, read);
  if (!problem.empty()) return problem;
  if (read != std::floor(read) || read > 1e6)
    return std::string(field) + ": " + Quoted(Trim(text)) + " is not a whole number.";
  value = static_cast<int>(read);
  return "";
}

std::string CheckMaterial(const TMaterialObject& material) {
  if (PitWords(material.Code).size() != 1) return std::string(kFieldCode) + ": " + Quoted(material.Code) + " is not one word.";
  if (Trim(material.Description).empty()) return std::string(kFieldDescription) + " is required.";
  if (material.CWet <= 0) return RuleProblem(kFieldCWet, TNumberRule::PositiveRequired);
  if (material.CDry < 0) return RuleProblem(kFieldCDry, TNumberRule::ZeroOrMore);
  if (!(material.RoughnessIn >= 0)) return RuleProblem(kFieldRoughnessIn, TNumberRule::ZeroOrMore);
  if (!(material.RoughnessMm >= 0)) return RuleProblem(kFieldRoughnessMm, TNumberRule::ZeroOrMore);
  std::string problem = CheckColumn(material.IdUS, kFieldIdInches, TNumberRule::PositiveOptional);
  if (problem.empty()) problem = CheckColumn(material.IdSI, kFieldIdMm, TNumberRule::PositiveOptional);
  for (const TFitting& fitting : material.Fittings) {
    if (problem.empty()) problem = CheckFitting(fitting);
  }
  return problem;
}

std::string CheckFitting(const TFitting& fitting) {
  if (PitWords(fitting.Code).size() != 1) return std::string(kFieldCode) + ": " + Quoted(fitting.Code) + " is not one word.";
  std::string problem = CheckColumn(fitting.LengthUS, kFieldEqvFeet, TNumberRule::ZeroOrMore);
  if (problem.empty()) problem = CheckColumn(fitting.LengthSI, kFieldEqvMeters, TNumberRule::ZeroOrMore);
  if (problem.empty()) problem = CheckColumn(fitting.K, kFieldK, TNumberRule::ZeroOrMore);
  return problem.empty() ? "" : "Fitting " + fitting.Code + ": " + problem;
}

std::string CheckLiquid(const TLiquid& liquid) {
  if (Trim(liquid.Name).empty()) return std::string(kFieldLiquidName) + " is required.";
  if (!(liquid.DensityUS > 0)) return RuleProblem(kFieldDensityUS, TNumberRule::PositiveRequired);
  if (!(liquid.Viscosity > 0)) return RuleProblem(kFieldViscosity, TNumberRule::PositiveRequired);
  if (!(liquid.DensitySI >= 0)) return RuleProblem(kFieldDensitySI, TNumberRule::PositiveOptional);
  if (!(liquid.KMultiplier >= 0)) return RuleProblem(kFieldKMultiplier, TNumberRule::ZeroOrMore);
  return "";
}

std::string CheckNewCode(const std::string& code, const std::vector<std::string>& existing) {
  if (PitWords(code).size() != 1 || PitWords(code)[0] != code)
    return std::string(kFieldCode) + ": " + Quoted(code) + " must be one word without blanks.";
  for (const std::string& other : existing) {
    if (SameText(other, code)) return std::string(kFieldCode) + ": " + Quoted(code) + " exists already.";
  }
  return "";
}

std::vector<TPastedCell> PlacePaste(const std::string& text, const TPasteGrid& grid, int row, int column,
                                    std::string& problem) {
  std::vector<std::string> lines = SplitPitLines(text);
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  const int rowCount = static_cast<int>(grid.RowSizes.size());
  const bool keyedBySize = column == 0;
  if (static_cast<int>(lines.size()) > (keyedBySize ? rowCount : rowCount - row)) {
    problem = "The pasted text has " + std::to_string(lines.size()) + " rows; the grid has room for " +
              std::to_string(keyedBySize ? rowCount : rowCount - row) + ". Nothing was pasted.";
    return {};
  }
  std::vector<TPastedCell> cells;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> words = SplitCells(lines[i]);
    if (column + static_cast<int>(words.size()) > grid.ColumnCount) {
      problem = "Pasted row " + std::to_string(i + 1) + " has " + std::to_string(words.size()) +
                " cells; the grid has room for " + std::to_string(grid.ColumnCount - column) + ". Nothing was pasted.";
      return {};
    }
    int target = row + static_cast<int>(i);
    if (keyedBySize && !words.empty()) {
      target = RowOfSize(grid, words[0]);
      if (target < 0) {
        problem = std::string(kFieldNominalSize) + ": " + Quoted(words[0]) + " in pasted row " + std::to_string(i + 1) +
                  " is not in the size table. Nothing was pasted.";
        return {};
      }
    }
    for (size_t w = keyedBySize ? 1 : 0; w < words.size(); ++w)
      cells.push_back({target, column + static_cast<int>(w), words[w]});
  }
  problem.clear();
  return cells;
}

}  // namespace pelmora
