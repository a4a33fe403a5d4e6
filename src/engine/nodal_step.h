// The Newton step of the loop and path equations taken in the node-pressure form of the same
// network, whose matrix has the sparsity of the pipes instead of one dense row per path.
//
// Why both give the same step. Let every series run with an equation row be an edge, oriented
// the way a loop or path with a positive entry passes it, and close each path with a row by a
// pseudo-pipe from its end node back to the base node: its "loss" is what the path's residual
// holds beyond the path's pipes (for a head (q/K)^2 + static term - base pressure) and its slope
// the path's own diagonal term (2q/K^2 for a head, the supply slope for a source). With C the
// signed edge-by-row incidence (an edge's entries are its run's rows, a pseudo-pipe's the +1 of
// its path), S the diagonal of the edge slopes and h the edge losses, the residuals are
// F = C^T h and the matrix A = C^T S C, so the step solves C^T (h + S dQ) = 0 for dQ = C dx.
// The columns of C are a basis of the cycles of this graph: of the flows that meet every node
// balanced, N dQ = 0 with N the node-by-edge incidence (+1 at an edge's start, -1 at its end).
// Flows orthogonal to every cycle are node potential differences, so h + S dQ = N^T p for some
// node pressures p, and from N dQ = 0:
//     N S^-1 N^T p = N S^-1 h,   dQ = S^-1 (N^T p - h),
// with p held at 0 at the base node (and at one node of any part that no path reaches). The
// matrix is symmetric positive definite and as sparse as the network. dx follows from dQ: a
// path's step is the flow of its pseudo-pipe; loop k's step from a run that no later loop
// passes, given the earlier loops and the paths. The base pressure's rank-one coupling keeps its
// Sherman-Morrison correction, with u taken as pseudo-pipe losses.
//
// An edge of zero slope (a pipe without flow under Hazen-Williams, a head that has stopped) holds
// its two nodes' pressures a fixed loss apart: the two become one node of the matrix, and its flow
// step follows from the balance of its nodes. So do the flow steps of the stiffest edges (pipes
// with little flow), where S^-1 would multiply the rounding of the pressures; and the step is
// refined against the loop and path equations until it satisfies them as closely as the dense
// solve's. A diagonal of A that the dense solve would raise to its minimum is raised by an extra
// slope on an edge only its row passes. The dense solve (linear_solver.h) takes the step, with
// its own failure rules, with velocity pressures (A unsymmetric), for the small systems it solves
// faster, when zero-slope edges close a cycle or a loop to raise has no edge of its own, when the
// sparse decomposition fails, or when the refined step still misses the equations.
#pragma once

#include <cstdint>
#include <vector>

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include "engine/linear_solver.h"

namespace pelmora {

class TCalcEngine;
struct TEngineState;

// Systems with at least this many rows take the nodal form where it applies; below, the dense
// decomposition within the envelope is the faster. Tests lower it to compare the two forms.
inline int32_t NodalFromRows = 80;
// Steps taken in the nodal form, counted for the tests and benchmarks.
inline int64_t NodalStepsTaken = 0;

// The evaluation of the current flows the step is taken from, besides the Newton system.
struct TNodalInput {
  const std::vector<double>& RunLosses;      // per series run
  const std::vector<double>& RunSlopes;      // per series run
  const std::vector<double>& PathDiagonals;  // per row: the head's or source's own slope
  const std::vector<int32_t>& ShutRows;      // rows of sources held shut this step
};

class TNodalStep {
 public:
  TNodalStep(const TCalcEngine& engine, const TEngineState& state);
  // The graph of the runs and pseudo-pipes, for a new base node or remote-area position, after
  // SetupMatrix.
  void Prepare(int32_t baseNode);
  // dx of J dx = -F; false when the nodal form does not give this step.
  bool Solve(const TNewtonSystem& system, const TNodalInput& input, Eigen::VectorXd& dx);

