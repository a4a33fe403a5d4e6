// The remote-area search starting each position from the flows of the position before must find
// what the search starting every position afresh finds: the same best position, every position's
// value within 1e-6 of the largest, and the same final calculation at the best position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/grid.h"
#include "engine/solver.h"
#include "input/calc_run.h"
#include "input/zub_file.h"

namespace pelmora {
namespace {

using Lines = std::vector<std::string>;

struct TSearchCase {
  const char* Name;
  Lines Text;
  std::function<void(TZubFile&)> Settings = [](TZubFile&) {};
  // Of the largest value: the solves end within the solver's tolerance of each other, and with
  // the supply nearly spent the flows move by more than the pressures.
  double ValueTolerance = 1e-6;
};

struct TSearchOutcome {
  bool Success = false;
  TGridPosition Best;
  int Tried = 0, Failed = 0;
  std::vector<double> Values;  // per position, line by line
  int32_t Iterations = 0;
  double RequiredPressure = 0, Margin = 0;
  std::vector<std::string> Messages;
};

TSearchOutcome Search(const TSearchCase& c, bool fromLastFlows) {
  const bool kept = SearchStartsFromLastFlows;
  SearchStartsFromLastFlows = fromLastFlows;
  TZubFile project;
  c.Settings(project);
  const TRunResult run = Run(c.Text, project);
  SearchStartsFromLastFlows = kept;
  TSearchOutcome out;
  out.Success = run.Success;
  const TCalcEngine& e = *run.Engine;
  const TCalcGrid& grid = *e.FGrid;
  out.Best = grid.BestPosition();
  out.Tried = grid.PositionsTried();
  out.Failed = grid.PositionsFailed();
  for (const TDblArray& line : grid.SearchResults()) out.Values.insert(out.Values.end(), line.begin(), line.end());
  out.Iterations = e.FIterations;
  out.RequiredPressure = e.FRequiredPressure;
  out.Margin = e.FMargin;
  for (const auto* list : {&e.FErrors, &e.FMessages})
    for (const TCalcError& m : *list) out.Messages.push_back(std::to_string(m.Code) + " " + m.Text);
  return out;
}

// Positions not calculated and failed positions are marked far outside any margin or flow.
bool IsValue(double x) { return std::fabs(x) < 1e7; }

Lines ExampleText(const std::string& name) {
  std::ifstream file(std::string(PELMORA_SOURCE_DIR) + "/examples/" + name);
  Lines text;
  for (std::string line; std::getline(file, line);) text.push_back(line);
  return text;
}

Lines With(Lines text, const std::string& command) {
  text.push_back(command);
  return text;
}

const Lines kGrid{"Water W 0 90 1500 70", "Pipe R W M1-1 20 4 E", "Main 4 12 10", "Main 3 12 10", "MainElev 20",
                  "MainElev 20", "Line 10 1.25 6 6 12", "LineElev 21", "Flow 1 1 4 3 20 5.6", "AutoPeak"};
const Lines kDropsGrid{"Water W 0 100 1500 80", "Pipe R W M1-1 20 4 E", "Main 4 8 10", "Main 3 8 10",
                       "MainElev 10", "MainElev 10", "Line 6 1.25 6 6 12", "LineElev 10", "Drop 12 1 2",
                       "Flow 1 1 3 2 20 5.6", "AutoPeak"};
const Lines kTrees{"Water W 0 80 750 60", "Pipe R W M1-1 14 3 E", "Main 3 8 10", "MainElev 12",
                   "TreeLeft 3 6 1.25 12 1", "TreeRight 4 6 1.5 12 1.25 12 1", "LineElev 12.5", "RN 2",
                   "Flow 1 1 4 3 20 5.6", "AutoPeak"};
const Lines kDensityGrid{"Water W 0 90 1500 70", "Pipe R W M1-1 20 4 E", "Main 4 8 10", "Main 3 8 10",
                         "MainElev 20", "MainElev 20", "Line 8 1.25 6 6 12", "LineElev 21", "Density 0.15 7",
                         "Flow 1 1 3 3 20 5.6", "AutoPeak"};
// A supply that falls steeply: the heads take little more than their minimum.
const Lines kSteepSupplyGrid{"Water W 0 12 300 2", "Pipe R W M1-1 20 4 E", "Main 3 8 10", "Main 2 8 10",
                         "MainElev 20", "MainElev 20", "Line 8 1 6 6 12", "LineElev 21", "Flow 1 1 4 3 20 5.6",
                         "AutoPeak"};

TEST(SearchStart, FromTheLastPositionFindsWhatAFreshStartFinds) {
  const std::vector<TSearchCase> cases{
      {"warehouse example", ExampleText("warehouse_grid.txt")},
      {"warehouse example, source calculation", ExampleText("warehouse_grid.txt"),
       [](TZubFile& p) { p.Settings.SourceCalculation = true; }},
      {"warehouse example, favourable", With(ExampleText("warehouse_grid.txt"), "Favourable")},
      {"warehouse example, reduced lines", With(ExampleText("warehouse_grid.txt"), "Reduce")},
      {"grid", kGrid},
      {"grid, Darcy-Weisbach with velocity pressures", kGrid,
       [](TZubFile& p) {
         p.Settings.FrictionMethod = fmColebrook;
         p.Settings.UseVelocityPressure = true;
       }},
      {"grid with drops", kDropsGrid},
      {"tree lines", kTrees},
      {"tree lines, source calculation", kTrees, [](TZubFile& p) { p.Settings.SourceCalculation = true; }},
      {"grid with a density", kDensityGrid},
      {"grid short of water, source calculation", kSteepSupplyGrid,
       [](TZubFile& p) { p.Settings.SourceCalculation = true; }, 1e-5},
  };
  for (const TSearchCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_FALSE(c.Text.empty());
    const TSearchOutcome fresh = Search(c, false);
    const TSearchOutcome last = Search(c, true);
    EXPECT_GT(fresh.Tried, 1);
    EXPECT_EQ(last.Success, fresh.Success);
    EXPECT_EQ(last.Best, fresh.Best);
    EXPECT_EQ(last.Tried, fresh.Tried);
    EXPECT_EQ(last.Failed, fresh.Failed);
    ASSERT_EQ(last.Values.size(), fresh.Values.size());
    double scale = 0;
    for (double x : fresh.Values)
      if (IsValue(x)) scale = std::max(scale, std::fabs(x));
    for (size_t i = 0; i < fresh.Values.size(); ++i) {
      if (IsValue(fresh.Values[i])) EXPECT_NEAR(last.Values[i], fresh.Values[i], c.ValueTolerance * scale) << i;
      else EXPECT_EQ(last.Values[i], fresh.Values[i]) << i;
    }
    EXPECT_EQ(last.Iterations, fresh.Iterations);
    EXPECT_EQ(last.RequiredPressure, fresh.RequiredPressure);
    EXPECT_EQ(last.Margin, fresh.Margin);
    EXPECT_EQ(last.Messages, fresh.Messages);
  }
}

}  // namespace
}  // namespace pelmora
