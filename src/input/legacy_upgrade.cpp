#include "input/legacy_format.h"
#include "core/text.h"
#include "input/zub_file.h"
#include "input/zub_file_io.h"
#include "input/zub_file_io_text.h"

namespace pelmora {

namespace {

// The U.S. units of the old program: decimal feet, not feet and inches.
constexpr TUnitSet kOldUsUnits{luFoot, luInch, luFoot, puPsi, fuGpm, kuGpmPsi};

const std::array<std::string, nsCount> kLegacyNameSeeds = {"M1A", "M2A", "L1A", "L2A", "D1A", "R1A"};

// Commands of the old language that became project settings.
struct TRetiredSwitch {
  const char* Command;
  bool TCalcSettings::*Flag;
  bool Value;
};
const TRetiredSwitch kRetiredSwitches[] = {{"VEL", &TCalcSettings::UseVelocityPressure, true},
                                           {"NOVEL", &TCalcSettings::UseVelocityPressure, false},
                                           {"ALL", &TCalcSettings::SourceCalculation, true}};

void UpgradeCommandLine(TZubFile& project, std::string& line) {
  const std::string command = UpperCase(FirstWord(line));
  for (const TRetiredSwitch& retired : kRetiredSwitches) {
    if (command != retired.Command) continue;
    project.Settings.*retired.Flag = retired.Value;
    line = "// " + line;
    return;
  }
  if (command == "ENGLISH") {
    SetCommandUnits(project.Settings.Units, kOldUsUnits);
    line = "// " + line;
  } else if (command == "METRIC") {
    SetCommandUnits(project.Settings.Units, MetricUnits());
  }
}

}  // namespace

void UpgradeLegacyProject(TZubFile& project, const TLegacyStorage& storage) {
  for (const std::string& note : StorageNotes(storage)) project.Notes.push_back(note);
  // A pressure unit other than psi marked a metric file.
  SetCommandUnits(project.Settings.Units, project.Settings.Units.Pressure != puPsi ? MetricUnits() : kOldUsUnits);
  for (std::string& line : project.Body) UpgradeCommandLine(project, line);
  project.NameSeeds = kLegacyNameSeeds;
}

}  // namespace pelmora
