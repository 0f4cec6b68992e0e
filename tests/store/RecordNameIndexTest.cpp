// The history search through the name pieces answers exactly what the plain test over
// every record answers, in the same order: over generated records (names with a NUL
// inside and names stored as BLOBs among them), after writes from a second connection,
// on files whose pieces are missing or of another layout (made again exactly, even when
// other workstations refuse the fill's commits), and on a file rebuilt from its ".dump".
#include "startup/AppState.h"
#include "startup/Main.h"
#include "startup/TemplateFiles.h"
#include "store/Database.h"
#include "store/RecordNameIndex.h"
#include "store/RecordNameIndexFill.h"
#include "store/RecordNameIndexLayout.h"
#include "store/RecordsRepository.h"
#include "support/FileFaults.h"
#include "support/MadeIndexes.h"
#include "support/PlainHistory.h"
#include "support/TempFolder.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

namespace {

using store::HistoryFilter;

class RecordNameIndexTest : public ::testing::Test {
 protected:
  RecordNameIndexTest() : mainDb(QDir(folder.path()).filePath(startup::kMainDbFile)) {
    startup::writeMissingTemplates(folder.path());
    store::Database(mainDb).exec(R"(DELETE FROM "档案")");
  }

  QString randomText(int minChars, int maxChars) {
    const int n = std::uniform_int_distribution<int>(minChars, maxChars)(random);
    QString s;
    for (int i = 0; i < n; ++i)
      s += testing_support::kNameAlphabet[std::uniform_int_distribution<int>(0, testing_support::kNameAlphabet.size() -
                                                                                    1)(random)];
    return s;
  }

  QString randomDate() {
    return QDate(2020, 1, 1).addDays(std::uniform_int_distribution<int>(0, 4 * 365)(random)).toString("yyyy-MM-dd");
  }

  // Makes the file one of a build that had no name pieces.
  static void dropNamePieces(store::Database& db) {
    db.exec(R"(DROP TRIGGER IF EXISTS "档案_片段_添加"; DROP TRIGGER IF EXISTS "档案_片段_删除";)"
            R"( DROP TRIGGER IF EXISTS "档案_片段_修改"; DROP TABLE IF EXISTS "档案_片段";)"
            R"( DROP TABLE IF EXISTS "档案_片段位"; DROP TABLE IF EXISTS "档案_片段版本";)");
  }

  // Adds `count` records through `db`: names of 1 to 5 characters, keys of the name, a
  // "-" and letters, some without a key; one in twenty each with a name too long for
  // pieces, a name or key with a NUL inside, a name or key stored as a BLOB (as earlier
  // builds stored some).
  void addRecords(store::Database& db, int count) {
    SQLite::Transaction transaction(db.sql());
    SQLite::Statement add(db.sql(),
                          R"(INSERT INTO "档案" ("序号", "0", "1", "2", "5", "40", "发药") VALUES (?, ?, ?, ?, ?, ?, ?))");
    for (int i = 0; i < count; ++i) {
      const int pick = std::uniform_int_distribution<int>(0, 19)(random);
      QString name = randomText(1, 5);
      if (pick == 0) name = QString(store::kIndexedChars, QChar(u'张')) + randomText(2, 4);
      if (pick == 4) name = randomText(1, 2) + QChar(0) + randomText(1, 3);
      QString key = name + u'-' + randomText(0, 3);
      if (pick == 1) key = QString();
      if (pick == 2) key = "";
      if (pick == 6) key = randomText(1, 2) + QChar(0) + randomText(1, 3);
      const auto bindValue = [&add](int index, const QString& value, bool asBlob) {
        const QByteArray bytes = value.toUtf8();
        if (asBlob)
          add.bind(index, bytes.constData(), int(bytes.size()));
        else
          store::bindText(add, index, value);
      };
      store::bindText(add, 1, QStringLiteral("2024%1").arg(serial++, 10, 10, QChar(u'0')));
      bindValue(2, name, pick == 5);
      store::bindText(add, 3, QStringLiteral("男"));
      store::bindText(add, 4, "30");
      store::bindText(add, 5, randomDate());
      bindValue(6, key, pick == 7 && !key.isNull());
      store::bindText(add, 7, pick == 3 ? QStringLiteral("-已发药") : QString(""));
      add.exec();
      add.reset();
    }
    transaction.commit();
  }

