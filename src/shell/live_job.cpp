#include "shell/live_job.h"

#include <exception>

namespace pelmora {

TLiveJob::TLiveJob(std::vector<std::string> lines, const TZubFile& project, const TMaterials& materials)
    : FLines(std::move(lines)), FMaterials(materials), FProject(project) {
  FProject.FMaterials = &FMaterials;
  FProject.FEngine = nullptr;
}

void TLiveJob::Run() {
  // The pump runs on this thread, once per solver iteration, so the engine's flag is set by the
  // thread that reads it.
  auto pump = [this] {
    if (FCancelled && FProject.FEngine != nullptr) FProject.FEngine->FCancel = true;
  };
  try {
    FResult = pelmora::Run(FLines, FProject, pump);
  } catch (const std::exception& error) {
    FResult = TRunResult{};
    FResult.Messages.push_back(std::string("Calculation failed: ") + error.what());
  }
  FProject.FEngine = nullptr;
}

TRunResult TLiveJob::TakeResult(TMaterials& materials) {
  if (FResult.Engine != nullptr) FResult.Engine->FMaterials = &materials;
  return std::move(FResult);
}

std::string TLiveJob::FirstError() const {
  if (FResult.Success) return "";
  if (FResult.Engine != nullptr && !FResult.Engine->FErrors.empty()) return FResult.Engine->FErrors.front().Text;
  return FResult.Messages.empty() ? std::string() : FResult.Messages.front();
}

}  // namespace pelmora
