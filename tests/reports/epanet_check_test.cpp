// The EPANET export read back by EPANET itself (epanet-js on Node.js): every example that
// calculates, and systems with the parts the examples lack, must open and solve without a warning
// in EPANET 2.2 and in the newest EPANET, and give this program's flows and pressures within 1 %.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/epanet_export.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Holds solve.mjs and its node_modules. SetUp skips every test when epanet-js is not installed
// there.
const fs::path kScriptFolder = fs::path(PELMORA_SOURCE_DIR) / "tests/engine/epanet";
const fs::path kExamples = fs::path(PELMORA_SOURCE_DIR) / "examples";

// Keeps only the worst flow gap and the worst pressure gap, each with the pipe, node or head where
// it occurred.
struct TGaps {
  double Flow = 0, Pressure = 0;  // largest relative differences
  std::string FlowAt, PressureAt;
};

// Relative to the value itself; a flow below 1 % of the system's demand is measured against that
// 1 %, where a relative figure would say nothing.
TGaps Compare(const TCalcEngine& engine, const nlohmann::json& epanet) {
  // The floor is in EPANET's flow units, like the values it is compared with. With a demand of 500
  // gpm the floor is 5. A pipe carrying 1 gpm that EPANET gives as 1.2 then counts 0.2 / 5 = 4 %,
  // not 20 %.
  const double flowFloor = 0.01 * EpanetFlow(engine, engine.FDemandFlow);
  TGaps gaps;
  const auto flowGap = [&](double ours, double theirs, const std::string& where) {
    ours = EpanetFlow(engine, ours);
    const double gap = std::fabs(theirs - ours) / std::max(std::fabs(ours), flowFloor);
    // The struct is rebuilt whole, so the pressure fields must be carried over unchanged. With
    // ">=", a tie moves the location to the later item, so even all-zero gaps name a place.
    if (gap >= gaps.Flow) gaps = {gap, gaps.Pressure, where, gaps.PressureAt};
  };
  // Both loops start at index 1, so the entry at 0 of pipes and nodes is never compared.
  for (size_t k = 1; k < engine.FPipes.size(); ++k) {
    const TPipe& pipe = *engine.FPipes[k];
    const nlohmann::json& link = epanet["links"][pipe.Name];
    EXPECT_TRUE(link.is_object()) << "no link " << pipe.Name;
    if (link.is_object()) flowGap(pipe.Flow, link["flow"].get<double>(), "pipe " + pipe.Name);
  }
  for (size_t i = 1; i < engine.FNodes.size(); ++i) {
    const TNode& node = *engine.FNodes[i];
    // With a source calculation the water node's pressure is computed by this program, so it is
    // compared like any other node.
    if (node.Kind == nkWater && !engine.FSettings.SourceCalculation) continue;  // the reservoir
    const nlohmann::json& e = epanet["nodes"][node.Name];
    EXPECT_TRUE(e.is_object()) << "no node " << node.Name;
    if (!e.is_object()) continue;
    const double ours = EpanetPressure(engine, node.Pressure);
    // Unlike flow, pressure has no floor: the gap is taken relative to this program's pressure
    // alone.
    const double gap = std::fabs(e["pressure"].get<double>() - ours) / std::fabs(ours);
    if (gap >= gaps.Pressure) gaps = {gaps.Flow, gap, gaps.FlowAt, "node " + node.Name};
    // A head's outflow is its EPANET demand, so it is checked as a flow with the same 1 % floor.
    if (node.Kind == nkHead) flowGap(node.Flow, e["demand"].get<double>(), "head " + node.Name);
  }
  return gaps;
}

class EpanetCheck : public ::testing::Test {
 protected:
  fs::path Folder;

  void SetUp() override {
    if (!fs::exists(kScriptFolder / "node_modules/epanet-js")) GTEST_SKIP() << "epanet-js is not installed";
    // The process id and test name keep concurrent runs from sharing a folder. TearDown deletes
    // the folder after each test.
    Folder = fs::temp_directory_path() / ("pelmora_epanet_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(Folder);
  }
  void TearDown() override { fs::remove_all(Folder); }

  // A project file: a .zub with its header, or a command text.
  TRunResult Calculate(const fs::path& file, TZubFile& project) {
    // A .zub brings its header settings along with the body. Any other file is read line by line
    // as bare command text into Body, and Run still gets the project for its settings.
    if (file.extension() == ".zub") {
      project.LoadFromFile(file.string());
    } else {
      std::ifstream in(file);
      for (std::string line; std::getline(in, line);) project.Body.push_back(line);
    }
    return pelmora::Run(project.Body, project);
  }

  fs::path WriteProject(const std::string& name, const std::string& text) {
    const fs::path file = Folder / name;
    std::ofstream(file) << text;
    return file;
  }

  nlohmann::json Solve(const fs::path& inp, const std::string& version) {
    const std::string command = "node " + (kScriptFolder / "solve.mjs").string() + " " + inp.string() + " " + version;
    std::string output;
    // All of the script's standard output is collected before the pipe is closed. If popen fails,
    // the output stays empty.
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
      pclose(pipe);
    }
    // Parsing without exceptions turns empty or broken output into a discarded value rather than a
    // throw. The callers' is_object checks then fail the test.
    return nlohmann::json::parse(output, nullptr, false);
  }