  // Searches: pieces of stored values of 1 to 4 characters with their letters' case
  // flipped at random, and texts no record holds.
  std::vector<QString> searches(int count) {
    store::Database db(mainDb, store::Database::Mode::ReadOnly);
    std::vector<QString> stored;
    SQLite::Statement q(db.sql(), R"(SELECT "0" FROM "档案" UNION ALL SELECT "40" FROM "档案" WHERE "40" <> '')");
    while (q.executeStep()) stored.push_back(store::columnText(q, 0));
    std::vector<QString> out;
    for (int i = 0; i < count; ++i) {
      if (i % 10 == 9) {
        out.push_back(randomText(1, 4));
        continue;
      }
      const std::vector<char32_t> chars = [&] {
        const QList<uint> all = stored[std::uniform_int_distribution<size_t>(0, stored.size() - 1)(random)].toUcs4();
        return std::vector<char32_t>(all.begin(), all.end());
      }();
      const int length = std::min<int>(chars.size(), std::uniform_int_distribution<int>(1, 4)(random));
      const int from = std::uniform_int_distribution<int>(0, int(chars.size()) - length)(random);
      QString s = QString::fromUcs4(chars.data() + from, length);
      for (QChar& c : s)
        if (c.unicode() < 0x80 && random() % 2) c = c.isUpper() ? c.toLower() : c.toUpper();
      out.push_back(s);
    }
    return out;
  }

  // What the history list lists, newest number first.
  QStringList listed(const HistoryFilter& filter) {
    store::Database db(mainDb, store::Database::Mode::ReadOnly);
    QStringList serials;
    for (const store::HistoryRow& row : store::RecordsRepository(db).history(filter)) serials << row.serial;
    return serials;
  }

  // The plain test over every record: what the list must show.
  QStringList expected(const HistoryFilter& filter) { return testing_support::plainHistory(mainDb, filter); }

  // Every search in both columns, over all dates and over one year; returns how many
  // searches listed something, so that a test can see it did not compare empty lists.
  int expectSameAnswers(const std::vector<QString>& texts) {
    int found = 0;
    for (const QString& text : texts) {
      for (const auto column : {HistoryFilter::Column::Name, HistoryFilter::Column::NameInitials}) {
        for (const auto& [from, before] : {std::pair{"2000-01-01", "2030-01-01"}, std::pair{"2022-01-01", "2023-01-01"}}) {
          const HistoryFilter filter{column, text, from, before};
          const QStringList want = expected(filter);
          EXPECT_EQ(listed(filter), want) << "search \"" << text.toStdString() << "\" in column "
                                          << (column == HistoryFilter::Column::Name ? "0" : "40") << " from " << from;
          if (!want.isEmpty()) ++found;
        }
      }
    }
    return found;
  }

  bool ready() {
    store::Database db(mainDb, store::Database::Mode::ReadOnly);
    return store::recordNameIndexReady(db);
  }

  // Start-up's check and fill, run to the end.
  void fill() {
    store::Database main(mainDb);
    store::ensureRecordNameIndex(main);
  }

  // The fill's steps, each step that writes refused once at its commit: another
  // connection reads all through every other try, and the fill waits only briefly.
  // Returns how many tries were refused.
  int fillRefusingEveryOtherCommit() {
    store::RecordNameIndexFill fill(mainDb);
    testing_support::ShortBusyTimeout patience(20);
    int refused = 0;
    for (bool othersRead = true;; othersRead = !othersRead) {
      std::optional<store::Database> reader;
      if (othersRead) {
        reader.emplace(mainDb, store::Database::Mode::ReadOnly);
        reader->exec(QStringLiteral(R"(BEGIN; SELECT count(*) FROM "档案";)"));
      }
      try {
        if (!fill.step()) break;
      } catch (const SQLite::Exception& e) {
        EXPECT_EQ(e.getErrorCode(), SQLITE_BUSY) << e.what();
        if (e.getErrorCode() != SQLITE_BUSY) break;
        ++refused;
      }
      if (reader) reader->exec(QStringLiteral("COMMIT"));
    }
    return refused;
  }

  // The pieces that the stored records have and the index lacks, and those it holds for
  // no record: both none when the index is exact. Compared as bytes: the names' columns
  // compare without letter case, the pieces must not.
  std::pair<int, int> piecesMissingAndExtra() { return testing_support::piecesMissingAndExtra(mainDb); }

