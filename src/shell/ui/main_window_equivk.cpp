// The main window's equivalent K-factor editor.
#include <QLabel>

#include "equivk/ui/equivk_editor.h"
#include "input/zub_file.h"
#include "shell/help_topics.h"
#include "shell/ui/main_window.h"

namespace pelmora {

namespace {

// What the project file keeps of its definitions.
struct TDefinitionText {
  // The defaulted comparison makes code, description and lines the only things that count as a
  // change.
  std::string Code, Description;
  std::vector<std::string> Lines;
  bool operator==(const TDefinitionText&) const = default;
};

std::vector<TDefinitionText> DefinitionTexts(const TZubFile& project) {
  // Kept in project order, so a reordering of the definitions also counts as a change.
  std::vector<TDefinitionText> texts;
  for (const TEquivKFile& definition : project.EquivK)
    texts.push_back({definition.Code, definition.Description, definition.Lines});
  return texts;
}

}  // namespace

void TQORJrForm::actEquivKExecute() {
  if (FCalculating) return;
  // The texts before and after the editor decide whether the project changed; the editor works on
  // the project directly.
  const std::vector<TDefinitionText> before = DefinitionTexts(*FProject);
  TEquivKDialogs dialogs{
      [this](QWidget* parent) {
        // A project without its own database uses the global one for the check on new codes.
        const TMaterials& database = FProject->FMaterials != nullptr ? *FProject->FMaterials : Materials();
        return FDialogs.NewCode(parent, ncEquivK, 0, database, FProject->EquivK);
      },
      FDialogs.ShowError,
      [this] { ShowHelp(kEditorHelpContext); },
  };
  TfrmEquivK editor(*FProject, dialogs, this);
  FDialogs.Run(editor);
  // A cancelled or unchanged edit keeps the results and the modified flag as they were.
  if (DefinitionTexts(*FProject) == before) return;
  // Changed definitions invalidate the last results, and the text is scanned again against them.
  SetModified(true);
  DiscardResults();
  labelLastCalc->hide();
  CommandMemoParse();
}

}  // namespace pelmora
