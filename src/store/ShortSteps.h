// Work on the main file done in short steps, each holding the file's write lock only
// briefly, so that other workstations read and write between them: the history search's
// name pieces (RecordNameIndexFill) and the history pages' order (HistoryPagesOrder).
#pragma once

#include <QString>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <atomic>

namespace store::short_steps {

// How long a step works on the main file, in milliseconds. A step that writes does so in
// short runs until this time is used and then commits: it holds the write lock this long
// and its commit, however fast or slow the file reads today.
inline constexpr int kStepMs = 10;
// How long one run of such a step should take: about as much may the step end late.
inline constexpr int kRunMs = 3;

// After each step that wrote, the file is left to the others as long as the step held it,
// within these bounds: a workstation that has waited less than 128 ms polls at least
// every 25 ms.
inline constexpr int kLeastPauseMs = 30;
inline constexpr int kMostPauseMs = 100;
inline qint64 pauseAfter(qint64 writeMs) {
  return writeMs > 0 ? std::clamp<qint64>(writeMs, kLeastPauseMs, kMostPauseMs) : 0;
}

// Resizes `size`, the range just worked on in `elapsedMs`, to come near `targetMs`.
void adapt(int& size, double elapsedMs, int targetMs);

// Inside the caller's write transaction: deletes the first `rows` rows of `table` in the
// order of `key` (its primary key's columns, quoted and joined by commas), or drops the
// table when no more are left; false once it is dropped.
bool clearRun(SQLite::Database& db, const QString& table, const QString& key, int rows);

// Once `stop` (when given) is set, the statement running on `db` ends with SQLITE_INTERRUPT.
void stopWhen(SQLite::Database& db, const std::atomic<bool>* stop);

bool tableExists(SQLite::Database& db, const char* name);
bool indexExists(SQLite::Database& db, const char* name);

}  // namespace store::short_steps
