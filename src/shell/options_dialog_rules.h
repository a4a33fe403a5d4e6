// The options dialog's rules without its window: report presets, DXF unit entries, and the
// checks of its free-text entries.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "reports/report_options.h"

namespace pelmora {

// One report column switch and what each preset button sets it to.
struct TReportPreset {
  bool TReportOptions::*Option;
  bool Nfpa;  // "Set NFPA style report"
  bool Zub;   // "Set ZUB style report"
};
const std::array<TReportPreset, 11>& ReportPresets();

// The drawing-unit lists: "Feet", "Inches", "Millimeters", "Centimeters", "Meters".
inline constexpr std::array<const char*, 5> kDxfUnitEntries{"Feet", "Inches", "Millimeters", "Centimeters", "Meters"};
// The list entry of a length unit (feet, feet and inches and anything unknown show as Feet),
// and the unit an entry stands for (Feet for feet and inches).
int DxfUnitEntry(int lengthCode);
int DxfUnitCode(int entry);

// The end-point tolerance as typed: a number above 0 written with the full stop.
std::optional<double> ToleranceOf(const std::string& text);
std::string ToleranceText(double tolerance);  // "0.##"

// An update server address: empty (no update check) or an http or https address with a host.
bool IsUpdateServerAddress(const std::string& text);

}  // namespace pelmora
