#include "input/expand_grid.h"

#include "input/command_table.h"
#include "input/grid_expander.h"

namespace pelmora {

int GridCommandOf(const TZubFile& project, int line) {
  return project.FTokens.AcceptedCommand(line);
}

TGridExpander::TGridExpander(TZubFile& project, TCalcEngine& engine)
    : FProject(project), FEngine(engine), FGrid(*engine.FGrid) {
  FGrid.FUnits = project.Settings.Units;
  for (int seed = 0; seed < gsCount; ++seed) FGrid.FFirstNames[seed] = project.NameSeeds[seed];
  FGrid.FAutoPeak = FGrid.FReduce = false;
}

bool TGridExpander::Run() {
  CountCommands();
  if (FCounts.Total() == 0 && !FFailed) return true;
  // Generated names must avoid the text's own; a text without grid commands needs no list.
  FGrid.SetUsedNames(FProject.FDefinedNodes.Names(), FProject.FPipeNames.Names());
  CheckConsistency();
  if (FFailed) return false;
  ForEachLine({cmAutoPeak, cmReduce, cmMain, cmMainV, cmMainCont}, &TGridExpander::ReadSwitch);
  ForEachLine({cmTreeLeft}, &TGridExpander::ReadTree);
  ForEachLine({cmLine}, &TGridExpander::ReadLine);
  ForEachLine({cmTreeRight}, &TGridExpander::ReadTree);
  ForEachLine({cmMainElev}, &TGridExpander::ReadMainElevation);
  if (static_cast<int>(FGrid.Mains().size()) > 1 + FCounts.Lines)
    FGrid.AddGridError(msNotEnoughLines, {}, 0, 1);
  ForEachLine({cmLineElev, cmLineElev2}, &TGridExpander::ReadLineElevation);
  ForEachLine({cmRN}, &TGridExpander::ReadRiserNipples);
  ForEachLine({cmDrop}, &TGridExpander::ReadDrop);
  ForEachLine({cmFlow}, &TGridExpander::ReadFlow);
  CheckFinalCounts();
  if (FFailed || FGrid.HasGridErrors()) return HandMessagesOnFailure();
  if (FGrid.CommitGrid()) return true;
  return HandMessagesOnFailure();
}

// Also reports every command word the line checks rejected, since nothing may be built past it.
void TGridExpander::CountCommands() {
  for (FLine = 0; FLine < static_cast<int>(FProject.FTokens.size()); ++FLine) {
    const TTokenLine words = Words();
    if (words.empty() || words[0].Command == cmNone) continue;
    if (!words[0].Valid) {
      if (words[0].Message.empty())
        EngineError(msUnknownCommand, {words[0].Text}, FLine);
      else
        EngineError(msCommandMessage, {words[0].Message}, FLine);
      FFailed = true;
      continue;
    }
    switch (words[0].Command) {
      case cmMain: case cmMainV: ++FCounts.Mains; FCounts.LastMain = FLine; break;
      case cmMainElev: ++FCounts.MainElevs; break;
      case cmLine: ++FCounts.Lines; FCounts.LastLineOrTree = FLine; break;
      case cmTreeLeft: case cmTreeRight: ++FCounts.Trees; FCounts.LastLineOrTree = FLine; break;
      case cmLineElev: case cmLineElev2: ++FCounts.LineElevs; FCounts.LastLineElev = FLine; break;
      case cmRN: ++FCounts.RNs; FCounts.LastRN = FLine; break;
      case cmDrop: ++FCounts.Drops; FCounts.LastDrop = FLine; break;
      case cmFlow: ++FCounts.Flows; FCounts.LastFlow = FLine; break;
      case cmMainCont: case cmAutoPeak: case cmReduce: ++FCounts.Others; break;
      default: break;
    }
  }
}

void TGridExpander::EngineError(TMessageId id, std::initializer_list<std::string_view> values, int line) {
  FEngine.AddError(id, values, 0, line);
}

void TGridExpander::CheckConsistency() {
  const TGridCommandCounts& c = FCounts;
  const bool anyLines = c.Lines + c.Trees > 0;
  auto require = [this](bool ok, TMessageId id, int line, std::initializer_list<std::string_view> values = {}) {
    if (ok) return;
    EngineError(id, values, line);
    FFailed = true;
  };
  require(c.MainElevs >= c.Mains, msMainElevPerMain, c.LastMain);
  require(c.Mains == 0 || anyLines, msLinesForMain, c.LastMain);
  require(c.LineElevs == 0 || anyLines, msLinesForLineElev, c.LastLineElev);
  if (anyLines) {
    require(c.LineElevs > 0, msLineElevRequired, c.LastLineOrTree);
    if (c.Mains == 0 || c.Lines >= c.Mains) {
      const int needed = std::max(1, c.Lines + 1 - c.Mains);
      require(false, needed == 1 ? msOneMoreMain : msMoreMains, c.LastLineOrTree, {std::to_string(needed)});
    }
  }
  require(c.RNs == 0 || anyLines, msLinesForRN, c.LastRN);
  require(c.Drops == 0 || anyLines, msLinesForDrop, c.LastDrop);
  require(c.Flows == 0 || anyLines, msLinesForFlow, c.LastFlow);
}

void TGridExpander::CheckFinalCounts() {
  const TGridCommandCounts& c = FCounts;
  if (c.MainElevs < c.Mains) FGrid.AddGridError(msMEPerM, {}, 0, 0);
  if (c.MainElevs > c.Mains) FGrid.AddGridError(msTooManyME, {}, 0, 0);
  if (c.LineElevs > 1) FGrid.AddGridError(msOneLE, {}, 0, 0);
  if (c.Lines > 0 && c.LineElevs == 0) FGrid.AddGridError(msLERequired, {}, 0, 0);
}

// The grid's messages become the engine's; a failure always leaves at least one error behind.
bool TGridExpander::HandMessagesOnFailure() {
  const int errorsBefore = FEngine.FErrorCount;
  FGrid.HandMessagesToEngine();
  if (FEngine.FErrorCount == errorsBefore && errorsBefore == 0) FEngine.AddError(msGridNotBuilt, {}, 0, -1);
  return false;
}

bool ExpandGrid(TZubFile& project, const std::vector<std::string>&, TCalcEngine& engine) {
  if (!engine.FGrid) return true;
  return TGridExpander(project, engine).Run();
}

}  // namespace pelmora
