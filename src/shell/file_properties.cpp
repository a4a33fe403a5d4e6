#include "shell/file_properties.h"

#include <algorithm>
#include <cmath>

#include "core/names.h"
#include "core/units.h"

namespace pelmora {

namespace {

constexpr double kWaterDensityUS = 63.0436;  // lb/ft3, the reference of the K-factor adjustment
const std::vector<int> kLengthCodes{luFoot, luInch, luMillimetre, luCentimetre, luMetre};

std::vector<std::string> WithoutLeadingBlankLines(std::vector<std::string> lines) {
  const auto firstText = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find_first_not_of(" \t") != std::string::npos;
  });
  lines.erase(lines.begin(), firstText);
  return lines;
}

}  // namespace

int TCodeList::EntryOf(int code) const {
  if (Lengths && code == luFootInch) code = luFoot;
  const auto found = std::find(Codes.begin(), Codes.end(), code);
  return found == Codes.end() ? 0 : static_cast<int>(found - Codes.begin());
}

int TCodeList::CodeOf(int entry) const {
  return entry >= 0 && entry < static_cast<int>(Codes.size()) ? Codes[entry] : Codes.front();
}

const TCodeList& LengthList() {
  static const TCodeList list{{"Feet", "Inches", "Millimeters", "Centimeters", "Meters"}, kLengthCodes, true};
  return list;
}

const TCodeList& HeadAreaList() {
  static const TCodeList list{{"Feet^2", "Inches^2", "Millimeters^2", "Centimeters^2", "Meters^2"}, kLengthCodes, true};
  return list;
}

const TCodeList& DensityList() {
  static const TCodeList list{{"ft/min", "in/min", "mm/min", "cm/min", "m/min"}, kLengthCodes, true};
  return list;
}

const TCodeList& PressureList() {
  static const TCodeList list{{"psi", "bar", "kPa"}, {puPsi, puBar, puKPa}};
  return list;
}

const TCodeList& FlowList() {
  static const TCodeList list{{"US gpm", "lpm", "IMP gpm", "m3/hr"}, {fuGpm, fuLpm, fuImpGpm, fuCubicMetrePerHour}};
  return list;
}

const TCodeList& KFactorList() {
  static const TCodeList list{{"USgpm/sqrt(psi)", "lpm/sqrt(bar)", "lpm/sqrt(kPa)", "m3hr/sqrt(bar)", "m3hr/sqrt(kPa)",
                               "IMPgpm/sqrt(bar)", "IMPgpm/sqrt(kPa)"},
                              {kuGpmPsi, kuLpmBar, kuLpmKPa, kuCubicMetrePerHourBar, kuCubicMetrePerHourKPa,
                               kuImpGpmBar, kuImpGpmKPa}};
  return list;
}

const TCodeList& FrictionFactorList() {
  static const TCodeList list{{"Colebrook equation", "Serghide's algorithm", "NFPA 750 equation"},
                              {fmColebrook, fmSerghide, fmNfpa750}};
  return list;
}

const std::vector<const char*>& OccupancyChoices() {
  static const std::vector<const char*> choices{"light hazard",         "ordinary hazard group I",
                                                "ordinary hazard group II", "extra hazard group I",
                                                "extra hazard group II", "high piled storage",
                                                "high piled rack storage"};
  return choices;
}

const std::vector<const char*>& SystemTypeChoices() {
  static const std::vector<const char*> choices{"wet pipe", "dry pipe", "preaction", "deluge", "antifreeze"};
  return choices;
}

TFileProperties LoadFileProperties(const TZubFile& project) {
  TFileProperties properties;
  properties.Project = project.Project;
  properties.Contract = project.Contract;
  properties.AHJ = project.AHJ;
  properties.Notes = project.Notes;
  properties.DesignerOR = project.DesignerOR;
  properties.CompanyOR = project.CompanyOR;
  properties.RepHeader = project.RepHeader;
  properties.SystemInfo = project.SystemInfo;
  if (properties.SystemInfo[siRemoteAreaLocation].empty())
    properties.SystemInfo[siRemoteAreaLocation] = project.RADescription;
  properties.Head = project.Head;
  properties.BaseOfRiser = project.BaseOfRiser;
  properties.Settings = project.Settings;
  properties.Multiplier = MultiplierText(project.Settings.KForLiquid.Multiplier);
  properties.NameSeeds = project.NameSeeds;
  return properties;
}

void StoreFileProperties(const TFileProperties& properties, TZubFile& project) {
  project.Project = properties.Project;
  project.Contract = properties.Contract;
  project.AHJ = properties.AHJ;
  project.Notes = properties.Notes;
  project.DesignerOR = WithoutLeadingBlankLines(properties.DesignerOR);
  project.CompanyOR = WithoutLeadingBlankLines(properties.CompanyOR);
  project.RepHeader = properties.RepHeader;
  project.SystemInfo = properties.SystemInfo;
  project.RADescription = properties.SystemInfo[siRemoteAreaLocation];
  project.Head = properties.Head;
  project.BaseOfRiser = properties.BaseOfRiser;
  project.Settings = properties.Settings;
  if (properties.Chosen) project.Settings.Liquid = *properties.Chosen;
  double multiplier = 1.0;
  if (!MultiplierValid(properties.Multiplier) || !ParseFloat(properties.Multiplier, multiplier)) multiplier = 1.0;
  project.Settings.KForLiquid.Multiplier = multiplier;
  project.NameSeeds = properties.NameSeeds;
}

void MakeFileDefaults(const TZubFile& project, TZubFileDefaults& defaults) {
  const TLiquidKRule kForLiquid = defaults.Settings.KForLiquid;
  defaults.Settings = project.Settings;
  defaults.Settings.KForLiquid = kForLiquid;
  defaults.BaseOfRiser = project.BaseOfRiser;
  defaults.NameSeeds = project.NameSeeds;
}

std::string MultiplierText(double multiplier) { return FormatFloat("0.0##", multiplier); }

bool MultiplierValid(const std::string& text) {
  double multiplier = 0;
  return ParseFloat(text, multiplier) && multiplier > 0;
}

std::string AdjustmentMultiplier(const TLiquid& liquid) {
  if (!(liquid.DensityUS > 0)) return "";
  return FormatFloat("0.###", std::sqrt(kWaterDensityUS / liquid.DensityUS));
}

bool SeedNameValid(const std::string& name) {
  return name.size() <= kMaxNameLength && name.find_first_of(" \t") == std::string::npos;
}

}  // namespace pelmora
