#include "shell/quick_start_text.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/number_text.h"
#include "core/text.h"
#include "materials/materials.h"
#include "shell/standard_values.h"

namespace pelmora {

namespace {


struct TScheduleRow {
  int MostHeads;
  double Inches;
};
constexpr std::array<TScheduleRow, 5> kLightHazardSchedule{{{2, 1}, {3, 1.25}, {5, 1.5}, {10, 2}, {30, 2.5}}};
constexpr double kLargestScheduleSize = 3;

// A material without a roughness of its own takes the standard roughness of its C-factor, or
// of the nearest one: a roughness of 0 is no valid Use value.
const TStandardRoughness& RoughnessOfCFactor(int cFactor) {
  return *std::min_element(kStandardRoughness.begin(), kStandardRoughness.end(), [cFactor](const auto& a, const auto& b) {
    return std::abs(a.CFactor - cFactor) < std::abs(b.CFactor - cFactor);
  });
}

std::string RoughnessText(const TMaterialObject& material, const TTextContext& context) {
  const int size = context.Units.Size;
  double inches = material.RoughnessIn, millimetres = material.RoughnessMm;
  if ((IsUSLength(size) ? inches : millimetres) <= 0) {
    const TStandardRoughness& standard = RoughnessOfCFactor(material.CWet);
    inches = standard.Inch;
    millimetres = standard.Mm;
  }
  const double value =
      IsUSLength(size) ? ConvertLength(inches, luInch, size) : ConvertLength(millimetres, luMillimetre, size);
  return FormatFloat("0.0#####", value);
}

std::vector<std::string> FlowLines(TFlowArea area) {
  std::vector<std::string> lines;
  const int h = area.HeadsPerLine, w = area.Lines;
  int perLine = std::max((area.TotalFlowing + w - 1) / w, area.FlowingPerLine);
  if (h < perLine) {
    lines.push_back("// System is does not contain \"" + area.TotalText + "\" heads.");
    area.TotalFlowing = h * w;
    perLine = h;
  }
  const int wholeLines = area.TotalFlowing / perLine;
  const int rest = area.TotalFlowing % perLine;
  const std::string tail = " " + area.Discharge + " " + area.KFactor;
  const auto flow = [&](int left, int bottom, int top) {
    return "Flow " + std::to_string(left) + " " + std::to_string(bottom) + " " + std::to_string(h) + " " +
           std::to_string(top) + tail;
  };
  lines.push_back(flow(h - perLine + 1, w - wholeLines + 1, w));
  if (rest > 0) lines.push_back(flow(h - rest + 1, w - wholeLines, w - wholeLines));
  return lines;
}

}  // namespace

std::string PadToColumn(const std::string& text, size_t column) {
  return text + std::string(text.size() < column ? column - text.size() : 1, ' ');
}

std::string LeftIn(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string RightIn(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string UseLine(const std::string& materialCode, const TWizardContext& context, size_t column) {
  const int index = context.Materials->FindMaterial(materialCode);
  if (index < 0) return "Use " + materialCode;
  const TMaterialObject& material = context.Materials->Materials[index];
  const bool roughness = context.Text.UsesRoughness();
  const std::string value = roughness ? RoughnessText(material, context.Text) : std::to_string(material.CWet);
  const std::string comment = roughness ? "// verify absolute roughness value" : "// " + material.Description;
  return PadToColumn("Use " + material.Code + " " + value + " ", column) + comment;
}

double ScheduleSizeInches(int headsFed) {
  for (const TScheduleRow& row : kLightHazardSchedule)
    if (headsFed <= row.MostHeads) return row.Inches;
  return kLargestScheduleSize;
}

std::string SizeText(double inches, const TTextContext& context) {
  const int size = context.Units.Size;
  return FormatLength(size, ConvertSize(inches, luInch, size));
}

std::string BranchlineSizes(int heads, const std::string& spacing, const std::string& lineSize, bool schedule,
                            const TTextContext& context) {
  if (!schedule) return heads > 1 ? lineSize + " " + spacing + " " + lineSize : lineSize;
  std::string text;
  for (int fed = heads; fed >= 1; --fed) {
    text += SizeText(ScheduleSizeInches(fed), context);
    if (fed > 1) text += " " + spacing + " ";
  }
  return text;
}

std::vector<std::string> RemoteAreaLines(const TFlowArea& area) {
  std::vector<std::string> lines{"", "// Remote Area", "AutoPeak"};
  for (std::string& line : FlowLines(area)) lines.push_back(std::move(line));
  return lines;
}

void CheckFlowingLimits(const TWizardValues& values, int headsPerLine, std::vector<TFieldProblem>& problems) {
  int lines = 0, flowing = 0, perLine = 0;
  if (ReadWhole(values, "lines", lines) && ReadWhole(values, "flowing", flowing) && flowing > headsPerLine * lines)
    problems.push_back({"flowing", "total heads flowing must be at most " + std::to_string(headsPerLine * lines) +
                                       ", the heads of the system"});
  if (ReadWhole(values, "flowing-per-line", perLine) && perLine > headsPerLine)
    problems.push_back({"flowing-per-line", "flowing heads per line must be at most " + std::to_string(headsPerLine) +
                                                ", the heads of a branchline"});
}

int WholeEntry(const TWizardValues& values, const std::string& key) {
  int value = 0;
  return ReadWhole(values, key, value) ? value : 0;
}

const std::string& Entry(const TWizardValues& values, const std::string& key) {
  static const std::string none;
  const auto found = values.find(key);
  return found == values.end() ? none : found->second;
}

bool ReadWhole(const TWizardValues& values, const std::string& key, int& value) {
  return ReadInteger(Trim(Entry(values, key)), value);
}

bool ReadNumber(const TWizardValues& values, const std::string& key, double& value) {
  return ReadFloat(Trim(Entry(values, key)), value);
}

bool ReadLengthEntry(const TWizardValues& values, const std::string& key, const TTextContext& context, double& value) {
  return ParseLength(Trim(Entry(values, key)), context.Units.Length, value);
}

bool SwitchOn(const TWizardValues& values, const std::string& key) { return Entry(values, key) == "1"; }

}  // namespace pelmora
