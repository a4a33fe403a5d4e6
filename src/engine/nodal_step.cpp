#include "engine/nodal_step.h"

#include <algorithm>
#include <cmath>

#include "engine/engine_state.h"

namespace pelmora {

namespace {

constexpr double kMinDiagonal = 0.001;  // as the dense solve raises smaller diagonals
constexpr double kSingularCoupling = 1e-12;
constexpr int kRefinements = 3;
// Residuals of the step relative to the largest of the system: refined below the first, and the
// step is left to the dense solve when it stays above the second (NaN fails both).
constexpr double kRefinedResidual = 1e-14;
constexpr double kAcceptedResidual = 1e-11;

}  // namespace

TNodalStep::TNodalStep(const TCalcEngine& e, const TEngineState& s) : FEngine(e), FState(s) {}

void TNodalStep::Prepare(int32_t baseNode) {
  FReady = false;
  FPatternBuilt = false;
  if (FEngine.FSettings.UseVelocityPressure || FState.RowCount < NodalFromRows) return;
  if (!BuildEdges(baseNode) || !NumberNodes(baseNode) || !FindLoopRuns()) return;
  BuildIncidence();
  FReady = true;
}

bool TNodalStep::Solve(const TNewtonSystem& system, const TNodalInput& input, Eigen::VectorXd& dx) {
  if (!FReady || !EdgeTerms(system, input) || !RaiseSmallDiagonals(input)) return false;
  Conductances();
  if (!JoinZeroSlopes() || !NumberMatrixNodes()) return false;
  AssembleMatrix();
  FDecomposition.factorize(FMatrix);
  if (FDecomposition.info() != Eigen::Success || !BuildForest()) return false;
  if (!SolveForLosses(dx, FStepOfU)) return false;
  double denominator = 1;
  if (system.Coupled) {
    denominator = 1 - system.V.dot(FStepOfU);
    if (std::fabs(denominator) > kSingularCoupling) dx += FStepOfU * (system.V.dot(dx) / denominator);
  }
  if (!Refine(system, denominator, dx)) return false;
  ++NodalStepsTaken;
  return true;
}

// Stiff edges (conductances of pipes with little flow) make the nodal matrix ill-conditioned, and
// the step satisfies the loop and path equations less closely than the dense solve's would. A
// few rounds of refinement against those equations close the gap: the residual r = -F - J dx is
// solved for as the losses it stands for, with the same decomposition. The step is taken only
// when it satisfies the loop and path equations themselves.
bool TNodalStep::Refine(const TNewtonSystem& system, double denominator, Eigen::VectorXd& dx) {
  const double scale = system.F.size() > 0 ? system.F.cwiseAbs().maxCoeff() : 0;
  for (int round = 0;; ++round) {
    Residual(system, dx);
    const double residual = FResidual.cwiseAbs().maxCoeff();
    if (!(residual > kRefinedResidual * scale)) return true;
    if (round == kRefinements) return residual <= kAcceptedResidual * scale;
    LossesOfRows(FResidual);
    if (!JoinZeroSlopes() || !SolveForLosses(FCorrection, FUnused)) return false;
    if (system.Coupled && std::fabs(denominator) > kSingularCoupling)
      FCorrection += FStepOfU * (system.V.dot(FCorrection) / denominator);
    dx += FCorrection;
  }
}

// r = -F - J dx with J = C^T S C - u v^T, taken edge by edge; a shut source's row stays out.
void TNodalStep::Residual(const TNewtonSystem& system, const Eigen::VectorXd& dx) {
  const size_t edges = FEdges.size();
  FEdgeTerms.resize(edges);
  for (size_t i = 0; i < edges; ++i) {
    const TEdge& edge = FEdges[i];
    double flow = 0;
    if (edge.Run >= 0)
      for (const TRowEntry& row : FState.PipeRows[FState.SeriesRuns[edge.Run].FirstPipe]) flow += row.Sign * dx(row.Row);
    else
      flow = dx(FEngine.FPaths[edge.Path]->Equation);
    FEdgeTerms[i] = FSlopes[i] * flow;
  }
  FResidual = -system.F;
  if (system.Coupled) FResidual += system.U * system.V.dot(dx);
  const size_t loops = FEngine.FLoops.size();
  for (size_t column = 0; column < FState.ColumnRuns.size(); ++column) {
    const int32_t row = column < loops ? static_cast<int32_t>(column) : FEngine.FPaths[column - loops]->Equation;
    if (row < 0) continue;
    double sum = 0;
    for (const TRunEntry& entry : FState.ColumnRuns[column]) sum += entry.Sign * FEdgeTerms[FRunEdge[entry.Run]];
    FResidual(row) -= sum;
  }
  for (size_t i = 0; i < edges; ++i)
    if (FEdges[i].Path >= 0) FResidual(FEngine.FPaths[FEdges[i].Path]->Equation) -= FEdgeTerms[i];
  for (int32_t r = 0; r < FState.RowCount; ++r)
    if (FShut[r]) FResidual(r) = 0;
}

// Losses h with C^T h = -b: on the run of each loop that no later loop passes, from the last loop
// to the first, and on the pseudo-pipes; none elsewhere.
void TNodalStep::LossesOfRows(const Eigen::VectorXd& b) {
  std::fill(FLosses.begin(), FLosses.end(), 0.0);
  std::fill(FUnitLosses.begin(), FUnitLosses.end(), 0.0);
  FRowSums.assign(FState.RowCount, 0.0);
  for (size_t k = FLoopRunEdge.size(); k-- > 0;) {
    const int32_t edge = FLoopRunEdge[k];
    const std::vector<TRowEntry>& rows = FState.PipeRows[FState.SeriesRuns[FEdges[edge].Run].FirstPipe];
    double sign = 1;
    for (const TRowEntry& row : rows)
      if (row.Row == static_cast<int32_t>(k)) sign = row.Sign;
    const double loss = (-b(static_cast<Eigen::Index>(k)) - FRowSums[k]) * sign;
    FLosses[edge] = loss;
    for (const TRowEntry& row : rows)
      if (row.Row != static_cast<int32_t>(k)) FRowSums[row.Row] += row.Sign * loss;
  }
  for (size_t i = 0; i < FEdges.size(); ++i) {
    if (FEdges[i].Path < 0) continue;
    const int32_t r = FEngine.FPaths[FEdges[i].Path]->Equation;
    FLosses[i] = FShut[r] ? 0 : -b(r) - FRowSums[r];
  }
}

// The steps of both sides for the edge losses as they stand.
bool TNodalStep::SolveForLosses(Eigen::VectorXd& x, Eigen::VectorXd& unitX) {
  AssembleRightSides();
  FSolution = FDecomposition.solve(FRightSides);
  NodePressures();
  FlowSteps();
  if (!BalanceForest()) return false;
  RowSteps(0, x);
  RowSteps(1, unitX);
  return true;
}

// Slope and losses of every edge; a pseudo-pipe's loss is what its path's residual holds beyond
// the path's pipes, and for u's side minus u. A shut source's pseudo-pipe carries nothing: its
// row is out of the step. False when a slope is negative or a term no number.
bool TNodalStep::EdgeTerms(const TNewtonSystem& system, const TNodalInput& input) {
  const size_t edges = FEdges.size();
  FSlopes.resize(edges);
  FLosses.resize(edges);
  FUnitLosses.resize(edges);
  FShut.assign(FState.RowCount, 0);
  for (int32_t r : input.ShutRows) FShut[r] = 1;
  for (size_t i = 0; i < edges; ++i) {
    const TEdge& edge = FEdges[i];
    double slope, loss, unitLoss = 0;
    if (edge.Run >= 0) {
      slope = input.RunSlopes[edge.Run];
      loss = input.RunLosses[edge.Run];
    } else {
      const TLoop& path = *FEngine.FPaths[edge.Path];
      const int32_t r = path.Equation;
      slope = input.PathDiagonals[r];
      loss = FShut[r] ? 0 : system.F(r) - path.Loss;
      if (system.Coupled && !FShut[r]) unitLoss = -system.U(r);
    }
    if (!(slope >= 0) || !std::isfinite(slope) || !std::isfinite(loss)) return false;
    FSlopes[i] = slope;
    FLosses[i] = loss;
    FUnitLosses[i] = unitLoss;
  }
  return true;
}

// The dense solve raises a diagonal of A below the minimum to the minimum. The same is an extra
// slope on an edge that only that row passes: a path's pseudo-pipe, or a run of that loop alone
// (without one the step is left to the dense solve). A path's diagonal is at least its own slope.
bool TNodalStep::RaiseSmallDiagonals(const TNodalInput& input) {
  const TCalcEngine& e = FEngine;
  auto runSlopes = [&](size_t column) {
    double sum = 0;
    for (const TRunEntry& entry : FState.ColumnRuns[column]) sum += input.RunSlopes[entry.Run];
    return sum;
  };
  const size_t loops = e.FLoops.size();
  for (size_t k = 0; k < loops; ++k) {
    const double diagonal = runSlopes(k);
    if (diagonal >= kMinDiagonal) continue;
    if (FLoopOwnEdge[k] < 0) return false;
    FSlopes[FLoopOwnEdge[k]] += kMinDiagonal - diagonal;
  }
  for (size_t i = 0; i < FEdges.size(); ++i) {
    const TEdge& edge = FEdges[i];
    if (edge.Path < 0) continue;
    const int32_t r = e.FPaths[edge.Path]->Equation;
    if (FShut[r] || input.PathDiagonals[r] >= kMinDiagonal) continue;
    const double diagonal = runSlopes(loops + edge.Path) + input.PathDiagonals[r];
    if (diagonal < kMinDiagonal) FSlopes[i] += kMinDiagonal - diagonal;
  }
  return true;
}

// Conductances, 0 for a shut source's pseudo-pipe and for a zero slope, which joins two nodes.
void TNodalStep::Conductances() {
  FConductances.resize(FEdges.size());
  FZeroEdges.clear();
  for (size_t i = 0; i < FEdges.size(); ++i) {
    const TEdge& edge = FEdges[i];
    const bool shut = edge.Path >= 0 && FShut[FEngine.FPaths[edge.Path]->Equation];
    FConductances[i] = shut || FSlopes[i] == 0 ? 0 : 1 / FSlopes[i];
    if (!shut && FSlopes[i] == 0) FZeroEdges.push_back(static_cast<int32_t>(i));
  }
}

// The node a node is joined to at the end of its chain of zero slopes, with its pressure above
// that node's on both sides.
int32_t TNodalStep::Root(int32_t node, double& offset, double& unitOffset) const {
  offset = unitOffset = 0;
  while (FJoin[node] != node) {
    offset += FJoinOffset[node];
    unitOffset += FJoinUnitOffset[node];
    node = FJoin[node];
  }
  return node;
}

// An edge of zero slope fixes the pressure of its from node at its loss above its to node's.
// Edges of zero slope that close a cycle leave its flow undetermined: false.
bool TNodalStep::JoinZeroSlopes() {
  const size_t nodes = FEngine.FNodes.size();
  if (FJoin.size() != nodes) {
    FForest.resize(nodes);
    FOpen.resize(nodes);
    FJoin.resize(nodes);
    FJoinOffset.resize(nodes);
    FJoinUnitOffset.resize(nodes);
  }
  for (int32_t node : FUsedNodes) {
    FJoin[node] = node;
    FJoinOffset[node] = FJoinUnitOffset[node] = 0;
  }
  for (int32_t i : FZeroEdges) {
    const TEdge& edge = FEdges[i];
    double fromOffset, fromUnit, toOffset, toUnit;
    const int32_t from = Root(edge.From, fromOffset, fromUnit);
    const int32_t to = Root(edge.To, toOffset, toUnit);
    if (from == to) return false;
    // A held node stays a root, so that its part's joined nodes take their pressure from it.
    if (FHeld[from]) {
      FJoin[to] = from;
      FJoinOffset[to] = fromOffset - FLosses[i] - toOffset;
      FJoinUnitOffset[to] = fromUnit - FUnitLosses[i] - toUnit;
    } else {
      FJoin[from] = to;
      FJoinOffset[from] = FLosses[i] - fromOffset + toOffset;
      FJoinUnitOffset[from] = FUnitLosses[i] - fromUnit + toUnit;
    }
  }
  return true;
}

// One matrix row per root that is not held, in the order of the nodes; the pattern, its slots
// and its symbolic decomposition are kept while the joined nodes stay the same.
bool TNodalStep::NumberMatrixNodes() {
  const size_t nodes = FEngine.FNodes.size();
  FMatrixRow.resize(nodes);
  FRootRow.assign(nodes, -2);
  FMatrixRows = 0;
  for (int32_t node : FUsedNodes) {
    double offset, unitOffset;
    const int32_t root = Root(node, offset, unitOffset);
    if (FRootRow[root] == -2) FRootRow[root] = FHeld[root] ? -1 : FMatrixRows++;
    FMatrixRow[node] = FRootRow[root];
  }
  bool same = FPatternBuilt && FPatternRows.size() == FUsedNodes.size();
  for (size_t i = 0; same && i < FUsedNodes.size(); ++i) same = FPatternRows[i] == FMatrixRow[FUsedNodes[i]];
  if (same) return true;
  FPatternRows.resize(FUsedNodes.size());
  for (size_t i = 0; i < FUsedNodes.size(); ++i) FPatternRows[i] = FMatrixRow[FUsedNodes[i]];
  return BuildPattern();
}

// Each edge between two free rows has its place below the diagonal; every row its diagonal.
bool TNodalStep::BuildPattern() {
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(FMatrixRows + FEdges.size());
  for (int32_t row = 0; row < FMatrixRows; ++row) entries.emplace_back(row, row, 1.0);
  for (const TEdge& edge : FEdges) {
    const int32_t a = FMatrixRow[edge.From], b = FMatrixRow[edge.To];
    if (a >= 0 && b >= 0 && a != b) entries.emplace_back(std::max(a, b), std::min(a, b), 1.0);
  }
  FMatrix.resize(FMatrixRows, FMatrixRows);
  FMatrix.setFromTriplets(entries.begin(), entries.end());
  FMatrix.makeCompressed();
  auto slot = [&](int32_t a, int32_t b) -> int32_t {
    if (a < 0 || b < 0) return -1;
    const int32_t row = std::max(a, b), column = std::min(a, b);
    const int* first = FMatrix.innerIndexPtr() + FMatrix.outerIndexPtr()[column];
    const int* last = FMatrix.innerIndexPtr() + FMatrix.outerIndexPtr()[column + 1];
    return static_cast<int32_t>(std::lower_bound(first, last, row) - FMatrix.innerIndexPtr());
  };
  for (TEdge& edge : FEdges) {
    const int32_t a = FMatrixRow[edge.From], b = FMatrixRow[edge.To];
    const bool apart = a != b;
    edge.FromFrom = apart ? slot(a, a) : -1;
    edge.ToTo = apart ? slot(b, b) : -1;
    edge.FromTo = apart ? slot(a, b) : -1;
  }
  FDecomposition.analyzePattern(FMatrix);
  FPatternBuilt = FDecomposition.info() == Eigen::Success;
  return FPatternBuilt;
}

// Conductances into the matrix.
void TNodalStep::AssembleMatrix() {
  double* values = FMatrix.valuePtr();
  std::fill(values, values + FMatrix.nonZeros(), 0.0);
  for (size_t i = 0; i < FEdges.size(); ++i) {
    const TEdge& edge = FEdges[i];
    const double conductance = FConductances[i];
    if (edge.FromFrom >= 0) values[edge.FromFrom] += conductance;
    if (edge.ToTo >= 0) values[edge.ToTo] += conductance;
    if (edge.FromTo >= 0) values[edge.FromTo] -= conductance;
  }
}

// Right sides N S^-1 h on both sides, in pressures relative to each row's root; held roots are at
// 0 and add nothing.
void TNodalStep::AssembleRightSides() {
  FRightSides.setZero(FMatrixRows, 2);
  for (size_t i = 0; i < FEdges.size(); ++i) {
    const TEdge& edge = FEdges[i];
    const double conductance = FConductances[i];
    const int32_t a = FMatrixRow[edge.From], b = FMatrixRow[edge.To];
    if (conductance == 0 || a == b) continue;
    double fromOffset, fromUnit, toOffset, toUnit;
    Root(edge.From, fromOffset, fromUnit);
    Root(edge.To, toOffset, toUnit);
    const double loss = (FLosses[i] - fromOffset + toOffset) * conductance;
    const double unitLoss = (FUnitLosses[i] - fromUnit + toUnit) * conductance;
    if (a >= 0) {
      FRightSides(a, 0) += loss;
      FRightSides(a, 1) += unitLoss;
    }
    if (b >= 0) {
      FRightSides(b, 0) -= loss;
      FRightSides(b, 1) -= unitLoss;
    }
  }
}

// Every node's pressure: its root's (0 when held) plus its offset.
void TNodalStep::NodePressures() {
  const size_t nodes = FEngine.FNodes.size();
  FPressure.resize(nodes);
  FUnitPressure.resize(nodes);
  for (int32_t node : FUsedNodes) {
    double offset, unitOffset;
    Root(node, offset, unitOffset);
    const int32_t row = FMatrixRow[node];
    FPressure[node] = (row >= 0 ? FSolution(row, 0) : 0) + offset;
    FUnitPressure[node] = (row >= 0 ? FSolution(row, 1) : 0) + unitOffset;
  }
}

// dQ = S^-1 (N^T p - h) for the edges with a slope; 0 for a shut source.
void TNodalStep::FlowSteps() {
  FFlowSteps.resize(static_cast<Eigen::Index>(FEdges.size()), 2);
  for (size_t i = 0; i < FEdges.size(); ++i) {
    const TEdge& edge = FEdges[i];
    const Eigen::Index e = static_cast<Eigen::Index>(i);
    const double conductance = FConductances[i];
    FFlowSteps(e, 0) = (FPressure[edge.From] - FPressure[edge.To] - FLosses[i]) * conductance;
    FFlowSteps(e, 1) = (FUnitPressure[edge.From] - FUnitPressure[edge.To] - FUnitLosses[i]) * conductance;
  }
}

// The rows' steps from the edges' flow steps: a path's is its pseudo-pipe's; loop k's follows
// from its run, whose flow step sums the steps of its rows, all known but k's.
void TNodalStep::RowSteps(int column, Eigen::VectorXd& x) const {
  x.setZero(FState.RowCount);
  for (size_t i = 0; i < FEdges.size(); ++i)
    if (FEdges[i].Path >= 0)
      x(FEngine.FPaths[FEdges[i].Path]->Equation) = FFlowSteps(static_cast<Eigen::Index>(i), column);
  for (size_t k = 0; k < FLoopRunEdge.size(); ++k) {
    const int32_t edge = FLoopRunEdge[k];
    const TSeriesRun& run = FState.SeriesRuns[FEdges[edge].Run];
    double others = 0, sign = 1;
    for (const TRowEntry& row : FState.PipeRows[run.FirstPipe]) {
      if (row.Row == static_cast<int32_t>(k)) sign = row.Sign;
      else others += row.Sign * x(row.Row);
    }
    x(static_cast<Eigen::Index>(k)) = (FFlowSteps(edge, column) - others) * sign;
  }
}

}  // namespace pelmora
