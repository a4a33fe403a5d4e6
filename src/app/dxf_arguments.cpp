#include "app/dxf_arguments.h"

#include "core/text.h"
#include "core/units.h"

namespace pelmora {

namespace {

std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!item.empty()) items.push_back(item);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return items;
}

// A length unit word for drawing coordinates or size texts (in, ft, mm, cm, m).
bool ReadUnit(const std::string& word, int& code, std::string& error) {
  if (word.empty()) return true;
  const int read = LengthCode(word, -1);
  if (read < 0) {
    error = "\"" + word + "\" is not a length unit (in, ft, mm, cm or m)";
    return false;
  }
  code = read;
  return true;
}

bool ReadYesNo(const std::string& name, const std::string& word, bool& value, std::string& error) {
  if (word.empty()) return true;
  if (SameText(word, "yes") || SameText(word, "no")) {
    value = SameText(word, "yes");
    return true;
  }
  error = "--" + name + " takes yes or no";
  return false;
}

}  // namespace

const std::vector<std::string>& DxfImportOptionNames() {
  static const std::vector<std::string> names{
      "mains",        "lines",          "heads",          "sizes",     "block",      "k",
      "discharge",    "out",            "units",          "size-units", "tolerance", "quarter",
      "half",         "three-quarters", "polylines",      "first-main", "first-line", "main-elevation",
      "line-elevation", "project",
  };
  return names;
}

TDxfImportArguments DxfImportArguments(const std::function<std::string(const std::string& name)>& option,
                                       const TDxfOptions& base) {
  TDxfImportArguments a;
  a.Options = base;
  TDxfImportChoices& c = a.Choices;
  c.MainLayers = SplitList(option("mains"));
  c.LineLayers = SplitList(option("lines"));
  c.HeadLayers = SplitList(option("heads"));
  c.SizeLayers = SplitList(option("sizes"));
  c.HeadBlocks = SplitList(option("block"));
  c.KFactor = option("k");
  c.Discharge = option("discharge");
  if (!option("first-main").empty()) c.FirstMainName = option("first-main");
  if (!option("first-line").empty()) c.FirstLineName = option("first-line");
  c.ForceMainElevation = !option("main-elevation").empty();
  c.MainElevation = option("main-elevation");
  c.ForceLineElevation = !option("line-elevation").empty();
  c.LineElevation = option("line-elevation");
  a.Project = option("project");

  TDxfOptions& o = a.Options;
  for (const auto& [name, text] : {std::pair{"quarter", &o.OneQuarter}, std::pair{"half", &o.OneHalf},
                                   std::pair{"three-quarters", &o.ThreeQuarter}})
    if (!option(name).empty()) *text = option(name);
  if (!ReadUnit(option("units"), o.BaseUnit, a.Error) || !ReadUnit(option("size-units"), o.PipeSizeUnit, a.Error) ||
      !ReadYesNo("polylines", option("polylines"), o.UseLwPolylines, a.Error))
    return a;
  if (const std::string tolerance = option("tolerance"); !tolerance.empty())
    if (!ParseFloat(tolerance, o.Tolerance) || o.Tolerance < 0) a.Error = "--tolerance takes a number of 0 or more";
  if (a.Error.empty() && c.MainLayers.empty() && c.LineLayers.empty()) a.Error = "dxf-import needs --mains or --lines";
  return a;
}

}  // namespace pelmora
