// Live recalculation: after each pause in typing, a copy of the text is calculated on a worker
// thread, so the margin and the results follow the edits without ever blocking the editor. A newer
// edit cancels the older run, and only the run of the text as it stands reports.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QTimer;

namespace pelmora {

class TLiveJob;

class TLiveRecalc : public QObject {
  Q_OBJECT
 public:
  // `snapshot` takes the job of the text as it stands; it runs on the window's thread.
  TLiveRecalc(std::function<std::unique_ptr<TLiveJob>()> snapshot, QObject* parent = nullptr);
  ~TLiveRecalc() override;

  void SetEnabled(bool enabled);
  bool Enabled() const { return FEnabled; }
  // The pause after the last edit before a run starts.
  void SetDelay(int milliseconds);
  // The text changed: the running run is cancelled and the pause starts again.
  void TextChanged();
  // Another calculation supersedes the pending and running ones.
  void CancelPending();
  // Cancels every run and waits for the workers, which end at their next solver iteration.
  void Stop();
  bool Running() const;

 signals:
  // A run of the text as it stands has ended (successfully or not).
  void Finished(std::shared_ptr<TLiveJob> job);

 private:
  struct TWorker;
  void StartRun();
  void CancelRuns();
  void JoinEnded();

  std::function<std::unique_ptr<TLiveJob>()> FSnapshot;
  QTimer* FTimer;
  bool FEnabled = false;
  unsigned FGeneration = 0;  // counts the texts; a run reports only while its text is the latest
  std::vector<std::unique_ptr<TWorker>> FWorkers;
};

}  // namespace pelmora
