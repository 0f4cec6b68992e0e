#include "prescription/service/HistorySearch.h"

#include "store/DataFile.h"
#include "store/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_set>

namespace prescription {

using Clock = std::chrono::steady_clock;

struct HistorySearch::Shared {
  std::mutex mutex;
  std::condition_variable news;
  std::deque<store::HistoryKey> found;  // found, not yet taken
  bool walking = false;
  bool ended = false;
  // Why a read of the search failed: the first failure, which ends the search short.
  QString failure;
  std::atomic<bool> stop{false};
  std::vector<sqlite3*> reading;  // the search's connections while they are open, under `mutex`
  // The first rows walked in the list's order beside the rest found another way: handed
  // over while `firstOpen`; the number of the last of them; whether that walk reached the
  // list's end.
  std::atomic<bool> firstStop{false};
  std::vector<sqlite3*> firstReading;
  bool firstOpen = true;
  std::optional<QString> firstLast;
  bool firstEnded = false;

  // Stops the search: the reads running end at once.
  void stopReading() {
    const std::lock_guard lock(mutex);
    stop = true;
    firstStop = true;
    for (sqlite3* handle : reading) sqlite3_interrupt(handle);
    for (sqlite3* handle : firstReading) sqlite3_interrupt(handle);
  }
  // Ends the walk of the first rows: nothing more of it is handed over.
  void closeFirst() {
    const std::lock_guard lock(mutex);
    firstOpen = false;
    firstStop = true;
    for (sqlite3* handle : firstReading) sqlite3_interrupt(handle);
  }
  // Hands over first rows while that walk is open; false once it is closed.
  bool handOverFirst(std::vector<store::HistoryKey>&& keys, bool ended) {
    {
      const std::lock_guard lock(mutex);
      if (!firstOpen) return false;
      if (!keys.empty()) firstLast = keys.back().serial;
      for (store::HistoryKey& key : keys) found.push_back(std::move(key));
      firstEnded = ended;
    }
    news.notify_all();
    return true;
  }

  void handOver(std::vector<store::HistoryKey>&& keys) {
    if (keys.empty()) return;
    {
      const std::lock_guard lock(mutex);
      for (store::HistoryKey& key : keys) found.push_back(std::move(key));
    }
    news.notify_all();
  }
  void walk() {
    {
      const std::lock_guard lock(mutex);
      walking = true;
    }
    news.notify_all();
  }

  // A read that failed: the search ends with what it has found, and says why.
  void fail(const std::exception& error) {
    const QString reason = store::failureReason(error);
    const std::lock_guard lock(mutex);
    if (failure.isEmpty()) failure = reason.isEmpty() ? QStringLiteral("未知错误") : reason;
  }

  void end() {
    {
      const std::lock_guard lock(mutex);
      ended = true;
    }
    news.notify_all();
  }
};

namespace {

// A connection of the search made known for as long as it is open, so that stopping the
// search interrupts the statement it runs, and never a connection already closed.
class Interruptible {
 public:
  Interruptible(std::mutex& mutex, std::vector<sqlite3*>& open, sqlite3* handle, const std::atomic<bool>& stop)
      : mutex_(mutex), open_(open), handle_(handle) {
    const std::lock_guard lock(mutex_);
    open_.push_back(handle);
    if (stop) sqlite3_interrupt(handle);
  }
  ~Interruptible() {
    const std::lock_guard lock(mutex_);
    open_.erase(std::find(open_.begin(), open_.end(), handle_));
  }
  Interruptible(const Interruptible&) = delete;
  Interruptible& operator=(const Interruptible&) = delete;

