// The messages of the model builder and of the calculation run.
#include "core/message_rows.h"

namespace pelmora {

namespace {

constexpr TMessageRow kRows[] = {
    {msMissingParameter, 2048, "%s command: \"%s\" parameter is missing."},
    {msInvalidParameter, 2049, "%s command: \"%s\" is not a valid %s."},
    {msParameterMessage, 2049, "%s"},  // the message the scan stored on the parameter
    {msNodeUsed, 2049, "%s command: node \"%s\" has already been used."},
    {msCopyNodeUsed, 2049, "Node name \"%s\" has already been used."},
    {msPipeUsed, 2049, "%s command: pipe name \"%s\" has already been used."},
    {msNodeUndefined, 2049, "%s command: node name \"%s\" has not been defined."},
    {msSameEnds, 2049, "%s command: Starting and ending node may not be the same node."},
    {msNotPreviouslyUsed, 2049, "%s command: %s \"%s\" has not been previously used."},
    {msLowCFactor, 263, "Use command contains unusually low c-factor parameter"},
    {msHighRoughness, 263, "Use command contains unusually high absolute roughness parameter"},
    {msHeadDeactivated, 516, "Head \"%s\" is deactivated."},
    {msBelowEquivKFlow, 516, "Minimum discharge parameter is lower than equivalent k-factor's calculated flow of %s"},
    {msNoWater, 768, "WATER command missing: at least one \"water\" command is required."},
    {msNoDensity, 777, "Use the \"Density\" command to specify discharge density."},
    {msTooManyParameters, 2049, "%s command has too many parameters."},
    {msMinPressureOfHead, 2049, "%s command: a minimum pressure can only be given to a plain node, not to \"%s\"."},
    {msUnknownCommand, 2051, "\"%s\" is not a valid command."},
    {msCancelled, 1281, "Calculation cancelled."},
    {msUnusualFrictionValue, 263, "%s"},  // the scan's message on a C-factor or roughness word
    {msLiquidNotInDatabase, 776,
     "Liquid \"%s\" of the project is not in the materials database; it is used for this project only."},
    {msLiquidAddedToDatabase, 776,
     "Liquid \"%s\" of the project was not in the materials database and has been added to it."},
};

}  // namespace

std::span<const TMessageRow> BuilderMessageRows() { return kRows; }

}  // namespace pelmora
