#include <algorithm>

#include "engine/calc_engine.h"
#include "engine/engine_state.h"
#include "engine/grid.h"
#include "core/text.h"

namespace pelmora {

namespace {

template <typename T>
using TNameIndex = std::unordered_map<std::string, T*, TNoCaseHash, TNoCaseEqual>;

template <typename T>
T* FindByName(const TNameIndex<T>& index, std::string_view name) {
  const auto found = index.find(name);
  return found == index.end() ? nullptr : found->second;
}

template <typename T>
int IndexOf(const std::vector<T*>& list, const T* object) {
  if (object == nullptr) return -1;
  const auto it = std::find(list.begin() + 1, list.end(), object);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

template <typename T>
bool DeleteFrom(std::vector<T*>& list, TNameIndex<T>& index, T* object) {
  const int i = IndexOf(list, object);
  if (i < 1) return false;
  const auto entry = index.find(object->Name);
  if (entry != index.end() && entry->second == object) index.erase(entry);
  delete object;
  list.erase(list.begin() + i);
  return true;
}

}  // namespace

TCalcEngine::TCalcEngine() : FGrid(std::make_unique<TCalcGrid>(*this)), FImpl(std::make_unique<Impl>()) {
  FSettings.Units = {luFoot, luFoot, luFoot, puPsi, fuGpm, kuGpmPsi, luFoot, luFoot};
}

TCalcEngine::~TCalcEngine() {
  for (TPipe* pipe : FPipes) delete pipe;
  for (TNode* node : FNodes) delete node;
}

void TCalcEngine::SetSettings(const TCalcSettings& settings) {
  FSettings = settings;
  SetUnits(settings.Units);
}

void TCalcEngine::SetUnits(const TUnitSet& units) {
  FSettings.Units = units;
  FMetric = !units.IsUS();
  FCalcUnits = FMetric
                   ? TUnitSet{luMetre, luMillimetre, luMetre, puBar, fuLpm, kuLpmBar, units.HeadArea, units.Density}
                   : TUnitSet{luFoot, luInch, luFoot, puPsi, fuGpm, kuGpmPsi, units.HeadArea, units.Density};
}

bool TCalcEngine::AddPipe(std::unique_ptr<TPipe> pipe) {
  if (FindPipe(pipe->Name) != nullptr) {
    AddError(msPipeNameTwice, {pipe->Name}, 0, pipe->Line);
    return false;
  }
  const TMaterials& db = FMaterials != nullptr ? *FMaterials : Materials();
  const double diameter = db.DiameterOf(pipe->Material, FSettings.Units.Size, pipe->NominalSize);
  // A model filled without a database entry keeps the diameter its builder gave it.
  if (diameter > 0) pipe->InsideDiameter = diameter;
  FPipeIndex.emplace(pipe->Name, pipe.get());
  FPipes.push_back(pipe.release());
  return true;
}

bool TCalcEngine::AddNode(std::unique_ptr<TNode> node) {
  if (FindNode(node->Name) != nullptr) {
    AddError(msNodeNameTwice, {node->Name}, 0, node->Line);
    return false;
  }
  FNodeIndex.emplace(node->Name, node.get());
  FNodes.push_back(node.release());
  return true;
}

TPipe* TCalcEngine::FindPipe(std::string_view name) const { return FindByName(FPipeIndex, name); }
TNode* TCalcEngine::FindNode(std::string_view name) const { return FindByName(FNodeIndex, name); }
bool TCalcEngine::DeletePipe(TPipe* pipe) { return DeleteFrom(FPipes, FPipeIndex, pipe); }
bool TCalcEngine::DeleteNode(TNode* node) { return DeleteFrom(FNodes, FNodeIndex, node); }
int TCalcEngine::PipeNumber(const TPipe* pipe) const { return IndexOf(FPipes, pipe); }
int TCalcEngine::NodeNumber(const TNode* node) const { return IndexOf(FNodes, node); }

TSpecial* TCalcEngine::AddSpecial(std::unique_ptr<TSpecial> special) {
  FSpecials.push_back(std::move(special));
  return FSpecials.back().get();
}

void TCalcEngine::AddError(TMessageId id, std::initializer_list<std::string_view> values, int param, int line) {
  AddError({MessageCode(id), MessageText(id, values), line, param});
}

void TCalcEngine::AddWarning(TMessageId id, std::initializer_list<std::string_view> values, int param, int line) {
  AddWarning({MessageCode(id), MessageText(id, values), line, param});
}

void TCalcEngine::AddHint(TMessageId id, std::initializer_list<std::string_view> values, int param, int line) {
  FMessages.push_back({MessageCode(id), "[HINT] " + MessageText(id, values), line, param});
}

void TCalcEngine::AddError(const TCalcError& message) {
  FErrors.push_back(message);
  ++FErrorCount;
}

void TCalcEngine::AddWarning(const TCalcError& message) {
  FMessages.push_back({message.Code, "[WARNING] " + message.Text, message.Line, message.Param});
}

void TCalcEngine::ClearErrors() {
  FErrors.clear();
  FErrorCount = 0;
}

}  // namespace pelmora
