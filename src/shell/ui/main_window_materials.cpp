// The main window's material, fitting and liquid editors.
#include <QLabel>

#include "engine/calc_engine.h"
#include "input/zub_file.h"
#include "materials/ui/fitting_edit.h"
#include "materials/ui/liquid_edit.h"
#include "materials/ui/pipe_material_edit.h"
#include "shell/ui/main_window.h"

namespace pelmora {

namespace {

TMaterials& DatabaseOf(TZubFile& project) {
  return project.FMaterials != nullptr ? *project.FMaterials : Materials();
}

// A new code must differ from those of the database the editors work on.
TMaterialEditorDialogs EditorDialogs(const TShellDialogs& dialogs, const TMaterials& database) {
  return {
      [dialogs, &database](QWidget* parent, TNewCodeMode mode, int materialIndex) {
        static const std::vector<TEquivKFile> noDefinitions;
        return dialogs.NewCode(parent, mode, materialIndex, database, noDefinitions);
      },
      [dialogs](QWidget* parent, const QString& title, const QString& text, QMessageBox::StandardButtons) {
        return dialogs.Ask(parent, title, text);
      },
      dialogs.ShowError,
  };
}

}  // namespace

// Saved or cancelled, the database may now differ from what the last scan and calculation saw.
bool TQORJrForm::RunMaterialEditor(QDialog& editor) {
  if (FCalculating) return false;
  const std::vector<std::string> before = DatabaseOf(*FProject).SaveToLines();
  static_cast<TDatabaseEditor&>(editor).OfferReloadIfChanged();
  const bool saved = FDialogs.Run(editor);
  if (DatabaseOf(*FProject).SaveToLines() == before) return saved;
  // The last results were calculated with other diameters or fittings than the text now gets.
  for (TEquivKFile& definition : FProject->EquivK) definition.Dirty = true;
  DiscardResults();
  labelLastCalc->hide();
  CommandMemoParse();
  return saved;
}

void TQORJrForm::actPipeMaterialEditorExecute() {
  TMaterials& database = DatabaseOf(*FProject);
  TfrmPipeMaterialEdit editor(database, FProject->Settings.Units.Size, EditorDialogs(FDialogs, database), this);
  RunMaterialEditor(editor);
}

void TQORJrForm::actFittingEditorExecute() {
  TMaterials& database = DatabaseOf(*FProject);
  TfrmFittingEdit editor(database, FProject->Settings.Units.Size, EditorDialogs(FDialogs, database), this);
  RunMaterialEditor(editor);
}

void TQORJrForm::actLiquidEditorExecute() { RunLiquidEditor(this, FProject->Settings.Liquid.Name); }

bool TQORJrForm::RunLiquidEditor(QWidget* parent, const std::string& liquid) {
  TMaterials& database = DatabaseOf(*FProject);
  TfrmLiquidEdit editor(database, EditorDialogs(FDialogs, database), parent);
  if (const int index = database.FindLiquid(liquid); index >= 0) editor.SelectLiquid(index);
  return RunMaterialEditor(editor);
}

}  // namespace pelmora
