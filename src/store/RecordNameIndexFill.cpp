#include "store/RecordNameIndexFill.h"

#include "store/RecordNameIndexLayout.h"
#include "store/ShortSteps.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

#include <algorithm>
#include <tuple>

namespace store {
namespace {

using name_index::kColumnOf;
using name_index::kLayout;
using short_steps::tableExists;

QString quoted(const char* name) { return QStringLiteral("\"%1\"").arg(QString::fromUtf8(name)); }

// How many records spread over the rowids have their pieces looked up.
constexpr int kSampledRecords = 16;

// Whether the pieces still name the records they were made of. A file salvaged into a new
// one through ".dump" has its rowids numbered afresh, closing the gaps of deleted records:
// its highest rowid is then no longer the one the triggers kept. Records put back in
// another order show in a few of them, spread over the rowids, that lack their pieces.
// Every look-up is short: a count of the records would read a whole index.
bool belongsToRecords(SQLite::Database& db, const name_index::State& state) {
  if (db.execAndGet(R"(SELECT coalesce(max(rowid), 0) FROM "档案")").getInt64() != state.keptMaxRowid) return false;
  QString pieces;
  for (int number = 0; number < 2; ++number) {
    if (number) pieces += QStringLiteral(" UNION ALL ");
    pieces += name_index::pieceRows(number, QStringLiteral("d.\"%1\"").arg(QString::fromUtf8(kColumnOf[number])),
                                    QStringLiteral("d.rowid"), QStringLiteral(R"("档案" d)"),
                                    QStringLiteral("d.rowid = (SELECT min(rowid) FROM \"档案\" WHERE rowid >= :at)"));
  }
  SQLite::Statement missing(db, QStringLiteral(R"(WITH w("列", "片段", "档案") AS (%1) SELECT EXISTS (SELECT 1 FROM w)"
                                               R"( WHERE NOT EXISTS (SELECT 1 FROM "档案_片段" p WHERE p."列" = w."列")"
                                               R"( AND p."片段" = w."片段" AND p."档案" = w."档案")))")
                                    .arg(pieces)
                                    .toStdString());
  for (int i = 0; i <= kSampledRecords; ++i) {
    missing.bind(":at", static_cast<int64_t>(state.keptMaxRowid * i / kSampledRecords));
    if (!missing.executeStep() || missing.getColumn(0).getInt() != 0) return false;
    missing.reset();
  }
  return true;
}

bool complete(const std::optional<name_index::State>& state) {
  return state && state->layout == kLayout && state->triggersPresent && state->filled;
}

// Pieces being made by a fill of this layout, for the records the file still holds: the
// records were not numbered afresh since the fill started (their highest rowid is still
// the one the triggers keep).
bool fillGoesOn(SQLite::Database& db, const std::optional<name_index::State>& state) {
  return state && state->layout == kLayout && state->triggersPresent && !state->filled &&
         db.execAndGet(R"(SELECT coalesce(max(rowid), 0) FROM "档案")").getInt64() == state->keptMaxRowid;
}

void bindStored(SQLite::Statement& statement, int index, int type, const QByteArray& bytes) {
  if (type == SQLITE_NULL)
    statement.bind(index);
  else if (type == SQLITE_BLOB)
    statement.bind(index, bytes.constData(), int(bytes.size()));
  else
    statement.bind(index, bytes.toStdString());
}

QByteArray bytesOf(const SQLite::Column& column) {
  return QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes());
}

const QString kScratchState =
    QStringLiteral(R"(CREATE TABLE IF NOT EXISTS scratch."状态" ("填充代" INTEGER NOT NULL, "标记" TEXT NOT NULL,)"
                   R"( "号" INTEGER NOT NULL, "列" INTEGER NOT NULL, "末名", "暂存到" INTEGER NOT NULL,)"
                   R"( "读完" INTEGER NOT NULL, "块数" INTEGER NOT NULL, "待号" INTEGER, "待列" INTEGER, "待末名",)"
                   R"( "待暂存到" INTEGER, "待读完" INTEGER))");

}  // namespace

const QString& RecordNameIndexFill::scratchFileName() {
  static const QString name = QStringLiteral("名称片段暂存.db");
  return name;
}

