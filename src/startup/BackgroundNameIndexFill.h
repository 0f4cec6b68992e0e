// What start-up leaves to be made after it, made on a thread of their own so that the
// login window comes at once and other workstations read and write between the short
// steps: on a file of an earlier build, the history pages' order (store/HistoryPagesOrder)
// and the history search's name pieces (store/RecordNameIndexFill). The history list reads
// each once it is there and answers without it until then.
#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace startup {

class BackgroundNameIndexFill {
 public:
  // Starts the work on the main file at `mainDbPath`. `scratchFolder`, a folder of this
  // workstation, keeps what the pieces' fill has read and sorted from one start to the
  // next (empty: nothing is kept).
  explicit BackgroundNameIndexFill(QString mainDbPath, QString scratchFolder = {});
  // Stops the work and waits for it: the step running is interrupted.
  ~BackgroundNameIndexFill();
  // The same while it lives: the step running is interrupted and the work ends as a fill
  // cut short does, what it made kept for the next start. The main window's close stops
  // it before its own steps, so that the two never write the main file at once.
  void stop();
  BackgroundNameIndexFill(const BackgroundNameIndexFill&) = delete;
  BackgroundNameIndexFill& operator=(const BackgroundNameIndexFill&) = delete;

  // Waits until the work has ended: done, or given up on a file it cannot write.
  void wait();
  // The same, for at most `milliseconds`; true when it has ended.
  bool waitFor(qint64 milliseconds);

  // How long the fill waits before it tries a step again that found the file locked.
  static constexpr int kRetryMs = 500;

 private:
  void run(const QString& mainDbPath, const QString& scratchFolder);
  template <class Fill>
  void runSteps(Fill& fill);
  // Waits, or less once the work is to stop.
  void pause(qint64 milliseconds);

  std::atomic<bool> stop_{false};
  bool ended_ = false;  // under mutex_
  std::mutex mutex_;
  std::condition_variable stopped_;  // stop_ set, or the work ended
  std::thread thread_;
};

}  // namespace startup
