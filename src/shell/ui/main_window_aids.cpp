// The main window's editor aids: colours, command hint, completion, automatic next line and
// LiveLook. The text is scanned by the window's change handler when the aids ask for it.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>

#include "input/zub_file.h"
#include "shell/qor_options.h"
#include "shell/ui/command_memo.h"
#include "shell/ui/editor_aids.h"
#include "shell/ui/editor_look.h"
#include "shell/ui/main_window.h"
#include "shell/ui/memo_positions.h"
#include "shell/ui/zub_highlighter.h"

namespace pelmora {

void TQORJrForm::CreateEditorAids() {
  TEditorAids::TSources sources{[this]() -> const TZubFile& { return *FProject; }, [this] { return FEngine.get(); }};
  FEditorAids = new TEditorAids(CommandMemo, std::move(sources), LiveLookText, statusBar());
  // The editor must not be changed while it reports a change, so the scan runs afterwards.
  connect(FEditorAids, &TEditorAids::ScanNeeded, this, &TQORJrForm::CommandMemoParse);
  QAction* proposals = Action("actProposals");
  proposals->setChecked(FEditorAids->Options().Proposal);
  connect(proposals, &QAction::toggled, FEditorAids, &TEditorAids::SetProposals);
  connect(proposals, &QAction::toggled, this, [](bool on) { QorOptions().Editor.Proposal = on; });
  connect(Action("actLiveLook"), &QAction::toggled, this, [this](bool shown) {
    if (shown) FEditorAids->ShowLiveLook(CaretPosition(*CommandMemo).Position);
  });
}

void TQORJrForm::ApplyEditorOptions() {
  const TQorOptions& options = QorOptions();
  const QFont font = EditorFont(options.Font, options.FontSize);
  // The highlighter draws the text; the widget's own font sizes the names pane beside it.
  CommandMemo->QWidget::setFont(font);
  CommandMemo->setCaretForegroundColor(QtColour(options.Colours[ecForeground], CommandMemo->palette()));
  FEditorAids->Highlighter()->SetLook(font, options.Colours, CommandMemo->palette());
  MemoErrors->setFont(font);
  FEditorAids->SetPopupHelp(options.Editor.PopupHelp, options.Editor.PopupDelay);
  Action("actProposals")->setChecked(options.Editor.Proposal);
  FEditorAids->SetProposals(options.Editor.Proposal);
  RebuildNamesPane();
}

}  // namespace pelmora
