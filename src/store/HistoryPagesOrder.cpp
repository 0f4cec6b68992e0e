#include "store/HistoryPagesOrder.h"

#include "store/DataFile.h"
#include "store/ShortSteps.h"

#include <QElapsedTimer>

#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace store {
namespace {

using short_steps::indexExists;
using short_steps::tableExists;

// Raised whenever the table, its triggers or its state row change meaning: a file of an
// older layout is made again, one of a newer layout left alone and walked without it.
constexpr int kLayout = 1;

// Where a table that no longer holds what it should waits to be cleared in short steps.
constexpr const char* kLeftoverTable = "档案_序号筛选表_旧";
constexpr const char* kTriggerNames[] = {"档案_序号筛选_添加", "档案_序号筛选_删除", "档案_序号筛选_修改"};

QString quoted(const char* name) { return QStringLiteral("\"%1\"").arg(QString::fromUtf8(name)); }

// The state row as stored.
struct State {
  int layout = 0;
  bool filled = false;
  bool bounded = false;  // "填到" is set
};

std::optional<State> readState(SQLite::Database& db) {
  try {
    SQLite::Statement row(
        db,
        QStringLiteral(R"(SELECT "版本", "填满", "填到" IS NOT NULL FROM %1)").arg(quoted(kHistoryPagesState)).toStdString());
    if (!row.executeStep()) return std::nullopt;
    return State{row.getColumn(0).getInt(), row.getColumn(1).getInt() == 1, row.getColumn(2).getInt() == 1};
  } catch (const SQLite::Exception&) {
    return std::nullopt;  // no such table or column
  }
}

int triggersPresent(SQLite::Database& db) {
  SQLite::Statement q(
      db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '档案' AND name IN (?, ?, ?)");
  for (int i = 0; i < 3; ++i) q.bind(i + 1, kTriggerNames[i]);
  return q.executeStep() ? q.getColumn(0).getInt() : 0;
}

// The table of today's layout with all its triggers: what it holds is kept.
bool kept(SQLite::Database& db, const std::optional<State>& state) {
  return state && state->layout == kLayout && triggersPresent(db) == 3 && tableExists(db, kHistoryPagesTable);
}

// The table's row of the record NEW.
QString addRow(const QString& row) {
  return QStringLiteral(R"( INSERT OR REPLACE INTO %1 ("序号", "5", "0", "40"))"
                        R"( SELECT %2."序号", %2."5", %2."0", %2."40" WHERE %2."序号" IS NOT NULL;)")
      .arg(quoted(kHistoryPagesTable), row);
}
QString removeRow(const QString& row) {
  return QStringLiteral(R"( DELETE FROM %1 WHERE "序号" = %2."序号";)").arg(quoted(kHistoryPagesTable), row);
}

QString triggers() {
  QString sql;
  sql += QStringLiteral(R"( CREATE TRIGGER %1 AFTER INSERT ON "档案" BEGIN%2 END;)")
             .arg(quoted(kTriggerNames[0]), addRow("NEW"));
  sql += QStringLiteral(R"( CREATE TRIGGER %1 AFTER DELETE ON "档案" BEGIN%2 END;)")
             .arg(quoted(kTriggerNames[1]), removeRow("OLD"));
  // Compared as bytes: a change of letter case is a change of what the list shows.
  sql += QStringLiteral(R"( CREATE TRIGGER %1 AFTER UPDATE ON "档案" WHEN OLD."序号" IS NOT NEW."序号" COLLATE BINARY)"
                        R"( OR OLD."5" IS NOT NEW."5" COLLATE BINARY OR OLD."0" IS NOT NEW."0" COLLATE BINARY)"
                        R"( OR OLD."40" IS NOT NEW."40" COLLATE BINARY BEGIN%2%3 END;)")
             .arg(quoted(kTriggerNames[2]), removeRow("OLD"), addRow("NEW"));
  return sql;
}

QString dropTriggers() {
  QString sql;
  for (const char* trigger : kTriggerNames) sql += QStringLiteral(R"( DROP TRIGGER IF EXISTS %1;)").arg(quoted(trigger));
  return sql;
}

// The number a run ends at, bound again with its own storage class.
void bindNumber(SQLite::Statement& statement, const char* name, const QByteArray& bytes, int type) {
  const int index = statement.getIndex(name);
  if (type == SQLITE_BLOB)
    statement.bind(index, bytes.constData(), int(bytes.size()));
  else
    statement.bind(index, bytes.toStdString());
}

}  // namespace

HistoryPagesReady historyPagesReady(Database& db) {
  SQLite::Database& sql = db.sql();
  HistoryPagesReady ready;
  if (indexExists(sql, kHistoryPagesIndex)) {
    ready.index = true;
    return ready;
  }
  const std::optional<State> state = readState(sql);
  if (!kept(sql, state) || !indexExists(sql, kNumberIndex)) return ready;
  ready.tableComplete = state->filled;
  ready.tablePart = !state->filled && state->bounded;
  return ready;
}

QString historyPagesCovered(const QString& number) {
  return QStringLiteral(R"(%1 >= (SELECT "填到" FROM %2))").arg(number, quoted(kHistoryPagesState));
}

QString historyPagesUncovered(const QString& number) {
  return QStringLiteral(R"(%1 < (SELECT "填到" FROM %2))").arg(number, quoted(kHistoryPagesState));
}

struct HistoryPagesFill::Stored {
  int type = 0;
  QByteArray bytes;
};

HistoryPagesFill::HistoryPagesFill(const QString& mainDbPath, const std::atomic<bool>* stop) : db_(openExisting(mainDbPath)) {
  short_steps::stopWhen(db_.sql(), stop);
}

bool HistoryPagesFill::step() {
  writeMs_ = 0;
  switch (phase_) {
    case Phase::Check:
      check();
      break;
    case Phase::Fill:
      fill();
      break;
    case Phase::Clear:
      clear();
      break;
    case Phase::Done:
      break;
  }
  return phase_ != Phase::Done;
}

void HistoryPagesFill::check() {
  SQLite::Database& sql = db_.sql();
  // One snapshot for the schema and the state row.
  SQLite::Transaction snapshot(sql, SQLite::TransactionBehavior::DEFERRED);
  const bool leftover = tableExists(sql, kLeftoverTable);
  if (indexExists(sql, kHistoryPagesIndex)) {
    const bool ours =
        leftover || tableExists(sql, kHistoryPagesTable) || tableExists(sql, kHistoryPagesState) || triggersPresent(sql) > 0;
    snapshot.commit();
    phase_ = ours ? Phase::Clear : Phase::Done;
    return;
  }
  // Without the numbers' unique index the table could not tell two records apart.
  const bool numbered = indexExists(sql, kNumberIndex);
  const std::optional<State> state = readState(sql);
  const bool intact = kept(sql, state);
  snapshot.commit();
  if (!numbered || (state && state->layout > kLayout)) {
    phase_ = Phase::Done;  // walked without it; a newer build's table is not ours to touch
  } else if (intact) {
    phase_ = !state->filled ? Phase::Fill : leftover ? Phase::Clear : Phase::Done;
  } else {
    startAgain();
  }
}

void HistoryPagesFill::startAgain() {
  SQLite::Database& sql = db_.sql();
  SQLite::Transaction transaction(sql, SQLite::TransactionBehavior::IMMEDIATE);
  QElapsedTimer timer;
  timer.start();
  // Another workstation may have started it meanwhile, or made the index.
  const std::optional<State> state = readState(sql);
  if (indexExists(sql, kHistoryPagesIndex) || !indexExists(sql, kNumberIndex) || (state && state->layout > kLayout) ||
      kept(sql, state)) {
    transaction.commit();
    phase_ = Phase::Check;
    return;
  }
  QString sqlText = dropTriggers() + QStringLiteral(" DROP TABLE IF EXISTS %1;").arg(quoted(kHistoryPagesState));
  if (tableExists(sql, kHistoryPagesTable)) {
    // Rows the triggers no longer kept: put aside to be cleared, or, with that place
    // taken, dropped at once.
    sqlText += tableExists(sql, kLeftoverTable)
                   ? QStringLiteral(" DROP TABLE %1;").arg(quoted(kHistoryPagesTable))
                   : QStringLiteral(" ALTER TABLE %1 RENAME TO %2;").arg(quoted(kHistoryPagesTable), quoted(kLeftoverTable));
  }
  sqlText +=
      QStringLiteral(R"( CREATE TABLE %1 ("序号" VARCHAR(50) COLLATE NOCASE NOT NULL PRIMARY KEY,)"
                     R"( "5" DATE_TEXT COLLATE NOCASE, "0" VARCHAR(50) COLLATE NOCASE, "40" VARCHAR(50) COLLATE NOCASE))"
                     R"( WITHOUT ROWID;)"
                     R"( CREATE TABLE %2 ("版本" INTEGER NOT NULL, "填到", "填满" INTEGER NOT NULL);)"
                     R"( INSERT INTO %2 VALUES (%3, NULL, 0);)")
          .arg(quoted(kHistoryPagesTable), quoted(kHistoryPagesState))
          .arg(kLayout);
  // With the table: every record written from the commit on keeps its row.
  sqlText += triggers();
  sql.exec(sqlText.toStdString());
  transaction.commit();
  writeMs_ = timer.elapsed();
  phase_ = Phase::Fill;
}

void HistoryPagesFill::fill() {
  SQLite::Database& sql = db_.sql();
  SQLite::Transaction transaction(sql, SQLite::TransactionBehavior::IMMEDIATE);
  QElapsedTimer timer;
  timer.start();
  const std::optional<State> state = readState(sql);
  if (!kept(sql, state) || state->filled || indexExists(sql, kHistoryPagesIndex)) {
    // Finished, or started again, by another workstation: the check says which.
    transaction.commit();
    phase_ = Phase::Check;
    return;
  }
  std::optional<Stored> below;
  if (state->bounded) {
    SQLite::Statement bound(sql, QStringLiteral(R"(SELECT "填到" FROM %1)").arg(quoted(kHistoryPagesState)).toStdString());
    bound.executeStep();
    const SQLite::Column value = bound.getColumn(0);
    below = Stored{value.getType(), QByteArray(static_cast<const char*>(value.getBlob()), value.getBytes())};
  }
  // Runs until the step's time is used: on a file read slowly today the step puts fewer
  // records in instead of holding the lock longer.
  bool more = true;
  do {
    QElapsedTimer run;
    run.start();
    more = fillRun(below);
    short_steps::adapt(fillRows_, double(run.nsecsElapsed()) / 1e6, short_steps::kRunMs);
  } while (more && timer.elapsed() < short_steps::kStepMs);
  transaction.commit();
  writeMs_ = timer.elapsed();
  if (!more) phase_ = Phase::Check;
}

bool HistoryPagesFill::fillRun(std::optional<Stored>& below) {
  SQLite::Database& sql = db_.sql();
  const QString under = below ? QStringLiteral(R"( AND "序号" < :below)") : QString();
  std::optional<Stored> upTo;
  {
    SQLite::Statement end(sql, QStringLiteral(R"(SELECT "序号" FROM "档案" WHERE "序号" IS NOT NULL%1)"
                                              R"( ORDER BY "序号" DESC LIMIT 1 OFFSET :rows)")
                                   .arg(under)
                                   .toStdString());
    if (below) bindNumber(end, ":below", below->bytes, below->type);
    end.bind(":rows", fillRows_ - 1);
    if (end.executeStep()) {
      const SQLite::Column number = end.getColumn(0);
      upTo = Stored{number.getType(), QByteArray(static_cast<const char*>(number.getBlob()), number.getBytes())};
    }
  }
  // The records of the run as they are now: those the triggers already put in are
  // written again with the same values.
  SQLite::Statement add(sql, QStringLiteral(R"(INSERT OR REPLACE INTO %1 ("序号", "5", "0", "40"))"
                                            R"( SELECT "序号", "5", "0", "40" FROM "档案" WHERE "序号" %2%3)")
                                 .arg(quoted(kHistoryPagesTable),
                                      upTo ? QStringLiteral(">= :upto") : QStringLiteral("IS NOT NULL"), under)
                                 .toStdString());
  if (below) bindNumber(add, ":below", below->bytes, below->type);
  if (upTo) bindNumber(add, ":upto", upTo->bytes, upTo->type);
  add.exec();
  if (!upTo) {
    sql.exec(QStringLiteral(R"(UPDATE %1 SET "填满" = 1)").arg(quoted(kHistoryPagesState)).toStdString());
    return false;
  }
  SQLite::Statement lower(sql,
                          QStringLiteral(R"(UPDATE %1 SET "填到" = :upto)").arg(quoted(kHistoryPagesState)).toStdString());
  bindNumber(lower, ":upto", upTo->bytes, upTo->type);
  lower.exec();
  below = upTo;
  return true;
}

void HistoryPagesFill::clear() {
  SQLite::Database& sql = db_.sql();
  SQLite::Transaction transaction(sql, SQLite::TransactionBehavior::IMMEDIATE);
  QElapsedTimer timer;
  timer.start();
  const bool index = indexExists(sql, kHistoryPagesIndex);
  if (index) {
    // The index walks every record: the table's triggers and state go at once, its rows in
    // runs.
    sql.exec((dropTriggers() + QStringLiteral(" DROP TABLE IF EXISTS %1;").arg(quoted(kHistoryPagesState))).toStdString());
  }
  const char* table = tableExists(sql, kLeftoverTable)                ? kLeftoverTable
                      : index && tableExists(sql, kHistoryPagesTable) ? kHistoryPagesTable
                                                                      : nullptr;
  bool dropped = table == nullptr;
  while (!dropped) {
    QElapsedTimer run;
    run.start();
    dropped = !short_steps::clearRun(sql, quoted(table), QStringLiteral(R"("序号")"), clearRows_);
    short_steps::adapt(clearRows_, double(run.nsecsElapsed()) / 1e6, short_steps::kRunMs);
    if (timer.elapsed() >= short_steps::kStepMs) break;
  }
  transaction.commit();
  writeMs_ = timer.elapsed();
  if (!table)
    phase_ = Phase::Done;
  else if (dropped)
    phase_ = Phase::Check;
}

namespace {

// A lock wait that gives up once the deadline has passed.
int waitUntil(void* deadline, int attempt) {
  if (std::chrono::steady_clock::now() >= *static_cast<std::chrono::steady_clock::time_point*>(deadline)) return 0;
  sqlite3_sleep(std::min(1 + attempt / 8, 5));
  return 1;
}

}  // namespace

bool makeHistoryPagesOrder(const QString& mainDbPath, int mostMs) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(mostMs);
  HistoryPagesFill fill(mainDbPath);
  sqlite3_busy_handler(fill.database().sql().getHandle(), &waitUntil, &deadline);
  while (Clock::now() < deadline) {
    try {
      if (!fill.step()) break;
    } catch (const SQLite::Exception& e) {
      // Held by another workstation until the deadline: what is made stays for later.
      if (e.getErrorCode() != SQLITE_BUSY && e.getErrorCode() != SQLITE_LOCKED) throw;
      continue;
    }
    const auto pause = std::min(std::chrono::milliseconds(short_steps::pauseAfter(fill.lastWriteMs())),
                                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
    if (pause.count() > 0) std::this_thread::sleep_for(pause);
  }
  try {
    const HistoryPagesReady ready = historyPagesReady(fill.database());
    return ready.index || ready.tableComplete;
  } catch (const SQLite::Exception&) {
    return false;  // the file held past the deadline: not known to be complete
  }
}

}  // namespace store