  // Exports the calculation, has the newest EPANET read it and EPANET 2.2 solve it: neither may
  // warn. The gaps between the two solutions.
  TGaps ExportAndSolve(const std::string& name, const TCalcEngine& engine) {
    const fs::path inp = Folder / (name + ".inp");
    std::string message;
    EXPECT_TRUE(WriteEpanetInput(engine, {name}, inp.string(), &message)) << message;
    // The newest EPANET is checked only for opening without errors or warnings. Only the EPANET
    // 2.2 solution is compared with this program's results.
    const nlohmann::json newest = Solve(inp, "newest");
    EXPECT_TRUE(newest.is_object() && !newest.contains("error")) << name << ": " << newest.dump().substr(0, 3000);
    EXPECT_EQ(newest.value("warnings", nlohmann::json::array()), nlohmann::json::array()) << name;
    const nlohmann::json epanet = Solve(inp, "2.2");
    if (!epanet.is_object() || epanet.contains("error")) {
      ADD_FAILURE() << name << ": " << epanet.dump().substr(0, 3000);
      // Gaps of 1 (100 %) make Report fail this system too, instead of it passing with zero gaps.
      return {1, 1, "", ""};
    }
    EXPECT_EQ(epanet.value("warnings", nlohmann::json::array()), nlohmann::json::array()) << name;
    return Compare(engine, epanet);
  }
};

// For example, 0.00123 prints as "0.123 %".
std::string Percent(double x) {
  std::ostringstream out;
  out << std::fixed << std::setprecision(3) << 100 * x << " %";
  return out.str();
}

void Report(const std::string& name, const TGaps& gaps) {
  // A line is printed for every system, whether or not it passes, so the log shows how close each
  // one came. The checks against 1 % follow.
  std::cout << std::left << std::setw(24) << name << " flow " << std::setw(9) << Percent(gaps.Flow) << " ("
            << gaps.FlowAt << "), pressure " << std::setw(9) << Percent(gaps.Pressure) << " (" << gaps.PressureAt
            << ")\n";
  EXPECT_LE(gaps.Flow, 0.01) << name << ": flow at " << gaps.FlowAt;
  EXPECT_LE(gaps.Pressure, 0.01) << name << ": pressure at " << gaps.PressureAt;
}

TEST_F(EpanetCheck, EveryExampleThatCalculates) {
  int calculated = 0;
  std::vector<fs::path> examples(fs::directory_iterator(kExamples), fs::directory_iterator{});
  // Directory order is unspecified; sorting keeps the report lines in a stable order.
  std::sort(examples.begin(), examples.end());
  for (const fs::path& example : examples) {
    TZubFile project;
    const TRunResult run = Calculate(example, project);
    // Examples that do not calculate are passed over. The count check below keeps the test from
    // passing with only a few examples left.
    if (!run.Success) continue;
    ++calculated;
    Report(example.filename().string(), ExportAndSolve(example.stem().string(), *run.Engine));
  }
  EXPECT_GE(calculated, 7);
}

// Parts the examples lack: source calculations with supply curves, a static supply and a
// safety margin, pumps and a backflow preventer, the Darcy-Weisbach methods with another liquid
// and fittings given by K, and Hazen-Williams pipes inside a Darcy-Weisbach system.
constexpr const char* kBranchLine =
    "Water  W    0   65  1000 50\n"
    "Pipe   UG   W    BOR  50  4  E T G\n"
    "Node   BOR  0\n"
    "Pipe   RIS  BOR  TOR  14  2   E\n"
    "Node   TOR  14\n"
    "Pipe   B1   TOR  H1   10  1.25  T\n"
    "Pipe   B2   H1   H2   10  1.25\n"
    "Pipe   B3   H2   H3   10  1\n"
    "Pipe   B4   H3   H4   10  1\n"
    "Head   H1   14  20  5.6\n"
    "Head   H2   14  20  5.6\n"
    "Head   H3   14  20  5.6\n"
    "Head   H4   14  20  5.6\n";

