// The messages of the calculation engine, in the order of a calculation's steps.
#include "core/message_rows.h"

namespace pelmora {

namespace {

constexpr TMessageRow kRows[] = {
    // Filling the model and preparing it.
    {msPipeNameTwice, 256, "Pipe name %s used more than once"},
    {msNodeNameTwice, 512, "Node name %s used more than once"},
    {msHeadNeedsK, 515, "Sprinkler head at node %s requires a valid K-Factor."},
    {msNoLiquidDensity, 776,
     "Liquid density is required for calculations using the Darcy-Weisbach equation. Select menu item "
     "'Tools->Materials->Liquids'."},
    {msLiquidInvalid, 776,
     "Liquid %s has a density or viscosity that is not a positive number (density %s, viscosity %s). Select "
     "menu item 'Tools->Materials->Liquids'."},
    {msNoInputNode, 768, "Input node not found."},
    // Topology.
    {msPipeNotConnected, 774, "Pipe %s not connected to system."},
    {msSameEndNode, 267, "Pipe %s has the same starting and ending node."},
    {msNodeUnused, 517, "Node %s was not used in a pipe."},
    {msNoBaseNode, 1026, "No calculation base node could be found."},
    {msNoFlowingNodes, 775, "No flowing nodes have been entered. Nothing to calc."},
    {msMarginAtStatic, 1026,
     "Safety margin of %s is at or above the static pressure of %s of the water source at node %s: it can never be met."},
    // Solving.
    {msNewtonFailed, 1280, "Newton-Raphson procedure failed to find a solution."},
    {msPipeNotConverged, 1026, "Pressure difference across pipe %s did not converge."},
    {msNodeNotConverged, 1026, "Pressure at node %s did not converge. Calculations are wrong."},
    {msSourceNotFlowing, 2305, "Water source at node %s is not flowing due to insufficient pressure."},
    {msDivideByZero, 1282, "A Divide by Zero error occured during the calculation."},
    {msOverflow, 1282, "An overflow error occured during the calculation."},
    {msUnknownMathError, 1282, "An unknown mathmatics error occured during the calculation."},
    // A failed calculation and the hints that tell why.
    {msNoConvergence, 1026, "System did not converge after %s iterations. Results not acceptable."},
    {msTryWithoutVelocity, 1026, "Try calculating without velocity pressures."},
    {msDeviceInLoop, 1026, "Device in pipe loop may have caused calculation failure."},
    {msSourceCurveRises, 1026, "Increasing source curve may have caused calculation failure."},
    {msPumpCurveRises, 1026, "Increasing pump curve may have caused calculation failure."},
    // Checks of an accepted solution.
    {msPumpInLoop, 1026, "Pump is in a piping loop."},
    {msSourceRises, 770, "Water source pressure increases with flow rate."},
    {msPumpRises, 772, "Pump pressure increases with flow rate."},
    {msPumpOverMaxFlow, 2306, "Fire pump flow rate exceeds maximum flow parameter."},
    {msBfpOverMaxFlow, 2306, "BFP flow rate exceeds maximum flow parameter."},
    {msFlowImbalance, 516, "Node \"%s\" flow imbalance of %s is greater than allowed maximum."},
    {msHeadShort, 1026, "Head %s is discharging less than required."},
    {msNodePressureShort, 1026, "Node %s pressure is lower than required."},
    {msImplausiblePressure, 1026,
     "Pressure of %s at node %s is beyond any sprinkler system: check C-factors, roughnesses, sizes and units."},
    {msImplausibleVelocity, 1026,
     "Velocity of %s in pipe %s is beyond any sprinkler system: check sizes, flows and units."},
    // The remote-area search; a move is told in heads along the branch lines and across them.
    {msRemoteAreaInvalid, 1025, "Remote area not valid."},
    {msNoRemoteArea, 1025, "No remote area found."},
    {msRemoteAreaAsEntered, 1026, "Remote area found and is as entered."},
    {msRemoteAreaMoved, 1026, "Remote area found: %s and %s from entered remote area."},
    {msHeadsLeft, 0, "%s head(s) left"},
    {msHeadsRight, 0, "%s head(s) right"},
    {msHeadsDown, 0, "%s head(s) down"},
    {msHeadsUp, 0, "%s head(s) up"},
    {msRemoteAreaFailed, 1026, "Remote area at %s,%s did not calculate correctly."},
};

}  // namespace

std::span<const TMessageRow> EngineMessageRows() { return kRows; }

}  // namespace pelmora
