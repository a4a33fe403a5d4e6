// Converting the command text to other units as one step of the editor's undo history, which
// takes the project's units (and its equivalent-K definitions, converted with the text) back
// and forth with the text, so that an undone conversion is never read in the new units.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "core/units.h"
#include "equivk/equivk_file.h"

namespace pelmora {

class TCommandMemo;
class TZubFile;

class TUnitsUndo : public QObject {
  Q_OBJECT
 public:
  // changed runs after an undo or redo has put the project's units back in step with the text.
  TUnitsUndo(TCommandMemo& memo, std::function<TZubFile&()> project, std::function<void()> changed);

  // Rewrites every value of the editor text from one unit set to the other; the project ends
  // in the new units.
  void Convert(TUnitSet from, TUnitSet to);

 private:
  struct TStep {
    TUnitSet From, To;
    std::vector<TEquivKFile> EquivKBefore, EquivKAfter;
  };
  void Modified(int type, int token);

  TCommandMemo& FMemo;
  std::function<TZubFile&()> FProject;
  std::function<void()> FChanged;
  std::vector<TStep> FSteps;  // an undo token is an index here
};

}  // namespace pelmora