// Raises water with a pump from S to D, then adds a BP line and a backflow preventer on the riser.
constexpr const char* kPumps =
    "Water  W    0   40  600 30\n"
    "Pipe   UG   W    S    50  4  E\n"
    "Pump   S    D    0   60  500 50  800 35\n"
    "Pipe   RIS  D    TOR  20  3  E\n"
    "BP     RIS  10  300  8\n"
    "BFP    RIS  0 3  500 5\n"
    "Node   TOR  20\n"
    "Pipe   B1   TOR  H1   10  1.5  T\n"
    "Pipe   B2   H1   H2   10  1.25\n"
    "Pipe   B3   H2   H3   10  1\n"
    "Head   H1   20  25  5.6\n"
    "Head   H2   20  25  5.6\n"
    "Head   H3   20  25  5.6\n";

// Header lines naming another liquid with its own properties, used by two of the Darcy-Weisbach
// systems.
const std::string kGlycol = "<LIQUID Glycol>\n<LIQUIDP 66.5>\n<LIQUIDPSI 1065>\n<LIQUIDU 3.5>\n";

// The header lines are placed between the version line and <BODY>; the body follows.
std::string Project(const std::string& header, const std::string& body) {
  return "<TZUB 2 3>\n" + header + "<BODY>\n" + body;
}

// Only the first occurrence is replaced. The calls below use this to insert a line ahead of a
// given pipe by repeating that pipe's opening text at the end of the replacement.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

const std::vector<std::pair<std::string, std::string>>& Systems() {
  // Built once on first use. Each name's extension decides in Calculate whether the text is read
  // as a .zub with its header or as bare commands.
  static const std::vector<std::pair<std::string, std::string>> systems{
      {"source_434.zub",
       Project("<GRAVITY13D>\n", "Water W 0 60 500 50\nPipe P1 W N1 100 4 E T\nHead N1 10 25 5.6\nALL 5\n")},
      {"two_sources.txt",
       "Water W1 0 70 1000 55\nWater W2 0 70 1000 55\nPipe P1 W1 A 100 4 E\nPipe P2 W2 B 150 4 E\n"
       "Pipe P3 A B 80 3\nPipe P4 A H1 20 1.5 T\nPipe P5 B H2 20 1.5 T\nNode A 10\nNode B 10\n"
       "Head H1 12 20 5.6\nHead H2 12 20 5.6\n"},
      {"pumps.txt", kPumps},
      {"pumps_source.txt", std::string(kPumps) + "ALL 5\n"},
      {"metric_sources.zub",
       Project("<UNITLENGTH M>\n<UNITSIZE mm>\n<UNITELEV M>\n<UNITPRESSURE bar>\n<UNITFLOW lpm>\n<UNITKFACT lpm/bar>\n",
               "Water TOWN 0 4.5 1000 3.8\nWater TANK 3 4.2\nUse ENM 120\nPipe SUPPLY TOWN VALVE 25 100 E T G\n"
               "Pipe FEED TANK VALVE 10 80 E\nBFP FEED 0 0.2 500 0.3\nNode VALVE 0\n"
               "Pipe RISER VALVE TOP 4.5 80 E\nNode TOP 4.5\nPipe B1-1 TOP K1-1 1 32 T\n"
               "Pipe B1-2 K1-1 K1-2 3.6 32\nPipe B1-3 K1-2 K1-3 3.6 25\nHead K1-1 4.2 60 80\n"
               "Head K1-2 4.2 60 80\nHead K1-3 4.2 60 80\n")},
      {"colebrook.zub", Project("<FRICTIONFORMULA Darcy-Weisbach / Colebrook>\n<USEFITTINGK>\n" + kGlycol,
                                Replace(kBranchLine, "Pipe   UG", "Use    S40  0.0018\nPipe   UG"))},
      {"serghide.zub", Project("<FRICTIONFORMULA Darcy-Weisbach / Serghide>\n",
                               Replace(kBranchLine, "Pipe   UG", "Use    S40  0.0018\nPipe   UG"))},
      {"nfpa750.zub", Project("<FRICTIONFORMULA Darcy-Weisbach / Nfpa 750>\n<USEFITTINGK>\n" + kGlycol,
                              Replace(kBranchLine, "Pipe   B3", "Hazen  120\nPipe   B3"))},
      {"hazen_in_darcy.zub", Project("<FRICTIONFORMULA Darcy-Weisbach / Colebrook>\n",
                                     Replace(Replace(kBranchLine, "Pipe   UG", "Use    S40  0.0018\nPipe   UG"),
                                             "Pipe   B1", "Hazen  120\nPipe   B1"))},
  };
  return systems;
}

TEST_F(EpanetCheck, SystemsWithThePartsTheExamplesLack) {
  for (const auto& [file, text] : Systems()) {
    TZubFile project;
    const TRunResult run = Calculate(WriteProject(file, text), project);
    // Every system here must calculate. The assertion stops the test at the first one that does
    // not, showing the first message.
    ASSERT_TRUE(run.Success) << file << ": " << (run.Messages.empty() ? "" : run.Messages.front());
    Report(file, ExportAndSolve(fs::path(file).stem().string(), *run.Engine));
  }
}

}  // namespace
}  // namespace pelmora
