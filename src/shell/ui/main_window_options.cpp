// The main window's options dialog: the changes are kept and the editor follows them at once.
#include "shell/qor_options.h"
#include "shell/ui/main_window.h"
#include "shell/ui/zub_options_dialog.h"

namespace pelmora {

void TQORJrForm::ShowOptions(int page) {
  TfrmZubOptions dialog(QorOptions(), static_cast<TfrmZubOptions::TPage>(page), this);
  if (!FDialogs.Run(dialog)) return;
  QorOptions() = dialog.Options();
  ApplyEditorOptions();
  ShowCalculationInGraphs();  // an open demand graph follows RepExtendHydGraph at once
}

}  // namespace pelmora