  // A maintainer's salvage: the file's ".dump" read into a new file by the sqlite3 shell,
  // which takes the place of the file. The records' rowids are numbered afresh there,
  // closing the gaps that deleted records left, while the pieces and their state row come
  // over as they were, and the triggers after the records.
  void salvage() {
    const QString rebuilt = mainDb + QStringLiteral(".rebuilt");
    QProcess dump;
    dump.start(QStringLiteral("sqlite3"), {mainDb, QStringLiteral(".dump")});
    ASSERT_TRUE(dump.waitForFinished(60000)) << "the sqlite3 shell is needed (scripts/install-deps)";
    const QByteArray statements = dump.readAllStandardOutput();
    ASSERT_TRUE(statements.contains("INSERT INTO \"档案_片段\"")) << statements.left(400).toStdString();
    QProcess load;
    load.start(QStringLiteral("sqlite3"), {rebuilt});
    ASSERT_TRUE(load.waitForStarted());
    load.write(statements);
    load.closeWriteChannel();
    ASSERT_TRUE(load.waitForFinished(60000));
    ASSERT_TRUE(QFile::remove(mainDb));
    ASSERT_TRUE(QFile::rename(rebuilt, mainDb));
  }

  bool tableExists(const char* name) {
    store::Database db(mainDb, store::Database::Mode::ReadOnly);
    SQLite::Statement query(db.sql(), "SELECT 1 FROM sqlite_master WHERE name = ?");
    query.bind(1, name);
    return query.executeStep();
  }

