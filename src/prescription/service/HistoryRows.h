// The rows of the history list, made as the list needs them. The window's records are
// found by a HistorySearch on a thread of its own and taken over in the list's order as
// they are found (countOn); a row's text is read when the row is shown, a page of rows at
// a time, so memory stays small however many rows are listed: a few pages of texts and,
// for every row, the rowid of its record (a byte or two). Each row keeps the serial of its
// record.
//
// The rows are the records the search found when it passed them, newest number first. A
// page read again
// reads those records and no other, so whatever other workstations save or delete
// meanwhile, no record is listed twice and none pushes another out of its place. A record
// saved since the query is listed only where the count had not yet passed its number; a
// record deleted since it was counted leaves its page shorter by one, closed up, with an
// empty row at the page's end.
#pragma once

#include "prescription/service/HistoryList.h"
#include "prescription/service/HistorySearch.h"
#include "store/HistoryPages.h"
#include "store/KeptConnection.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace prescription {

class HistoryRows {
 public:
  static constexpr int kPageRows = 256;
  // The rows a walking search is shown with at once, when it finds them in a moment: more
  // than a list shows.
  static constexpr int kFirstRows = 32;
  static constexpr int kFirstRowsWaitMs = 30;
  // How long a list of a few candidates is waited for: they take a few milliseconds,
  // unless another workstation holds the file.
  static constexpr int kFewRowsWaitMs = 40;
  // A list of at most this many rows gives back to the system, once its search has ended,
  // the memory the search let go of. After a longer one it stays for the next search of its
  // size, which would otherwise take it all again, at a cost in time that grows with it;
  // the next short list gives it back.
  static constexpr int kGivenBackAtMost = 50000;

  // No rows.
  HistoryRows() = default;
  // The window's rows: the search started and waited for (all of it when it reads a few
  // candidates; a walk for its first rows; a moment at most either way), and their page
  // read. A file that cannot be read through ends the rows short, with the reason; the
  // next listing tries again.
  HistoryRows(store::Connection main, const HistoryWindow& window, const HistorySearch::Limits& limits = {});
  HistoryRows(HistoryRows&&) = default;
  HistoryRows& operator=(HistoryRows&&) = default;

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Whether the search goes on; meanwhile size() grows with countOn().
  bool searching() const { return search_ != nullptr; }
  // Whether the search has ended with every row found.
  bool complete() const { return !searching() && failure_.isEmpty(); }
  // Why the search ended before it found every row (a file that could not be read
  // through), in the store's words: the rows counted stay, in their order, but are not
  // all the window's records. Empty while it goes on and when it found them all.
  const QString& failure() const { return failure_; }
  // Takes over up to `rows` more records the search found, waiting for one at most
  // `waitMs`; false once the search has ended and all are taken.
  bool countOn(int rows = 50000, int waitMs = 0);
  // Row `row` (0 <= row < size()), its page read when it is not kept. A page read after
  // one of its records went since it was counted closes up and ends in an empty row; a
  // row whose page cannot be read reads empty. No record is listed twice.
  HistoryItem at(int row) const;
  // Why row `row` reads empty when its page could not be read (another workstation held
  // the file), in the store's words: the row then stands for a record that may well be
  // stored. Empty when the row reads a record, or reads empty because its record went.
  QString unreadable(int row) const;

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
    QString last;     // the number of the last of them
    QString failure;  // why a read of the page stopped short, when one did
  };

  // The keyboard search reads the pages counted so far on a thread of its own.
  friend class HistoryKeyboardSearch;

  void add(const std::vector<store::HistoryKey>& keys);
  std::vector<qint64> rowidsOf(int page, int from) const { return rowidsIn(pages_[static_cast<size_t>(page)], from); }
  // The rowids of the page's records from its `from`th on.
  static std::vector<qint64> rowidsIn(const Page& page, int from);
  const std::vector<HistoryItem>& page(int index) const;

  std::optional<store::Connection> main_;
  std::unique_ptr<HistorySearch> search_;
  int count_ = 0;
  QString failure_;
  std::vector<Page> pages_;
  // Pages read lately, by page number.
  mutable std::map<int, Shown> texts_;
  mutable std::vector<int> lately_;
};

}  // namespace prescription
