// Live recalculation in the main window: the text is calculated in the background after each
// pause in typing; a success shows its margin, messages and results as Calculate would, a failure
// only its first error in the margin label, so the results of the last good text stay in view.
#include <QAction>
#include <QLabel>
#include <QPalette>

#include "engine/calc_engine.h"
#include "input/zub_file.h"
#include "reports/ui/results_window.h"
#include "shell/live_job.h"
#include "shell/qor_options.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/live_recalc.h"
#include "shell/ui/main_window.h"

namespace pelmora {

void TQORJrForm::CreateLiveRecalc() {
  FLive = new TLiveRecalc([this] { return LiveSnapshot(); }, this);
  connect(FLive, &TLiveRecalc::Finished, this, &TQORJrForm::ShowLiveResult);
  connect(CommandMemo, &QsciScintilla::textChanged, FLive, &TLiveRecalc::TextChanged);
  connect(Action("actLiveRecalc"), &QAction::toggled, this, &TQORJrForm::SetLiveRecalc);
  SetLiveRecalc(QorOptions().LiveRecalc);
}

void TQORJrForm::SetLiveRecalc(bool enabled) {
  QorOptions().LiveRecalc = enabled;
  Action("actLiveRecalc")->setChecked(enabled);
  FLive->SetEnabled(enabled);
  if (enabled) FLive->TextChanged();
}

std::unique_ptr<TLiveJob> TQORJrForm::LiveSnapshot() {
  if (FCalculating || CommandMemo->Empty()) return nullptr;
  FProject->FOptions = RunOptionsOf(QorOptions());
  return std::make_unique<TLiveJob>(CommandMemo->Lines(), *FProject, *FProject->FMaterials);
}

void TQORJrForm::ShowLiveResult(const std::shared_ptr<TLiveJob>& job) {
  if (FCalculating) return;
  const std::string error = job->FirstError();
  if (!error.empty()) {
    // Elided, so that a long message cannot widen the window; the whole of it in the tool tip.
    const QString text = QString::fromStdString(error);
    labelLastCalc->setText(labelLastCalc->fontMetrics().elidedText(text, Qt::ElideRight, width() / 2));
    labelLastCalc->setToolTip(text);
    QPalette palette = labelLastCalc->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    labelLastCalc->setPalette(palette);
    labelLastCalc->setVisible(true);
    return;
  }
  TRunResult result = job->TakeResult(*FProject->FMaterials);
  frmResults->SetCalculation(nullptr, nullptr);
  FEngine = std::move(result.Engine);
  FProject->FEngine = FEngine.get();
  // The only scan result the calculation itself adds to the project.
  FProject->FFourHeads = job->Project().FFourHeads;
  ShowCalculationInGraphs();
  ShowRunMessages(result.Messages);
  labelLastCalc->setToolTip({});
  ShowLastCalc(*FEngine);
  frmResults->SetCalculation(FEngine.get(), FProject.get());
  if (frmResults->isVisible()) frmResults->Refresh();
  UpdateActions();
}

}  // namespace pelmora
