// The Newton step taken in its nodal form must give the calculation of the dense form: the same
// iterations and messages, flows and pressures within 1e-9 of the system's largest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/nodal_step.h"
#include "input/calc_run.h"
#include "input/zub_file.h"
#include "network_texts.h"

namespace pelmora {
namespace {

struct TFormCase {
  const char* Name;
  std::vector<std::string> Text;
  TFrictionMethod Friction = fmHazenWilliams;
};

struct TOutcome {
  bool Success = false;
  int32_t Iterations = 0;
  int64_t NodalSteps = 0;
  std::vector<std::string> Messages;  // errors, warnings and hints
  std::vector<double> Pressures, Flows;  // per node, then per pipe
};

TOutcome Calculate(const TFormCase& c, int32_t nodalFromRows) {
  const int32_t kept = NodalFromRows;
  NodalFromRows = nodalFromRows;
  const int64_t stepsBefore = NodalStepsTaken;
  TZubFile project;
  project.Settings.FrictionMethod = c.Friction;
  const TRunResult run = Run(c.Text, project);
  NodalFromRows = kept;
  TOutcome out;
  out.Success = run.Success;
  out.NodalSteps = NodalStepsTaken - stepsBefore;
  const TCalcEngine& e = *run.Engine;
  out.Iterations = e.FIterations;
  for (const auto* list : {&e.FErrors, &e.FMessages})
    for (const TCalcError& m : *list) out.Messages.push_back(std::to_string(m.Code) + " " + m.Text);
  for (size_t i = 1; i < e.FNodes.size(); ++i) {
    out.Pressures.push_back(e.FNodes[i]->Pressure);
    out.Flows.push_back(e.FNodes[i]->Flow);
  }
  for (size_t i = 1; i < e.FPipes.size(); ++i) out.Flows.push_back(e.FPipes[i]->Flow);
  return out;
}

void ExpectClose(const std::vector<double>& dense, const std::vector<double>& nodal, const char* what) {
  ASSERT_EQ(dense.size(), nodal.size());
  double scale = 0;
  for (double x : dense) scale = std::max(scale, std::fabs(x));
  for (size_t i = 0; i < dense.size(); ++i) EXPECT_NEAR(nodal[i], dense[i], 1e-9 * scale) << what << " " << i;
}

std::vector<std::string> TwoSourcesGrid() {
  TGridTextOptions grid;
  grid.Lines = 12;
  grid.HeadsPerLine = 10;
  grid.AllHeadsFlow = grid.SourceCalculation = true;
  std::vector<std::string> text = GridText(grid);
  text.push_back("Water W2 0 150 2500 120");
  text.push_back("Pipe FEED2 W2 B12 60 4");
  return text;
}

std::vector<std::string> AllHeads(int lines, int heads, bool source) {
  TGridTextOptions grid;
  grid.Lines = lines;
  grid.HeadsPerLine = heads;
  grid.AllHeadsFlow = true;
  grid.SourceCalculation = source;
  return GridText(grid);
}

TEST(NodalForm, GivesTheDenseFormsCalculation) {
  const std::vector<TFormCase> cases{
      {"tree of 120 heads", TreeText(10, 12)},
      {"grid, every head flowing, source calculation", AllHeads(12, 10, true)},
      {"grid, every head flowing, demand calculation", AllHeads(12, 10, false)},
      {"grid, every head flowing, Darcy-Weisbach", AllHeads(12, 10, true), fmColebrook},
      {"grid fed by two sources", TwoSourcesGrid()},
  };
  for (const TFormCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOutcome dense = Calculate(c, std::numeric_limits<int32_t>::max());
    const TOutcome nodal = Calculate(c, 1);
    EXPECT_EQ(dense.NodalSteps, 0);
    EXPECT_GT(nodal.NodalSteps, 0);
    EXPECT_EQ(nodal.Success, dense.Success);
    EXPECT_EQ(nodal.Iterations, dense.Iterations);
    EXPECT_EQ(nodal.Messages, dense.Messages);
    ExpectClose(dense.Pressures, nodal.Pressures, "pressure of node");
    ExpectClose(dense.Flows, nodal.Flows, "flow of node or pipe");
  }
}

}  // namespace
}  // namespace pelmora
