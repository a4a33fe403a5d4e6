// One background recalculation: a snapshot of the command text, the project and the materials
// database, calculated on a worker thread while the designer goes on typing. Nothing the job reads
// is shared with the window, so the editor can rescan and the database change meanwhile.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "input/calc_run.h"
#include "input/zub_file.h"
#include "materials/materials.h"

namespace pelmora {

class TLiveJob {
 public:
  TLiveJob(std::vector<std::string> lines, const TZubFile& project, const TMaterials& materials);
  TLiveJob(const TLiveJob&) = delete;
  TLiveJob& operator=(const TLiveJob&) = delete;

  // Interprets and solves the snapshot; once Cancel is called the solver stops at its next
  // iteration and the run ends as cancelled.
  void Run();
  // Safe from any thread.
  void Cancel() { FCancelled = true; }
  bool Cancelled() const { return FCancelled; }
  // Hands the run's result over; the engine then refers to the program's database `materials`
  // instead of the job's snapshot, which dies with the job.
  TRunResult TakeResult(TMaterials& materials);
  // The first error of a failed run, or "" after a success.
  std::string FirstError() const;
  const std::vector<std::string>& Lines() const { return FLines; }
  const TZubFile& Project() const { return FProject; }

 private:
  std::vector<std::string> FLines;
  TMaterials FMaterials;
  TZubFile FProject;
  std::atomic<bool> FCancelled{false};
  TRunResult FResult;
};

}  // namespace pelmora
