// The whole calculation of generated grids side by side with EPANET's solve of the same network:
//   epanet_side_by_side SCRIPT_FOLDER [largest]   (scripts/bench-epanet builds and runs it)
// The grid: source W at elevation 0, a 4 in riser of 50 ft to A1; cross mains A1..AL and B1..BL,
// 3 in, 10 ft between lines; branch lines of 1 in, A_i -6 ft- H_i_1 -12 ft- ... H_i_H -6 ft- B_i;
// piping at 20 ft, no fittings; heads K 5.6 with 20 gpm. EPANET's figure is its solve alone,
// this program's the whole calculation from command text.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "input/calc_run.h"
#include "input/zub_file.h"

namespace pelmora {
namespace {

namespace fs = std::filesystem;

struct TGridCase {
  const char* Name;
  int Lines, Heads;
  bool AllFlowing;  // every head flows, the source at 100 psi (source calculation)
};

std::string HeadName(int line, int head) { return "H" + std::to_string(line) + "_" + std::to_string(head); }

std::vector<std::string> GridText(const TGridCase& c) {
  std::vector<std::string> text;
  if (c.AllFlowing) text.push_back("ALL");
  text.push_back(c.AllFlowing ? "Water W 0 100" : "Water W 0 150 3000 120");
  text.push_back("Pipe RISER W A1 50 4");
  for (int i = 1; i <= c.Lines; ++i) {
    const std::string a = "A" + std::to_string(i), b = "B" + std::to_string(i);
    text.push_back("Node " + a + " 20");
    text.push_back("Node " + b + " 20");
    if (i > 1) {
      text.push_back("Pipe MA" + std::to_string(i) + " A" + std::to_string(i - 1) + " " + a + " 10 3");
      text.push_back("Pipe MB" + std::to_string(i) + " B" + std::to_string(i - 1) + " " + b + " 10 3");
    }
    const bool areaLine = i > c.Lines - 4;
    std::string previous = a;
    for (int j = 1; j <= c.Heads; ++j) {
      const std::string head = HeadName(i, j);
      const bool flowing = c.AllFlowing || (areaLine && j > c.Heads - 5);
      text.push_back(flowing ? "Head " + head + " 20 20 5.6" : "Node " + head + " 20");
      text.push_back("Pipe L" + head + " " + previous + " " + head + (j == 1 ? " 6 1" : " 12 1"));
      previous = head;
    }
    text.push_back("Pipe L" + std::to_string(i) + "_E " + previous + " " + b + " 6 1");
  }
  return text;
}

std::string Number(double x) {
  std::ostringstream out;
  out.precision(12);
  out << x;
  return out.str();
}

// The same network for EPANET: the source a reservoir (at the pressure found here in the demand
// calculation, at the supply's 100 psi with every head flowing), heads emitters of their K-factor.
std::string EpanetInput(const TCalcEngine& engine) {
  constexpr double kPsiPerFoot = 0.4333;
  std::ostringstream junctions, reservoirs, pipes, emitters;
  for (size_t i = 1; i < engine.FNodes.size(); ++i) {
    const TNode& n = *engine.FNodes[i];
    if (n.Kind == nkWater) {
      reservoirs << n.Name << " " << Number(n.Elevation + n.Pressure / kPsiPerFoot) << "\n";
      continue;
    }
    junctions << n.Name << " " << Number(n.Elevation) << " 0\n";
    if (n.Kind == nkHead) emitters << n.Name << " " << Number(n.KFactor) << "\n";
  }
  for (size_t i = 1; i < engine.FPipes.size(); ++i) {
    const TPipe& p = *engine.FPipes[i];
    pipes << p.Name << " " << p.FromNode->Name << " " << p.ToNode->Name << " " << Number(p.TotalLength) << " "
          << Number(p.InsideDiameter) << " " << Number(p.CFactor) << " 0 Open\n";
  }
  return "[TITLE]\nside by side\n[JUNCTIONS]\n" + junctions.str() + "[RESERVOIRS]\n" + reservoirs.str() +
         "[PIPES]\n" + pipes.str() + "[EMITTERS]\n" + emitters.str() +
         "[OPTIONS]\nUnits GPM\nHeadloss H-W\nPressure PSI\nEmitter Exponent 0.5\n[END]\n";
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The median of repeated calculations: at least three within about a second, one when a single
// calculation takes longer than that.
double TimeCalculation(const std::vector<std::string>& text, TRunResult& last) {
  TZubFile project;
  std::vector<double> times;
  const auto start = std::chrono::steady_clock::now();
  do {
    const auto t0 = std::chrono::steady_clock::now();
    last = Run(text, project);
    times.push_back(Milliseconds(std::chrono::steady_clock::now() - t0));
  } while (times.size() < 3 || Milliseconds(std::chrono::steady_clock::now() - start) < 1000);
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

double TimeEpanet(const fs::path& scriptFolder, const std::string& input, const fs::path& folder) {
  const fs::path inp = folder / "network.inp";
  std::ofstream(inp) << input;
  const std::string command = "node " + (scriptFolder / "time_solve.mjs").string() + " " + inp.string() + " 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  try {
    return std::stod(output);
  } catch (const std::exception&) {
    return -1;
  }
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

int Main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: epanet_side_by_side SCRIPT_FOLDER [largest]\n";
    return 2;
  }
  const fs::path scriptFolder = argv[1];
  const bool largest = argc > 2 && std::string(argv[2]) == "largest";
  const fs::path folder = fs::temp_directory_path() / ("pelmora-side-by-side-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::vector<TGridCase> cases{{"20 x 20, 20-head remote area", 20, 20, false},
                               {"20 x 20, all 400 heads flowing", 20, 20, true},
                               {"40 x 25, all 1,000 heads flowing", 40, 25, true}};
  if (largest) cases.push_back({"100 x 50, all 5,000 heads flowing", 100, 50, true});
  std::printf("%-36s %12s %12s %8s %6s %9s\n", "network", "here ms", "EPANET ms", "ratio", "iter", "peak MB");
  for (const TGridCase& c : cases) {
    TRunResult run;
    const double here = TimeCalculation(GridText(c), run);
    if (!run.Success) {
      std::printf("%-36s the calculation failed\n", c.Name);
      continue;
    }
    const double peak = PeakMegabytes();
    const double epanet = TimeEpanet(scriptFolder, EpanetInput(*run.Engine), folder);
    std::printf("%-36s %12.3f %12.3f %8.1f %6d %9.0f\n", c.Name, here, epanet, epanet > 0 ? here / epanet : 0.0,
                run.Engine->FIterations, peak);
  }
  fs::remove_all(folder);
  return 0;
}

}  // namespace
}  // namespace pelmora

int main(int argc, char** argv) { return pelmora::Main(argc, argv); }
