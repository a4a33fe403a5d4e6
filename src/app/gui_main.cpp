// The pelmora-gui program: the desktop editor with its calculation and results windows.
#include <QApplication>
#include <QMessageBox>
#include <string>
#include <vector>

#include "materials/materials.h"
#include "shell/data_folder.h"
#include "shell/qor_options_file.h"
#include "shell/ui/main_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName("ZUB");
  std::vector<std::string> problems = pelmora::PrepareDataFolder();
  // The options follow the database: the default liquid of new projects is one of its liquids.
  const pelmora::TOptionsLoad options = pelmora::LoadOptionsFile(pelmora::OptionsFilePath(), pelmora::Materials());
  if (!options.Problem.empty()) problems.push_back(options.Problem);
  pelmora::QorOptions() = options.Options;
  pelmora::ApplyProgramDefaults(pelmora::QorOptions());
  int status = 0;
  {
    pelmora::TQORJrForm window;
    window.show();
    for (const std::string& problem : problems)
      QMessageBox::warning(&window, "ZUB", QString::fromStdString(problem));
    window.OpenCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    window.OfferFileProperties();
    status = application.exec();
  }
  const std::string saved = pelmora::SaveOptionsFile(pelmora::QorOptions(), pelmora::OptionsFilePath());
  if (!saved.empty()) QMessageBox::warning(nullptr, "ZUB", QString::fromStdString(saved));
  return status;
}
