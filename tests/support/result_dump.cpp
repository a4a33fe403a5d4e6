// Writes the full results of many calculations, one JSON object a line, so that a change meant to
// keep behaviour (a refactoring, a faster solver) can be checked by comparing two dumps:
//   result_dump OUT.jsonl     (scripts/result-dump builds and runs it)
// Every example, generated trees and grids, AutoPeak with its options, every friction method,
// velocity pressures, source calculations, several sources, pumps and backflow preventers.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_file.h"
#include "app/json_output.h"
#include "input/calc_run.h"
#include "input/zub_file.h"
#include "network_texts.h"

namespace pelmora {

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// For cases whose name starts with "file:", Text holds only the project path. Settings may be
// empty, and then it is skipped.
struct TDumpCase {
  std::string Name;
  Lines Text;
  std::function<void(TZubFile&)> Settings;  // project settings before the run
};

// The variations every base text is calculated under.
struct TVariation {
  const char* Name;
  std::function<void(TZubFile&)> Apply;
};

const std::vector<TVariation>& Variations() {
  // The vector is static, so its elements live until the program ends. The metric cases depend on
  // that, because their lambdas keep references to these elements.
  static const std::vector<TVariation> variations{
      {"hazen", [](TZubFile&) {}},
      {"nfpa750", [](TZubFile& p) { p.Settings.FrictionMethod = fmNfpa750; }},
      {"colebrook", [](TZubFile& p) { p.Settings.FrictionMethod = fmColebrook; }},
      {"serghide", [](TZubFile& p) { p.Settings.FrictionMethod = fmSerghide; }},
      {"velocity", [](TZubFile& p) { p.Settings.UseVelocityPressure = true; }},
      {"darcy-velocity",
       [](TZubFile& p) {
         p.Settings.FrictionMethod = fmColebrook;
         p.Settings.UseVelocityPressure = true;
       }},
      {"source", [](TZubFile& p) { p.Settings.SourceCalculation = true; }},
      {"gravity434", [](TZubFile& p) { p.Settings.Gravity434 = true; }},
  };
  return variations;
}

const std::vector<std::pair<std::string, Lines>>& SmallTexts() {
  // Each text is run under every variation and named like "one-head/hazen". Texts named "errors"
  // and "no-water" are included, and their messages are dumped like any other.
  static const std::vector<std::pair<std::string, Lines>> texts{
      {"one-head", {"Water W 0 60 500 50", "Pipe P1 W N1 100 4 E T", "Head N1 10 25 5.6"}},
      {"two-sources",
       {"Water W1 0 70 500 60", "Water W2 0 75 400 65", "Pipe P1 W1 A 50 3", "Pipe P2 W2 A 80 3",
        "Pipe P3 A H1 20 2 E", "Pipe P4 H1 H2 12 1.5", "Head H1 12 25 5.6", "Head H2 12 25 5.6", "Node A 0"}},
      {"silent-source",
       {"Water W1 0 70", "Water W2 0 75 500 60", "Pipe P1 W1 A 50 3", "Pipe P2 W2 A 50 3", "Pipe P3 A H1 20 2",
        "Head H1 10 25 5.6", "Node A 0"}},
      {"pump-bfp",
       {"Water W1 0 50 500 40 1000 30", "Pump PS PD 0 90 500 80 900 60", "Pipe P1 W1 PS 10 4", "Pipe P2 PD A 30 4 E",
        "BFP P2 0 5 500 8 1000 12", "Pipe P3 A H1 40 2 T", "Pipe P4 H1 H2 12 1.5", "Head H1 15 30 5.6",
        "Head H2 15 30 5.6", "Node A 0"}},
      {"booster-bp",
       {"Water W 0 40 800 30", "Pipe P1 W A 20 4", "BP P1 60 500 50 1000 35", "Pipe P2 A H1 30 2 E",
        "Head H1 20 25 8", "Node A 0"}},
      {"loop",
       {"Water W 0 80 1000 60", "Pipe P1 W A 30 4", "Pipe P2 A B 20 3", "Pipe P3 A C 25 3", "Pipe P4 B D 20 2",
        "Pipe P5 C D 20 2", "Pipe P6 D H1 10 1.25", "Pipe P7 B H2 10 1.25", "Node A 0", "Node B 0", "Node C 0",
        "Node D 0", "Head H1 10 20 5.6", "Head H2 10 20 5.6"}},
      {"darcy-command",
       {"Darcy 0.0018", "Water W 0 60 500 50", "Pipe P1 W A 100 4 E T", "Hazen 120", "Pipe P2 A N1 30 2",
        "Node A 0", "Head N1 10 25 5.6"}},
      {"node-demand",
       {"Water W 0 80 500 60", "Pipe P1 W A 50 3", "Pipe P2 A B 40 2", "Node A 0 100", "Node B 5 50 20"}},
      {"unbalanced-supply", {"Water W 0 10", "Pipe P1 W H1 100 1", "Head H1 30 50 5.6"}},
      {"all-margin", {"All 10", "Water W 0 70 500 60", "Pipe P1 W H1 50 2", "Head H1 10 20 5.6"}},
      {"errors", {"Water W 0 60", "Pipe P1 W X 10 2", "Head H1 0 0", "Pipe P2 H1 H1 5 1"}},
      {"no-water", {"Pipe P1 A B 10 2", "Head B 0 10 5.6", "Node A 0"}},
  };
  return texts;
}

const std::vector<std::pair<std::string, Lines>>& GridCommandTexts() {
  static const std::vector<std::pair<std::string, Lines>> texts{
      {"grid-autopeak",
       {"Water W 0 90 1500 70", "Pipe R W M1-1 20 4 E", "Main 4 12 10", "Main 3 12 10", "MainElev 20",
        "MainElev 20", "Line 10 1.25 6 6 12", "LineElev 21", "Flow 1 1 4 3 20 5.6", "AutoPeak"}},
      {"grid-favourable",
       {"Water W 0 90 1500 70", "Pipe R W M1-1 20 4 E", "Main 4 10 10", "Main 3 10 10", "MainElev 20",
        "MainElev 20", "Line 8 1.25 6 6 12", "LineElev 21", "Flow 1 1 3 3 20 5.6", "AutoPeak", "Favourable"}},
      {"grid-drops",
       {"Water W 0 100 1500 80", "Pipe R W M1-1 20 4 E", "Main 4 8 10", "Main 3 8 10", "MainElev 10",
        "MainElev 10", "Line 6 1.25 6 6 12", "LineElev 10", "Drop 12 1 2", "Flow 1 1 3 2 20 5.6", "AutoPeak"}},
      {"grid-fixed-area",
       {"Water W 0 90 1500 70", "Pipe R W M1-1 20 4 E", "Main 4 8 10", "Main 3 8 10", "MainElev 20",
        "MainElev 20", "Line 8 1.25 6 6 12", "LineElev 21", "Flow 3 2 6 4 20 5.6"}},
      {"tree-autopeak",
       {"Water W 0 80 750 60", "Pipe R W M1-1 14 3 E", "Main 3 8 10", "MainElev 12", "TreeLeft 3 6 1.25 12 1",
        "TreeRight 4 6 1.5 12 1.25 12 1", "LineElev 12.5", "RN 2", "Flow 1 1 4 3 20 5.6", "AutoPeak"}},
      {"grid-density",
       {"Water W 0 90 1500 70", "Pipe R W M1-1 20 4 E", "Main 4 8 10", "Main 3 8 10", "MainElev 20",
        "MainElev 20", "Line 8 1.25 6 6 12", "LineElev 21", "Density 0.15 7", "Flow 1 1 3 3 20 5.6", "AutoPeak"}},
  };
  return texts;
}

// The generated cases come to 251 before files are added: 12 small texts and 6 grid texts under 8
// variations (144), 8 metric runs, 9 trees times 8 (72), 3 grids times 8 (24), and 3 grid-all
// runs.
std::vector<TDumpCase> Cases(const fs::path& sourceDir) {
  std::vector<TDumpCase> cases;
  auto addVariations = [&](const std::string& name, const Lines& text) {
    for (const TVariation& v : Variations()) cases.push_back({name + "/" + v.Name, text, v.Apply});
  };
  for (const auto& [name, text] : SmallTexts()) addVariations(name, text);
  for (const auto& [name, text] : GridCommandTexts()) addVariations(name, text);
  const Lines metric{"Water W 0 5 2000 4", "Pipe P1 W N1 30 100 E T", "Pipe P2 N1 H1 4 25", "Node N1 0",
                     "Head H1 3 80 80"};
  for (const TVariation& v : Variations())
    cases.push_back({std::string("metric/") + v.Name, metric, [&v](TZubFile& p) {
                       p.Settings.Units = MetricUnits();
                       v.Apply(p);
                     }});
  for (int lines : {1, 3, 10})
    for (int heads : {1, 4, 12}) addVariations("tree-" + std::to_string(lines) + "x" + std::to_string(heads),
                                               TreeText(lines, heads));
  for (int size : {3, 8, 20}) {
    TGridTextOptions area;
    area.Lines = area.HeadsPerLine = size;
    // The calculation area is capped at 4 lines by 5 heads. For size 3 the area is 3 by 3; for
    // size 20 it is 4 by 5.
    area.AreaLines = std::min(size, 4);
    area.AreaHeads = std::min(size, 5);
    addVariations("grid-" + std::to_string(size), GridText(area));
    TGridTextOptions all = area;
    all.AllHeadsFlow = all.SourceCalculation = true;
    // These cases carry their own options in the text and get no variation. Their empty Settings
    // is skipped in RunCase.
    cases.push_back({"grid-all-" + std::to_string(size), GridText(all), {}});
  }
  // Examples and stored projects: .zub files carry their own settings.
  const fs::path folders[] = {sourceDir / "examples", sourceDir / "tests/data/projects"};
  for (const fs::path& folder : folders) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
      if (!entry.path().filename().string().starts_with(".")) files.push_back(entry.path());
    // directory_iterator gives no fixed order, so the files are sorted to keep two dumps in the
    // same line order for comparison.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) cases.push_back({"file:" + file.filename().string(), {file.string()}, {}});
  }
  return cases;
}

// For a file case, ReadCommandFile loads the project's settings and returns its lines. Settings
// runs afterwards so a variation overrides what the file stored. ordered_json keeps keys in
// insertion order, so the same result always prints the same text.
nlohmann::ordered_json RunCase(const TDumpCase& c) {
  TZubFile project;
  Lines lines = c.Text;
  if (c.Name.starts_with("file:")) lines = ReadCommandFile(c.Text.front(), project);
  if (c.Settings) c.Settings(project);
  const TRunResult result = Run(lines, project);
  nlohmann::ordered_json out = {{"case", c.Name}};
  out["run"] = RunToJson(*result.Engine, result.Success, project);
  out["lines"] = result.Messages;
  return out;
}

}  // namespace

}  // namespace pelmora

// A usage error returns 2. The stream is checked only at the end: a file that failed to open or a
// failed write leaves it false, and the program then returns 1 after counting every case.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: result_dump OUT.jsonl\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  int count = 0;
  for (const pelmora::TDumpCase& c : pelmora::Cases(PELMORA_SOURCE_DIR)) {
    out << pelmora::RunCase(c).dump() << "\n";
    ++count;
  }
  std::cout << count << " calculations written to " << argv[1] << "\n";
  return out ? 0 : 1;
}