 private:
  struct TEdge {
    int32_t From = 0, To = 0;  // node numbers
    int32_t Run = -1;          // series run, or -1 for a path's pseudo-pipe
    int32_t Path = -1;         // pseudo-pipe: its path's index
    int32_t FromFrom = -1, ToTo = -1, FromTo = -1;  // slots of its conductance in the matrix
  };
  static int32_t PartRoot(std::vector<int32_t>& parent, int32_t node);
  bool BuildEdges(int32_t baseNode);
  bool NumberNodes(int32_t baseNode);
  void BuildIncidence();
  bool FindLoopRuns();
  bool EdgeTerms(const TNewtonSystem& system, const TNodalInput& input);
  bool RaiseSmallDiagonals(const TNodalInput& input);
  void Conductances();
  int32_t Root(int32_t node, double& offset, double& unitOffset) const;
  bool JoinZeroSlopes();
  bool NumberMatrixNodes();
  bool BuildPattern();
  void AssembleMatrix();
  void AssembleRightSides();
  bool SolveForLosses(Eigen::VectorXd& x, Eigen::VectorXd& unitX);
  bool Refine(const TNewtonSystem& system, double denominator, Eigen::VectorXd& dx);
  void Residual(const TNewtonSystem& system, const Eigen::VectorXd& dx);
  void LossesOfRows(const Eigen::VectorXd& b);
  void NodePressures();
  void FlowSteps();
  bool BuildForest();
  bool BalanceForest();
  void RowSteps(int column, Eigen::VectorXd& x) const;

  const TCalcEngine& FEngine;
  const TEngineState& FState;
  bool FReady = false;
  std::vector<TEdge> FEdges;
  std::vector<int32_t> FUsedNodes;    // node numbers of the graph, in order of first use
  std::vector<char> FHeld;            // per node number: held at pressure 0
  std::vector<int32_t> FIncidence, FIncidenceStart;  // per node number: its edges (CSR)
  std::vector<int32_t> FRunEdge;      // per series run: its edge, or -1
  std::vector<int32_t> FLoopRunEdge;  // per loop: the edge of a run no later loop passes
  std::vector<int32_t> FLoopOwnEdge;  // per loop: the edge of a run no other row passes, or -1
  // Per edge, this step: slope, loss for -F's side and for u's side, conductance (0 for a zero
  // slope or a shut source).
  std::vector<double> FSlopes, FLosses, FUnitLosses, FConductances;
  std::vector<int32_t> FZeroEdges;    // edges of zero slope
  std::vector<char> FShut;            // per row
  // Per node number: the node it is joined to by zero slopes, its pressure above that node's on
  // both sides; its joined node's matrix row (-1 held) and its pressures, both sides.
  std::vector<int32_t> FJoin, FMatrixRow, FPatternRows;
  std::vector<double> FJoinOffset, FJoinUnitOffset, FPressure, FUnitPressure;
  std::vector<int32_t> FRootRow;
  int32_t FMatrixRows = 0;
  bool FPatternBuilt = false;
  Eigen::SparseMatrix<double> FMatrix;  // lower triangle
  Eigen::SimplicialLLT<Eigen::SparseMatrix<double>, Eigen::Lower, Eigen::AMDOrdering<int>> FDecomposition;
  Eigen::MatrixXd FRightSides, FSolution;  // two columns: -F's and u's
  Eigen::MatrixXd FFlowSteps;              // per edge, both sides
  // The forest of stiff edges: edges by slope, per node number its forest root and its forest
  // edges not yet balanced, the nodes with one left; per edge whether it is in the forest and
  // whether its flow step is known.
  std::vector<int32_t> FByStiffness, FForest, FOpen, FReadyNodes;
  std::vector<char> FInForest, FBalanced;
  int32_t FForestEdges = 0;
  // Refinement: per edge slope times flow step, the residual, row sums, the correction.
  std::vector<double> FEdgeTerms, FRowSums;
  Eigen::VectorXd FResidual, FCorrection, FUnused;
  Eigen::VectorXd FStepOfU;
};

}  // namespace pelmora
