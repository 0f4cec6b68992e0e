// The rows of the history list, made as the list needs them. A window of a few records is
// read whole, as the plain query reads it; a longer one is read a page at a time, the page
// of the rows shown, and counted in steps after its first page, so the first rows show
// at once and memory stays small however many rows are listed: a few pages of texts and,
// for every row, the rowid of its record (a byte or two). Each row keeps the serial of its
// record.
//
// The rows are the records the walk found when it passed them, newest number first: the
// first page when the list was queried, the others as they were counted. A page read again
// reads those records and no other, so whatever other workstations save or delete
// meanwhile, no record is listed twice and none pushes another out of its place. A record
// saved since the query is listed only where the count had not yet passed its number; a
// record deleted since it was counted leaves its page shorter by one, closed up, with an
// empty row at the page's end.
#pragma once

#include "prescription/service/HistoryList.h"
#include "store/HistoryPages.h"
#include "store/KeptConnection.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace prescription {

class HistoryRows {
 public:
  static constexpr int kPageRows = 256;
  // Windows of at most this many records are read whole.
  static constexpr int kWholeRows = 2000;

  // No rows.
  HistoryRows() = default;
  // The window's rows: the first page read (or all of a short window). A file that cannot
  // be read lists nothing, as the plain query does; the next listing tries again.
  HistoryRows(store::Connection main, const HistoryWindow& window);

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Whether every row is counted; until then size() grows with countOn().
  bool complete() const { return complete_; }
  // Counts the rows on, through at most `rows` more records; false once all are counted,
  // or when the file cannot be read on (what is counted stays listed).
  bool countOn(int rows = 20000);
  // Row `row` (0 <= row < size()), its page read when it is not kept. A page read after
  // one of its records went since it was counted closes up and ends in an empty row; a
  // row whose page cannot be read reads empty. No record is listed twice.
  HistoryItem at(int row) const;

 private:
  // The records counted into one page, in the list's order.
  struct Page {
    std::string rowids;  // each rowid as the difference from the one before, a varint
    qint64 lastRowid = 0;
    int size = 0;
    QString last;  // the number of its last record: the next page's come after it
  };
  // The texts of a page read: of its first `counted` records, those still stored. A page
  // counted on since is read on from there, so the rows it shows stay where they are.
  struct Shown {
    std::vector<HistoryItem> items;
    int counted = 0;
    QString last;  // the number of the last of them
  };

  void add(const std::vector<store::HistoryKey>& keys);
  std::vector<qint64> rowidsOf(int page, int from) const;
  const std::vector<HistoryItem>& page(int index) const;

  std::optional<store::Connection> main_;
  std::optional<store::HistoryFilter> filter_;
  int count_ = 0;
  bool complete_ = true;
  bool whole_ = true;  // all rows read at once, as page 0
  std::vector<Page> pages_;
  // Pages read lately, by page number; all rows of a short window are page 0.
  mutable std::map<int, Shown> texts_;
  mutable std::vector<int> lately_;
};

}  // namespace prescription
