// The main window's file options dialog: the project's properties, and the conversion of the
// text when its units change.
#include "input/zub_file.h"
#include "shell/qor_options.h"
#include "shell/shell_texts.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/file_options_dialog.h"
#include "shell/ui/main_window.h"
#include "shell/ui/units_undo.h"

namespace pelmora {

void TQORJrForm::CreateFileOptions() {
  frmFileOptions = new TFormFileOptions(this);
  frmFileOptions->ShowMessage = [this](const QString& text) { FDialogs.ShowError(this, text); };
  frmFileOptions->EditLiquids = [this](const std::string& liquid) { return RunLiquidEditor(frmFileOptions, liquid); };
  FUnitsUndo = new TUnitsUndo(
      *CommandMemo, [this]() -> TZubFile& { return *FProject; },
      [this] {
        DiscardResults();
        CommandMemoParse();
      });
  // Their keys work in the editor too, though no menu shows them.
  addAction(Action("actProjectInformation"));
  addAction(Action("actSystemInformation"));
}

bool TQORJrForm::ShowFileProperties(int page) {
  if (FCalculating) return false;
  frmFileOptions->FMaterials = FProject->FMaterials;  // the liquids the liquid editor edits
  frmFileOptions->Prepare(*FProject, QorOptions(), static_cast<TFileOptionsPage>(page));
  if (!FDialogs.Run(*frmFileOptions)) return false;
  ApplyProgramDefaults(QorOptions());  // the new-project defaults may have changed
  DiscardResults();
  if (frmFileOptions->UnitsChanged() && frmFileOptions->ConvertValues())
    FUnitsUndo->Convert(frmFileOptions->OldUnits(), FProject->Settings.Units);
  CommandMemoParse();
  SetModified(true);
  return true;
}

void TQORJrForm::OfferFileProperties() {
  if (QorOptions().AlwaysShowFileProperties && FFileName == kUntitled) ShowFileProperties(fpProject);
}

}  // namespace pelmora
