#include "shell/ui/units_undo.h"

#include "input/convert_text.h"
#include "input/zub_file.h"
#include "shell/change_lines.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/editor_edits.h"

namespace pelmora {

namespace {

// The smallest block of whole lines that holds every difference.
TLineChange ChangedBlock(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  TLineChange change;
  int first = 0, last = static_cast<int>(after.size()) - 1;
  while (first <= last && before[first] == after[first]) ++first;
  while (last >= first && before[last] == after[last]) --last;
  change.FirstLine = first;
  change.LastLine = last;
  change.Lines.assign(after.begin() + first, after.begin() + last + 1);
  return change;
}

}  // namespace

TUnitsUndo::TUnitsUndo(TCommandMemo& memo, std::function<TZubFile&()> project, std::function<void()> changed)
    : QObject(&memo), FMemo(memo), FProject(std::move(project)), FChanged(std::move(changed)) {
  connect(&memo, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int, int type, const char*, int, int, int, int, int, int token, int) { Modified(type, token); });
}

// The units action goes in first, so that an undo restores the text before the units and a
// redo sets the units before the text. The sets are copies: the caller may pass the project's own.
void TUnitsUndo::Convert(const TUnitSet from, const TUnitSet to) {
  TZubFile& project = FProject();
  const std::vector<std::string> before = FMemo.Lines();
  std::vector<std::string> after = before;
  TStep step{from, to, project.EquivK, {}};
  ConvertText(project, after, from, to);
  step.EquivKAfter = project.EquivK;
  FSteps.push_back(std::move(step));
  FMemo.beginUndoAction();
  FMemo.SendScintilla(QsciScintillaBase::SCI_ADDUNDOACTION, static_cast<unsigned long>(FSteps.size() - 1), 0L);
  ApplyLineChange(FMemo, ChangedBlock(before, after));
  FMemo.endUndoAction();
}

void TUnitsUndo::Modified(int type, int token) {
  if ((type & QsciScintillaBase::SC_MOD_CONTAINER) == 0) return;
  if (token < 0 || token >= static_cast<int>(FSteps.size())) return;
  const TStep& step = FSteps[token];
  const bool undone = (type & QsciScintillaBase::SC_PERFORMED_UNDO) != 0;
  TZubFile& project = FProject();
  project.Settings.Units = undone ? step.From : step.To;
  project.EquivK = undone ? step.EquivKBefore : step.EquivKAfter;
  FChanged();
}

}  // namespace pelmora
