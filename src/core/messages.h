// The message catalogue: what the scan, the builder, the grid, equivalent K, DXF and the engine report, by name.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pelmora {

// The sections follow the tables in src/core/messages_<section>.cpp.
enum TMessageId : int {
  // The scan: the messages a word carries, numbered 1..32 as the editor and the documentation
  // refer to them. They have no code; the builder reports them under 2049.
  msBadPressure = 1, msBadCFactor, msBadFlow, msBadElevation, msBadFitting, msBadHeadCount, msBadKFactor,
  msBadLength, msNegativeLength, msShortLength, msLongName, msNodeDefined, msNotPositiveLength,
  msPipeNameDefined, msBadSize, msBadMaterial, msBadDensity, msNotInteger, msNoSuchPipe, msNoSuchNode,
  msEndsMustDiffer, msSecondDrop, msSecondLineElev, msSecondTreeLeft, msSecondTreeRight, msFlowOutsideGrid,
  msRiserSizes, msLineCount, msMainElevCount, msBranchLinesOne, msBranchLinesTwo, msLowHeadPressure,
  msUnusualCFactor, msUnusualRoughness, msTooManyHeads, msTooManyBranchLines, msGridTooLarge,

  // The model builder and the calculation run.
  msMissingParameter, msInvalidParameter, msParameterMessage, msNodeUsed, msCopyNodeUsed, msPipeUsed,
  msNodeUndefined, msSameEnds, msNotPreviouslyUsed, msLowCFactor, msHighRoughness, msHeadDeactivated,
  msBelowEquivKFlow, msNoWater, msNoDensity, msTooManyParameters, msMinPressureOfHead, msUnknownCommand,
  msCancelled, msUnusualFrictionValue, msLiquidNotInDatabase, msLiquidAddedToDatabase,

  // The grid and tree commands.
  msCommandMessage, msMainElevPerMain, msLinesForMain, msLinesForLineElev, msLineElevRequired, msOneMoreMain,
  msMoreMains, msLinesForRN, msLinesForDrop, msLinesForFlow, msGridTooManyParameters, msNoPreviousMain,
  msGridRefused, msNotEnoughLines, msMEPerM, msTooManyME, msOneLE, msLERequired, msGridNotBuilt,

  // The equivalent-K language (its words otherwise carry the scan's messages).
  msHeadNotAfterPipe,

  // The DXF exchange: shown in message boxes, without a code.
  msDxfCannotOpen, msDxfNotAscii, msDxfCannotWrite, msDxfBinary, msDxfBadGroupCode, msDxfNoSection,
  msDxfTruncated, msDxfNoPipes, msDxfNoProjectDrawing, msDxfUnusableEntity, msDxfNotANumber,
  msDxfCoordinateTooLarge, msDxfNoSizeText, msDxfZeroLength, msDxfNoSuchFile,

  // The engine: the model, its checks, the solver, the results and the remote-area search.
  msPipeNameTwice, msNodeNameTwice, msHeadNeedsK, msNoLiquidDensity, msNoInputNode, msPipeNotConnected,
  msSameEndNode, msNodeUnused, msNoBaseNode, msNoFlowingNodes, msNewtonFailed, msPipeNotConverged,
  msNodeNotConverged, msSourceNotFlowing, msDivideByZero, msOverflow, msUnknownMathError, msNoConvergence,
  msTryWithoutVelocity, msDeviceInLoop, msSourceCurveRises, msPumpCurveRises, msPumpInLoop, msSourceRises,
  msPumpRises, msPumpOverMaxFlow, msBfpOverMaxFlow, msFlowImbalance, msHeadShort, msNodePressureShort,
  msRemoteAreaInvalid, msNoRemoteArea, msRemoteAreaAsEntered, msRemoteAreaMoved, msHeadsLeft, msHeadsRight,
  msHeadsDown, msHeadsUp, msRemoteAreaFailed, msImplausiblePressure, msImplausibleVelocity, msMarginAtStatic,
  msLiquidInvalid,

  msMessageCount
};

// The number the message is reported under; 0 for texts that carry none.
int MessageCode(TMessageId id);

// The message's text: its pattern with each "%s" taking the next value.
std::string MessageText(TMessageId id, std::initializer_list<std::string_view> values = {});

}  // namespace pelmora
