// pelmora export-inp: the calculated system as an EPANET input file.
#include <filesystem>
#include <iostream>

#include "app/app_commands.h"
#include "app/command_file.h"
#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/epanet_export.h"

namespace pelmora {

namespace {

namespace fs = std::filesystem;

// Why a project exports nothing: its error count and the first error with its line.
std::string FirstError(const TCalcEngine* engine) {
  if (engine == nullptr || engine->FErrors.empty()) return "the calculation did not succeed";
  const TCalcError& first = engine->FErrors.front();
  const size_t count = engine->FErrors.size();
  std::string text = std::to_string(count) + (count == 1 ? " error" : " errors") + ", the first ";
  if (first.Line >= 0) text += "on line " + std::to_string(first.Line + 1) + " ";
  return text + "is: " + first.Text;
}

std::string FolderOf(const std::string& fileName) {
  const fs::path folder = fs::path(fileName).parent_path();
  return folder.empty() ? "." : folder.string();
}

}  // namespace

int ExportInpCommand(const std::string& fileName, const std::string& outFile, std::ostream& out, std::ostream& err) {
  const std::string target = outFile.empty() ? fs::path(fileName).replace_extension(".inp").string() : outFile;
  if (fs::path(target) == fs::path(fileName)) {
    err << "pelmora: " << fileName << " is the project itself; name the EPANET file with --out\n";
    return kExitUnusable;
  }
  TZubFile project;
  std::vector<std::string> lines;
  if (!ReadCommandFile(fileName, project, lines, err)) return kExitUnusable;
  const TRunResult run = Run(lines, project);
  if (!run.Success) {
    err << "pelmora: nothing exported: " << fileName << " does not calculate (" << FirstError(run.Engine.get())
        << ")\n";
    return kExitProblems;
  }
  std::string message;
  if (!WriteEpanetInput(*run.Engine, EpanetTitle(project, fileName), target, &message)) {
    err << "pelmora: no EPANET file written in the folder \"" << FolderOf(target) << "\": " << message << "\n";
    return kExitUnusable;
  }
  out << "EPANET input written to " << target << "\n";
  return kExitSuccess;
}

}  // namespace pelmora
