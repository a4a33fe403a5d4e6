// The file commands of the main window: new, open, save, save as, drop, command line, copy
// properties and the text report.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <exception>
#include <filesystem>

#include "engine/calc_engine.h"
#include "input/zub_file.h"
#include "materials/materials.h"
#include "reports/report_context.h"
#include "reports/text_report.h"
#include "reports/ui/results_window.h"
#include "shell/copy_properties.h"
#include "shell/file_names.h"
#include "shell/project_file.h"
#include "shell/qor_options.h"
#include "shell/shell_texts.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/file_options_dialog.h"
#include "shell/ui/main_window.h"

namespace pelmora {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The absolute folder of the file, used as the next remembered folder.
std::string FolderOf(const QString& fileName) { return QFileInfo(fileName).absolutePath().toStdString(); }

// The proposal of a file dialog: the remembered folder and the last name chosen in it.
QString Proposal(const QString& folder, const std::string& fileName) {
  // For example, with folder "D:/work" and file "C:/jobs/tank.zub", the proposal is
  // "D:/work/tank", without the extension.
  if (fileName == kUntitled) return folder;
  return QDir(folder).filePath(QFileInfo(Q(fileName)).completeBaseName());
}

}  // namespace

QString TQORJrForm::RememberedFolder() const { return Q(FRememberedFolder); }

// Cancel stops the command; Yes must save before it goes on.
bool TQORJrForm::SavePrompt(const QString& question) {
  // An unmodified project never asks; after Yes, the command goes on only if the save succeeded,
  // so a cancelled Save As stops it too.
  if (!Modified()) return true;
  switch (FDialogs.Ask(this, "Warning", question)) {
    case QMessageBox::Yes: return FileSave();
    case QMessageBox::No: return true;
    default: return false;
  }
}

void TQORJrForm::DiscardResults() {
  // The results window lets go of the engine before it is freed; the project's pointer is cleared
  // only when it points to this engine; and the graphs are told afterwards, so they get an empty
  // input.
  frmResults->hide();
  frmResults->SetCalculation(nullptr, nullptr);
  if (FProject->FEngine == FEngine.get()) FProject->FEngine = nullptr;
  FEngine.reset();
  ShowCalculationInGraphs();
  UpdateActions();
}

// A project that cannot be read changes nothing: the editor keeps its text and the window its file.
bool TQORJrForm::LoadProject(const QString& fileName) {
  // The file is read into a new project, so a failed read leaves the current project, text and
  // file name untouched.
  auto project = std::make_unique<TZubFile>();
  try {
    ReadProjectFile(fileName.toStdString(), *project);
  } catch (const std::exception& error) {
    FDialogs.ShowError(this, QString("Cannot open %1:\n%2").arg(fileName, Q(error.what())));
    return false;
  }
  DiscardResults();
  MemoErrors->clear();
  // Load notes from the new file are shown as warnings in the emptied message pane.
  for (const std::string& note : project->FLoadNotes) MemoErrors->appendPlainText("Warning: " + Q(note) + ".");
  FProject = std::move(project);
  FFileName = QFileInfo(fileName).absoluteFilePath().toStdString();
  FRememberedFolder = FolderOf(fileName);
  CommandMemo->SetLines(FProject->Body);
  SetTitle();
  CommandMemo->setReadOnly(false);
  CommandMemo->setFocus();
  // Undo history is cleared, so undo cannot bring back the previous file's text.
  CommandMemo->ClearUndo();
  // A file opened under a name that is not a project file name is marked, so that the next Save
  // asks where to write it.
  FPlainCommandText = !IsProjectFile(FFileName);
  SetModified(false);
  labelLastCalc->clear();
  CommandMemo->setCursorPosition(0, 0);
  CommandMemo->ensureLineVisible(0);
  // The loaded text is scanned once, as the last step.
  CommandMemoParse();
  return true;
}

// A failed write keeps the text and the modified flag, so the designer can save elsewhere.
bool TQORJrForm::WriteProject(const QString& fileName) {
  const std::vector<std::string> lines = CommandMemo->Lines();
  try {
    FProject->SaveToFile(fileName.toStdString(), &lines);
  } catch (const std::exception& error) {
    FDialogs.ShowError(this, QString("Cannot save %1:\n%2").arg(fileName, Q(error.what())));
    return false;
  }
  // Once written as a project file, later saves no longer ask about the plain text.
  FPlainCommandText = false;
  SetModified(false);
  return true;
}

bool TQORJrForm::FileNew() {
  // A running calculation or a cancelled save prompt stops the command before anything is reset.
  if (FCalculating || !SavePrompt("Save changes?")) return false;
  DiscardResults();
  FFileName = kUntitled;
  SetTitle();
  CommandMemo->clear();
  CommandMemo->ClearUndo();
  FPlainCommandText = false;
  SetModified(false);
  labelLastCalc->clear();
  MemoErrors->clear();
  UndefinedEdit->hide();
  // The old project is replaced only after DiscardResults has cleared its engine pointer.
  FProject = std::make_unique<TZubFile>();
  FProject->ResetProject();
  UpdateActions();
  if (QorOptions().AlwaysShowFileProperties) ShowFileProperties(fpLastShown);
  return true;
}

bool TQORJrForm::FileOpen() {
  if (FCalculating || !SavePrompt("Save changes?")) return false;
  const QString fileName =
      FDialogs.OpenFile(this, "Open", Proposal(RememberedFolder(), FFileName), kProjectFilter);
  if (fileName.isEmpty()) return false;
  // A name typed into the dialog may not exist; that is reported rather than read.
  if (!QFileInfo(fileName).isFile()) {
    FDialogs.ShowError(this, QString("Cannot open %1:\nthe file does not exist").arg(fileName));
    return false;
  }
  return LoadProject(fileName);
}