RecordNameIndexFill::RecordNameIndexFill(const QString& mainDbPath, const std::atomic<bool>* stop,
                                         const QString& scratchFolder, Sizes sizes)
    : db_(mainDbPath), scratchFolder_(scratchFolder), sizes_(sizes) {
  // The scratch file and the sort spill to disk: a million records make some 200 MB of
  // pieces. The sort works in runs of the main cache's size.
  db_.exec(QStringLiteral("PRAGMA temp_store = FILE; PRAGMA main.cache_size = -8192;"));
  short_steps::stopWhen(db_.sql(), stop);
}

bool RecordNameIndexFill::step() {
  writeMs_ = 0;
  try {
    switch (phase_) {
      case Phase::Check:
        check();
        break;
      case Phase::Read:
        read();
        break;
      case Phase::Block:
        block();
        break;
      case Phase::Merge:
        merge();
        break;
      case Phase::Finish:
        finish();
        break;
      case Phase::Clear:
        clear();
        break;
      case Phase::Done:
        break;
    }
  } catch (const SQLite::Exception& e) {
    if (!scratchDamaged(e)) throw;
    // What it held is read again into a fresh one, as when there was none: the pieces
    // moved already stay in the main file.
    dropScratch(false);
    removeDamagedScratch();
    phase_ = Phase::Check;
  }
  return phase_ != Phase::Done;
}

bool RecordNameIndexFill::damage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

bool RecordNameIndexFill::scratchDamaged(const SQLite::Exception& e) {
  if (!damage(e.getErrorCode() & 0xff) || !scratchReady_ || !scratchKept_ || scratchMadeAfresh_) return false;
  // The error does not say which file it met: the scratch file's own check of its pages
  // does. It reads that file alone, so the main file is not locked meanwhile.
  try {
    SQLite::Statement check(db_.sql(), "PRAGMA scratch.quick_check(1)");
    return !check.executeStep() || check.getColumn(0).getString() != "ok";
  } catch (const SQLite::Exception& again) {
    return damage(again.getErrorCode() & 0xff);
  }
}

void RecordNameIndexFill::removeDamagedScratch() {
  const QString path = QDir(scratchFolder_).filePath(scratchFileName());
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QString::fromLatin1(suffix));
  scratchMadeAfresh_ = true;
}

void RecordNameIndexFill::check() {
  std::optional<name_index::State> state;
  bool belongs = false;
  {
    // One snapshot for the state row and the records it is compared with.
    SQLite::Transaction snapshot(db_.sql(), SQLite::TransactionBehavior::DEFERRED);
    state = name_index::readState(db_.sql());
    belongs = complete(state) && belongsToRecords(db_.sql(), *state);
    snapshot.commit();
  }
  if (state && state->layout > kLayout) {
    phase_ = Phase::Done;  // a newer build's pieces: not ours to touch
  } else if (complete(state) && belongs) {
    dropScratch(true);
    phase_ = Phase::Clear;
  } else {
    startAgainIfStill(complete(state));
  }
}

void RecordNameIndexFill::startAgainIfStill(bool wantedBecauseStale) {
  SQLite::Transaction transaction(db_.sql(), SQLite::TransactionBehavior::IMMEDIATE);
  QElapsedTimer timer;
  timer.start();
  // Another workstation may have started or finished the pieces meanwhile.
  const std::optional<name_index::State> state = name_index::readState(db_.sql());
  if (state && state->layout > kLayout) {
    phase_ = Phase::Done;
    return;
  }
  if (complete(state) && !(wantedBecauseStale && !belongsToRecords(db_.sql(), *state))) {
    transaction.commit();
    phase_ = Phase::Clear;
    return;
  }
  if (fillGoesOn(db_.sql(), state)) {
    generation_ = state->generation;
  } else {
    // Unique, so that a fill of an earlier start can never take this one for its own.
    generation_ = qint64(QRandomGenerator::global()->generate64() >> 2);
    name_index::startAgain(db_.sql(), generation_);
  }
  transaction.commit();
  writeMs_ = timer.elapsed();
  openScratch();
}

