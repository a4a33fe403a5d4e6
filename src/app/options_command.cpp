#include <filesystem>
#include <iostream>

#include "app/app_commands.h"
#include "materials/materials.h"
#include "shell/qor_options_file.h"

namespace pelmora {

namespace {

std::filesystem::path OptionsFile(const std::string& named) {
  return named.empty() ? OptionsFilePath() : std::filesystem::path(named);
}

}  // namespace

void LoadProgramOptions(const std::string& named, std::ostream& err) {
  const std::filesystem::path file = OptionsFile(named);
  std::error_code error;
  if (!named.empty() && !std::filesystem::exists(file, error))
    err << "pelmora: the options file \"" << named << "\" does not exist; the default options are used\n";
  const TOptionsLoad load = LoadOptionsFile(file, Materials());
  if (!load.Problem.empty()) err << "pelmora: " << load.Problem << "\n";
  QorOptions() = load.Options;
  ApplyProgramDefaults(QorOptions());
}

int OptionsCommand(const std::vector<std::string>& settings, const std::string& named, std::ostream& out,
                   std::ostream& err) {
  TQorOptions options = QorOptions();
  for (const std::string& setting : settings) {
    const size_t equals = setting.find('=');
    std::string problem;
    if (equals == std::string::npos) {
      err << "pelmora: --set takes KEY=VALUE, not \"" << setting << "\"\n";
      return kExitUnusable;
    }
    if (!SetOption(options, setting.substr(0, equals), setting.substr(equals + 1), Materials(), problem)) {
      err << "pelmora: " << problem << "; the options file is unchanged\n";
      return kExitUnusable;
    }
  }
  if (!settings.empty()) {
    const std::string problem = SaveOptionsFile(options, OptionsFile(named));
    if (!problem.empty()) {
      err << "pelmora: " << problem << "\n";
      return kExitUnusable;
    }
  }
  for (const std::string& line : OptionsLines(options)) out << line << "\n";
  return kExitSuccess;
}

}  // namespace pelmora
