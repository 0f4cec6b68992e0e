#include "startup/BackgroundNameIndexFill.h"

#include "platform/FreedMemory.h"
#include "store/HistoryPagesOrder.h"
#include "store/RecordNameIndexFill.h"
#include "store/ShortSteps.h"

#include <sqlite3.h>

#include <chrono>
#include <memory>

namespace startup {

BackgroundNameIndexFill::BackgroundNameIndexFill(QString mainDbPath, QString scratchFolder)
    : thread_([this, path = std::move(mainDbPath), scratch = std::move(scratchFolder)] { run(path, scratch); }) {}

BackgroundNameIndexFill::~BackgroundNameIndexFill() { stop(); }

void BackgroundNameIndexFill::stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  stopped_.notify_all();
  wait();
}

void BackgroundNameIndexFill::wait() {
  if (thread_.joinable()) thread_.join();
}

bool BackgroundNameIndexFill::waitFor(qint64 milliseconds) {
  std::unique_lock lock(mutex_);
  return stopped_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return ended_; });
}

void BackgroundNameIndexFill::pause(qint64 milliseconds) {
  if (milliseconds <= 0) return;
  std::unique_lock lock(mutex_);
  stopped_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return stop_.load(); });
}

template <class Fill>
void BackgroundNameIndexFill::runSteps(Fill& fill) {
  while (!stop_) {
    try {
      if (!fill.step()) return;
      // After a write, as long again for the others: a workstation waiting to write
      // polls the lock now and then, and finds it free only between two steps.
      pause(store::short_steps::pauseAfter(fill.lastWriteMs()));
    } catch (const SQLite::Exception& e) {
      // A file held by another workstation beyond the busy timeout is tried again; one
      // that cannot be written (a read-only share, a damaged file) is read without what
      // this work makes, and the next start tries again.
      if (e.getErrorCode() != SQLITE_BUSY && e.getErrorCode() != SQLITE_LOCKED) return;
      pause(kRetryMs);
    }
  }
}

void BackgroundNameIndexFill::run(const QString& mainDbPath, const QString& scratchFolder) {
  // The pages' order first: it takes a fraction of the pieces' time.
  try {
    store::HistoryPagesFill pages(mainDbPath, &stop_);
    runSteps(pages);
  } catch (const std::exception&) {
    // The file could not be opened: the list walks without the order.
  }
  try {
    if (!stop_) {
      store::RecordNameIndexFill pieces(mainDbPath, &stop_, scratchFolder);
      runSteps(pieces);
    }
  } catch (const std::exception&) {
    // The file could not be opened: the search works without the pieces.
  }
  // The fill's page cache and sort came from this thread's own heap: given back.
  platform::returnFreedMemory();
  {
    std::lock_guard lock(mutex_);
    ended_ = true;
  }
  stopped_.notify_all();
}

}  // namespace startup
