#include "app/text_project.h"

#include <filesystem>
#include <ostream>

#include "app/command_file.h"
#include "app/option_words.h"
#include "core/text.h"
#include "input/zub_file.h"
#include "shell/snippet_file.h"

namespace pelmora {

bool ReadTextProject(TOptionWords& words, TZubFile& project, std::ostream& err) {
  std::string fileName, units;
  const bool fromFile = words.Take("project", fileName);
  if (words.Take("units", units)) {
    const std::string system = LowerCase(units);
    if (fromFile || (system != "us" && system != "metric")) {
      err << "pelmora: --units must be us or metric, and it sets the units of a new project only\n";
      return false;
    }
    if (system == "metric") {
      // The six codes the METRIC command names; head area and density keep their defaults.
      TUnitSet metric = MetricUnits();
      metric.HeadArea = project.Settings.Units.HeadArea;
      metric.Density = project.Settings.Units.Density;
      project.Settings.Units = metric;
    }
  }
  if (!fromFile) return true;
  std::vector<std::string> lines;
  if (!ReadCommandFile(fileName, project, lines, err)) return false;
  project.ParseLines(lines);
  return true;
}

TSnippetMenu ReadSnippetOption(TOptionWords& words, std::ostream& err) {
  std::string fileName;
  TSnippetMenu menu;
  if (words.Take("snippets", fileName))
    menu = LoadSnippetMenu(fileName);
  else if (std::filesystem::exists(SnippetFilePath()))
    menu = LoadSnippetMenu(SnippetFilePath());
  else
    menu = SnippetMenuOfText(BuiltInSnippetText());
  for (const TSnippetNote& note : menu.Notes)
    err << "pelmora: snippet file" << (note.FileLine > 0 ? " line " + std::to_string(note.FileLine) : "") << ": "
        << note.Text << "\n";
  return menu;
}

}  // namespace pelmora
