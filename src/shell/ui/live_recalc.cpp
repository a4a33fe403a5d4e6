#include "shell/ui/live_recalc.h"

#include <QTimer>
#include <atomic>

#include "shell/live_job.h"

namespace pelmora {

namespace {
constexpr int kPauseMilliseconds = 300;
}

struct TLiveRecalc::TWorker {
  std::shared_ptr<TLiveJob> Job;
  std::thread Thread;
  std::atomic<bool> Ended{false};
};

TLiveRecalc::TLiveRecalc(std::function<std::unique_ptr<TLiveJob>()> snapshot, QObject* parent)
    : QObject(parent), FSnapshot(std::move(snapshot)), FTimer(new QTimer(this)) {
  FTimer->setSingleShot(true);
  FTimer->setInterval(kPauseMilliseconds);
  connect(FTimer, &QTimer::timeout, this, &TLiveRecalc::StartRun);
}

TLiveRecalc::~TLiveRecalc() { Stop(); }

void TLiveRecalc::SetEnabled(bool enabled) {
  FEnabled = enabled;
  if (!enabled) CancelPending();
}

void TLiveRecalc::SetDelay(int milliseconds) { FTimer->setInterval(milliseconds); }

void TLiveRecalc::TextChanged() {
  CancelPending();
  JoinEnded();
  if (FEnabled) FTimer->start();
}

void TLiveRecalc::CancelPending() {
  FTimer->stop();
  ++FGeneration;
  CancelRuns();
}

void TLiveRecalc::Stop() {
  CancelPending();
  for (auto& worker : FWorkers) worker->Thread.join();
  FWorkers.clear();
}

bool TLiveRecalc::Running() const {
  for (const auto& worker : FWorkers)
    if (!worker->Ended) return true;
  return false;
}

void TLiveRecalc::StartRun() {
  JoinEnded();
  std::unique_ptr<TLiveJob> job = FSnapshot ? FSnapshot() : nullptr;
  if (job == nullptr) return;
  auto worker = std::make_unique<TWorker>();
  worker->Job = std::move(job);
  TWorker* running = worker.get();
  const unsigned generation = FGeneration;
  // The destructor joins every worker, so `this` outlives the thread; the queued report goes
  // with this object when it is destroyed first.
  running->Thread = std::thread([this, running, generation] {
    running->Job->Run();
    QMetaObject::invokeMethod(
        this, [this, generation, job = running->Job] {
          if (generation == FGeneration && !job->Cancelled()) emit Finished(job);
        },
        Qt::QueuedConnection);
    running->Ended = true;
  });
  FWorkers.push_back(std::move(worker));
}

void TLiveRecalc::CancelRuns() {
  for (auto& worker : FWorkers) worker->Job->Cancel();
}

void TLiveRecalc::JoinEnded() {
  std::erase_if(FWorkers, [](std::unique_ptr<TWorker>& worker) {
    if (!worker->Ended) return false;
    worker->Thread.join();
    return true;
  });
}

}  // namespace pelmora
