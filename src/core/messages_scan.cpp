// The messages the scan stores on a word, in their numbered order.
#include "core/message_rows.h"

namespace pelmora {

namespace {

constexpr TMessageRow kRows[] = {
    {msBadPressure, 0, "\"%s\" is not a valid pressure value"},
    {msBadCFactor, 0, "\"%s\" is not a valid C-factor (or absolute roughness) value"},
    {msBadFlow, 0, "\"%s\" is not a valid discharge (flow) value"},
    {msBadElevation, 0, "\"%s\" is not a valid elevation"},
    {msBadFitting, 0, "\"%s\" is not a valid fitting for size %s pipe of \"%s\" material"},
    {msBadHeadCount, 0, "Number of heads \"%s\" is not 1 or greater"},
    {msBadKFactor, 0, "\"%s\" is not a valid K-factor value"},
    {msBadLength, 0, "\"%s\" is not a valid pipe length"},
    {msNegativeLength, 0, "Length \"%s\" is not greater than or equal to zero"},
    {msShortLength, 0, "Is %s the correct pipe length?"},
    {msLongName, 0, "Name \"%s\" is longer than 8 characters"},
    {msNodeDefined, 0, "Node \"%s\" has already been defined"},
    {msNotPositiveLength, 0, "Length \"%s\" is not greater than zero"},
    {msPipeNameDefined, 0, "\"%s\" has already been used as a pipe's name"},
    {msBadSize, 0, "\"%s\" is not a valid nominal pipe size for pipe material \"%s\""},
    {msBadMaterial, 0, "\"%s\" is not a valid pipe material code"},
    {msBadDensity, 0, "\"%s\" is not a valid density value"},
    {msNotInteger, 0, "\"%s\" is not an integer value"},
    {msNoSuchPipe, 0, "There is no pipe named \"%s\""},
    {msNoSuchNode, 0, "There is no node named \"%s\""},
    {msEndsMustDiffer, 0, "Starting and ending nodes must be different"},
    {msSecondDrop, 0, "Only one \"Drop\" command may be used."},
    {msSecondLineElev, 0, "Only one \"LineElev\" or \"LineElev2\" command may be used."},
    {msSecondTreeLeft, 0, "Only one \"TreeLeft\" command may be used."},
    {msSecondTreeRight, 0, "Only one \"TreeRight\" command may be used."},
    {msFlowOutsideGrid, 0, "Value \"%s\" should be between 1 and %s"},
    {msRiserSizes, 0, "Only one \"%s\" pipe size allowed per \"Main\" or \"MainV\" command used."},
    {msLineCount, 0, "There must be one less \"%s\" commands than \"Main\"/\"MainV\" commands."},
    {msMainElevCount, 0, "Only one \"MainElev\" command allowed per \"Main\" or \"MainV\" command used."},
    {msBranchLinesOne, 0, "Number of branchlines \"%s\" is not 1 or greater"},
    {msBranchLinesTwo, 0, "Number of branchlines \"%s\" is not 2 or greater"},
    {msLowHeadPressure, 0, "Minimum head pressure is %s"},
    {msUnusualCFactor, 0, "\"%s\" is read as a Hazen-Williams C-factor; C-factors usually lie between %s and %s"},
    {msUnusualRoughness, 0, "\"%s\" is read as an absolute roughness of %s; roughnesses usually lie below %s"},
    {msTooManyHeads, 0, "Number of heads \"%s\" is more than the %s a branchline can hold"},
    {msTooManyBranchLines, 0, "Number of branchlines \"%s\" is more than the %s a main can hold"},
    {msGridTooLarge, 0, "The grid would hold %s head positions, more than the %s it can hold"},
};

}  // namespace

std::span<const TMessageRow> ScanMessageRows() { return kRows; }

}  // namespace pelmora
