// The EPANET export of the main window: the text is calculated first, so that the file always
// matches it, and saved only when the calculation succeeds.
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include "engine/calc_engine.h"
#include "input/zub_file.h"
#include "reports/epanet_export.h"
#include "shell/shell_texts.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/main_window.h"

namespace pelmora {

namespace {

// Passed to SaveFile together with the default extension "inp".
constexpr const char* kEpanetFilter = "EPANET input (*.inp);;All Files (*)";

}  // namespace

bool TQORJrForm::ExportEpanet() {
  if (FCalculating || CommandMemo->Empty()) return false;
  // The export calculates the text itself, so results, messages and the margin label are updated
  // just as Calculate would update them.
  actCalculateExecute();
  // A thrown error during the run can leave no engine, so both a null engine and a failed
  // calculation stop the export.
  if (FEngine == nullptr || !FEngine->FCalcOK) {
    QString why = "Nothing exported: the calculation did not succeed.";
    // Only the first engine error is added to the message.
    if (FEngine != nullptr && !FEngine->FErrors.empty())
      why += "\n" + QString::fromStdString(FEngine->FErrors.front().Text);
    FDialogs.ShowError(this, why);
    return false;
  }
  // An untitled project gets the remembered folder only; otherwise the project's name with an .inp
  // ending, e.g. "plant.v2.zub" gives "plant.v2.inp" in that folder.
  const QString proposal =
      FFileName == kUntitled
          ? RememberedFolder()
          : QDir(RememberedFolder()).filePath(QFileInfo(QString::fromStdString(FFileName)).completeBaseName() + ".inp");
  const QString fileName = FDialogs.SaveFile(this, "Export EPANET File", proposal, kEpanetFilter, "inp");
  // A cancelled dialog, the open project's own file or a refused overwrite stops the export before
  // anything is written.
  if (fileName.isEmpty() || !RefuseProjectFile(fileName) || !ConfirmOverwrite(fileName)) return false;
  std::string message;
  // A failed write reports its reason through the message string.
  if (!WriteEpanetInput(*FEngine, EpanetTitle(*FProject, FFileName), fileName.toStdString(), &message)) {
    FDialogs.ShowError(this, QString("Cannot save %1:\n%2").arg(fileName, QString::fromStdString(message)));
    return false;
  }
  statusBar()->showMessage("EPANET file written to " + fileName);
  return true;
}

}  // namespace pelmora