 private:
  std::mutex& mutex_;
  std::vector<sqlite3*>& open_;
  sqlite3* handle_;
};

// Work done in parts at once: the first part on the caller's connection, each other on a
// thread and a connection of its own (interrupted when the search stops); what each part
// finds, together.
template <class Work>
std::vector<store::HistoryKey> inParts(HistorySearch::Shared& shared, const QString& mainDbPath, store::HistoryWalks& own,
                                       int parts, const Work& work) {
  std::vector<std::vector<store::HistoryKey>> found(static_cast<size_t>(parts));
  std::vector<std::thread> threads;
  for (int part = 1; part < parts; ++part) {
    threads.emplace_back([&, part] {
      try {
        store::Database db(mainDbPath, store::Database::Mode::ReadOnly, &shared.stop);
        const Interruptible reading(shared.mutex, shared.reading, db.sql().getHandle(), shared.stop);
        store::HistoryWalks walks(db);
        walks.keepFewPages();
        found[static_cast<size_t>(part)] = work(part, walks);
      } catch (const std::exception& error) {
        // A part that could not be read: the search ends with what it has, short.
        shared.fail(error);
        shared.stop = true;
      }
    });
  }
  try {
    found[0] = work(0, own);
  } catch (const std::exception& error) {
    // Its reason is the search's: the parts it stops fail next, only because they were.
    shared.fail(error);
    shared.stopReading();
    for (std::thread& thread : threads) thread.join();
    throw;
  } catch (...) {
    shared.stopReading();
    for (std::thread& thread : threads) thread.join();
    throw;
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<store::HistoryKey> all = std::move(found[0]);
  for (size_t part = 1; part < found.size(); ++part)
    all.insert(all.end(), std::make_move_iterator(found[part].begin()), std::make_move_iterator(found[part].end()));
  return all;
}

// The walk of the first rows in the list's order, on a thread and a connection of its own,
// handing them over until it has found `limits.firstRows` of them or is closed.
class FirstRows {
 public:
  FirstRows(HistorySearch::Shared& shared, const QString& mainDbPath, const store::HistoryFilter& filter,
            const HistorySearch::Limits& limits)
      : shared_(shared), thread_([this, mainDbPath, filter, limits] { run(mainDbPath, filter, limits); }) {}
  ~FirstRows() { close(); }
  FirstRows(const FirstRows&) = delete;
  FirstRows& operator=(const FirstRows&) = delete;

  // Closes the walk and waits for it; the number of the last row it handed over, nullopt
  // when none, or when it walked to the list's end (it handed over every row).
  std::optional<QString> close() {
    if (thread_.joinable()) {
      shared_.closeFirst();
      thread_.join();
    }
    const std::lock_guard lock(shared_.mutex);
    return shared_.firstEnded ? std::nullopt : shared_.firstLast;
  }

 private:
  void run(const QString& mainDbPath, const store::HistoryFilter& filter, const HistorySearch::Limits& limits) {
    try {
      store::Database db(mainDbPath, store::Database::Mode::ReadOnly, &shared_.firstStop);
      const Interruptible reading(shared_.mutex, shared_.firstReading, db.sql().getHandle(), shared_.firstStop);
      store::HistoryWalks walks(db);
      walks.keepFewPages();
      std::optional<QString> after;
      int found = 0;
      const auto until = Clock::now() + std::chrono::milliseconds(limits.firstRowsMs);
      while (!shared_.firstStop) {
        store::HistoryWalkSlice step = walks.ordered(filter, after, Clock::now() + std::chrono::milliseconds(limits.sliceMs));
        found += static_cast<int>(step.found.size());
        if (!shared_.handOverFirst(std::move(step.found), !step.resume) || !step.resume || found >= limits.firstRows ||
            Clock::now() >= until)
          break;
        after = step.resume;
      }
    } catch (const std::exception&) {
      // Cut short, or a file that cannot be read: the rest is found the other way.
    }
  }

  HistorySearch::Shared& shared_;
  std::thread thread_;
};

}  // namespace

HistorySearch::HistorySearch(const QString& mainDbPath, const store::HistoryFilter& filter, const Limits& limits)
    : shared_(std::make_shared<Shared>()), thread_([this, mainDbPath, filter, limits] { run(mainDbPath, filter, limits); }) {}

HistorySearch::~HistorySearch() {
  shared_->stopReading();
  thread_.join();
}

std::vector<store::HistoryKey> HistorySearch::take(int most) {
  std::vector<store::HistoryKey> keys;
  const std::lock_guard lock(shared_->mutex);
  const size_t n = std::min(shared_->found.size(), static_cast<size_t>(std::max(0, most)));
  keys.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    keys.push_back(std::move(shared_->found.front()));
    shared_->found.pop_front();
  }
  return keys;
}

bool HistorySearch::finished() {
  const std::lock_guard lock(shared_->mutex);
  return shared_->ended && shared_->found.empty();
}

QString HistorySearch::failure() {
  const std::lock_guard lock(shared_->mutex);
  return shared_->failure;
}

bool HistorySearch::walking() {
  const std::lock_guard lock(shared_->mutex);
  return shared_->walking;
}

bool HistorySearch::wait(int ms, bool walkingSeen) {
  std::unique_lock lock(shared_->mutex);
  return shared_->news.wait_for(lock, std::chrono::milliseconds(ms),
                                [&] { return shared_->ended || shared_->walking != walkingSeen || !shared_->found.empty(); });
}

void HistorySearch::run(const QString& mainDbPath, const store::HistoryFilter& filter, const Limits& limits) {
  // The rows found last are handed over once the search's connections are closed: what
  // those read the file into is let go of while the rows still lie above it on the thread's
  // heap, where the list, once it has counted them, can give it all back to the system
  // (HistoryRows::countOn), rather than at the top of that heap, which the C library keeps.
  std::vector<store::HistoryKey> last = find(mainDbPath, filter, limits);
  shared_->handOver(std::move(last));
  shared_->end();
}

std::vector<store::HistoryKey> HistorySearch::find(const QString& mainDbPath, const store::HistoryFilter& filter,
                                                   const Limits& limits) {
  Shared& shared = *shared_;
  try {
    // While another workstation writes, the search waits for its lock as every connection
    // does, but not once it is stopped.
    store::Database db(mainDbPath, store::Database::Mode::ReadOnly, &shared.stop);
    sqlite3* handle = db.sql().getHandle();
    const Interruptible reading(shared.mutex, shared.reading, handle, shared.stop);
    store::HistoryWalks walks(db);
    const auto slice = [&] { return Clock::now() + std::chrono::milliseconds(limits.sliceMs); };
    const auto stopped = [&] { return shared.stop.load(); };

    // The candidates' records, read a few hundred at a time (as many as a slice reads).
    const auto readCandidates = [&](store::HistoryWalks& on, const std::vector<qint64>& rowids, size_t from, size_t to) {
      std::vector<store::HistoryKey> keys;
      size_t chunk = 256;
      for (size_t next = from; from < to && !stopped(); from = next) {
        const auto began = Clock::now();
        next = std::min(to, from + chunk);
        const std::vector<qint64> some(rowids.begin() + static_cast<std::ptrdiff_t>(from),
                                       rowids.begin() + static_cast<std::ptrdiff_t>(next));
        std::vector<store::HistoryKey> found = on.matching(filter, some);
        keys.insert(keys.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
        const auto took = Clock::now() - began;
        if (took < std::chrono::milliseconds(limits.sliceMs) / 2)
          chunk = std::min<size_t>(chunk * 2, 8192);
        else if (took > std::chrono::milliseconds(limits.sliceMs) && chunk > 64)
          chunk /= 2;
      }
      return keys;
    };

    const bool searching = !filter.contains.isEmpty();
    // A few candidates (the common case: today's patients, a name the pieces tell): read at
    // once, while the list waits for them.
    if (const std::optional<std::vector<qint64>> few = walks.candidates(filter, limits.fewCandidates, limits.fewCandidates)) {
      walks.keepFewPages();
      std::vector<store::HistoryKey> keys = readCandidates(walks, *few, 0, few->size());
      store::sortNewestFirst(keys);
      return keys;
    }
    shared.walk();
    const int most = walks.pagesOrder() ? limits.candidatesBesidePages : limits.candidatesMost;
    const std::optional<std::vector<qint64>> candidates =
        most > limits.fewCandidates ? walks.candidates(filter, most, std::min(most, limits.datedMost)) : std::nullopt;

    if (!candidates && (!searching || walks.pagesOrder() || !walks.nameOrder(filter))) {
      // The list's order, newest first, handed over slice by slice to its end. This walk,
      // whose pace the list's counting on follows, keeps the connection's usual pages.
      std::optional<QString> after;
      while (!stopped()) {
        store::HistoryWalkSlice step = walks.ordered(filter, after, slice());
        shared.handOver(std::move(step.found));
        if (!step.resume) break;
        after = step.resume;
      }
    } else {
      walks.keepFewPages();
      // The rest is found faster another way than along the list's order, where the file
      // holds no index of its own for it: that walk, beside, gives only the first rows,
      // when the rest takes a while.
      std::optional<FirstRows> first;
      if (!candidates || static_cast<int>(candidates->size()) > limits.candidatesAlone)
        first.emplace(shared, mainDbPath, filter, limits);
      std::vector<store::HistoryKey> rest;
      if (candidates) {
        // Many candidates are read in parts at once.
        const int parts =
            static_cast<int>(std::clamp<size_t>(candidates->size() / std::max<size_t>(1, limits.candidatesAPart), 1,
                                                std::max<size_t>(1, limits.parts)));
        rest = inParts(shared, mainDbPath, walks, parts, [&](int part, store::HistoryWalks& on) {
          const size_t n = candidates->size();
          return readCandidates(on, *candidates, n * static_cast<size_t>(part) / static_cast<size_t>(parts),
                                n * static_cast<size_t>(part + 1) / static_cast<size_t>(parts));
        });
      } else {
        // Along the searched name's own index, in parts of its values at once. A record
        // renamed while it is walked may be passed twice, and is kept once.
        const std::vector<QString> bounds = walks.nameBounds(filter, limits.parts);
        const int parts = static_cast<int>(bounds.size()) + 1;
        rest = inParts(shared, mainDbPath, walks, parts, [&](int part, store::HistoryWalks& on) {
          std::vector<store::HistoryKey> keys;
          std::optional<QString> from =
              part > 0 ? std::optional<QString>(bounds[static_cast<size_t>(part - 1)]) : std::nullopt;
          const std::optional<QString> below =
              part + 1 < parts ? std::optional<QString>(bounds[static_cast<size_t>(part)]) : std::nullopt;
          bool first = true;
          while ((first || from) && !stopped()) {
            store::HistoryWalkSlice step = on.byName(filter, from, below, slice());
            keys.insert(keys.end(), std::make_move_iterator(step.found.begin()), std::make_move_iterator(step.found.end()));
            from = step.resume;
            first = false;
          }
          return keys;
        });
        std::unordered_set<qint64> seen;
        rest.erase(std::remove_if(rest.begin(), rest.end(),
                                  [&](const store::HistoryKey& key) { return !seen.insert(key.rowid).second; }),
                   rest.end());
      }
      store::sortNewestFirst(rest);
      // What the first rows left: the records after the last of them.
      const std::optional<QString> last = first ? first->close() : std::nullopt;
      if (last && !stopped()) {
        rest.erase(rest.begin(), std::find_if(rest.begin(), rest.end(), [&](const store::HistoryKey& key) {
                     return store::compareNumbers(key.serial, *last) < 0;
                   }));
        return rest;
      }
      if (!stopped() && !shared.firstEnded) return rest;
    }
  } catch (const std::exception& error) {
    // A file that cannot be read: what was found stays, and the search says it is short.
    // (A search stopped is read by no one.)
    shared.fail(error);
  }
  return {};
}

}  // namespace prescription
