// Placing the remote areas on the grid's head positions and taking them off again.
#include <algorithm>
#include <cmath>

#include "engine/calc_engine.h"
#include "engine/grid.h"
#include "core/names.h"

namespace pelmora {

namespace {

// The more serious condition wins when several areas are placed at once.
int Severity(TPlaceResult result) {
  switch (result) {
    case prEndOfGrid: return 3;
    case prEndOfLine: return 2;
    case prSkip: return 1;
    case prPlaced: break;
  }
  return 0;
}

}  // namespace

TPlaceResult TCalcGrid::CheckArea(const TRemoteArea& area, int headShift, int lineShift) const {
  // An empty head table has no positions at all, for example after HandToEngine clears the
  // geometry because the engine refused an object.
  if (FHeadTable.empty()) return prEndOfGrid;
  const int rows = static_cast<int>(FHeadTable.size());
  bool skip = false, endOfLine = false;
  for (int line = area.FirstLine + lineShift; line <= area.LastLine + lineShift; ++line) {
    // A row past the table returns at once with the worst result, whatever the rows before it
    // found.
    if (line >= rows) return prEndOfGrid;
    if (line < 0) {
      skip = true;
      continue;
    }
    const std::vector<TNode*>& row = FHeadTable[line];
    for (int head = area.FirstHead + headShift; head <= area.LastHead + headShift; ++head) {
      // A head past this row's end means end of line; a negative head or an empty position (a line
      // not reaching into a bay, or one emptied by REDUCE) means skip.
      if (head >= static_cast<int>(row.size()))
        endOfLine = true;
      else if (head < 0 || row[head] == nullptr)
        skip = true;
    }
  }
  // End of line outranks skip, in the same order as Severity.
  if (endOfLine) return prEndOfLine;
  return skip ? prSkip : prPlaced;
}

TPlaceResult TCalcGrid::PlaceAreas(int headShift, int lineShift, bool validateOnly) {
  TPlaceResult worst = prPlaced;
  for (const TRemoteArea& area : FAreas) {
    const TPlaceResult result = CheckArea(area, headShift, lineShift);
    // Because results are compared by rank, one area running off the grid outweighs any number of
    // areas that only skip.
    if (Severity(result) > Severity(worst)) worst = result;
  }
  // Nothing is placed unless every area fits completely, so a failing or validate-only call leaves
  // the nodes and FPlaced untouched.
  if (worst != prPlaced || validateOnly) return worst;
  // Every index used here is in range and non-null, because each area checked as placed with these
  // same shifts.
  for (const TRemoteArea& area : FAreas)
    for (int line = area.FirstLine + lineShift; line <= area.LastLine + lineShift; ++line)
      for (int head = area.FirstHead + headShift; head <= area.LastHead + headShift; ++head)
        PlaceHead(FHeadTable[line][head], line, head, area);
  return prPlaced;
}

void TCalcGrid::PlaceHead(TNode* lineNode, int line, int head, const TRemoteArea& area) {
  // The line node's own Line is saved so RemoveAreas can restore it.
  TPlacedHead placed{lineNode, nullptr, &area, lineNode->Line};
  placed.Drop = CreateDrop(lineNode, line, head);
  // With a drop, the head values go on the drop's far node and the line node stays a plain node.
  MakeHead(placed.Drop != nullptr ? *placed.Drop->ToNode : *lineNode, area);
  FPlaced.push_back(placed);
}

void TCalcGrid::MakeHead(TNode& node, const TRemoteArea& area) const {
  const TUnitSet& in = FUnits;
  const TUnitSet& calc = FEngine.FCalcUnits;
  const double flow = ConvertFlow(area.Discharge, in.Flow, calc.Flow);
  const double kFactor = ConvertK(area.KFactor, in.KFactor, calc.KFactor);
  // The pressure comes from q = K·sqrt(p), so p = (q/K)²; a flow of 100 with K 5.6 needs about
  // 318.9. A K of zero or less gives 0.
  double required = kFactor > 0 ? (flow / kFactor) * (flow / kFactor) : 0;
  // A given minimum pressure can raise the requirement but never lower it.
  if (area.MinPressure != kNotSet) required = std::max(required, ConvertPressure(area.MinPressure, in.Pressure, calc.Pressure));
  node.Kind = nkHead;
  node.Line = area.Line;
  node.KReference = area.KReference;
  node.Density = area.Density;
  // Values are stored in the units the model is currently in: the converted values, or else the
  // area's own values with the pressure converted back.
  if (FPlacingInCalcUnits) {
    node.MinFlow = flow;
    node.KFactor = kFactor;
    node.MinPressure = required;
  } else {
    node.MinFlow = area.Discharge;
    node.KFactor = area.KFactor;
    node.MinPressure = ConvertPressure(required, calc.Pressure, in.Pressure);
  }
}

// Without a drop, or where the line already runs at the ceiling, the line node itself is the head.
TPipe* TCalcGrid::CreateDrop(TNode* lineNode, int line, int head) {
  if (!FDrop.Given) return nullptr;
  // The line node's elevation is in calculation units while placing in them, so it is brought back
  // to grid units to compare with the ceiling.
  const TUnitSet& modelUnits = FPlacingInCalcUnits ? FEngine.FCalcUnits : FUnits;
  const double lineElevation = ConvertLength(lineNode->Elevation, modelUnits.Elevation, FUnits.Elevation);
  // The tolerance is relative to the ceiling, but never tighter than 1e-9.
  if (std::fabs(lineElevation - FDrop.Ceiling) <= 1e-9 * std::max(1.0, std::fabs(FDrop.Ceiling))) return nullptr;

  // The vertical fall becomes a length in length units, and the arm-over is added to it.
  const double fall = ConvertLength(std::fabs(lineElevation - FDrop.Ceiling), FUnits.Elevation, FUnits.Length);
  TPipe* drop = NewPipe(fall + FDrop.ArmOver, FDrop.NominalSize, FDrop.Settings);
  drop->Name = TakeName(FUsedPipes, ProgressName(Seed(gsFirstDrop), lineNode->Name, Seed(gsFirstLine)));
  drop->Fittings = {"T"};
  if (FDrop.ArmOver > 0) drop->Fittings.push_back("E");
  TNode* headNode = NewNode(TakeName(FUsedNodes, drop->Name), FDrop.Ceiling, drop->Line);
  ConnectPipe(drop, lineNode, headNode);
  // FDrops records the drop at its position, so LineHoldsFlow keeps the line from REDUCE and
  // RemoveAreas can clear the slot.
  FDrops[line][head] = drop;
  // After the commit the grid hands objects to the engine one by one rather than in HandToEngine.
  if (FCommitted) AdoptDrop(drop);
  return drop;
}

// During the search a drop joins the model at once, after every other object, in the model's units.
void TCalcGrid::AdoptDrop(TPipe* drop) {
  TNode* headNode = drop->ToNode;
  auto ownedNode = std::find_if(FOwnedNodes.begin(), FOwnedNodes.end(), [&](auto& n) { return n.get() == headNode; });
  auto ownedPipe = std::find_if(FOwnedPipes.begin(), FOwnedPipes.end(), [&](auto& p) { return p.get() == drop; });
  // Moving out first means erasing removes only an empty pointer, not the object itself.
  std::unique_ptr<TNode> node = std::move(*ownedNode);
  std::unique_ptr<TPipe> pipe = std::move(*ownedPipe);
  FOwnedNodes.erase(ownedNode);
  FOwnedPipes.erase(ownedPipe);
  FEngine.AddNode(std::move(node));
  FEngine.AddPipe(std::move(pipe));
  FModelChanged = true;
  // The drop was built in grid units, so while placing in calculation units its sizes and
  // elevation are converted to match the model.
  if (!FPlacingInCalcUnits) return;
  const TUnitSet& calc = FEngine.FCalcUnits;
  drop->Length = ConvertLength(drop->Length, FUnits.Length, calc.Length);
  const double size = ConvertSize(drop->NominalSize, FUnits.Size, calc.Size);
  // When ConvertSize gives -1, the size is converted as a plain length instead.
  drop->NominalSize = size != -1 ? size : ConvertLength(drop->NominalSize, FUnits.Size, calc.Size);
  drop->InsideDiameter = ConvertLength(drop->InsideDiameter, FUnits.Size, calc.Size);
  headNode->Elevation = ConvertLength(headNode->Elevation, FUnits.Elevation, calc.Elevation);
}

void TCalcGrid::RemoveAreas() {
  for (const TPlacedHead& placed : FPlaced) {
    if (placed.Drop != nullptr) {
      TNode* headNode = placed.Drop->ToNode;
      // Every FDrops slot holding this drop is cleared before the pipe is forgotten.
      for (auto& row : FDrops) std::replace(row.begin(), row.end(), placed.Drop, static_cast<TPipe*>(nullptr));
      ForgetPipe(placed.Drop);
      ForgetNode(headNode);
      FModelChanged = true;
      continue;
    }
    // Without a drop the line node itself was the head, so its kind, Line and head values are put
    // back.
    TNode& node = *placed.Node;
    node.Kind = nkNode;
    node.Line = placed.NodeLine;
    node.MinFlow = 0;
    node.MinPressure = kNotSet;
    node.KFactor = 0;
    node.KReference.clear();
  }
  // Clearing the list makes a second call do nothing.
  FPlaced.clear();
}

}  // namespace pelmora
