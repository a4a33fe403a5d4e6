#include "shell/options_dialog_rules.h"

#include "core/text.h"
#include "core/units.h"

namespace pelmora {

namespace {

using R = TReportOptions;

constexpr std::array<int, kDxfUnitEntries.size()> kEntryCodes{luFootInch, luInch, luMillimetre, luCentimetre, luMetre};

}  // namespace

const std::array<TReportPreset, 11>& ReportPresets() {
  static constexpr std::array<TReportPreset, 11> presets{{
      {&R::RepPipeNames, false, true},
      {&R::RepPipeElev, true, false},
      {&R::RepPipeKFactor, true, false},
      {&R::RepPipeBothQ, false, true},
      {&R::RepPipeMaterial, false, true},
      {&R::RepPipePressureSummary, false, true},
      {&R::RepPipeVelocity, false, false},
      {&R::RepPipeDarcy, false, true},
      {&R::RepNodePn, false, true},
      {&R::RepNodePv, false, false},
      {&R::RepNodeMinQ, false, true},
  }};
  return presets;
}

int DxfUnitEntry(int lengthCode) {
  for (size_t entry = 1; entry < kEntryCodes.size(); ++entry)
    if (kEntryCodes[entry] == lengthCode) return static_cast<int>(entry);
  return 0;
}

int DxfUnitCode(int entry) {
  return entry >= 0 && entry < static_cast<int>(kEntryCodes.size()) ? kEntryCodes[static_cast<size_t>(entry)] : luFootInch;
}

std::optional<double> ToleranceOf(const std::string& text) {
  double value = 0;
  if (!ParseFloat(Trim(text), value) || value <= 0) return std::nullopt;
  return value;
}

std::string ToleranceText(double tolerance) { return FormatFloat("0.##", tolerance); }

bool IsUpdateServerAddress(const std::string& text) {
  const std::string address = Trim(text);
  if (address.empty()) return true;
  if (address.find_first_of(" \t") != std::string::npos) return false;
  for (const char* scheme : {"http://", "https://"}) {
    const std::string lower = LowerCase(address);
    if (lower.starts_with(scheme) && address.size() > std::string(scheme).size() &&
        address[std::string(scheme).size()] != '/')
      return true;
  }
  return false;
}

}  // namespace pelmora
