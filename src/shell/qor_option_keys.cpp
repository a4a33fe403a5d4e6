#include "shell/qor_option_keys.h"

#include <charconv>
#include <climits>
#include <optional>

#include "core/text.h"
#include "core/units.h"
#include "materials/materials.h"

namespace pelmora {

namespace {

template <class T>
using TField = std::function<T&(TQorOptions&)>;

// The writers only read the field; the accessors are written once for both directions.
template <class T>
const T& ValueOf(const TField<T>& field, const TQorOptions& options) {
  return field(const_cast<TQorOptions&>(options));
}

std::optional<int> WholeNumber(const std::string& text) {
  const std::string trimmed = Trim(text);
  int value = 0;
  const char* end = trimmed.data() + trimmed.size();
  const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
  if (trimmed.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

bool IsTrue(const std::string& value) { return SameText(Trim(value), "True"); }
bool IsBoolean(const std::string& value) { return IsTrue(value) || SameText(Trim(value), "False"); }
std::string BoolWord(bool on) { return on ? "True" : "False"; }

TOptionKey Heading(const char* line) { return {line, okHeading, nullptr, nullptr, nullptr}; }

// True exactly for "True" in any letter case.
TOptionKey Bool(const char* key, TField<bool> field) {
  return {key, okValue, [field](const TQorOptions& o) { return std::vector<std::string>{BoolWord(ValueOf(field, o))}; },
          [field](TQorOptions& o, const std::string& value, const TMaterials&) {
            field(o) = IsTrue(value);
            return IsBoolean(value);
          },
          nullptr};
}

TOptionKey OnlyWhenOn(const char* key, TField<bool> field) {
  return {key, okOnlyWhenOn,
          [field](const TQorOptions& o) { return ValueOf(field, o) ? std::vector<std::string>{"True"} : std::vector<std::string>{}; },
          [field](TQorOptions& o, const std::string& value, const TMaterials&) {
            field(o) = IsTrue(value);
            return IsBoolean(value);
          },
          [field](TQorOptions& o) { field(o) = false; }};
}

// A whole number outside [minimum, maximum] or not a number gives the fallback, or leaves the
// value held when there is none.
TOptionKey Whole(const char* key, TField<int> field, std::optional<int> fallback, int minimum = INT_MIN,
                 int maximum = INT_MAX) {
  return {key, okValue, [field](const TQorOptions& o) { return std::vector<std::string>{std::to_string(ValueOf(field, o))}; },
          [=](TQorOptions& o, const std::string& value, const TMaterials&) {
            const std::optional<int> number = WholeNumber(value);
            const bool valid = number && *number >= minimum && *number <= maximum;
            if (valid) {
              field(o) = *number;
            } else if (fallback) {
              field(o) = *fallback;
            }
            return valid;
          },
          nullptr};
}

TOptionKey Colour(TEditorColour colour) {
  const TColourOption& row = ColourOptions()[colour];
  return {row.Key, okValue, [colour](const TQorOptions& o) { return std::vector<std::string>{std::to_string(o.Colours[colour])}; },
          [colour](TQorOptions& o, const std::string& value, const TMaterials&) {
            const std::optional<int> number = WholeNumber(value);
            o.Colours[colour] = number ? *number : ColourOptions()[colour].Default;
            return number.has_value();
          },
          nullptr};
}

TOptionKey Text(const char* key, TField<std::string> field) {
  return {key, okValue, [field](const TQorOptions& o) { return std::vector<std::string>{ValueOf(field, o)}; },
          [field](TQorOptions& o, const std::string& value, const TMaterials&) {
            field(o) = value;
            return true;
          },
          nullptr};
}

TOptionKey Lines(const char* key, TField<std::vector<std::string>> field) {
  return {key, okLines, [field](const TQorOptions& o) { return ValueOf(field, o); },
          [field](TQorOptions& o, const std::string& value, const TMaterials&) {
            field(o).push_back(value);
            return true;
          },
          [field](TQorOptions& o) { field(o).clear(); }};
}

// The import dialog's choices as a comma list: a comma, then each name followed by a comma.
TOptionKey NameList(const char* key, TField<std::vector<std::string>> field) {
  return {key, okValue,
          [field](const TQorOptions& o) {
            std::string list = ",";
            for (const std::string& name : ValueOf(field, o)) list += name + ",";
            return std::vector<std::string>{list == "," ? "" : list};
          },
          [field](TQorOptions& o, const std::string& value, const TMaterials&) {
            std::vector<std::string> names;
            size_t start = 0;
            for (size_t comma = value.find(','); start <= value.size(); comma = value.find(',', start)) {
              const std::string name = Trim(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
              if (!name.empty()) names.push_back(name);
              if (comma == std::string::npos) break;
              start = comma + 1;
            }
            field(o) = names;
            return true;
          },
          nullptr};
}

// A positive number written with the full stop; anything else gives the fallback.
TOptionKey Positive(const char* key, TField<double> field, double fallback) {
  return {key, okValue, [field](const TQorOptions& o) { return std::vector<std::string>{FormatFloat("0.0#####", ValueOf(field, o))}; },
          [=](TQorOptions& o, const std::string& value, const TMaterials&) {
            double number = 0;
            const bool valid = ParseFloat(Trim(value), number) && number > 0;
            field(o) = valid ? number : fallback;
            return valid;
          },
          nullptr};
}

// Unit and formula names: a name that matches none leaves the value held.
template <class T>
TOptionKey Named(const char* key, TField<T> field, std::string (*word)(int), int (*code)(const std::string&, int)) {
  return {key, okValue, [=](const TQorOptions& o) { return std::vector<std::string>{word(static_cast<int>(ValueOf(field, o)))}; },
          [=](TQorOptions& o, const std::string& value, const TMaterials&) {
            const int found = code(Trim(value), -1);
            if (found >= 0) field(o) = static_cast<T>(found);
            return found >= 0;
          },
          nullptr};
}

std::string LengthUnitWord(int code) { return code == luFootInch ? kFootInchWord : LengthWord(code, false); }
int LengthUnitCode(const std::string& word, int fallback) {
  return SameText(word, kFootInchWord) ? luFootInch : LengthCode(word, fallback);
}
int FrictionNameCode(const std::string& word, int fallback) {
  for (int method = fmHazenWilliams; method <= fmSerghide; ++method)
    if (SameText(word, FrictionWord(method))) return method;
  return fallback;
}

template <class T>
TOptionKey LengthUnit(const char* key, TField<T> field) { return Named<T>(key, field, LengthUnitWord, LengthUnitCode); }
TOptionKey PressureUnit(const char* key, TField<uint8_t> field) {
  return Named<uint8_t>(key, field, PressureWord, static_cast<int (*)(const std::string&, int)>(PressureCode));
}
TOptionKey FlowUnit(const char* key, TField<uint8_t> field) {
  return Named<uint8_t>(key, field, FlowWord, static_cast<int (*)(const std::string&, int)>(FlowCode));
}
TOptionKey KUnit(const char* key, TField<uint8_t> field) {
  return Named<uint8_t>(key, field, KWord, static_cast<int (*)(const std::string&, int)>(KCode));
}
TOptionKey Friction(const char* key, TField<TFrictionMethod> field) {
  return Named<TFrictionMethod>(key, field, FrictionWord, FrictionNameCode);
}

// The database liquid of that name; a name the database does not hold selects its first liquid.
TOptionKey Liquid(const char* key) {
  return {key, okValue, [](const TQorOptions& o) { return std::vector<std::string>{o.FileDefaults.Settings.Liquid.Name}; },
          [](TQorOptions& o, const std::string& value, const TMaterials& materials) {
            const int found = materials.FindLiquid(Trim(value));
            if (found >= 0) {
              o.FileDefaults.Settings.Liquid = materials.Liquids[static_cast<size_t>(found)];
            } else if (!materials.Liquids.empty()) {
              o.FileDefaults.Settings.Liquid = materials.Liquids.front();
            }
            return found >= 0;
          },
          nullptr};
}

std::vector<TOptionKey> BuildKeys() {
#define FIELD(path) [](TQorOptions& o) -> auto& { return o.path; }
  std::vector<TOptionKey> keys{
      Heading("// User"),
      Lines("Designer", FIELD(Report.Designer)),
      Lines("Company", FIELD(Report.Company)),
      Bool("CheckForUpdate", FIELD(CheckForUpdate)),
      Whole("LastUpdateCheck", FIELD(LastUpdateCheck), 0),
      Text("UpdateServer", FIELD(UpdateServer)),
      Heading("// Windows"),
      Whole("ZUBWidth", FIELD(Main.Width), 0),
      Whole("ZUBHeight", FIELD(Main.Height), 0),
      Whole("ZUBLeft", FIELD(Main.Left), 0),
      Whole("ZUBTop", FIELD(Main.Top), 0),
      Whole("ResultsWidth", FIELD(Results.ResultsWidth), 0),
      Whole("ResultsHeight", FIELD(Results.ResultsHeight), 0),
      Whole("ResultsLeft", FIELD(Results.ResultsLeft), 0),
      Whole("ResultsTop", FIELD(Results.ResultsTop), 0),
      Whole("ResultsSplit", FIELD(Results.ResultsSplit), std::nullopt),
      Text("ResultsPipeCol", FIELD(Results.ResultsPipeCol)),
      Bool("ResultsHideNodes", FIELD(Results.ResultsHideNodes)),
      Bool("ResultsHidePipes", FIELD(Results.ResultsHidePipes)),
      Heading("// Editor"),
      Text("Font", FIELD(Font)),
      Whole("FontSize", FIELD(FontSize), 10, 6),
  };
  for (const TColourOption& colour : ColourOptions()) keys.push_back(Colour(colour.Colour));
  const std::vector<TOptionKey> rest{
      Heading("// Report"),
      Bool("RepSortNodes", FIELD(Report.RepSortNodes)),
      Whole("RepSortPipes", FIELD(Report.RepSortPipes), std::nullopt, psInputOrder, psByPath),
      Bool("RepShadeLines", FIELD(Report.RepShadeLines)),
      OnlyWhenOn("RepNodePv", FIELD(Report.RepNodePv)),
      OnlyWhenOn("RepNodePn", FIELD(Report.RepNodePn)),
      OnlyWhenOn("RepNodeMinQ", FIELD(Report.RepNodeMinQ)),
      OnlyWhenOn("RepPipeNames", FIELD(Report.RepPipeNames)),
      OnlyWhenOn("RepPipeBothQ", FIELD(Report.RepPipeBothQ)),
      OnlyWhenOn("RepPipeDarcy", FIELD(Report.RepPipeDarcy)),
      OnlyWhenOn("RepPipeElev", FIELD(Report.RepPipeElev)),
      OnlyWhenOn("RepPipeKFactor", FIELD(Report.RepPipeKFactor)),
      OnlyWhenOn("RepPipeMaterial", FIELD(Report.RepPipeMaterial)),
      OnlyWhenOn("RepPipePressureSummary", FIELD(Report.RepPipePressureSummary)),
      OnlyWhenOn("RepPipeVelocity", FIELD(Report.RepPipeVelocity)),
      Bool("RepSummary", FIELD(Report.RepSummary)),
      Bool("RepPipeInfo", FIELD(Report.RepPipeInfo)),
      Bool("RepEquivKInfo", FIELD(Report.RepEquivKInfo)),
      Bool("RepNodeInfo", FIELD(Report.RepNodeInfo)),
      Bool("RepSupplyAnalysis", FIELD(Report.RepSupplyAnalysis)),
      Bool("RepHydraulicGraph", FIELD(Report.RepHydraulicGraph)),
      Bool("RepFlowDiagram", FIELD(Report.RepFlowDiagram)),
      Bool("RepDeviceGraph", FIELD(Report.RepDeviceGraph)),
      Bool("RepColor", FIELD(Report.RepColor)),
      Bool("RepNoGraphRotation", FIELD(Report.RepNoGraphRotation)),
      Bool("RepExtendHydGraph", FIELD(Report.RepExtendHydGraph)),
      Bool("RepGraphCustomTitles", FIELD(Report.RepGraphCustomTitles)),
      Bool("RepMaxVelocity", FIELD(Report.RepMaxVelocity)),
      Bool("RepSmallMargins", FIELD(Report.RepSmallMargins)),
      Bool("RepRoundValues", FIELD(Report.RepRoundValues)),
      Heading("// Optional"),
      Bool("AlwaysShowFileProperties", FIELD(AlwaysShowFileProperties)),
      Bool("FilePropDefaultSettings", FIELD(FilePropDefaultSettings)),
      Bool("Proposal", FIELD(Editor.Proposal)),
      Bool("PopupHelp", FIELD(Editor.PopupHelp)),
      Whole("PopupDelay", FIELD(Editor.PopupDelay), 500),
      Bool("LiveRecalc", FIELD(LiveRecalc)),
      Bool("RepNoteNode", FIELD(Report.RepNoteNode)),
      Bool("RepNotePipe", FIELD(Report.RepNotePipe)),
      Text("DxfOneQuarter", FIELD(Dxf.OneQuarter)),
      Text("DxfOneHalf", FIELD(Dxf.OneHalf)),
      Text("DxfThreeQuarter", FIELD(Dxf.ThreeQuarter)),
      LengthUnit<int>("DxfBaseUnit", FIELD(Dxf.BaseUnit)),
      LengthUnit<int>("DxfPipeSizeUnit", FIELD(Dxf.PipeSizeUnit)),
      Positive("DxfTolerance", FIELD(Dxf.Tolerance), 1.0),
      Bool("DxfUseLwPolylines", FIELD(Dxf.UseLwPolylines)),
      NameList("DxfPrevMainLayer", FIELD(DxfPrevious.MainLayers)),
      NameList("DxfPrevBlLayer", FIELD(DxfPrevious.LineLayers)),
      NameList("DxfPrevDimLayer", FIELD(DxfPrevious.SizeLayers)),
      NameList("DxfPrevSprinklerLayer", FIELD(DxfPrevious.HeadLayers)),
      NameList("DxfPrevSprkBlock", FIELD(DxfPrevious.HeadBlocks)),
      Bool("DxfUpdateSizeText", FIELD(Dxf.UpdateSizeText)),
      Bool("DxfAddNodeNames", FIELD(Dxf.AddNodeNames)),
      Bool("DxfAddPipeNames", FIELD(Dxf.AddPipeNames)),
      Bool("DxfAddNodeDischarge", FIELD(Dxf.AddNodeDischarge)),
      Bool("DxfAddPipeFlow", FIELD(Dxf.AddPipeFlow)),
      Bool("DxfAddFlowArrow", FIELD(Dxf.AddFlowArrow)),
      Bool("DxfNoFlowVertLine", FIELD(Dxf.NoFlowVertLine)),
      Heading("// File Defaults"),
      Text("BaseOfRiser", FIELD(FileDefaults.BaseOfRiser)),
      Text("1stMainName", FIELD(FileDefaults.NameSeeds[nsFirstMain])),
      Text("2ndMainName", FIELD(FileDefaults.NameSeeds[nsSecondMain])),
      Text("1stLineName", FIELD(FileDefaults.NameSeeds[nsFirstLine])),
      Text("2ndLineName", FIELD(FileDefaults.NameSeeds[nsSecondLine])),
      Text("1stDropName", FIELD(FileDefaults.NameSeeds[nsFirstDrop])),
      Text("1stRnName", FIELD(FileDefaults.NameSeeds[nsFirstRiserNipple])),
      Bool("UseVelocity", FIELD(FileDefaults.Settings.UseVelocityPressure)),
      Bool("13dGravity", FIELD(FileDefaults.Settings.Gravity434)),
      Bool("SourceCalc", FIELD(FileDefaults.Settings.SourceCalculation)),
      Bool("FmFittings", FIELD(FileDefaults.Settings.FMFittings)),
      Bool("MaterialSpecificFittings", FIELD(FileDefaults.Settings.Fittings.MaterialFittings)),
      Bool("UseFittingK", FIELD(FileDefaults.Settings.Fittings.UseFittingK)),
      LengthUnit<uint8_t>("UnitLength", FIELD(FileDefaults.Settings.Units.Length)),
      LengthUnit<uint8_t>("UnitSize", FIELD(FileDefaults.Settings.Units.Size)),
      LengthUnit<uint8_t>("UnitElev", FIELD(FileDefaults.Settings.Units.Elevation)),
      PressureUnit("UnitPressure", FIELD(FileDefaults.Settings.Units.Pressure)),
      FlowUnit("UnitFlow", FIELD(FileDefaults.Settings.Units.Flow)),
      KUnit("UnitKfact", FIELD(FileDefaults.Settings.Units.KFactor)),
      Friction("FrictionFormula", FIELD(FileDefaults.Settings.FrictionMethod)),
      Liquid("Liquid"),
      Bool("HeadArea", FIELD(FileDefaults.Settings.HeadArea)),
  };
#undef FIELD
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

}  // namespace

const std::vector<TOptionKey>& OptionKeys() {
  static const std::vector<TOptionKey> keys = BuildKeys();
  return keys;
}

const TOptionKey* FindOptionKey(std::string_view name) {
  for (const TOptionKey& key : OptionKeys())
    if (key.Kind != okHeading && SameText(key.Key, name)) return &key;
  return nullptr;
}

}  // namespace pelmora
