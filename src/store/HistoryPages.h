// The history list read in pieces, for a list too long to read whole at once: the walks
// that find a history filter's records, a slice at a time, and the rows of the records
// found, read when they are shown. The list's order (newest number first) is walked on one
// index that holds the number, the visit date and both names, or on the table that stands
// for it on a file of an earlier build (store/HistoryPagesOrder), so a record is read only
// when it is shown; where neither covers the numbers yet, along the numbers' own index,
// reading each record, or found another way and sorted. Records without a number (the
// program never stores one) are not listed.
#pragma once

#include "store/Database.h"
#include "store/RecordsRepository.h"

#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace store {

// A record as a walk finds it: the rowid by which its row is read when it is shown, and
// its number, which places it in the list.
struct HistoryKey {
  qint64 rowid = 0;
  QString serial;
};

// A slice of one of the walks below: the records found, and where the next slice goes on
// (nullopt once the walk has ended).
struct HistoryWalkSlice {
  std::vector<HistoryKey> found;
  std::optional<QString> resume;
};

// The history list's walks over one connection, each cut into slices: a slice ends at the
// first record the walk passes once its time is up and says where the next one goes on,
// so that a reader holds the file's shared lock only as long as a slice. Each record a
// slice finds is one the file held as it passed it.
class HistoryWalks {
 public:
  using Clock = std::chrono::steady_clock;

  // Registers on `db` the functions the walks use, and reads which indexes the file holds.
  explicit HistoryWalks(Database& db);
  ~HistoryWalks();
  HistoryWalks(const HistoryWalks&) = delete;
  HistoryWalks& operator=(const HistoryWalks&) = delete;

  // From now on the connection keeps 64 KiB of the file's pages rather than SQLite's 2 MiB:
  // records read by ascending rowid, a name's index walked in parts and the first rows of
  // the list's order each read a page about once, so a few pages kept read them as fast,
  // and a search of a few parts at once leaves that much less behind.
  void keepFewPages();

  // Whether the list's order was walked, when the walks began, on an order of its own (the
  // pages' index, or their table complete); else every record walked, or those below the
  // pages' table part made, is read.
  bool pagesOrder() const { return pagesOrder_; }
  // Whether a name search can walk the narrow index of its column (byName).
  bool nameOrder(const HistoryFilter& filter) const;

  // The filter's records in the list's order, newest number first, after the number
  // `after` (from the newest when nullopt), until `until`; the next slice goes on after
  // the number it resumes at. Each slice reads what the file holds of the list's order in
  // its own snapshot: the pages' index; else their table, where it is only part made for
  // the numbers it covers and along the numbers' index below them; else that index.
  HistoryWalkSlice ordered(const HistoryFilter& filter, const std::optional<QString>& after, Clock::time_point until);

  // The records of a name search, in the order of the narrow index of the searched column, from its value `from` on (from the first when nullopt) and
  // below the value `below` (to the last when nullopt), until `until`; the next slice
  // starts at the value it resumes at, so a record may be found twice.
  HistoryWalkSlice byName(const HistoryFilter& filter, const std::optional<QString>& from,
                          const std::optional<QString>& below, Clock::time_point until);
  // Values of the searched column that cut its narrow index into about `parts` parts of
  // as many records (fewer where values repeat), ascending, told from a sample of the
  // records: where byName may be walked in parts at once.
  std::vector<QString> nameBounds(const HistoryFilter& filter, int parts);

  // The rowids, ascending, of the records that may be the filter's: those the name's
  // pieces give once they are complete, when at most `mostNamed`, and those of its visit
  // days, when at most `mostDated` and fewer; both: the records in both; nullopt when
  // neither.
  std::optional<std::vector<qint64>> candidates(const HistoryFilter& filter, int mostNamed, int mostDated);

  // Those of `rowids` that are the filter's records.
  std::vector<HistoryKey> matching(const HistoryFilter& filter, const std::vector<qint64>& rowids);

 private:
  struct TimeUp;

  Database& db_;
  std::unique_ptr<TimeUp> timeUp_;
  bool pagesOrder_ = false;
  bool numbersIndex_ = false;
  bool nameIndex_ = false;
  bool initialsIndex_ = false;
};

// Compares two prescription numbers as the numbers' unique index orders them (the
// column's NOCASE collation on the file's UTF-8 text: ASCII letters without case, then
// byte by byte, the shorter first): below 0 when `a` sorts before `b`, 0 when they are the
// same number. Every walk along that index that compares the numbers it meets (the history
// list's, the save's look for a free number) compares them with this one.
int compareNumbers(const QString& a, const QString& b);

// Sorts keys into the list's order: newest number first.
void sortNewestFirst(std::vector<HistoryKey>& keys);

// The records of `rowids` that are still stored with a number from `lowest` (included) up
// to `below` (excluded; no bound when nullopt), each as the list shows it, in the order of
// `rowids`; a record gone, or whose rowid now holds a record of another number, is left out.
std::vector<HistoryRow> historyRowsOf(Database& db, const std::vector<qint64>& rowids, const QString& lowest,
                                      const std::optional<QString>& below);

}  // namespace store