  testing_support::TempFolder folder;
  QString mainDb;
  std::mt19937 random{20241210};
  int serial = 0;
};

TEST_F(RecordNameIndexTest, SameAnswersAsThePlainTestAfterWritesFromASecondConnection) {
  ASSERT_TRUE(ready());
  {
    store::Database writer(mainDb);
    addRecords(writer, 600);
  }
  EXPECT_GT(expectSameAnswers(searches(120)), 150);

  // A second workstation edits: names and keys changed (letter case alone too), keys
  // cleared, rows deleted, a row replaced by its number, and records added.
  store::Database other(mainDb);
  other.exec(R"(UPDATE "档案" SET "0" = upper("0") WHERE rowid % 7 = 0;)"
             R"(UPDATE "档案" SET "0" = '王伟' || "0", "40" = "40" || 'wf' WHERE rowid % 11 = 0;)"
             R"(UPDATE "档案" SET "40" = NULL WHERE rowid % 13 = 0;)"
             R"(UPDATE "档案" SET "5" = '2022-06-01' WHERE rowid % 17 = 0;)"
             R"(DELETE FROM "档案" WHERE rowid % 5 = 0;)"
             R"(INSERT OR REPLACE INTO "档案" ("序号", "0", "5", "40") SELECT "序号", '李芳', '2022-02-02', 'lf')"
             R"( FROM "档案" WHERE rowid % 19 = 0;)");
  addRecords(other, 200);
  EXPECT_GT(expectSameAnswers(searches(120)), 150);
}

// The pieces of a file that has none, or another layout, are made from the records
// already stored; until then the list answers without them.
TEST_F(RecordNameIndexTest, FilledFromStoredRecordsWhenMissingOrOfAnotherLayout) {
  {
    // A file of a build that had no such index.
    store::Database writer(mainDb);
    dropNamePieces(writer);
    addRecords(writer, 300);
  }
  ASSERT_FALSE(ready());
  const std::vector<QString> texts = searches(60);
  EXPECT_GT(expectSameAnswers(texts), 60);

  fill();
  ASSERT_TRUE(ready());
  EXPECT_GT(expectSameAnswers(texts), 60);

  // The layout of an earlier build (its state row held the layout alone, its triggers
  // cut names at a NUL): made again, and its pieces cleared once the new ones are there.
  store::Database(mainDb).exec(R"(DROP TABLE "档案_片段版本"; CREATE TABLE "档案_片段版本" ("版本" INTEGER NOT NULL);)"
                               R"( INSERT INTO "档案_片段版本" VALUES (1); DELETE FROM "档案_片段" WHERE "片段" = '';)");
  EXPECT_FALSE(ready());
  fill();
  ASSERT_TRUE(ready());
  EXPECT_GT(expectSameAnswers(texts), 60);
  EXPECT_FALSE(tableExists("档案_片段_旧1"));

  // A dropped trigger makes the file out of date as well.
  store::Database(mainDb).exec(R"(DROP TRIGGER "档案_片段_添加")");
  EXPECT_FALSE(ready());
  fill();
  EXPECT_TRUE(ready());

  // A layout of a later build is left as it is, and searched without it.
  store::Database(mainDb).exec(R"(UPDATE "档案_片段版本" SET "版本" = 99)");
  fill();
  EXPECT_FALSE(ready());
  EXPECT_EQ(store::Database(mainDb).sql().execAndGet(R"(SELECT "版本" FROM "档案_片段版本")").getInt(), 99);
  EXPECT_GT(expectSameAnswers(texts), 60);
}

// A maintainer's salvage: the file's ".dump" read into a new file by the sqlite3 shell.
// The records' rowids are numbered afresh there, closing the gaps that deleted records
// left, while the pieces come over as they were and name other records. Then the records
// are put back in another order, their rowids numbered afresh without a gap.
TEST_F(RecordNameIndexTest, PiecesThatNoLongerNameTheirRecordsAreMadeAgain) {
  {
    store::Database writer(mainDb);
    addRecords(writer, 600);
    writer.exec(R"(DELETE FROM "档案" WHERE rowid % 7 = 3)");
  }
  ASSERT_TRUE(ready());
  ASSERT_NO_FATAL_FAILURE(salvage());

  // The search no longer reads the pieces; start-up's check makes them again.
  EXPECT_FALSE(ready());
  fill();
  ASSERT_TRUE(ready());
  const std::vector<QString> texts = searches(120);
  EXPECT_GT(expectSameAnswers(texts), 150);

  // The records put back in another order by a tool that kept the triggers as they were:
  // the highest rowid stays, the pieces name other records.
  {
    store::Database tool(mainDb);
    std::vector<std::pair<std::string, std::string>> triggers;
    {
      SQLite::Statement q(tool.sql(), "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND tbl_name = '档案'");
      while (q.executeStep()) triggers.emplace_back(q.getColumn(0).getString(), q.getColumn(1).getString());
    }
    for (const auto& [name, sql] : triggers) tool.sql().exec("DROP TRIGGER \"" + name + "\"");
    tool.exec(R"(CREATE TEMP TABLE "倒序" AS SELECT * FROM "档案" ORDER BY rowid DESC; DELETE FROM "档案";)"
              R"( INSERT INTO "档案" SELECT * FROM "倒序";)");
    for (const auto& [name, sql] : triggers) tool.sql().exec(sql);
  }
  fill();
  ASSERT_TRUE(ready());
  EXPECT_GT(expectSameAnswers(texts), 150);
}

// A file salvaged while its pieces were complete, its records having had gaps (three
// deleted in the middle): the pieces name other records. No change of the records makes
// them count as ready again, though each brings the highest rowid back to the one kept:
// a delete, saves, a rowid changed by a tool. The list stays the plain query's after each
// change, until the fill's check has made the pieces again. A file whose triggers an
// earlier build made (whose delete set the highest rowid kept to the records') gets
// today's at start-up, before any change.
TEST_F(RecordNameIndexTest, NoChangeAfterASalvageMakesItsPiecesCountAsReady) {
  const auto save = [this](store::Database& db) {
    store::RecordRow row;
    row.serial = QStringLiteral("2025%1").arg(serial++, 10, 10, QChar(u'0'));
    for (QString& field : row.header) field = "";
    row.header[0] = randomText(2, 4);
    row.header[5] = "2022-05-05";
    row.nameInitials = row.header[0] + QStringLiteral("-wf");
    store::RecordsRepository(db).write(row);
  };
  const auto removeOne = [](store::Database& db) {
    const QString serial =
        QString::fromStdString(db.sql().execAndGet(R"(SELECT "序号" FROM "档案" WHERE rowid = 250)").getString());
    ASSERT_TRUE(store::RecordsRepository(db).remove(serial));
  };
  const auto renumberOne = [](store::Database& db) { db.exec(R"(UPDATE "档案" SET rowid = 603 WHERE rowid = 10)"); };
  struct Case {
    const char* name;
    int changes;
    std::function<void(store::Database&)> change;
    bool earlierBuildsTriggers;
  };
  const Case cases[] = {
      {"one record deleted", 1, removeOne, false},
      {"three saves", 3, save, false},
      {"a rowid changed by a tool", 1, renumberOne, false},
      {"one record deleted, on a file whose triggers an earlier build made", 1, removeOne, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(QFile::remove(mainDb));
    startup::writeMissingTemplates(folder.path());
    {
      store::Database writer(mainDb);
      writer.exec(R"(DELETE FROM "档案")");
      addRecords(writer, 603);
      writer.exec(R"(DELETE FROM "档案" WHERE rowid IN (100, 300, 500))");
      if (c.earlierBuildsTriggers)
        writer.exec(R"(DROP TRIGGER "档案_片段_删除"; CREATE TRIGGER "档案_片段_删除" AFTER DELETE ON "档案" BEGIN)"
                    R"( DELETE FROM "档案_片段" WHERE "档案" = OLD.rowid;)"
                    R"( UPDATE "档案_片段版本" SET "最大档案" = (SELECT coalesce(max(rowid), 0) FROM "档案");)"
                    R"( INSERT OR IGNORE INTO "档案_片段变动" SELECT OLD.rowid FROM "档案_片段版本" WHERE "填满" = 0; END;)");
    }
    ASSERT_TRUE(ready());
    ASSERT_EQ(piecesMissingAndExtra(), std::make_pair(0, 0));
    ASSERT_NO_FATAL_FAILURE(salvage());
    ASSERT_FALSE(ready());
    // The program starts on the salvaged file.
    ASSERT_TRUE(startup::ensureQueryIndexes(mainDb, QDir(folder.path()).filePath(startup::kStockDbFile)));
    {
      store::Database db(mainDb, store::Database::Mode::ReadOnly);
      EXPECT_TRUE(store::name_index::readState(db.sql())->triggersCurrent);
    }
    const std::vector<QString> texts = searches(40);
    for (int i = 1; i <= c.changes; ++i) {
      SCOPED_TRACE(i);
      {
        store::Database writer(mainDb);
        ASSERT_NO_FATAL_FAILURE(c.change(writer));
      }
      EXPECT_FALSE(ready());
      EXPECT_GT(expectSameAnswers(texts), 40);
    }
    fill();
    ASSERT_TRUE(ready());
    EXPECT_EQ(piecesMissingAndExtra(), std::make_pair(0, 0));
    EXPECT_GT(expectSameAnswers(texts), 40);
  }
}

// A step refused at its commit (another workstation reading all through it) is undone
// whole and done again: the pieces it had moved or cleared before the refusal are neither
// lost nor taken as done. First on a file without pieces, then on one whose pieces are of
// an earlier layout, to be made again and cleared.
TEST_F(RecordNameIndexTest, StepsRefusedAtTheirCommitAreDoneAgainWhole) {
  {
    store::Database writer(mainDb);
    dropNamePieces(writer);
    addRecords(writer, 3000);
  }
  const std::vector<QString> texts = searches(60);
  for (const char* made : {"without pieces", "with an earlier layout's pieces"}) {
    SCOPED_TRACE(made);
    ASSERT_FALSE(ready());
    EXPECT_GT(fillRefusingEveryOtherCommit(), 0);
    ASSERT_TRUE(ready());
    EXPECT_EQ(piecesMissingAndExtra(), std::make_pair(0, 0));
    EXPECT_FALSE(tableExists("档案_片段_旧1"));
    EXPECT_GT(expectSameAnswers(texts), 60);
    // The layout of an earlier build: its pieces are put aside, to be cleared.
    store::Database(mainDb).exec(R"(DROP TABLE "档案_片段版本"; CREATE TABLE "档案_片段版本" ("版本" INTEGER NOT NULL);)"
                                 R"( INSERT INTO "档案_片段版本" VALUES (1);)");
  }
}

// How far the fills have come, as the main file holds it: token -> checkpoint, and the
// last piece moved ("" before any).
struct Progress {
  QString token;
  qint64 checkpoint = 0;
  QString moved;
};
std::vector<Progress> progressOf(const QString& mainDb) {
  store::Database db(mainDb, store::Database::Mode::ReadOnly);
  std::vector<Progress> rows;
  try {
    SQLite::Statement q(db.sql(), R"(SELECT "标记", "号", coalesce("并到列" || '|' || "并到片段" || '|' || "并到档案", ''))"
                                  R"( FROM "档案_片段进度")");
    while (q.executeStep()) rows.push_back({store::columnText(q, 0), q.getColumn(1).getInt64(), store::columnText(q, 2)});
  } catch (const SQLite::Exception&) {
    // no such table: no fill under way
  }
  return rows;
}

// Small blocks and a checkpoint after every range read, so that a few thousand records go
// through all of them.
constexpr store::RecordNameIndexFill::Sizes kSmallSizes{0, 2000};

// A fill cut short (the program ended) goes on where it stopped: in the reading from its
// last checkpoint, in the moving from the last piece moved. Neither starts again, and the
// pieces come out exact.
TEST_F(RecordNameIndexTest, AFillCutShortGoesOnWhereItStopped) {
  {
    store::Database writer(mainDb);
    dropNamePieces(writer);
    addRecords(writer, 3000);
  }
  const testing_support::TempFolder scratch;
  const auto stepUntil = [&](const std::function<bool(const Progress&)>& reached) {
    store::RecordNameIndexFill fill(mainDb, nullptr, scratch.path(), kSmallSizes);
    for (int steps = 0; steps < 10000; ++steps) {
      ASSERT_TRUE(fill.step());
      const std::vector<Progress> rows = progressOf(mainDb);
      if (rows.size() == 1 && reached(rows.front())) return;
    }
    FAIL() << "never got there";
  };
  stepUntil([](const Progress& p) { return p.checkpoint >= 3; });
  const Progress reading = progressOf(mainDb).front();
  EXPECT_TRUE(QFileInfo::exists(QDir(scratch.path()).filePath(store::RecordNameIndexFill::scratchFileName())));

  // The next start's fill: the same scratch file, on from the same checkpoint, until it moves.
  stepUntil([&](const Progress& p) {
    EXPECT_EQ(p.token, reading.token) << "read again from the start";
    EXPECT_GE(p.checkpoint, reading.checkpoint);
    return !p.moved.isEmpty();
  });
  const Progress moving = progressOf(mainDb).front();
  // The one after that: on from the last piece moved, without reading again.
  stepUntil([&](const Progress& p) {
    EXPECT_EQ(p.token, reading.token);
    EXPECT_EQ(p.checkpoint, moving.checkpoint) << "read again";
    return p.moved != moving.moved;
  });
  {
    store::RecordNameIndexFill fill(mainDb, nullptr, scratch.path(), kSmallSizes);
    while (fill.step()) {
    }
  }
  ASSERT_TRUE(ready());
  EXPECT_EQ(piecesMissingAndExtra(), std::make_pair(0, 0));
  EXPECT_FALSE(tableExists("档案_片段进度"));
  EXPECT_FALSE(QFileInfo::exists(QDir(scratch.path()).filePath(store::RecordNameIndexFill::scratchFileName())));
}

// The scratch file is taken only as far as the main file vouches for it. Here the main
// file is put back from a copy made part-way through the reading, after the fill had
// read records renamed and deleted since the copy: the fill reads again what the copy does
// not vouch for, and the pieces are those of the records put back.
TEST_F(RecordNameIndexTest, AMainFilePutBackFromAnEarlierCopyIsReadAgain) {
  {
    store::Database writer(mainDb);
    dropNamePieces(writer);
    addRecords(writer, 3000);
  }
  const testing_support::TempFolder scratch;
  const QString copy = mainDb + QStringLiteral(".copy");
  {
    store::RecordNameIndexFill fill(mainDb, nullptr, scratch.path(), kSmallSizes);
    while (progressOf(mainDb).empty() || progressOf(mainDb).front().checkpoint < 2) ASSERT_TRUE(fill.step());
    ASSERT_TRUE(QFile::copy(mainDb, copy));
    {
      store::Database writer(mainDb);
      writer.exec(R"(UPDATE "档案" SET "0" = '张' || "0", "40" = 'Z' || "40" WHERE rowid % 3 = 0;)"
                  R"( DELETE FROM "档案" WHERE rowid % 7 = 1;)");
    }
    // Read on to the end, past the renamed and the deleted, with the main file vouching
    // for it.
    while (progressOf(mainDb).front().moved.isEmpty()) ASSERT_TRUE(fill.step());
  }
  ASSERT_TRUE(QFile::remove(mainDb));
  ASSERT_TRUE(QFile::copy(copy, mainDb));

  store::RecordNameIndexFill fill(mainDb, nullptr, scratch.path(), kSmallSizes);
  while (fill.step()) {
  }
  ASSERT_TRUE(ready());
  EXPECT_EQ(piecesMissingAndExtra(), std::make_pair(0, 0));
  EXPECT_GT(expectSameAnswers(searches(40)), 20);
}

// A start's fill of the pieces, stopped once the progress the main file holds is as
// `stopped` says.
void fillUntil(const QString& mainDb, const QString& scratchFolder,
               const std::function<bool(const std::vector<Progress>&)>& stopped) {
  store::RecordNameIndexFill fill(mainDb, nullptr, scratchFolder, kSmallSizes);
  for (int steps = 0; steps < 10000; ++steps) {
    ASSERT_TRUE(fill.step());
    if (stopped(progressOf(mainDb))) return;
  }
  FAIL() << "never got there";
}

// Writes `bytes` over a file from `offset` on.
void overwrite(const QString& path, qint64 offset, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.seek(offset));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The pages at which a database file's tables or indexes `names` start.
std::vector<qint64> rootPages(const QString& path, const QStringList& names) {
  SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
  std::vector<qint64> pages;
  for (const QString& name : names) {
    SQLite::Statement root(db, "SELECT rootpage FROM sqlite_master WHERE name = ?");
    store::bindText(root, 1, name);
    if (root.executeStep()) pages.push_back(root.getColumn(0).getInt64());
  }
  return pages;
}

void overwritePages(const QString& path, const std::vector<qint64>& pages) {
  const qint64 pageSize = [&] {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("PRAGMA page_size").getInt64();
  }();
  for (const qint64 page : pages) overwrite(path, (page - 1) * pageSize, QByteArray(int(pageSize), '\x5a'));
}

// A scratch file damaged between two starts (cut to half, or a block of what was read
// overwritten) is removed and made afresh by the next start's fill, which goes on: the
// fresh file is sound and is kept for the start after, and the pieces come out exact.
TEST_F(RecordNameIndexTest, AScratchFileDamagedBetweenTwoStartsIsMadeAfresh) {
  const auto reading = [](const std::vector<Progress>& rows) {
    return rows.size() == 1 && rows.front().checkpoint >= 3 && rows.front().moved.isEmpty();
  };
  const auto moving = [](const std::vector<Progress>& rows) { return rows.size() == 1 && !rows.front().moved.isEmpty(); };
  const auto cutToHalf = [](const QString& path) { ASSERT_TRUE(QFile::resize(path, QFileInfo(path).size() / 2)); };
  const auto blockOverwritten = [](const QString& path) {
    const std::vector<qint64> pages = rootPages(path, {QStringLiteral("块1"), QStringLiteral("块1_序")});
    ASSERT_EQ(pages.size(), 2u) << "no block yet";
    overwritePages(path, pages);
  };
  struct Case {
    const char* name;
    std::function<bool(const std::vector<Progress>&)> stopped;
    std::function<void(const QString&)> damage;
  };
  const Case cases[] = {
      {"cut to half while reading", reading, cutToHalf},
      {"cut to half while moving", moving, cutToHalf},
      {"a block overwritten while moving", moving, blockOverwritten},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      store::Database writer(mainDb);
      dropNamePieces(writer);
      writer.exec(R"(DROP TABLE IF EXISTS "档案_片段变动"; DROP TABLE IF EXISTS "档案_片段进度"; DELETE FROM "档案";)");
      addRecords(writer, 3000);
    }
    const testing_support::TempFolder scratch;
    const QString scratchFile = QDir(scratch.path()).filePath(store::RecordNameIndexFill::scratchFileName());
    ASSERT_NO_FATAL_FAILURE(fillUntil(mainDb, scratch.path(), c.stopped));
    const QString damaged = progressOf(mainDb).front().token;
    ASSERT_FALSE(QFileInfo::exists(scratchFile + QStringLiteral("-wal")));
    ASSERT_NO_FATAL_FAILURE(c.damage(scratchFile));

    // The next start reads afresh into a fresh file, which the main file vouches for.
    QString fresh;
    try {
      ASSERT_NO_FATAL_FAILURE(fillUntil(mainDb, scratch.path(), [&](const std::vector<Progress>& rows) {
        for (const Progress& p : rows)
          if (p.token != damaged && p.checkpoint >= 2) fresh = p.token;
        return !fresh.isEmpty();
      }));
    } catch (const SQLite::Exception& e) {
      ADD_FAILURE() << "the fill ended: " << e.what();
      continue;
    }
    try {
      SQLite::Database made(scratchFile.toStdString(), SQLite::OPEN_READONLY);
      EXPECT_EQ(made.execAndGet("PRAGMA quick_check").getString(), "ok");
      EXPECT_EQ(QString::fromStdString(made.execAndGet(R"(SELECT "标记" FROM "状态")").getString()), fresh);
    } catch (const SQLite::Exception& e) {
      ADD_FAILURE() << "the scratch file was not made afresh: " << e.what();
    }
    // And the one after that to the end.
    store::RecordNameIndexFill fill(mainDb, nullptr, scratch.path(), kSmallSizes);
    while (fill.step()) {
    }
    ASSERT_TRUE(ready());
    EXPECT_EQ(piecesMissingAndExtra(), std::make_pair(0, 0));
    EXPECT_FALSE(tableExists("档案_片段进度"));
    EXPECT_FALSE(QFileInfo::exists(scratchFile));
  }
}

// A damaged main file ends the fill for this start, as it ends everything else that reads
// it there; the scratch file, sound, is kept for a later start.
TEST_F(RecordNameIndexTest, ADamagedMainFileEndsTheFillAndKeepsTheScratchFile) {
  {
    store::Database writer(mainDb);
    dropNamePieces(writer);
    addRecords(writer, 3000);
  }
  const testing_support::TempFolder scratch;
  const QString scratchFile = QDir(scratch.path()).filePath(store::RecordNameIndexFill::scratchFileName());
  ASSERT_NO_FATAL_FAILURE(fillUntil(mainDb, scratch.path(), [](const std::vector<Progress>& rows) {
    return rows.size() == 1 && rows.front().checkpoint >= 3;
  }));
  const QString token = progressOf(mainDb).front().token;
  // The narrow indexes of the names, which the reading walks, overwritten at their roots.
  const std::vector<qint64> pages = rootPages(mainDb, {QStringLiteral("档案_姓名日期"), QStringLiteral("档案_拼音日期")});
  ASSERT_EQ(pages.size(), 2u);
  overwritePages(mainDb, pages);
  try {
    store::RecordNameIndexFill fill(mainDb, nullptr, scratch.path(), kSmallSizes);
    while (fill.step()) {
    }
    ADD_FAILURE() << "the fill read past a damaged main file";
  } catch (const SQLite::Exception& e) {
    EXPECT_EQ(e.getErrorCode() & 0xff, SQLITE_CORRUPT) << e.what();
  }
  store::Database kept(scratchFile, store::Database::Mode::ReadOnly);
  EXPECT_EQ(QString::fromStdString(kept.sql().execAndGet(R"(SELECT "标记" FROM "状态")").getString()), token);
}

// Two fills of one workstation at once (the program started twice): the second cannot
// take the first one's scratch file and works with one of its own; together they make
// the pieces exact.
TEST_F(RecordNameIndexTest, TwoFillsOfOneWorkstationShareNoScratchFile) {
  {
    store::Database writer(mainDb);
    dropNamePieces(writer);
    addRecords(writer, 2000);
  }
  const testing_support::TempFolder scratch;
  testing_support::ShortBusyTimeout patience(100);
  store::RecordNameIndexFill first(mainDb, nullptr, scratch.path(), kSmallSizes);
  store::RecordNameIndexFill second(mainDb, nullptr, scratch.path(), kSmallSizes);
  for (bool firstGoes = true, secondGoes = true; firstGoes || secondGoes;) {
    const auto tryStep = [](store::RecordNameIndexFill& fill) {
      try {
        return fill.step();
      } catch (const SQLite::Exception& e) {
        EXPECT_EQ(e.getErrorCode(), SQLITE_BUSY) << e.what();
        return e.getErrorCode() == SQLITE_BUSY;
      }
    };
    if (firstGoes) firstGoes = tryStep(first);
    if (secondGoes) secondGoes = tryStep(second);
  }
  ASSERT_TRUE(ready());
  EXPECT_EQ(piecesMissingAndExtra(), std::make_pair(0, 0));
}

// The list reads the pieces when they are there: without them it would find nothing.
TEST_F(RecordNameIndexTest, TheListReadsThePieces) {
  store::Database main(mainDb);
  store::ensureRecordNameIndex(main);
  main.exec(R"(INSERT INTO "档案" ("序号", "0", "5", "40") VALUES ('1', '王伟芳', '2024-01-01', '王伟芳-wwf'))");
  const HistoryFilter byName{HistoryFilter::Column::Name, QStringLiteral("伟芳"), "2024-01-01", "2024-01-02"};
  const HistoryFilter byInitials{HistoryFilter::Column::NameInitials, "WF", "2024-01-01", "2024-01-02"};
  EXPECT_EQ(listed(byName), QStringList{"1"});
  EXPECT_EQ(listed(byInitials), QStringList{"1"});
  main.exec(R"(DELETE FROM "档案_片段")");
  EXPECT_TRUE(listed(byName).isEmpty());
  EXPECT_TRUE(listed(byInitials).isEmpty());
}

}  // namespace
