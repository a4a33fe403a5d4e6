// The project properties the file options dialog edits, without the dialog: the choice lists
// with the codes behind their entries, the properties as the dialog holds them, and the rules
// for storing them, making them the new-project defaults and computing the liquid's K multiplier.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/calc_settings.h"
#include "input/zub_file.h"

namespace pelmora {

// A drop-down list and the code each of its entries stands for.
struct TCodeList {
  std::vector<const char*> Entries;
  std::vector<int> Codes;
  bool Lengths = false;  // length codes, where feet and inches are held in feet

  // The entry of a code: feet and inches show as Feet; an unknown code shows the first entry.
  int EntryOf(int code) const;
  int CodeOf(int entry) const;  // the first entry's code for an index outside the list
};

const TCodeList& LengthList();    // pipe length, pipe size, elevation
const TCodeList& HeadAreaList();  // areas: the square of a length unit
const TCodeList& DensityList();   // per minute
const TCodeList& PressureList();
const TCodeList& FlowList();
const TCodeList& KFactorList();
const TCodeList& FrictionFactorList();  // the Darcy-Weisbach ways to the friction factor

const std::vector<const char*>& OccupancyChoices();
const std::vector<const char*>& SystemTypeChoices();

// What the dialog shows and edits, in the project's own terms.
struct TFileProperties {
  std::vector<std::string> Project, Contract, AHJ, Notes, DesignerOR, CompanyOR;
  std::string RepHeader;
  TZubSystemInformation SystemInfo;
  std::vector<std::string> Head;  // the sprinklers calculated
  std::string BaseOfRiser;
  TCalcSettings Settings;           // the liquid is the project's until one is chosen
  std::optional<TLiquid> Chosen;    // the liquid chosen in the list, copied whole on saving
  std::string Multiplier = "1.0";   // the K-factor adjustment multiplier as typed
  std::array<std::string, nsCount> NameSeeds;
};

TFileProperties LoadFileProperties(const TZubFile& project);
// Blank lines leading the two override texts go; a multiplier that is no positive number
// stores 1.0.
void StoreFileProperties(const TFileProperties& properties, TZubFile& project);
// The project's calculation settings, base-of-riser name and name seeds become the defaults for
// new projects; the liquid's K rule stays with the defaults' own liquid.
void MakeFileDefaults(const TZubFile& project, TZubFileDefaults& defaults);

// The multiplier as shown: the pattern "0.0##".
std::string MultiplierText(double multiplier);
// A positive number: a zero or negative multiplier would wipe out or reverse every head's flow.
bool MultiplierValid(const std::string& text);
// The K-factor multiplier that makes a head discharge the liquid's mass as it would water's:
// the square root of water's density over the liquid's, as "0.###".
std::string AdjustmentMultiplier(const TLiquid& liquid);
// A name seed or base-of-riser name: at most eight characters and no blanks.
bool SeedNameValid(const std::string& name);

}  // namespace pelmora
