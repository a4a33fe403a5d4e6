#include "engine/jacobian.h"

#include <cmath>

#include "engine/curves.h"
#include "engine/engine_state.h"

namespace pelmora {

namespace {

constexpr double kBoundedTerm = 1e300;

double Sign(double x) { return (x > 0) - (x < 0); }

// The slope dP/dQ of the node's supply curve at the flow; 0 without a curve.
double SupplySlope(TNode& source, double flow) {
  if (source.Supply == nullptr) return 0;
  CurvePressure(*source.Supply, flow);
  return source.Supply->LastSlope;
}

}  // namespace

TJacobian::TJacobian(TCalcEngine& e, const TEngineState& s) : FEngine(e), FState(s) {}

// A (rows x rows) and its slope pattern are made when a dense solve first needs them: a system
// solved in its nodal form never holds the dense matrix.
void TJacobian::Prepare() {
  FPatternBuilt = false;
  FSystem.F.resize(FState.RowCount);
  FSystem.Symmetric = !FEngine.FSettings.UseVelocityPressure;
}

void TJacobian::Assemble(const TJacobianInput& input) {
  FSystem.F.setZero();
  FTermsBounded = true;
  FMatrixAssembled = false;
  AssembleResiduals(input.BasePressure);
  SumGroupSlopes(input.RunSlopes);
  FindPathDiagonals();
  AddBaseCoupling(input);
}

void TJacobian::AssembleMatrix(const TJacobianInput& input) {
  if (FMatrixAssembled) return;
  if (!FPatternBuilt) {
    FSlopePattern.Build(FState, !FSystem.Symmetric);
    FPatternBuilt = true;
  }
  FSystem.A.setZero(FState.RowCount, FState.RowCount);
  FSlopePattern.Apply(input.RunSlopes, FGroupSlopes, FSystem.A);
  if (FEngine.FSettings.UseVelocityPressure) AddVelocityCoupling(input.VelocityGivers);
  AddPathDiagonals();
  HoldShutSources();
  FMatrixAssembled = true;
}

void TJacobian::AssembleResiduals(double basePressure) {
  TCalcEngine& e = FEngine;
  Eigen::VectorXd& f = FSystem.F;
  FShutRows.clear();
  for (auto& loop : e.FLoops) f(loop->Equation) = loop->Loss;
  for (auto& path : e.FPaths) {
    if (path->Equation < 0) continue;
    double residual = path->Required - basePressure;
    if (e.FSettings.SourceCalculation && e.FNodes[path->EndNodeNumber]->Kind == nkWater) {
      residual -= e.FSafetyMargin;
      // A supply that stands below the system pressure stays shut, like behind its check
      // valve: its flow is held at zero and its equation no longer applies.
      if (path->Flow >= 0 && residual < 0) {
        residual = 0;
        FShutRows.push_back(path->Equation);
      }
    }
    f(path->Equation) = residual;
  }
}

// Each run's slope and each path group's (the sum of its runs' slopes) go where the slope
// pattern puts them. Without velocity pressures only the upper triangle is needed.
void TJacobian::SumGroupSlopes(const std::vector<double>& runSlopes) {
  FGroupSlopes.assign(FState.PathGroups.size(), 0.0);
  for (size_t r = 0; r < FState.SeriesRuns.size(); ++r)
    FGroupSlopes[FState.SeriesRuns[r].PathGroup] += BoundedTerm(runSlopes[r]);
}

// A pipe that carries a node's velocity pressure into its loss depends on the flow of the pipe
// that gives it; the term is shared half and half between the two orders of each row pair.
void TJacobian::AddVelocityCoupling(const std::vector<int32_t>& velocityGivers) {
  TCalcEngine& e = FEngine;
  Eigen::MatrixXd& a = FSystem.A;
  auto couple = [&](size_t k, int32_t nodeNumber, double sign) {
    const int32_t giver = velocityGivers[nodeNumber];
    if (giver == 0) return;
    const TPipe& g = *e.FPipes[giver];
    const double slope = sign * 0.5 * g.VelPressSlope * Sign(g.Flow);
    for (const TRowEntry& rowA : FState.PipeRows[k])
      for (const TRowEntry& rowB : FState.PipeRows[giver]) {
        const double v = rowA.Sign * rowB.Sign * slope;
        a(rowA.Row, rowB.Row) += v;
        a(rowB.Row, rowA.Row) += v;
      }
  };
  for (size_t k = 1; k < e.FPipes.size(); ++k) {
    const TPipe& pipe = *e.FPipes[k];
    if (pipe.VelocityAtBegin) couple(k, FState.FromNodeNumbers[k], 1);
    if (pipe.VelocityAtEnd) couple(k, FState.ToNodeNumbers[k], -1);
  }
}

// A head's requirement (q/K)^2 and a source's supply curve follow the path's own flow.
void TJacobian::FindPathDiagonals() {
  TCalcEngine& e = FEngine;
  FPathDiagonals.assign(FState.RowCount, 0.0);
  for (auto& path : e.FPaths) {
    const int32_t r = path->Equation;
    if (r < 0) continue;
    TNode& end = *e.FNodes[path->EndNodeNumber];
    if (end.Kind == nkHead) {
      FPathDiagonals[r] = BoundedTerm(2 * path->Flow / (end.KFactor * end.KFactor));
    } else if (end.Kind == nkWater) {
      if (e.FSettings.SourceCalculation)
        FPathDiagonals[r] = BoundedTerm(std::fabs(SupplySlope(end, std::fabs(path->Flow))));
      else
        FSystem.F(r) = 0;
    }
  }
}

void TJacobian::AddPathDiagonals() {
  TCalcEngine& e = FEngine;
  Eigen::MatrixXd& a = FSystem.A;
  for (auto& path : e.FPaths) {
    const int32_t r = path->Equation;
    if (r < 0) continue;
    const TNodeKind kind = e.FNodes[path->EndNodeNumber]->Kind;
    if (kind == nkHead || (kind == nkWater && e.FSettings.SourceCalculation)) a(r, r) += FPathDiagonals[r];
  }
}

// A shut source's flow stays at zero: its row and column leave the Newton step.
void TJacobian::HoldShutSources() {
  Eigen::MatrixXd& a = FSystem.A;
  for (int32_t r : FShutRows) {
    const double diagonal = a(r, r);
    a.row(r).setZero();
    a.col(r).setZero();
    a(r, r) = diagonal;
  }
}

// Every path residual holds the base pressure, which itself follows the flows: the governing
// path's loss in a demand calculation, the base supply at the delivered flow in a source
// calculation. Its derivative is the rank-one term u v^T taken off the Jacobian; with it the
// iteration converges quadratically instead of creeping after the base pressure.
void TJacobian::AddBaseCoupling(const TJacobianInput& input) {
  TCalcEngine& e = FEngine;
  Eigen::VectorXd& u = FSystem.U;
  Eigen::VectorXd& v = FSystem.V;
  u.setZero(FState.RowCount);
  v.setZero(FState.RowCount);
  FSystem.Coupled = false;
  for (auto& path : e.FPaths) {
    const TNode& end = *e.FNodes[path->EndNodeNumber];
    if (path->Equation >= 0 && (end.Kind == nkHead || e.FSettings.SourceCalculation)) u(path->Equation) = 1;
  }
  if (e.FSettings.SourceCalculation) {
    if (input.BasePressure <= 0 || input.BaseDelivery <= 0) return;
    const double slope = SupplySlope(input.Base, input.BaseDelivery);
    for (auto& path : e.FPaths)
      if (path->Equation >= 0) v(path->Equation) = slope;
  } else {
    if (input.Governing < 0) return;
    for (const TRunEntry& entry : FState.ColumnRuns[input.Governing]) {
      const double slope = entry.Sign * input.RunSlopes[entry.Run];
      for (const TRowEntry& row : FState.PipeRows[FState.SeriesRuns[entry.Run].FirstPipe]) v(row.Row) += slope * row.Sign;
    }
  }
  for (int32_t r : FShutRows) u(r) = v(r) = 0;
  FSystem.Coupled = v.any();
}

double TJacobian::BoundedTerm(double term) {
  if (!(std::fabs(term) < kBoundedTerm)) FTermsBounded = false;
  return term;
}

// An element of the symmetric A sums at most one term per run, per path group and per path:
// when every term is below 1e300 none can overflow, and the test of every element is spared.
bool TJacobian::Finite(const TJacobianInput& input) {
  if (FTermsBounded && FSystem.Symmetric) return true;
  AssembleMatrix(input);
  return FSystem.A.allFinite();
}

}  // namespace pelmora
