#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app/app_commands.h"
#include "app/command_file.h"
#include "app/json_output.h"
#include "engine/source_results.h"
#include "input/calc_run.h"
#include "input/zub_file.h"
#include "input/zub_file_io_disk.h"
#include "reports/report_file.h"
#include "reports/report_graphs.h"
#include "shell/qor_options.h"

namespace pelmora {

namespace {

// With several sources the summary's figures are those of the input source, which need not be
// the one that delivers: the line says whose they are.
std::string SourceOfFigures(const TCalcEngine& engine, const TUnitSet& units) {
  const std::vector<TSourceResult> sources = SourceResults(engine);
  if (sources.size() < 2 || engine.FInputNode == nullptr) return "";
  const auto input = std::find_if(sources.begin(), sources.end(),
                                  [&](const TSourceResult& s) { return s.Source == engine.FInputNode; });
  if (input == sources.end()) return "";
  return "source " + engine.FInputNode->Name + " (delivering " + FormatFlow(input->Flow) + " " + FlowWord(units.Flow) +
         ", one of " + std::to_string(sources.size()) + " sources): ";
}

std::string SummaryLine(const TRunResult& result, const TZubFile& project) {
  const TCalcEngine& engine = *result.Engine;
  if (!result.Success) {
    const size_t errors = engine.FErrors.size();
    // An empty text (or one of comments only) fails without an error.
    if (errors == 0) return "Nothing to calculate.";
    return "Calculation failed: " + std::to_string(errors) + (errors == 1 ? " error." : " errors.");
  }
  const TUnitSet& units = project.Settings.Units;
  const std::string psi = " " + PressureWord(units.Pressure);
  std::string line = "Calculation succeeded: " + SourceOfFigures(engine, units) + "safety margin " +
                     FormatPressure(units.Pressure, engine.FMargin) + psi + ", required " +
                     FormatPressure(units.Pressure, engine.FRequiredPressure) + psi;
  if (engine.FInputNode) line += " at " + engine.FInputNode->Name;
  return line + ", " + FormatFlow(engine.FDemandFlow) + " " + FlowWord(units.Flow) + " demand";
}

}  // namespace

int CalcCommand(const std::string& fileName, const std::string& jsonTarget, const std::string& reportFile,
                std::ostream& out, std::ostream& err) {
  TZubFile project;
  std::vector<std::string> lines;
  if (!ReadCommandFile(fileName, project, lines, err)) return kExitUnusable;
  const TRunResult result = Run(lines, project);
  // With the JSON on standard output the readable lines go to the error stream.
  std::ostream& text = jsonTarget == "-" ? err : out;
  for (const std::string& message : result.Messages) text << message << "\n";
  text << SummaryLine(result, project) << "\n";
  if (!jsonTarget.empty()) {
    // Files are decoded on the way in; a stray byte from elsewhere (the materials database, an
    // argument) is replaced rather than costing the whole output.
    const std::string json = RunToJson(*result.Engine, result.Success, project)
                                 .dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
                             "\n";
    if (jsonTarget == "-") {
      out << json;
    } else {
      try {
        WriteFileSafely(jsonTarget, json);
      } catch (const std::exception& error) {
        err << "pelmora: " << error.what() << "\n";
        return kExitUnusable;
      }
    }
  }
  if (!reportFile.empty()) {
    if (!result.Success) {
      err << "pelmora: no report written: the calculation of " << fileName << " did not succeed";
      if (!result.Engine->FErrors.empty()) err << ": " << result.Engine->FErrors.front().Text;
      err << "\n";
      return kExitProblems;
    }
    const TReportContext context{*result.Engine, project, *project.FMaterials, QorOptions().Report,
                                 EquivKCalculations(project), ""};
    const TReportGraphSet graphs(context);
    std::string message;
    if (!WriteReportFile(context, reportFile, graphs.Graphs(), &message)) {
      err << "pelmora: cannot write the report " << reportFile << ": " << message << "\n";
      return kExitProblems;
    }
  }
  return result.Success ? kExitSuccess : kExitProblems;
}

}  // namespace pelmora
