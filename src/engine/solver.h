// Newton-Raphson solution of the loop and path equations for one base node, pressure
// propagation and the node checks. Each iteration evaluates the losses at the current flows,
// assembles the Newton system (jacobian.h), checks its unbalance, solves it for the step
// (nodal_step.h for large systems, linear_solver.h) and updates the flows.
#pragma once

#include <cstdint>
#include <vector>

#include <Eigen/Dense>

#include "engine/jacobian.h"
#include "engine/linear_solver.h"
#include "engine/nodal_step.h"

namespace pelmora {

// The remote-area search starts each position from the flows of the position before; the tests
// switch it off to compare the search with one that starts every position afresh.
inline bool SearchStartsFromLastFlows = true;

class TCalcEngine;
class TNode;
class TPipe;
class TLoop;
struct TEngineState;

enum class TSolveOutcome {
  Accepted,   // the solution of this base node is accepted; results are complete
  Failed,     // try the next base node
  Stopped,    // no path: the calculation ends
  Cancelled,  // the user cancelled
};

class TNetworkSolver {
 public:
  TNetworkSolver(TCalcEngine& engine, TEngineState& state);
  // fromLastFlows: start from the flows of the last converged solve when it had the same base
  // node and the same loops and paths; otherwise from the usual initial flows.
  TSolveOutcome SolveBaseNode(int32_t baseNode, bool fromLastFlows);
  void ForgetLastFlows() { FLastFlows.clear(); }

 private:
  // Values summed over the paths during an evaluation or an update.
  struct TTotals {
    int32_t HeadCount = 0, NodeCount = 0;
    double HeadFlow = 0, NodeFlow = 0, SourcePathFlow = 0;
    double Demand() const { return HeadFlow + NodeFlow; }
    // What the base node supplies: the demand less what the other sources deliver.
    double BaseDelivery() const { return Demand() + SourcePathFlow; }
  };
  enum class TStep { Converged, Continue, Fault, Singular };

  void InitialFlows();
  bool TakeLastFlows(int32_t baseNode);
  void StartPipes();
  void KeepLastFlows(int32_t baseNode);
  bool Iterate(bool& cancelled);
  TStep NewtonStep();
  void Evaluate();
  double Unbalance() const;
  void UpdateFlows();

  // The flows of the series runs and the loss law's results of their pipes.
  void BuildRunFlows();
  void SetRunFlow(size_t run);
  void UpdateLawGroups();
  void ShareLawResults();
  void FinishPipes();
  void SumRuns();
  double ColumnLoss(size_t column) const;
  void NodeVelocityPressures();
  double PipeDrop(const TPipe& pipe) const;  // pressure fall from its from node to its to node
  double VelocityDrop(const TPipe& pipe) const;  // the node velocity pressures the pipe carries
  double SupplyAt(TNode& source, double flow) const;
  double RequiredAtBase(TLoop& path, double loss);

  // After an accepted solution.
  bool CompleteResults();
  void StoreSummary();
  void PropagatePressures();
  bool CheckNodes();

  TCalcEngine& FEngine;
  TEngineState& FState;
  TNode* FBase = nullptr;
  double FBasePressure = 0;
  double FUnbalance = 0;
  double FEquationTolerance = 0;
  bool FDamping = false;
  TTotals FTotals;
  TJacobian FJacobian;
  TNodalStep FNodalStep;
  TNewtonStepSolver FStepSolver;
  Eigen::VectorXd FDx;
  int32_t FGoverning = -1;  // demand calculation: the column of the path that sets the base pressure
  std::vector<int32_t> FVelocityGiver;           // per node: pipe that gives its velocity pressure
  std::vector<double> FColumnFlows;              // flows of the loops, then of the paths
  std::vector<double> FRunFlows, FRunLoss, FRunSlope;  // per series run
  std::vector<double> FLastFlows;  // of the last converged solve: loops, then paths
  int32_t FLastBase = -1;
};

}  // namespace pelmora