void RecordNameIndexFill::openScratch() {
  if (!scratchReady_) {
    scratchKept_ = false;
    if (!scratchFolder_.isEmpty() && QDir().mkpath(scratchFolder_)) {
      const QString path = QDir(scratchFolder_).filePath(scratchFileName());
      for (int attempt = 0; attempt < 2 && !scratchKept_; ++attempt) {
        bool attached = false;
        try {
          // Made first: a file attached to this connection must be there already.
          SQLite::Database(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
          SQLite::Statement attach(db_.sql(), "ATTACH DATABASE ? AS scratch");
          attach.bind(1, path.toStdString());
          attach.exec();
          attached = true;
          // Held by this fill alone until it ends: written in its log, which survives a
          // program killed or a computer switched off, and needs no shared memory.
          db_.exec(
              QStringLiteral("PRAGMA scratch.locking_mode = EXCLUSIVE; PRAGMA scratch.journal_mode = WAL;"
                             " PRAGMA scratch.synchronous = NORMAL; PRAGMA scratch.user_version = 1;"));
          db_.exec(kScratchState);
          scratchKept_ = true;
        } catch (const SQLite::Exception& e) {
          if (attached) db_.exec(QStringLiteral("DETACH DATABASE scratch"));
          // Another fill of this workstation holds it: this one keeps its own, as it does
          // when the file cannot be made. One that is damaged is made afresh; one met by
          // the stop is left as it is.
          const int code = e.getErrorCode() & 0xff;
          if (code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_INTERRUPT || (!attached && !damage(code)) ||
              scratchMadeAfresh_)
            break;
          removeDamagedScratch();
        }
      }
    }
    if (!scratchKept_) {
      // An empty name: a private file of this connection, removed when it is detached.
      db_.exec(QStringLiteral("ATTACH DATABASE '' AS scratch"));
      db_.exec(kScratchState);
    }
    scratchReady_ = true;
  }
  if (scratchKept_) {
    // What an earlier fill left, when the main file says how far it came.
    SQLite::Statement kept(db_.sql(), R"(SELECT "标记", "号", "列", "末名", "暂存到", "读完", "块数", "待号", "待列",)"
                                      R"( "待末名", "待暂存到", "待读完" FROM scratch."状态" WHERE "填充代" = ?)");
    kept.bind(1, static_cast<int64_t>(generation_));
    if (kept.executeStep()) {
      const QString token = QString::fromStdString(kept.getColumn(0).getString());
      std::optional<qint64> held;
      std::optional<PieceKey> moved;
      try {
        SQLite::Statement vouched(db_.sql(), QStringLiteral(R"(SELECT "号", "并到列", "并到片段", "并到档案" FROM %1)"
                                                            R"( WHERE "标记" = ? AND "填充代" = ?)")
                                                 .arg(quoted(name_index::kProgressTable))
                                                 .toStdString());
        vouched.bind(1, token.toStdString());
        vouched.bind(2, static_cast<int64_t>(generation_));
        if (vouched.executeStep()) {
          held = vouched.getColumn(0).getInt64();
          if (!vouched.getColumn(1).isNull())
            moved =
                PieceKey{vouched.getColumn(1).getInt(), vouched.getColumn(2).getString(), vouched.getColumn(3).getInt64()};
        }
      } catch (const SQLite::Exception& e) {
        if (e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_INTERRUPT) throw;
        // No progress table: a fill of an earlier build started these pieces.
      }
      // The checkpoint the main file holds is the one this file took last, or the one it
      // wrote down just before the main file took it.
      // Columns from `at`: the checkpoint's number, column, last name, staged rows, all read.
      const int at = held && *held == kept.getColumn(1).getInt64()                                  ? 1
                     : held && !kept.getColumn(7).isNull() && *held == kept.getColumn(7).getInt64() ? 7
                                                                                                    : 0;
      if (at) {
        token_ = token;
        checkpoint_ = *held;
        column_ = kept.getColumn(at + 1).getInt();
        const SQLite::Column last = kept.getColumn(at + 2);
        if (last.isNull())
          lastName_.reset();
        else
          lastName_ = Stored{last.getType(), bytesOf(last)};
        const qint64 staged = kept.getColumn(at + 3).getInt64();
        readAll_ = kept.getColumn(at + 4).getInt() == 1;
        blocks_ = kept.getColumn(6).getInt();
        lastPiece_ = moved;
        kept.reset();
        // What was read after the checkpoint is read again.
        SQLite::Transaction transaction(db_.sql(), SQLite::TransactionBehavior::DEFERRED);
        SQLite::Statement forget(db_.sql(), R"(DELETE FROM scratch."暂存" WHERE rowid > ?)");
        forget.bind(1, static_cast<int64_t>(staged));
        forget.exec();
        db_.exec(QStringLiteral(R"(UPDATE scratch."状态" SET "号" = %1, "列" = "%2", "末名" = "%3", "暂存到" = "%4",)"
                                R"( "读完" = "%5", "待号" = NULL, "待列" = NULL, "待末名" = NULL, "待暂存到" = NULL,)"
                                R"( "待读完" = NULL)")
                     .arg(checkpoint_)
                     .arg(QString::fromUtf8(kept.getColumnName(at + 1)), QString::fromUtf8(kept.getColumnName(at + 2)),
                          QString::fromUtf8(kept.getColumnName(at + 3)), QString::fromUtf8(kept.getColumnName(at + 4))));
        transaction.commit();
        const bool staging = db_.sql().execAndGet(R"(SELECT EXISTS (SELECT 1 FROM scratch."暂存"))").getInt() == 1;
        phase_ = !readAll_ ? Phase::Read : staging ? Phase::Block : Phase::Merge;
        sinceCheckpoint_.start();
        return;
      }
    }
  }
  freshScratch();
}

void RecordNameIndexFill::freshScratch() {
  {
    SQLite::Transaction transaction(db_.sql(), SQLite::TransactionBehavior::DEFERRED);
    QStringList tables;
    {
      SQLite::Statement q(db_.sql(), "SELECT name FROM scratch.sqlite_master WHERE type = 'table' AND name <> '状态'");
      while (q.executeStep()) tables << QString::fromStdString(q.getColumn(0).getString());
    }
    for (const QString& table : tables) db_.exec(QStringLiteral(R"(DROP TABLE scratch."%1")").arg(table));
    db_.exec(QStringLiteral(
        R"(DELETE FROM scratch."状态";)"
        R"( CREATE TABLE scratch."暂存" ("列" INTEGER NOT NULL, "片段" TEXT NOT NULL, "档案" INTEGER NOT NULL);)"));
    token_ = QString::number(QRandomGenerator::global()->generate64(), 16);
    SQLite::Statement state(db_.sql(),
                            R"(INSERT INTO scratch."状态" ("填充代", "标记", "号", "列", "暂存到", "读完", "块数"))"
                            R"( VALUES (?, ?, 0, 0, 0, 0, 0))");
    state.bind(1, static_cast<int64_t>(generation_));
    state.bind(2, token_.toStdString());
    state.exec();
    transaction.commit();
  }
  checkpoint_ = 0;
  blocks_ = 0;
  readAll_ = false;
  column_ = 0;
  lastName_.reset();
  lastPiece_.reset();
  {
    SQLite::Transaction transaction(db_.sql(), SQLite::TransactionBehavior::IMMEDIATE);
    QElapsedTimer timer;
    timer.start();
    name_index::ensureProgressTable(db_.sql());
    SQLite::Statement row(db_.sql(), QStringLiteral(R"(INSERT INTO %1 ("标记", "填充代", "号") VALUES (?, ?, 0))")
                                         .arg(quoted(name_index::kProgressTable))
                                         .toStdString());
    row.bind(1, token_.toStdString());
    row.bind(2, static_cast<int64_t>(generation_));
    row.exec();
    transaction.commit();
    writeMs_ += timer.elapsed();
  }
  sinceCheckpoint_.start();
  phase_ = Phase::Read;
}

void RecordNameIndexFill::read() {
  if (readAll_) {
    checkpoint();  // the last one was refused
    return;
  }
  QElapsedTimer timer;
  timer.start();
  const QString value = QStringLiteral("d.\"%1\"").arg(QString::fromUtf8(kColumnOf[column_]));
  const QString from = lastName_ ? value + QStringLiteral(" > :last") : value + QStringLiteral(" IS NOT NULL");
  const auto bindLast = [this](SQLite::Statement& statement) {
    if (lastName_) bindStored(statement, statement.getIndex(":last"), lastName_->type, lastName_->bytes);
  };
  // The range ends with the name readRows_ entries on; the names equal to it are in it.
  std::optional<Stored> upTo;
  {
    SQLite::Statement end(db_.sql(), QStringLiteral(R"(SELECT %1 FROM "档案" d WHERE %2 ORDER BY %1 LIMIT 1 OFFSET :rows)")
                                         .arg(value, from)
                                         .toStdString());
    bindLast(end);
    end.bind(":rows", readRows_ - 1);
    if (end.executeStep()) upTo = Stored{end.getColumn(0).getType(), bytesOf(end.getColumn(0))};
  }
  const QString range = upTo ? from + QStringLiteral(" AND %1 <= :upto").arg(value) : from;
  SQLite::Statement pieces(db_.sql(), (QStringLiteral(R"(INSERT INTO scratch."暂存" )") +
                                       name_index::pieceRows(column_, value, QStringLiteral("d.rowid"),
                                                             QStringLiteral(R"("档案" d)"), range))
                                          .toStdString());
  bindLast(pieces);
  if (upTo) bindStored(pieces, pieces.getIndex(":upto"), upTo->type, upTo->bytes);
  pieces.exec();
  short_steps::adapt(readRows_, double(timer.nsecsElapsed()) / 1e6, short_steps::kStepMs);
  if (upTo) {
    lastName_ = upTo;
  } else if (++column_ == 2) {
    readAll_ = true;
  } else {
    lastName_.reset();
  }
  if (readAll_ || sinceCheckpoint_.elapsed() >= sizes_.checkpointMs) checkpoint();
}

void RecordNameIndexFill::checkpoint() {
  const qint64 staged = db_.sql().execAndGet(R"(SELECT coalesce(max(rowid), 0) FROM scratch."暂存")").getInt64();
  // Written down, and on the disk, before the main file takes it.
  {
    db_.exec(QStringLiteral("PRAGMA scratch.synchronous = FULL"));
    SQLite::Statement next(db_.sql(), R"(UPDATE scratch."状态" SET "待号" = ?, "待列" = ?, "待末名" = ?, "待暂存到" = ?,)"
                                      R"( "待读完" = ?)");
    next.bind(1, static_cast<int64_t>(checkpoint_ + 1));
    next.bind(2, column_);
    if (lastName_)
      bindStored(next, 3, lastName_->type, lastName_->bytes);
    else
      next.bind(3);
    next.bind(4, static_cast<int64_t>(staged));
    next.bind(5, readAll_ ? 1 : 0);
    next.exec();
    db_.exec(QStringLiteral("PRAGMA scratch.synchronous = NORMAL"));
  }
  {
    SQLite::Transaction transaction(db_.sql(), SQLite::TransactionBehavior::IMMEDIATE);
    QElapsedTimer timer;
    timer.start();
    bool taken = false;
    if (stillOurs()) {
      SQLite::Statement take(db_.sql(), QStringLiteral(R"(UPDATE %1 SET "号" = "号" + 1 WHERE "标记" = ? AND "填充代" = ?)"
                                                       R"( AND "号" = ?)")
                                            .arg(quoted(name_index::kProgressTable))
                                            .toStdString());
      take.bind(1, token_.toStdString());
      take.bind(2, static_cast<int64_t>(generation_));
      take.bind(3, static_cast<int64_t>(checkpoint_));
      taken = take.exec() == 1;
    }
    transaction.commit();
    writeMs_ += timer.elapsed();
    if (!taken) {
      // Finished or started again by another workstation: the check says which.
      phase_ = Phase::Check;
      return;
    }
  }
  ++checkpoint_;
  db_.exec(QStringLiteral(R"(UPDATE scratch."状态" SET "号" = "待号", "列" = "待列", "末名" = "待末名",)"
                          R"( "暂存到" = "待暂存到", "读完" = "待读完", "待号" = NULL, "待列" = NULL, "待末名" = NULL,)"
                          R"( "待暂存到" = NULL, "待读完" = NULL)"));
  sinceCheckpoint_.restart();
  if (readAll_ || staged >= sizes_.blockPieces) phase_ = Phase::Block;
}

void RecordNameIndexFill::block() {
  // In the scratch file only: the main file is not locked meanwhile. What was read since
  // the last block becomes a block of its own, sorted by an index of its pieces' keys.
  SQLite::Transaction transaction(db_.sql(), SQLite::TransactionBehavior::DEFERRED);
  const bool staging = db_.sql().execAndGet(R"(SELECT EXISTS (SELECT 1 FROM scratch."暂存"))").getInt() == 1;
  if (staging) {
    db_.exec(QStringLiteral(
                 R"(ALTER TABLE scratch."暂存" RENAME TO "块%1";)"
                 R"( CREATE INDEX scratch."块%1_序" ON "块%1" ("列", "片段", "档案");)"
                 R"( CREATE TABLE scratch."暂存" ("列" INTEGER NOT NULL, "片段" TEXT NOT NULL, "档案" INTEGER NOT NULL);)"
                 R"( UPDATE scratch."状态" SET "块数" = "块数" + 1, "暂存到" = 0;)")
                 .arg(blocks_ + 1));
  }
  transaction.commit();
  if (staging) ++blocks_;
  phase_ = readAll_ ? Phase::Merge : Phase::Read;
}

bool RecordNameIndexFill::stillOurs() {
  const std::optional<name_index::State> state = name_index::readState(db_.sql());
  return state && state->layout == kLayout && state->triggersPresent && !state->filled && state->generation == generation_;
}

void RecordNameIndexFill::merge() {
  SQLite::Transaction transaction(db_.sql(), SQLite::TransactionBehavior::IMMEDIATE);
  QElapsedTimer timer;
  timer.start();
  if (!stillOurs()) {
    transaction.commit();
    phase_ = Phase::Check;
    return;
  }
  // Runs until the step's time is used: on a file read slowly today (a cold cache, a
  // busy disk or share) the step moves fewer pieces instead of holding the lock longer.
  std::optional<PieceKey> from = lastPiece_;
  bool movedAll = blocks_ == 0;
  while (!movedAll) {
    QElapsedTimer run;
    run.start();
    const std::optional<PieceKey> upTo = moveRun(from);
    short_steps::adapt(mergeRows_, double(run.nsecsElapsed()) / 1e6, short_steps::kRunMs);
    if (!upTo)
      movedAll = true;
    else
      from = upTo;
    if (timer.elapsed() >= short_steps::kStepMs) break;
  }
  if (from) {
    // How far this scratch file's pieces are moved, with them.
    SQLite::Statement moved(db_.sql(), QStringLiteral(R"(UPDATE %1 SET "并到列" = ?, "并到片段" = ?, "并到档案" = ?)"
                                                      R"( WHERE "标记" = ?)")
                                           .arg(quoted(name_index::kProgressTable))
                                           .toStdString());
    moved.bind(1, from->column);
    moved.bind(2, from->piece);
    moved.bind(3, static_cast<int64_t>(from->record));
    moved.bind(4, token_.toStdString());
    moved.exec();
  }
  transaction.commit();
  writeMs_ = timer.elapsed();
  // Only what is committed counts as moved: a commit that failed is tried again whole.
  lastPiece_ = from;
  if (movedAll) phase_ = Phase::Finish;
}

std::optional<RecordNameIndexFill::PieceKey> RecordNameIndexFill::moveRun(const std::optional<PieceKey>& from) {
  const QString key = QStringLiteral(R"(("列", "片段", "档案"))");
  const QString after = from ? key + QStringLiteral(" > (:column, :piece, :record)") : QStringLiteral("1");
  const auto bindFrom = [&from](SQLite::Statement& statement) {
    if (!from) return;
    statement.bind(":column", from->column);
    statement.bind(":piece", from->piece);
    statement.bind(":record", static_cast<int64_t>(from->record));
  };
  // The run ends at the lowest of the keys a share of the run on in each block: no block
  // gives more than its share, the one whose key it is gives its whole share.
  const int share = std::max(1, mergeRows_ / std::max(1, blocks_));
  std::optional<PieceKey> upTo;
  for (int i = 1; i <= blocks_; ++i) {
    SQLite::Statement end(db_.sql(), QStringLiteral(R"(SELECT "列", "片段", "档案" FROM scratch."块%1" WHERE %2)"
                                                    R"( ORDER BY 1, 2, 3 LIMIT 1 OFFSET :rows)")
                                         .arg(i)
                                         .arg(after)
                                         .toStdString());
    bindFrom(end);
    end.bind(":rows", share - 1);
    if (!end.executeStep()) continue;
    const SQLite::Column piece = end.getColumn(1);
    PieceKey found{end.getColumn(0).getInt(),
                   std::string(static_cast<const char*>(piece.getBlob()), size_t(piece.getBytes())),
                   end.getColumn(2).getInt64()};
    if (!upTo || std::tie(found.column, found.piece, found.record) < std::tie(upTo->column, upTo->piece, upTo->record))
      upTo = std::move(found);
  }
  // Records the triggers touched since the start are theirs: what was read of them may
  // be out of date. The pieces of a run lie close together in the main file's order, from
  // whichever block they come.
  const QString range =
      upTo ? after + QStringLiteral(" AND ") + key + QStringLiteral(" <= (:toColumn, :toPiece, :toRecord)") : after;
  QStringList parts;
  for (int i = 1; i <= blocks_; ++i)
    parts << QStringLiteral(R"(SELECT "列", "片段", "档案" FROM scratch."块%1" WHERE %2)").arg(i).arg(range);
  SQLite::Statement move(db_.sql(), QStringLiteral(R"(INSERT OR IGNORE INTO main."档案_片段" SELECT * FROM (%1))"
                                                   R"( WHERE "档案" NOT IN (SELECT "档案" FROM main."档案_片段变动"))")
                                        .arg(parts.join(QStringLiteral(" UNION ALL ")))
                                        .toStdString());
  bindFrom(move);
  if (upTo) {
    move.bind(":toColumn", upTo->column);
    move.bind(":toPiece", upTo->piece);
    move.bind(":toRecord", static_cast<int64_t>(upTo->record));
  }
  move.exec();
  return upTo;
}

void RecordNameIndexFill::finish() {
  SQLite::Transaction transaction(db_.sql(), SQLite::TransactionBehavior::IMMEDIATE);
  QElapsedTimer timer;
  timer.start();
  const bool ours = stillOurs();
  if (ours)
    db_.exec(QStringLiteral(R"(UPDATE "档案_片段版本" SET "填满" = 1; DELETE FROM "档案_片段变动"; DROP TABLE IF EXISTS %1;)")
                 .arg(quoted(name_index::kProgressTable)));
  transaction.commit();
  writeMs_ = timer.elapsed();
  // Another workstation finished first, or started again: the check says which.
  if (ours) dropScratch(true);
  phase_ = ours ? Phase::Clear : Phase::Check;
}

void RecordNameIndexFill::clear() {
  const char* leftover = nullptr;
  for (const char* table : name_index::kLeftoverTables)
    if (!leftover && tableExists(db_.sql(), table)) leftover = table;
  const bool progress = tableExists(db_.sql(), name_index::kProgressTable);
  if (!leftover && !progress) {
    phase_ = Phase::Done;
    return;
  }
  SQLite::Transaction transaction(db_.sql(), SQLite::TransactionBehavior::IMMEDIATE);
  QElapsedTimer timer;
  timer.start();
  // The progress of fills that another workstation's fill overtook.
  if (progress && complete(name_index::readState(db_.sql())))
    db_.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(name_index::kProgressTable)));
  // Runs until the step's time is used, as the moving of the pieces does.
  bool dropped = !leftover;
  while (!dropped) {
    QElapsedTimer run;
    run.start();
    dropped = !short_steps::clearRun(db_.sql(), quoted(leftover), QStringLiteral(R"("列", "片段", "档案")"), clearRows_);
    short_steps::adapt(clearRows_, double(run.nsecsElapsed()) / 1e6, short_steps::kRunMs);
    if (timer.elapsed() >= short_steps::kStepMs) break;
  }
  transaction.commit();
  writeMs_ = timer.elapsed();
  if (!leftover) phase_ = Phase::Done;
}

void RecordNameIndexFill::dropScratch(bool remove) {
  if (scratchReady_) {
    db_.exec(QStringLiteral("DETACH DATABASE scratch"));
    scratchReady_ = false;
  }
  if (remove && !scratchFolder_.isEmpty()) {
    const QString path = QDir(scratchFolder_).filePath(scratchFileName());
    // Another fill of this workstation may still have it open: the file goes all the same
    // (the system lets an open file be removed), and that fill's next start, finding no
    // scratch file, reads afresh; it loses time, never pieces.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QString::fromLatin1(suffix));
  }
  scratchKept_ = false;
}

}  // namespace store
