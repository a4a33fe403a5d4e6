// The Jacobian's assembly: the Newton system of one iteration from the losses and slopes at its flows.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/linear_solver.h"
#include "engine/slope_pattern.h"

namespace pelmora {

class TCalcEngine;
class TNode;
struct TEngineState;

// The solver's evaluation of the current flows that the system is assembled from.
struct TJacobianInput {
  const std::vector<double>& RunSlopes;        // summed slope |dP/dQ| of each series run
  const std::vector<int32_t>& VelocityGivers;  // per node: the pipe that gives its velocity pressure
  TNode& Base;
  double BasePressure;
  double BaseDelivery;  // the flow the base node supplies
  int32_t Governing;    // demand calculation: the column of the path that sets the base pressure
};

// Row i of the system is the equation of loop or path i (their rows, series runs and path
// groups are set up per base node by SetupMatrix, matrix_setup.h). An element of J sums the
// slopes of the pipes both rows pass, signed by whether they pass them the same way: the pipes in
// series add their summed slope once, and so do the runs of a path group for the rows of its
// paths.
class TJacobian {
 public:
  TJacobian(TCalcEngine& engine, const TEngineState& state);

  // For a new base node or remote-area position, once SetupMatrix has numbered the rows.
  void Prepare();
  // Residuals, the slopes of the path groups and of the head and source paths, the shut sources
  // and the base pressure's coupling: all but A, which only the dense solve needs.
  void Assemble(const TJacobianInput& input);
  // A from the same input: the slopes of the series runs and path groups, the velocity-pressure
  // coupling, the diagonals of the head and source paths and the shut sources.
  void AssembleMatrix(const TJacobianInput& input);
  // False when an element of A may have overflowed or be no number (assembles A to find out).
  bool Finite(const TJacobianInput& input);
  TNewtonSystem& System() { return FSystem; }
  const TNewtonSystem& System() const { return FSystem; }
  // Per row: the slope of the head's or source's own requirement (0 for loops and other rows).
  const std::vector<double>& PathDiagonals() const { return FPathDiagonals; }
  const std::vector<int32_t>& ShutRows() const { return FShutRows; }

 private:
  void AssembleResiduals(double basePressure);
  void SumGroupSlopes(const std::vector<double>& runSlopes);
  void FindPathDiagonals();
  void AddVelocityCoupling(const std::vector<int32_t>& velocityGivers);
  void AddPathDiagonals();
  void HoldShutSources();
  void AddBaseCoupling(const TJacobianInput& input);
  double BoundedTerm(double term);  // notes a term that is not finite or huge

  TCalcEngine& FEngine;
  const TEngineState& FState;
  TNewtonSystem FSystem;
  TSlopePattern FSlopePattern;
  bool FPatternBuilt = false;        // for the rows of the last Prepare
  bool FMatrixAssembled = false;     // for the input of the last Assemble
  std::vector<double> FGroupSlopes;  // summed slope of each path group
  std::vector<double> FPathDiagonals;
  std::vector<int32_t> FShutRows;    // rows of sources that stay shut this step
  bool FTermsBounded = true;         // every term summed into A is finite and below 1e300
};

}  // namespace pelmora
