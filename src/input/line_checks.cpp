#include "input/line_checks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/grid_limits.h"
#include "input/command_table.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "input/zub_file.h"
#include "core/text.h"

namespace pelmora {

namespace {

// A line under check: read through the table's view of it, changed through the table.
class TCheckedLine {
 public:
  TCheckedLine(TZubParameterTable& table, int line) : FTable(table), FLine(line), FWords(table[line]) {}

  size_t size() const { return FWords.size(); }
  TTokenView operator[](size_t index) const { return FWords[index]; }
  // A word that a check may still reject: present, not a comment, not already rejected.
  bool Checkable(size_t index) const {
    if (index >= FWords.size()) return false;
    const TTokenView word = FWords[index];
    return !word.Comment && word.Valid;
  }
  void Reject(size_t index, TMessageId message, std::initializer_list<std::string_view> values = {}) {
    FTable.SetVerdict(FLine, index, false, false, MessageText(message, values));
  }
  void Question(size_t index, TMessageId message, std::initializer_list<std::string_view> values = {}) {
    FTable.SetVerdict(FLine, index, FWords[index].Valid, true, MessageText(message, values));
  }

 private:
  TZubParameterTable& FTable;
  int FLine;
  TTokenLine FWords;
};

void RequireNode(const TZubFile& project, TCheckedLine& words, size_t index) {
  if (!words.Checkable(index)) return;
  const std::string_view name = words[index].Text;
  if (!project.FDefinedNodes.Contains(name) && !project.FGeneratedNodes.Contains(name))
    words.Reject(index, msNoSuchNode, {name});
}

void RequirePipe(const TZubFile& project, TCheckedLine& words, size_t index) {
  if (!words.Checkable(index)) return;
  const std::string_view name = words[index].Text;
  if (!project.FPipeNames.Contains(name) && !project.FGeneratedPipes.Contains(name)) words.Reject(index, msNoSuchPipe, {name});
}

void RequireDifferentEnds(TCheckedLine& words, size_t start, size_t end) {
  if (words.Checkable(end) && start < words.size() && !words[start].Comment &&
      SameText(words[start].Text, words[end].Text))
    words.Reject(end, msEndsMustDiffer);
}

int WholeValue(const TTokenLine& words, size_t index) {
  if (index >= words.size()) return 0;
  const TTokenView word = words[index];
  return word.Valid && !word.Comment ? CountOf(word.Value) : 0;
}

void CheckFlowArea(TCheckedLine& words, const TGridSize& grid) {
  for (size_t index = 1; index <= 4; ++index) {
    const int limit = index % 2 == 1 ? grid.Heads : grid.BranchLines;
    if (!words.Checkable(index) || limit <= 0) continue;
    const TTokenView word = words[index];
    if (word.Value > limit) words.Reject(index, msFlowOutsideGrid, {word.Text, std::to_string(limit)});
  }
}

// Commands that may stand only once in a text.
void RejectRepeat(TCheckedLine& words, int& count, TMessageId message) {
  if (++count > 1 && words[0].Valid) words.Reject(0, message);
}

struct TCommandCounts {
  int Drops = 0, LineElevs = 0, TreeLefts = 0, TreeRights = 0, Mains = 0, MainElevs = 0, Lines = 0;
};

void CheckLine(const TZubFile& project, TCheckedLine& words, TCommandCounts& counts, const TGridSize& grid) {
  switch (words[0].Command) {
    case cmDrop: RejectRepeat(words, counts.Drops, msSecondDrop); break;
    case cmLineElev: case cmLineElev2: RejectRepeat(words, counts.LineElevs, msSecondLineElev); break;
    case cmTreeLeft: RejectRepeat(words, counts.TreeLefts, msSecondTreeLeft); break;
    case cmTreeRight: RejectRepeat(words, counts.TreeRights, msSecondTreeRight); break;
    case cmBP: case cmBFP: case cmChangePipe: RequirePipe(project, words, 1); break;
    case cmChangeNode: RequireNode(project, words, 1); break;
    case cmPipe: if (words.size() >= 4) RequireDifferentEnds(words, 2, 3); break;
    case cmPC:
      RequirePipe(project, words, 1);
      for (size_t k = 2; k + 2 < words.size() && !words[k].Comment; k += 3) RequireDifferentEnds(words, k + 1, k + 2);
      break;
    case cmPump: RequireDifferentEnds(words, 1, 2); break;
    case cmFlow: CheckFlowArea(words, grid); break;
    case cmMain: case cmMainV: ++counts.Mains; break;
    case cmMainElev: ++counts.MainElevs; break;
    case cmLine: ++counts.Lines; break;
    default: break;
  }
}

// A main continued beyond what one main may hold: the word that carries it over is refused.
void CheckContinuedMain(TCheckedLine& words, long long& mainLines) {
  const int command = words[0].Command;
  const int count = words.Checkable(2) ? CountOf(words[2].Value) : 0;
  if (command == cmMain || command == cmMainV) mainLines = count;
  if (command != cmMainCont || count == 0) return;
  mainLines += count;
  if (mainLines > kMaxGridCount)
    words.Reject(2, msTooManyBranchLines, {std::to_string(mainLines), std::to_string(kMaxGridCount)});
}

// A grid beyond the cap is refused on the heads word of its longest branch-line command.
void CheckGridPositions(TZubParameterTable& tokens, const TGridSize& grid) {
  if (grid.Positions() <= kMaxGridPositions) return;
  int widest = -1, mostHeads = 0;
  for (int line = 0; line < static_cast<int>(tokens.size()); ++line) {
    const TTokenLine words = tokens[line];
    if (words.empty() || (words[0].Command != cmLine && words[0].Command != cmTreeLeft &&
                          words[0].Command != cmTreeRight))
      continue;
    if (const int heads = WholeValue(words, 1); heads > mostHeads) {
      mostHeads = heads;
      widest = line;
    }
  }
  if (widest < 0) return;
  TCheckedLine words(tokens, widest);
  words.Reject(1, msGridTooLarge, {std::to_string(grid.Positions()), std::to_string(kMaxGridPositions)});
}

// Riser nipple sizes, branch-line sets and main elevations must match the number of mains.
void CheckGridCounts(TZubParameterTable& tokens, const TCommandCounts& counts) {
  int lines = 0, mainElevs = 0;
  long long mainLines = 0;
  for (int line = 0; line < static_cast<int>(tokens.size()); ++line) {
    TCheckedLine words(tokens, line);
    if (words.size() == 0) continue;
    CheckContinuedMain(words, mainLines);
    switch (words[0].Command) {
      case cmRN:
        for (size_t index = counts.Mains + 1; counts.Mains > 0 && index < words.size(); ++index)
          if (words.Checkable(index)) words.Reject(index, msRiserSizes, {"RN"});
        break;
      case cmLine:
        if (++lines >= counts.Mains && counts.Mains > 0 && words[0].Valid) words.Question(0, msLineCount, {"Line"});
        break;
      case cmMainElev:
        if (++mainElevs > counts.Mains && words[0].Valid) words.Reject(0, msMainElevCount);
        break;
      default: break;
    }
  }
}

}  // namespace

TGridSize MeasureGrid(const TZubParameterTable& tokens) {
  // Far beyond the cap the exact size no longer matters; the sums stop at 10^9.
  const auto capped = [](long long sum) { return static_cast<int>(std::min<long long>(sum, 1000000000LL)); };
  TGridSize size;
  long long heads = 0, mainLines = 0;
  bool treeLeft = false, treeRight = false;
  for (const TTokenLine words : tokens) {
    if (words.empty()) continue;
    switch (words[0].Command) {
      case cmLine: heads += WholeValue(words, 1); break;
      // Only the first tree of each side is built; a second one is refused.
      case cmTreeLeft: if (!std::exchange(treeLeft, true)) heads += WholeValue(words, 1); break;
      case cmTreeRight: if (!std::exchange(treeRight, true)) heads += WholeValue(words, 1); break;
      case cmMain: case cmMainV: mainLines = WholeValue(words, 2); break;
      case cmMainCont: mainLines += WholeValue(words, 2); break;
      default: break;
    }
    size.Heads = capped(heads);
    size.BranchLines = std::max(size.BranchLines, capped(mainLines));
  }
  return size;
}

void RunLineChecks(TZubFile& project) {
  const int lineCount = static_cast<int>(project.FTokens.size());
  for (int line = 0; line < lineCount; ++line) {
    TCheckedLine words(project.FTokens, line);
    if (words.size() > 0 && (words[0].Command == cmHC || words[0].Command == cmNC)) RequireNode(project, words, 1);
  }
  const TGridSize grid = MeasureGrid(project.FTokens);
  TCommandCounts counts;
  for (int line = 0; line < lineCount; ++line) {
    TCheckedLine words(project.FTokens, line);
    if (words.size() > 0 && words[0].Valid) CheckLine(project, words, counts, grid);
  }
  CheckGridCounts(project.FTokens, counts);
  CheckGridPositions(project.FTokens, grid);
}

}  // namespace pelmora
