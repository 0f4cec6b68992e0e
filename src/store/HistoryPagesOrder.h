// The order the history list's pages walk: newest number first, each record with its visit
// date and both names, so that a page reads a record only when it lists it.
//
// A file made from today's template holds it as the index kHistoryPagesIndex. SQLite makes
// an index in one statement that holds the file's write lock throughout (seconds at a
// million records, while every other workstation's save waits), so a file of an earlier
// build gets it as the table kHistoryPagesTable instead: the same columns, keyed by the
// number, made in short steps from the highest number downwards (HistoryPagesFill) and
// kept by triggers on [档案] in the file itself, so every writer keeps it, builds that
// know nothing of it included. Its state row says how far it is made: every record whose
// number is at or above the bound "填到" has its row, exactly; once "填满" is set, every
// record. A record without a number (the program never stores one) has none.
//
// The table is keyed by the number, not the rowid, so a file salvaged into a new one
// (its rowids numbered afresh) keeps a table that still names its records; that needs the
// numbers' unique index [档案_ID号], which every main file holds since the first build: a
// file without it gets no table. Should the index be made after all (by an earlier build's
// close), the table and its triggers are cleared in short steps.
#pragma once

#include "store/Database.h"
#include "store/RecordsRepository.h"

#include <QString>

#include <atomic>
#include <optional>

namespace store {

// The numbers' unique index, in every main file since the first build: the table's rows
// are joined to their records through it, and the list walks it where the file holds no
// order of its own.
inline constexpr const char* kNumberIndex = "档案_ID号";
inline constexpr const char* kHistoryPagesTable = "档案_序号筛选表";
inline constexpr const char* kHistoryPagesState = "档案_序号筛选进度";

// What the pages may walk on this file, read in the caller's snapshot (one statement, or
// a transaction around this and the walk).
struct HistoryPagesReady {
  bool index = false;          // the index kHistoryPagesIndex: every record
  bool tableComplete = false;  // no index; the table holds every record
  bool tablePart = false;      // no index; the table holds the records historyPagesCovered says
};
HistoryPagesReady historyPagesReady(Database& db);

// An SQL condition, true for the numbers whose records the table holds exactly while it is
// only part made: `number` is the number column as the caller's statement names it. The
// bound is read inside the statement. While the table is made it only moves down, so
// what a list read earlier stays covered.
QString historyPagesCovered(const QString& number);
// Its converse for a number that is not null, while the table is part made: the numbers
// below the bound, which a walk reads from the records themselves.
QString historyPagesUncovered(const QString& number);

// Makes the pages' table complete, or clears it once the index is there, in steps that
// each hold the file's write lock briefly (short_steps). Each step reads how far the file
// is when it runs, so several workstations may fill at once, and a fill cut short leaves
// what it made for the next one to go on from.
class HistoryPagesFill {
 public:
  // Opens its own connection to the main file. Once `stop` (when given) is set, the
  // statement running ends with SQLITE_INTERRUPT.
  explicit HistoryPagesFill(const QString& mainDbPath, const std::atomic<bool>* stop = nullptr);

  // Does the next step; false when nothing is left to do. Throws SQLite::Exception when
  // the file cannot be read or written (busy, read-only, interrupted): the same step may
  // be tried again.
  bool step();

  // How long the last step held the main file's write lock, in milliseconds; 0 for a step
  // that only read it.
  qint64 lastWriteMs() const { return writeMs_; }

  Database& database() { return db_; }

 private:
  enum class Phase { Check, Fill, Clear, Done };

  void check();
  void startAgain();
  void fill();
  // Inside fill's transaction: puts the rows of a run of records below the bound `below`
  // (from the highest when nothing) into the table and lowers the bound; false once the
  // last record is in.
  struct Stored;
  bool fillRun(std::optional<Stored>& below);
  void clear();

  Database db_;
  Phase phase_ = Phase::Check;
  qint64 writeMs_ = 0;
  int fillRows_ = 200;
  int clearRows_ = 500;
};

// The close's share of the work: steps of a HistoryPagesFill, each followed by a pause
// for the others, until the pages' order is complete or `mostMs` has passed (a step that
// waits for another workstation's lock gives up then). What it made stays. True when the
// pages' order is complete afterwards. Throws when the file cannot be opened.
bool makeHistoryPagesOrder(const QString& mainDbPath, int mostMs);

}  // namespace store
