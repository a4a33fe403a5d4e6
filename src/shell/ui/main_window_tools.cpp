// The main window's drawing exchange (DXF import and update) and the fitting-loss report.
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include "dxf/dxf_exchange.h"
#include "dxf/ui/dxf_import_dialog.h"
#include "engine/calc_engine.h"
#include "input/zub_file.h"
#include "materials/materials.h"
#include "reports/fitting_report.h"
#include "reports/ui/fitting_report_dialog.h"
#include "shell/file_names.h"
#include "shell/qor_options.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/editor_edits.h"
#include "shell/ui/main_window.h"

namespace pelmora {

namespace {

constexpr const char* kDxfFilter = "Ascii formatted dxf file (*.dxf);;All Files (*)";
constexpr const char* kFittingReportFilter = "Plain Text (*.txt);;All Files (*)";

QString Q(const std::string& text) { return QString::fromStdString(text); }

QString WithDetail(const std::string& message, const std::string& detail) {
  return detail.empty() ? Q(message) : Q(message + "\n" + detail);
}

}  // namespace

void TQORJrForm::UpdateToolActions() {
  const bool idle = !FCalculating;
  Action("actDxfImport")->setEnabled(idle);
  Action("actDxfUpdate")->setEnabled(idle && !FProject->DxfFileName.empty() && !FProject->DxfPipes.empty());
  Action("actFittingLoss")->setEnabled(idle);
}

void TQORJrForm::actDxfImportExecute() {
  if (FCalculating) return;
  if (FDxfFolder.empty()) FDxfFolder = FRememberedFolder;
  const auto choose = [this] {
    const QString fileName = FDialogs.OpenFile(this, "Import DXF file", Q(FDxfFolder), kDxfFilter);
    if (!fileName.isEmpty()) FDxfFolder = QFileInfo(fileName).absolutePath().toStdString();
    return fileName;
  };
  const QString fileName = choose();
  if (fileName.isEmpty()) return;
  TfrmDxfImport dialog(*FProject, QorOptions().Dxf, QorOptions().DxfPrevious, this);
  dialog.ChooseFile = choose;
  dialog.ShowError = [this](const QString& text) { FDialogs.ShowError(this, text); };
  if (!dialog.OpenDrawing(fileName)) {
    FDialogs.ShowError(this, WithDetail(dialog.Message().toStdString(), dialog.Detail().toStdString()));
    return;
  }
  if (!FDialogs.Run(dialog)) return;
  // The commands replace the selection, or go in on lines of their own: never inside a line.
  const TDxfImportResult& imported = dialog.Result();
  if (CommandMemo->hasSelectedText())
    InsertBlock(*CommandMemo, imported.Lines);
  else
    InsertAtCaretLine(*CommandMemo, imported.Lines);
  StoreDrawingRecords(*FProject, imported);
  DiscardResults();
  labelLastCalc->hide();
  SetModified(true);
  if (!imported.Warnings.empty())
    statusBar()->showMessage(QString("%1 pipes need a look: see the import's notes").arg(imported.Warnings.size()));
  CommandMemo->setFocus();
}

// Names and size texts need no results; flows and arrows are written only after a calculation
// that succeeded.
void TQORJrForm::actDxfUpdateExecute() {
  if (FCalculating || FProject->DxfFileName.empty() || FProject->DxfPipes.empty()) return;
  const QString fileName = FDialogs.SaveFile(this, "DXF Update", Q(SaveProposal(FReportFolder, FDxfUpdateName)),
                                             kDxfFilter, "dxf");
  if (fileName.isEmpty()) return;
  FReportFolder = QFileInfo(fileName).absolutePath().toStdString();
  FDxfUpdateName = QFileInfo(fileName).fileName().toStdString();
  if (!RefuseProjectFile(fileName) || !ConfirmOverwrite(fileName)) return;
  const bool results = FEngine != nullptr && FEngine->FCalcOK;
  const TDxfUpdateResult updated =
      UpdateDrawing(*FProject, results ? FEngine.get() : nullptr, QorOptions().Dxf, "", fileName.toStdString());
  if (!updated.Ok) {
    FDialogs.ShowError(this, WithDetail(updated.Message, updated.Detail));
    return;
  }
  statusBar()->showMessage(QString("%1 written: %2").arg(QFileInfo(fileName).fileName(),
                                                         results ? "names, sizes, flows and arrows"
                                                                 : "names and sizes (no calculation results)"));
}

// The comparison calculates its own small models: the editor and its project stay as they are.
void TQORJrForm::actFittingLossExecute() {
  if (FCalculating) return;
  TMaterials& materials = FProject->FMaterials != nullptr ? *FProject->FMaterials : Materials();
  if (!FFittingChoice) FFittingChoice = DefaultFittingReportChoice(materials);
  TfrmFittingReport dialog(this);
  dialog.SetChoice(materials, *FFittingChoice);
  if (!FDialogs.Run(dialog)) return;
  FFittingChoice = dialog.Choice();
  const QString fileName = FDialogs.SaveFile(this, "Save Fitting Loss Report",
                                             Q(SaveProposal(FReportFolder, FFittingReportName)), kFittingReportFilter,
                                             "txt");
  if (fileName.isEmpty()) return;
  FReportFolder = QFileInfo(fileName).absolutePath().toStdString();
  FFittingReportName = QFileInfo(fileName).fileName().toStdString();
  if (!RefuseProjectFile(fileName) || !ConfirmOverwrite(fileName)) return;
  std::string message;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool written = WriteFittingReport(*FProject, materials, *FFittingChoice, fileName.toStdString(), &message);
  QApplication::restoreOverrideCursor();
  if (!written) {
    FDialogs.ShowError(this, "The fitting loss report was not written.\n" + Q(message));
    return;
  }
  statusBar()->showMessage("Fitting loss comparison written to " + fileName);
}

}  // namespace pelmora
