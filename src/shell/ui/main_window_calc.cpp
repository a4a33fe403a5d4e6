// The calculation run of the main window: working indicator, message pane, safety margin label,
// cancelling, and jumping from a message to its place in the text.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <exception>

#include "engine/calc_engine.h"
#include "input/zub_file.h"
#include "reports/ui/results_window.h"
#include "input/calc_run.h"
#include "shell/message_jump.h"
#include "shell/qor_options.h"
#include "shell/ui/busy_actions.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/live_recalc.h"
#include "shell/ui/main_window.h"

namespace pelmora {

void TQORJrForm::actCalculateExecute() {
  // A Calculate request that arrives while a run pumps events lands here and only brings the
  // results forward, so a run never starts inside another.
  if (FCalculating) {
    // A request during a run only brings the results back to the front.
    ShowResultWindows();
    CommandMemo->setFocus();
    return;
  }
  // An empty text runs nothing and leaves the last results in place.
  if (CommandMemo->Empty()) return;
  // The old engine is released and the graphs and results window detached from it before the run,
  // and a pending live job is cancelled so it cannot replace this run's engine.
  DiscardResults();
  FLive->CancelPending();
  FCalculating = true;
  CommandMemo->setReadOnly(true);
  UpdateActions();
  MemoErrors->clear();
  FWorkTick = false;
  WorkTimer->start();
  TRunResult result;
  // The run uses the preferences as they are now, copied into the project.
  FProject->FOptions = RunOptionsOf(QorOptions());
  {
    const TBusyActions busy(*this, {"actLiveLook", "actViewEditor"});
    try {
      // The callback pumps the event queue during the run, so the window stays responsive while
      // the text is read-only and FCalculating is set.
      result = Run(CommandMemo->Lines(), *FProject, [] { QCoreApplication::processEvents(QEventLoop::AllEvents); });
    } catch (const std::exception& error) {
      result.Messages.push_back(std::string("Calculation failed: ") + error.what());
      result.Success = false;
    }
  }
  // The engine is kept even when the run failed, so a message can still jump to its place in the
  // text; the project holds only a non-owning pointer to it.
  FEngine = std::move(result.Engine);
  FProject->FEngine = FEngine.get();
  ShowCalculationInGraphs();
  ShowRunMessages(result.Messages);
  MemoErrors->setFocus();
  WorkTimer->stop();
  // Cleared before ShowResultWindows, which hides the results while a run is marked as going on.
  FCalculating = false;
  CommandMemo->setReadOnly(false);
  if (result.Success && FEngine != nullptr) {
    ShowLastCalc(*FEngine);
    frmResults->SetCalculation(FEngine.get(), FProject.get());
  } else {
    // A failed run hides the label that the working timer made visible.
    labelLastCalc->hide();
  }
  UpdateActions();
  ShowResultWindows();
  // A close asked for during the run is carried out only now that the run is over.
  if (FCloseRequested) {
    FCloseRequested = false;
    close();
  }
}

bool TQORJrForm::CancelCalculation() {
  // False when no run is going on or the project has no engine to flag; otherwise it only sets the
  // engine's cancel flag.
  if (!FCalculating || FProject->FEngine == nullptr) return false;
  FProject->FEngine->FCancel = true;
  return true;
}

void TQORJrForm::ShowRunMessages(const std::vector<std::string>& messages) {
  QStringList lines;
  for (const std::string& line : messages) lines << QString::fromStdString(line);
  // Messages are joined one per line, and the pane is scrolled back to its first line.
  MemoErrors->setPlainText(lines.join('\n'));
  MemoErrors->moveCursor(QTextCursor::Start);
  MemoErrors->ensureCursorVisible();
}

void TQORJrForm::WorkTimerTimer() {
  labelLastCalc->setVisible(true);
  labelLastCalc->setText(FWorkTick ? "\\ Working ..." : "/ Working ...");
  FWorkTick = !FWorkTick;
}

// The engine holds the margin in the project's units; red when the supply falls short.
void TQORJrForm::ShowLastCalc(const TCalcEngine& engine) {
  const int unit = FProject->Settings.Units.Pressure;
  // The margin is converted from the engine's pressure unit to the project's, so the label uses
  // the project's unit even if the two differ.
  const double margin = ConvertPressure(engine.FMargin, engine.FSettings.Units.Pressure, unit);
  labelLastCalc->setText(QString::fromStdString(FormatPressure(unit, margin) + " " + PressureWord(unit)));
  QPalette palette = labelLastCalc->palette();
  palette.setColor(QPalette::WindowText, margin < 0 ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
  labelLastCalc->setPalette(palette);
  labelLastCalc->setVisible(true);
}

void TQORJrForm::ShowResultWindows() {
  // Results are shown only for an engine whose calculation succeeded and only outside a run; in
  // every other case the window is hidden.
  const bool results = FEngine != nullptr && FEngine->FCalcOK && !FCalculating;
  if (!results) {
    frmResults->hide();
    CommandMemo->setFocus();
    return;
  }
  // An open window is refreshed before it is shown again.
  if (frmResults->isVisible()) frmResults->Refresh();
  CommandMemo->setFocus();
  frmResults->ShowResults();
}

void TQORJrForm::MemoErrorsJump(int messageLine) {
  // Nothing happens during a run or when the pane is empty; a message without a place in the text
  // only moves the focus to the editor.
  if (FCalculating || MemoErrors->document()->isEmpty()) return;
  const std::optional<TJumpTarget> target = MessageJumpTarget(FEngine.get(), *FProject, messageLine);
  if (target) CommandMemo->SelectInLine(target->Line, target->Column, target->Length);
  CommandMemo->setFocus();
}

}  // namespace pelmora