bool TQORJrForm::OpenFile(const QString& fileName) { return !FCalculating && LoadProject(fileName); }

bool TQORJrForm::FileSave() {
  if (FCalculating) return false;
  // Three paths: an untitled project goes through Save As, a plain command text asks for a name,
  // and any other project is written under its own name.
  if (FFileName == kUntitled) return FileSaveAs();
  if (FPlainCommandText) return SavePlainTextAsProject();
  return WriteProject(Q(FFileName));
}

bool TQORJrForm::FileSaveAs() {
  if (FCalculating) return false;
  const QString fileName =
      FDialogs.SaveFile(this, "Save As", Proposal(RememberedFolder(), FFileName), kProjectFilter, "zub");
  if (fileName.isEmpty()) return false;
  // The folder is remembered even if the save is then refused or fails.
  FRememberedFolder = FolderOf(fileName);
  return SaveProjectUnder(fileName);
}

bool TQORJrForm::ConfirmOverwrite(const QString& fileName) {
  // A file that does not exist needs no question; an existing one is overwritten only after Yes.
  return !QFileInfo::exists(fileName) ||
         FDialogs.Ask(this, "Confirm", QString("OK to overwrite %1").arg(QFileInfo(fileName).absoluteFilePath())) ==
             QMessageBox::Yes;
}

bool TQORJrForm::SaveProjectUnder(const QString& fileName) {
  if (!ConfirmOverwrite(fileName) || !WriteProject(fileName)) return false;
  // The name is taken over only after a successful write, so a failed save keeps the old name and
  // title.
  FFileName = QFileInfo(fileName).absoluteFilePath().toStdString();
  SetTitle();
  return true;
}

// A project file holds the properties as tags before the text; written under the name of a plain
// command text it would no longer be one, so the .zub name is offered first.
bool TQORJrForm::SavePlainTextAsProject() {
  const QFileInfo text(Q(FFileName)), project(Q(ProjectNameFor(FFileName)));
  const QString question = QString("%1 was opened as a plain command text.\n"
                                   "Save the project as %2 instead?\n\n"
                                   "No saves it as a project file under the name %1.")
                               .arg(text.fileName(), project.fileName());
  // Yes writes under the .zub name after the overwrite check; No writes the project file over the
  // text file without that check; any other answer saves nothing.
  switch (FDialogs.Ask(this, "Warning", question)) {
    case QMessageBox::Yes: return SaveProjectUnder(project.absoluteFilePath());
    case QMessageBox::No: return WriteProject(text.absoluteFilePath());
    default: return false;
  }
}

bool TQORJrForm::DropFiles(const QStringList& fileNames) {
  // Only the first dropped file is opened.
  if (FCalculating || fileNames.isEmpty() || !SavePrompt("Save changes?")) return false;
  return LoadProject(fileNames.first());
}

void TQORJrForm::OpenCommandLine(const std::vector<std::string>& arguments) {
  const std::string fileName = CommandLineFileName(arguments);
  // An empty name opens nothing; LoadProject itself reports a file that cannot be read.
  if (!fileName.empty()) LoadProject(Q(fileName));
}

bool TQORJrForm::CopyPropertiesFrom() {
  if (FCalculating) return false;
  const QString fileName =
      FDialogs.OpenFile(this, "Copy File Properties From", Proposal(RememberedFolder(), FFileName), kProjectFilter);
  if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) return false;
  // The other project is read into a temporary object; only its properties are copied, and the
  // text stays as it is.
  TZubFile other;
  try {
    ReadProjectFile(fileName.toStdString(), other);
  } catch (const std::exception& error) {
    FDialogs.ShowError(this, QString("Cannot open %1:\n%2").arg(fileName, Q(error.what())));
    return false;
  }
  DiscardResults();
  CopyProjectProperties(other, *FProject);
  FRememberedFolder = FolderOf(fileName);
  CommandMemoParse();
  // Undo history is cleared after the properties change, and the project is marked modified.
  CommandMemo->ClearUndo();
  SetModified(true);
  return true;
}

// The dialog proposes the report's own last name; the open project is never written over.
bool TQORJrForm::SaveTextReport() {
  // A report needs a successful calculation.
  if (FCalculating || FEngine == nullptr || !FEngine->FCalcOK) return false;
  const QString fileName = FDialogs.SaveFile(this, "Save Report as Text", Q(SaveProposal(FReportFolder, FTextReportName)),
                                             kTextReportFilter, "txt");
  if (fileName.isEmpty()) return false;
  // Folder and name are remembered before the checks, so the next proposal offers them even when
  // this save is refused.
  FReportFolder = FolderOf(fileName);
  FTextReportName = QFileInfo(fileName).fileName().toStdString();
  if (!RefuseProjectFile(fileName) || !ConfirmOverwrite(fileName)) return false;
  // The engine's own database is used when it has one, otherwise the global one.
  const TReportContext context{*FEngine, *FProject, FEngine->FMaterials ? *FEngine->FMaterials : Materials(),
                               QorOptions().Report, EquivKCalculations(*FProject), ""};
  std::string message;
  if (!WriteTextReport(context, fileName.toStdString(), &message)) {
    FDialogs.ShowError(this, QString("Text report did not save correctly.\n%1:\n%2").arg(fileName, Q(message)));
    return false;
  }
  return true;
}

// False, after telling the designer, when a report or drawing would replace the open project.
bool TQORJrForm::RefuseProjectFile(const QString& fileName) {
  // An untitled project has no file to protect, so any name passes.
  if (FFileName == kUntitled || !SameFile(fileName.toStdString(), FFileName)) return true;
  FDialogs.ShowError(this, QString("%1 is the open project's file; choose another name.").arg(fileName));
  return false;
}

}  // namespace pelmora
