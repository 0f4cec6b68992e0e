// The walk behind the history list, on a thread of its own over a connection of its own:
// it finds the window's records and hands them over in the list's order (newest number
// first) as it finds them, so the window shows the first rows at once and stays free
// while the rest is found. It reads the file in slices of a few milliseconds, so that no
// read keeps another workstation's save waiting for long, and picks its way by what the
// file holds:
//
// - few candidates (the records of a short date window, or those the name's pieces give
//   once they are complete): only those are read, and handed over at once;
// - otherwise the list's order is walked, along the pages' index or their complete table
//   where the file holds either; where not, that walk reads every record (those below the
//   table where it is only part made), so it gives only the first rows and
//   the rest is found another way: from the candidates, or from the narrow index of the
//   searched name, sorted before it is handed over.
//
// Whichever way, the records handed over are those the file held as the walk passed
// them, each once, in the list's order.
#pragma once

#include "store/HistoryPages.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace prescription {

class HistorySearch {
 public:
  struct Limits {
    // Candidates read alone, without walking the list's order first.
    int fewCandidates = 3000;
    // Candidates read for what the first rows leave, where the list's order is walked
    // along the pages index (which is as fast as reading more of them).
    int candidatesBesidePages = 20000;
    // Candidates read for what the first rows leave, where it is not; of them, a date
    // window's records (told by walking its index) at most this many.
    int candidatesMost = 250000;
    int datedMost = 50000;
    // Candidates that are read alone, without the first rows walked beside them: a few
    // tens of milliseconds' reading.
    int candidatesAlone = 8000;
    // The first rows walked in the list's order, beside the rest found another way, and
    // how long that walk looks for them.
    int firstRows = 64;
    int firstRowsMs = 100;
    // How long one read of the file lasts.
    int sliceMs = 8;
    // Into how many parts at once, each on a thread and a connection of its own, the rest
    // is found another way when it is much: a walk of a name's index always, candidates
    // when there are at least this many a part.
    size_t parts = 4;
    size_t candidatesAPart = 20000;
  };

  // Starts the search of `filter` in the main file at `mainDbPath`.
  HistorySearch(const QString& mainDbPath, const store::HistoryFilter& filter, const Limits& limits);
  HistorySearch(const QString& mainDbPath, const store::HistoryFilter& filter)
      : HistorySearch(mainDbPath, filter, Limits{}) {}
  // Stops the search: the read running ends at once.
  ~HistorySearch();
  HistorySearch(const HistorySearch&) = delete;
  HistorySearch& operator=(const HistorySearch&) = delete;

  // Up to `most` of the records found and not yet taken, in the list's order.
  std::vector<store::HistoryKey> take(int most);
  // Whether the search has ended and every record it found is taken. A file that cannot
  // be read ends it with what was found.
  bool finished();
  // Why the search ended before it had found every record (another workstation held the
  // file past the busy timeout, a read failed), in the store's words; empty while it goes
  // on and when it found them all.
  QString failure();
  // Whether it walks the list for more than a few candidates (and may take a while);
  // false while it looks for them, and when it found them (it ends in a moment).
  bool walking();
  // Waits until a record waits to be taken, the search has ended or its walking differs
  // from `walkingSeen` (what the caller last saw of walking()), at most `ms`; true when one
  // of these is so. So a caller that knows the search walks sleeps until rows come.
  bool wait(int ms, bool walkingSeen);

  struct Shared;

 private:
  void run(const QString& mainDbPath, const store::HistoryFilter& filter, const Limits& limits);
  // The search's own work, which hands over what it finds as it walks, and gives back the
  // records it found last, when it found them another way; a read that fails ends it short.
  std::vector<store::HistoryKey> find(const QString& mainDbPath, const store::HistoryFilter& filter, const Limits& limits);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace prescription
