// pelmora graph: the demand graph, the flow diagram and device graphs as SVG or PNG pictures.
#include <algorithm>
#include <iostream>
#include <memory>

#include "app/app_commands.h"
#include "app/command_file.h"
#include "input/calc_run.h"
#include "input/zub_file.h"
#include "reports/flow_diagram.h"
#include "reports/graph_paper.h"
#include "reports/graph_pictures.h"
#include "shell/qor_options.h"

namespace pelmora {

namespace {

constexpr double kGraphWidth = 900, kGraphHeight = 600;
constexpr int kGraphMode = gmColour | gmLabelExtrapolation;
constexpr int kFlowFlags = fdColour | fdNodeNames | fdDischarges | fdPipeFlows | fdScaledArrows;

struct TGraphJob {
  std::string Kind;    // demand, flow or device
  std::string Device;  // the device's pipe or name
  std::string Target;
};

// The project and the jobs; an empty project name when the words are wrong (the reason in error).
std::vector<TGraphJob> ReadJobs(const std::vector<std::string>& args, std::string& project, std::string& error) {
  std::vector<TGraphJob> jobs;
  for (size_t i = 0; i < args.size() && error.empty(); ++i) {
    const std::string& word = args[i];
    const size_t values = word == "--device" ? 2 : word == "--demand" || word == "--flow" ? 1 : 0;
    if (values == 0 && word.starts_with("--")) {
      error = "unexpected option \"" + word + "\"";
    } else if (values == 0) {
      if (!project.empty()) error = "graph takes one PROJECT";
      project = word;
    } else if (i + values >= args.size()) {
      error = word + (values == 2 ? " needs a NAME and a file" : " needs a file");
    } else {
      jobs.push_back({word.substr(2), values == 2 ? args[i + 1] : "", args[i + values]});
      i += values;
    }
  }
  if (error.empty() && project.empty()) error = "graph takes one PROJECT";
  if (error.empty() && jobs.empty()) error = "graph needs --demand, --flow or --device";
  return jobs;
}

std::string FirstError(const TCalcEngine* engine) {
  if (engine == nullptr || engine->FErrors.empty()) return "the calculation did not succeed";
  const TCalcError& first = engine->FErrors.front();
  return (first.Line >= 0 ? "line " + std::to_string(first.Line + 1) + ": " : "") + first.Text;
}

std::unique_ptr<TPicture> Draw(const TGraphJob& job, const TGraphInput& input, std::string& why) {
  if (job.Kind == "demand") return DemandGraphPicture(input, kGraphWidth, kGraphHeight, kGraphMode);
  if (job.Kind == "flow") {
    auto picture = DrawFlowDiagram(input, kFlowFlags);
    if (!picture) why = "the system has no gridded part with mains to diagram";
    return picture;
  }
  const TSpecial* device = FindGraphedDevice(*input.Engine, job.Device);
  if (device == nullptr) why = "no pump or backflow preventer in a pipe or by the name \"" + job.Device + "\"";
  return DeviceGraphPicture(device, input, kGraphWidth, kGraphHeight, kGraphMode);
}

}  // namespace

int GraphCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string fileName, error;
  const std::vector<TGraphJob> jobs = ReadJobs(args, fileName, error);
  if (!error.empty()) {
    err << "pelmora: " << error << "\nUsage: pelmora graph PROJECT [--demand OUT.svg|png] [--flow OUT.svg|png]"
        << " [--device NAME OUT.svg|png]\n";
    return kExitUnusable;
  }
  TZubFile project;
  std::vector<std::string> lines;
  if (!ReadCommandFile(fileName, project, lines, err)) return kExitUnusable;
  const TRunResult run = Run(lines, project);
  if (!run.Success) {
    err << "pelmora: nothing drawn: " << fileName << " does not calculate (" << FirstError(run.Engine.get()) << ")\n";
    return kExitProblems;
  }
  const TGraphInput input{run.Engine.get(), QorOptions().Report.RepExtendHydGraph, project.FFourHeads};
  int status = kExitSuccess;
  for (const TGraphJob& job : jobs) {
    std::string why, message;
    const auto picture = Draw(job, input, why);
    if (!picture) {
      err << "pelmora: no " << job.Kind << " graph drawn: " << why << "\n";
      status = std::max(status, kExitProblems);
    } else if (!SavePicture(*picture, job.Target, message)) {
      err << "pelmora: " << message << "\n";
      status = kExitUnusable;
    } else {
      out << "Graph written to " << job.Target << "\n";
    }
  }
  return status;
}

}  // namespace pelmora
