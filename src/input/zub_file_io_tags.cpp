#include "input/zub_file_io_tags.h"

namespace pelmora {

namespace {

// The file writes no word for feet and inches (it reads back as the default length code).
std::string FileLengthWord(int code) { return LengthWord(code, false); }

}  // namespace

const std::vector<TListTag>& ContactListTags() {
  static const std::vector<TListTag> tags = {{"<CONTRACT", &TZubFile::Contract},
                                             {"<PROJECT", &TZubFile::Project},
                                             {"<AHJ", &TZubFile::AHJ},
                                             {"<NOTES", &TZubFile::Notes},
                                             {"<HEAD", &TZubFile::Head}};
  return tags;
}

const std::vector<TListTag>& OverrideListTags() {
  static const std::vector<TListTag> tags = {{"<DESIGNEROR", &TZubFile::DesignerOR},
                                             {"<COMPANYOR", &TZubFile::CompanyOR}};
  return tags;
}

// Head area and density are length codes; an unknown word falls back to the length default.
const std::vector<TUnitTag>& UnitTags() {
  static const std::vector<TUnitTag> tags = {
      {"<UNITLENGTH", &TUnitSet::Length, &TUnitSet::Length, FileLengthWord, LengthCode},
      {"<UNITSIZE", &TUnitSet::Size, &TUnitSet::Size, FileLengthWord, LengthCode},
      {"<UNITELEV", &TUnitSet::Elevation, &TUnitSet::Elevation, FileLengthWord, LengthCode},
      {"<UNITPRESSURE", &TUnitSet::Pressure, &TUnitSet::Pressure, PressureWord, PressureCode},
      {"<UNITFLOW", &TUnitSet::Flow, &TUnitSet::Flow, FlowWord, FlowCode},
      {"<UNITKFACT", &TUnitSet::KFactor, &TUnitSet::KFactor, KWord, KCode},
      {"<UNITHEADAREA", &TUnitSet::HeadArea, &TUnitSet::Length, FileLengthWord, LengthCode},
      {"<UNITDENSITY", &TUnitSet::Density, &TUnitSet::Length, FileLengthWord, LengthCode}};
  return tags;
}

const std::vector<TFlagTag>& FlagTags() {
  using S = TCalcSettings;
  static const std::vector<TFlagTag> tags = {
      {"<SOURCECALC>", [](S& s) -> bool& { return s.SourceCalculation; }},
      {"<VELOCITY>", [](S& s) -> bool& { return s.UseVelocityPressure; }},
      {"<GRAVITY13D>", [](S& s) -> bool& { return s.Gravity434; }},
      {"<FMFITTINGS>", [](S& s) -> bool& { return s.FMFittings; }},
      {"<ADJUSTKFORLIQUID>", [](S& s) -> bool& { return s.KForLiquid.Adjust; }},
      {"<HEADAREA>", [](S& s) -> bool& { return s.HeadArea; }},
      {"<USEMATERICALSPECIFICFITTINGS>", [](S& s) -> bool& { return s.Fittings.MaterialFittings; }},
      {"<USEFITTINGK>", [](S& s) -> bool& { return s.Fittings.UseFittingK; }}};
  return tags;
}

const std::vector<TNameSeedTag>& NameSeedTags() {
  static const std::vector<TNameSeedTag> tags = {{"<1STMAINNAME", nsFirstMain},   {"<2NDMAINNAME", nsSecondMain},
                                                 {"<1STLINENAME", nsFirstLine},   {"<2NDLINENAME", nsSecondLine},
                                                 {"<1STDROPNAME", nsFirstDrop},   {"<1STRNNAME", nsFirstRiserNipple}};
  return tags;
}

const std::vector<TSystemInfoTag>& SystemInfoTags() {
  static const std::vector<TSystemInfoTag> tags = {
      {"<RADESCRIPTION", siRemoteAreaLocation}, {"<OCCUPANCY", siOccupancy},
      {"<SYSTEMTYPE", siSystemType},            {"<DENSITY", siDensity},
      {"<REMOTEAREA", siRemoteArea},            {"<HEADAREA", siHeadArea},
      {"<INSIDEHOSE", siInsideHose},            {"<OUTSIDEHOSE", siOutsideHose},
      {"<RACKDEMAND", siRackDemand},            {"<DRAWINGNUM", siDrawingNumber},
      {"<REMOTEAREANUM", siRemoteAreaNumber},   {"<VOLUME", siVolume},
      {"<FLOWTESTDATE", siFlowTestDate},        {"<FLOWTESTLOCATION", siFlowTestLocation},
      {"<FLOWTESTSOURCE", siFlowTestSource}};
  return tags;
}

}  // namespace pelmora
