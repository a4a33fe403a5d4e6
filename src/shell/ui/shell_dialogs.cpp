#include "shell/ui/shell_dialogs.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

#include "shell/ui/new_value_prompt.h"
#include "shell/ui/search_dialog.h"

namespace pelmora {

TShellDialogs StandardDialogs() {
  TShellDialogs dialogs;
  dialogs.Ask = [](QWidget* parent, const QString& title, const QString& text) {
    return QMessageBox::warning(parent, title, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  };
  dialogs.ShowError = [](QWidget* parent, const QString& text) { QMessageBox::critical(parent, "ZUB", text); };
  dialogs.OpenFile = [](QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
  };
  // The window asks its own overwrite question.
  dialogs.SaveFile = [](QWidget* parent, const QString& title, const QString& proposal, const QString& filter,
                        const QString& suffix) {
    QFileDialog dialog(parent, title, proposal, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
  };
  dialogs.Search = EditSearch;
  dialogs.Run = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
  dialogs.NewCode = [](QWidget* parent, TNewCodeMode mode, int materialIndex, const TMaterials& materials,
                       const std::vector<TEquivKFile>& equivK) -> std::optional<QString> {
    TfrmNewValuePrompt prompt(parent);
    prompt.Mode = mode;
    prompt.MaterialIndex = materialIndex;
    prompt.FMaterials = &materials;
    prompt.FEquivK = &equivK;
    if (!prompt.Execute()) return std::nullopt;
    return prompt.Value();
  };
  dialogs.SetupPrinter = [](QWidget* parent, QPrinter& printer, bool hasSelection, bool& selectionOnly) {
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
    if (dialog.exec() != QDialog::Accepted) return false;
    selectionOnly = hasSelection && printer.printRange() == QPrinter::Selection;
    return true;
  };
  return dialogs;
}

}  // namespace pelmora
