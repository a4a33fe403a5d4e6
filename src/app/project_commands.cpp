// The program's commands on projects: unit conversion, expansion, equivalent K, fittings, DXF.
#include <iostream>
#include <stdexcept>
#include <tuple>

#include "app/app_commands.h"
#include "app/command_file.h"
#include "core/messages.h"
#include "dxf/dxf_exchange.h"
#include "input/equivk_project.h"
#include "input/calc_run.h"
#include "input/convert_text.h"
#include "input/grid_expand_text.h"
#include "core/text.h"
#include "input/zub_file.h"
#include "input/zub_file_io.h"
#include "reports/fitting_report.h"
#include "shell/qor_options.h"

namespace pelmora {

namespace {

bool SaveProject(TZubFile& project, const std::string& fileName, std::ostream& err) {
  try {
    project.SaveToFile(fileName);
    return true;
  } catch (const std::exception& error) {
    err << "pelmora: " << error.what() << "\n";
    return false;
  }
}

// A DXF message and its detail on one line.
std::string WithDetail(const std::string& message, const std::string& detail) {
  if (detail.empty()) return message;
  return message + (message.ends_with('.') ? " " : ": ") + detail;
}

// The six codes the ENGLISH and METRIC commands name; head area and density stay.
TUnitSet TargetUnits(const TUnitSet& current, bool metric) {
  TUnitSet to = current;
  SetCommandUnits(to, metric ? MetricUnits() : EnglishUnits());
  return to;
}

}  // namespace

int ConvertCommand(const std::string& fileName, const std::string& unitSystem, const std::string& outFile,
                   std::ostream& out, std::ostream& err) {
  const std::string system = LowerCase(unitSystem);
  if (system != "metric" && system != "us") {
    err << "pelmora: --units must be metric or us\n";
    return kExitUnusable;
  }
  TZubFile project;
  std::vector<std::string> lines;
  if (!ReadCommandFile(fileName, project, lines, err)) return kExitUnusable;
  const TUnitSet from = project.Settings.Units;
  ConvertText(project, lines, from, TargetUnits(from, system == "metric"));
  project.Body = lines;
  if (!SaveProject(project, outFile, err)) return kExitUnusable;
  out << "Converted " << fileName << " to " << (system == "metric" ? "metric" : "U.S.") << " units: " << outFile
      << "\n";
  return kExitSuccess;
}

int ExpandCommand(const std::string& fileName, std::ostream& out, std::ostream& err) {
  TZubFile project;
  std::vector<std::string> lines;
  if (!ReadCommandFile(fileName, project, lines, err)) return kExitUnusable;
  TRunResult run = Run(lines, project);
  if (!run.Engine || run.Engine->FErrorCount > 0) {
    for (const std::string& message : run.Messages) err << message << "\n";
    err << "pelmora: " << fileName << " could not be expanded\n";
    return kExitProblems;
  }
  for (const std::string& line : ExpandGridText(project, lines, *run.Engine)) out << line << "\n";
  return kExitSuccess;
}

int EquivKCommand(const std::string& fileName, const std::string& code, std::ostream& out, std::ostream& err) {
  TZubFile project;
  std::vector<std::string> lines;
  if (!ReadCommandFile(fileName, project, lines, err)) return kExitUnusable;
  const std::vector<TEquivKSummary> summaries = SummarizeEquivK(project, code);
  if (summaries.empty()) {
    err << "pelmora: " << fileName
        << (code.empty() ? " has no equivalent-K definitions" : " has no equivalent-K definition " + code) << "\n";
    return kExitProblems;
  }
  for (const std::string& line : EquivKSummaryLines(summaries, project.Settings.Units)) out << line << "\n";
  for (const TEquivKSummary& s : summaries)
    if (s.EquivalentK < 0) return kExitProblems;
  return kExitSuccess;
}

int FittingsCommand(const std::string& fileName, const std::string& outFile, const std::string& liquid1,
                    const std::string& liquid2, std::ostream& out, std::ostream& err) {
  TZubFile project;
  std::vector<std::string> lines;
  if (!ReadCommandFile(fileName, project, lines, err)) return kExitUnusable;
  TMaterials& materials = *project.FMaterials;
  TFittingReportChoice choice = DefaultFittingReportChoice(materials);
  for (const auto& [name, hazen, index] : {std::tuple{liquid1, true, &choice.Liquid1},
                                           std::tuple{liquid2, false, &choice.Liquid2}}) {
    if (name.empty()) continue;
    *index = FittingReportLiquid(materials, name, hazen);
    if (*index >= kHazenWilliamsLiquid) continue;
    err << "pelmora: the materials database holds no liquid \"" << name << "\"; it holds:\n";
    for (const TLiquid& liquid : materials.Liquids) err << "  " << liquid.Name << "\n";
    return kExitUnusable;
  }
  std::string message;
  if (!WriteFittingReport(project, materials, choice, outFile, &message)) {
    err << "pelmora: " << message << "\n";
    return kExitProblems;
  }
  out << "Fitting loss comparison written to " << outFile << "\n";
  return kExitSuccess;
}

// With a project, the commands follow its units and pass over its names; saved, they are added
// to its text.
int DxfImportCommand(const std::string& drawing, const TDxfImportArguments& settings, const std::string& outFile,
                     std::ostream& out, std::ostream& err) {
  TZubFile project;
  std::vector<std::string> text;
  if (!settings.Project.empty()) {
    if (!ReadCommandFile(settings.Project, project, text, err)) return kExitUnusable;
    project.ParseLines(text);
  }
  const TDxfImportResult imported = ImportDrawing(drawing, settings.Choices, settings.Options, project);
  if (!imported.Ok) {
    err << "pelmora: " << WithDetail(imported.Message, imported.Detail) << "\n";
    const bool unreadable = imported.Message == MessageText(msDxfCannotOpen, {drawing}) ||
                            imported.Message == MessageText(msDxfNotAscii, {drawing});
    return unreadable ? kExitUnusable : kExitProblems;
  }
  for (const std::string& warning : imported.Warnings) err << "pelmora: warning: " << warning << "\n";
  if (outFile.empty()) {
    for (const std::string& line : imported.Lines) out << line << "\n";
    return kExitSuccess;
  }
  if (!text.empty() && !text.back().empty()) text.emplace_back();
  text.insert(text.end(), imported.Lines.begin(), imported.Lines.end());
  project.Body = text;
  StoreDrawingRecords(project, imported);
  if (!SaveProject(project, outFile, err)) return kExitUnusable;
  out << imported.Lines.size() << " command lines written to " << outFile << "\n";
  return kExitSuccess;
}

// Names and size texts need no results: a project that does not calculate still gets them.
int DxfUpdateCommand(const std::string& fileName, const std::string& drawing, const std::string& outFile,
                     std::ostream& out, std::ostream& err) {
  TZubFile project;
  std::vector<std::string> lines;
  if (!ReadCommandFile(fileName, project, lines, err)) return kExitUnusable;
  TRunResult run = Run(lines, project);
  if (!run.Success) {
    for (const std::string& message : run.Messages) err << message << "\n";
    err << "pelmora: " << fileName << " did not calculate; only names and size texts are written\n";
  }
  const TDxfUpdateResult updated = UpdateDrawing(project, run.Engine.get(), QorOptions().Dxf, drawing, outFile);
  if (!updated.Ok) {
    err << "pelmora: " << WithDetail(updated.Message, updated.Detail) << "\n";
    return kExitProblems;
  }
  const std::string source = drawing.empty() ? project.DxfFileName : drawing;
  out << "Drawing " << (outFile.empty() ? source : outFile + " written from " + source) << "\n";
  return run.Success ? kExitSuccess : kExitProblems;
}

}  // namespace pelmora
