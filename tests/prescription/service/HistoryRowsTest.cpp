// The history list read page by page against the plain query: the same records in the
// same order with the same texts, for short and long windows, searched by name, by
// initials and by one character, also after another workstation's edits and on a file
// that does not hold the pages' index yet.
#include "prescription/service/HistoryRows.h"
#include "prescription/service/RecordsFixture.h"
#include "stations/HistoryWriterStation.h"
#include "store/HistoryPagesOrder.h"
#include "store/KeptConnection.h"
#include "store/RecordNameIndex.h"
#include "store/RecordsRepository.h"
#include "support/FileFaults.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSet>

#include <QElapsedTimer>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <atomic>
#include <random>
#include <thread>


namespace {

using namespace prescription;
using testing_support::u16;

using namespace testing_support::history_writer;

// The name pieces gone, as from a file of an earlier build: the search does not read them.
constexpr const char* kNoNamePieces =
    R"(DROP TRIGGER "档案_片段_添加"; DROP TRIGGER "档案_片段_删除"; DROP TRIGGER "档案_片段_修改";)"
    R"( DROP TABLE "档案_片段版本";)";

class HistoryRowsTest : public testing_support::RecordsTest {
 protected:
  static QStringList rowsOf(const HistoryRows& rows) {
    QStringList out;
    for (int r = 0; r < rows.size(); ++r) out << rows.at(r).serial + u'|' + rows.at(r).text;
    return out;
  }
  QStringList plain(const HistoryWindow& window) const {
    const HistoryResult result = history().query(window);
    EXPECT_TRUE(result.reason.isEmpty()) << result.reason.toStdString();
    QStringList out;
    for (const HistoryItem& item : result.items) out << item.serial + u'|' + item.text;
    return out;
  }
  // Every row as the list shows it, counted to the end; the last pages read first, so
  // that pages are read again after others pushed them out.
  static QStringList listed(HistoryRows rows) {
    while (rows.countOn(700, 20)) {
    }
    for (int r = rows.size() - 1; r >= 0; r -= HistoryRows::kPageRows) rows.at(r);
    return rowsOf(rows);
  }

  // Searches that walk in slices of a few rows, and find their first rows in the list's
  // order beside the rest found another way, in three parts at once: from the candidates,
  // or, without them, by the name's own index (or on in the list's order).
  static inline const HistorySearch::Limits kCandidatesAfterFirstRows{20, 1000000, 1000000, 1000000, 0, 5, 1000, 0, 3, 500};
  static inline const HistorySearch::Limits kNoCandidates{0, 0, 0, 0, 0, 5, 1000, 0, 3, 500};
  // Without candidates, and a slice long enough to walk the whole list: where the walk
  // goes from one order of the list to another within a slice.
  static inline const HistorySearch::Limits kWholeSlices{0, 0, 0, 0, 0, 5, 1000, 1000, 3, 500};

  void expectSameAsPlain(store::KeptConnection& main, const HistorySearch::Limits& limits = {}) {
    const HistoryWindow windows[] = {
        {"", "2024-01-01", "2024-12-31"},         {"w", "2024-01-01", "2024-12-31"},
        {u16(u"王"), "2024-01-01", "2024-12-31"}, {u16(u"王伟"), "2024-02-01", "2024-02-20"},
        {"wf", "2024-01-01", "2024-12-31"},       {"", "2024-02-10", "2024-02-10"},
        {"W", "2024-02-03", "2024-03-04"},        {u16(u"伟"), "2024-03-06", "2024-03-01"},
    };
    for (const HistoryWindow& window : windows) {
      SCOPED_TRACE((window.search + ' ' + window.from + ' ' + window.to).toStdString());
      const QStringList expected = plain(window);
      EXPECT_EQ(listed(HistoryRows(main, window, limits)), expected);
      EXPECT_EQ(listed(HistoryRows(store::Connection(mainDb), window, limits)), expected);
    }
  }
};

TEST_F(HistoryRowsTest, ListsWhatThePlainQueryListsInItsOrderAlsoAfterAnotherWorkstationsEdits) {
  store::KeptConnection main(mainDb);
  {
    store::Database db(mainDb);
    addRecords(db, 0, 6000);
  }
  const HistoryRows broad(main, {"", "2024-01-01", "2024-12-31"});
  ASSERT_FALSE(broad.complete()) << "a long window is counted in steps";
  EXPECT_LT(broad.size(), 6000);
  expectSameAsPlain(main);

  // Another workstation adds, deletes and renames records.
  {
    store::Database other(mainDb);
    addRecords(other, 6000, 300);
    other.exec(R"(DELETE FROM "档案" WHERE rowid % 17 = 0)");
    other.exec(R"(UPDATE "档案" SET "0" = '王小伟', "40" = '王小伟-wxw' WHERE rowid % 23 = 0)");
  }
  expectSameAsPlain(main);
}

// A list counted before another workstation deleted records reads its later pages after:
// each record it shows is still stored, once, in the list's order.
TEST_F(HistoryRowsTest, AListCountedBeforeAnotherWorkstationDeletesShowsNoRecordTwice) {
  store::KeptConnection main(mainDb);
  {
    store::Database db(mainDb);
    addRecords(db, 0, 6000);
  }
  const HistoryWindow window{"", "2024-01-01", "2024-12-31"};
  HistoryRows rows(main, window);
  while (rows.countOn(700, 20)) {
  }
  ASSERT_EQ(rows.size(), 6000);
  rows.at(0);  // the first page shown
  {
    store::Database other(mainDb);
    other.exec(R"(DELETE FROM "档案" WHERE rowid % 17 = 0)");
  }
  QStringList shown;
  for (int r = 0; r < rows.size(); ++r)
    if (!rows.at(r).serial.isEmpty()) shown << rows.at(r).serial + u'|' + rows.at(r).text;
  EXPECT_EQ(shown.size(), QSet<QString>(shown.begin(), shown.end()).size()) << "a record listed twice";
  // The first page was read before the deletes and keeps what it showed; the rest is what
  // is stored after it, in its order.
  const QString firstPageEnd = shown[HistoryRows::kPageRows - 1].section(u'|', 0, 0);
  QStringList storedAfter;
  for (const QString& row : plain(window))
    if (row.section(u'|', 0, 0) < firstPageEnd) storedAfter << row;
  EXPECT_EQ(shown.mid(HistoryRows::kPageRows), storedAfter);
}

// The file in each state the list meets: its indexes complete; without the pages' index
// (an earlier build's file until a close makes it); without complete name pieces (while
// the background fill makes them); neither. Each searched as the window searches, and in
// slices of a few rows by each way of finding the rest.
TEST_F(HistoryRowsTest, EveryStateOfTheFileListsWhatThePlainQueryLists) {
  {
    store::Database db(mainDb);
    addRecords(db, 0, 6000);
  }
  const QString dropPages = QStringLiteral(R"(DROP INDEX "%1")").arg(QString::fromUtf8(store::kHistoryPagesIndex));
  const QString dropPieces = QString::fromUtf8(kNoNamePieces);
  // The pages' table as a fill cut short leaves it: exact from the middle number up; below
  // it, rows of only some records (those the triggers put in), which a walk must not trust.
  const QString tablePartMade =
      QStringLiteral(R"(UPDATE "档案_序号筛选进度" SET "填满" = 0,)"
                     R"( "填到" = (SELECT "序号" FROM "档案" ORDER BY "序号" DESC LIMIT 1 OFFSET 2900);)"
                     R"( DELETE FROM "档案_序号筛选表" WHERE "序号" < (SELECT "填到" FROM "档案_序号筛选进度"))"
                     R"( AND (SELECT rowid FROM "档案" r WHERE r."序号" = "档案_序号筛选表"."序号") % 3 > 0)");
  struct State {
    const char* what;
    QStringList drops;
    bool pagesTable;  // the pages' table made complete after the drops
    QString thenSql;  // run after that
  };
  const State states[] = {
      {"complete", {}, false, {}},
      {"without the pages' index", {dropPages}, false, {}},
      {"pieces not ready", {dropPieces}, false, {}},
      {"neither", {dropPages, dropPieces}, false, {}},
      {"the pages' table instead of their index", {dropPages}, true, {}},
      {"the pages' table part made", {dropPages}, true, tablePartMade},
      {"the pages' table part made, pieces not ready", {dropPages, dropPieces}, true, tablePartMade},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.what);
    for (const QString& drop : state.drops) exec(drop);
    if (state.pagesTable) {
      store::HistoryPagesFill fill(mainDb);
      while (fill.step()) {
      }
    }
    if (!state.thenSql.isEmpty()) exec(state.thenSql);
    {
      store::Database db(mainDb, store::Database::Mode::ReadOnly);
      const store::HistoryPagesReady ready = store::historyPagesReady(db);
      ASSERT_EQ(ready.tableComplete, state.pagesTable && state.thenSql.isEmpty());
      ASSERT_EQ(ready.tablePart, !state.thenSql.isEmpty());
    }
    store::KeptConnection main(mainDb);
    expectSameAsPlain(main);
    expectSameAsPlain(main, kCandidatesAfterFirstRows);
    expectSameAsPlain(main, kNoCandidates);
    expectSameAsPlain(main, kWholeSlices);
    // Put back for the next state.
    exec(QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "%1" ON "档案" ("序号", "5", "0", "40");)"
                        R"( DROP TRIGGER IF EXISTS "档案_序号筛选_添加"; DROP TRIGGER IF EXISTS "档案_序号筛选_删除";)"
                        R"( DROP TRIGGER IF EXISTS "档案_序号筛选_修改"; DROP TABLE IF EXISTS "档案_序号筛选表";)"
                        R"( DROP TABLE IF EXISTS "档案_序号筛选进度";)")
             .arg(QString::fromUtf8(store::kHistoryPagesIndex)));
    store::Database db(mainDb);
    store::ensureRecordNameIndex(db);
  }
}

TEST_F(HistoryRowsTest, AWindowWithoutDatesListsNothing) {
  const HistoryRows rows(store::Connection(mainDb), {"", "2024-13-01", "2024-03-05"});
  EXPECT_TRUE(rows.empty());
  EXPECT_TRUE(rows.complete());
  EXPECT_EQ(rows.at(0).serial, "");
}

// Another workstation saves while the list is shown: at the moments the list is most
// exposed, between its first page and the rest, and while its first page is pushed out of
// the pages kept and read again. Every record listed at the query stays listed, once, in
// its place; a record saved since may come in only where the search had not yet passed its
// number, pushing nothing out, and not once the search has ended.
TEST_F(HistoryRowsTest, SavesOfAnotherWorkstationNeitherHideNorRepeatAnyListedRecord) {
  struct Case {
    const char* what;
    bool countedFirst;          // the whole list found (and page 0 pushed out) before the saves
    std::vector<qint64> saved;  // record numbers saved by the other workstation
    bool mayShow;               // whether the list may show them
  };
  const Case cases[] = {
      {"now, between the first page and the rest", false, {90000001, 90000002, 90000003}, false},
      {"now, while the first page was pushed out", true, {90000001, 90000002, 90000003, 90000004, 90000005}, false},
      {"by a clock behind, while the search goes on", false, {3001, 17}, true},
      {"by a clock behind, once the search has ended", true, {3001, 17}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    exec(R"(DELETE FROM "档案")");
    {
      store::Database db(mainDb);
      addRecords(db, 0, 6000);
    }
    const HistoryWindow window{"", "2024-01-01", "2024-12-31"};
    const QStringList before = plain(window);
    store::KeptConnection main(mainDb);
    HistoryRows rows(main, window);
    ASSERT_FALSE(rows.complete());
    if (c.countedFirst) {
      while (rows.countOn(700, 20)) {
      }
      // Page 0 shown, then the list scrolled far enough for it to be pushed out.
      rows.at(0);
      for (int r = rows.size() - 1; r >= 0; r -= HistoryRows::kPageRows) rows.at(r);
    }
    QStringList saved;
    {
      store::Database other(mainDb);
      SQLite::Statement add(other.sql(), kAddRecord);
      for (const qint64 i : c.saved) {
        storeRecord(add, i, serialOf(i, "C"), kNames[0]);
        saved << serialOf(i, "C");
      }
    }
    QStringList shown = listed(std::move(rows));
    const QStringList after = plain(window);
    QStringList others;
    for (const QString& row : shown) {
      const QString serial = row.section(u'|', 0, 0);
      if (!saved.contains(serial)) {
        others << row;
      } else {
        EXPECT_TRUE(c.mayShow) << serial.toStdString();
        EXPECT_TRUE(after.contains(row)) << "as stored: " << serial.toStdString();
      }
    }
    EXPECT_EQ(others, before);
    // In the list's order, so in its place.
    QStringList serials;
    for (const QString& row : shown) serials << row.section(u'|', 0, 0);
    for (qsizetype i = 1; i < serials.size(); ++i) EXPECT_LT(serials[i], serials[i - 1]);
  }
}

// A writer in a process of its own saves, deletes and renames records while the list counts
// them and reads its pages in random order, each pushed out and read again. However the
// writes fall, no record is listed twice or out of its order, every record that was listed
// at the query and that the writer left alone is listed, a record shows only while it is
// stored, as stored, and a record saved after the query above the list's first row is not
// listed.
TEST_F(HistoryRowsTest, ConcurrentWriterNeverMakesTheListHideRepeatOrMoveARecord) {
  struct Case {
    HistoryWindow window;
    unsigned seed;
  };
  const Case cases[] = {{{"", "2024-01-01", "2024-12-31"}, 1},
                        {{"w", "2024-01-01", "2024-12-31"}, 2},
                        {{u16(u"王"), "2024-02-01", "2024-03-31"}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.search.toStdString());
    exec(R"(DELETE FROM "档案")");
    {
      store::Database db(mainDb);
      addRecords(db, 0, 24000);
    }
    QStringList atQuery;
    for (const QString& row : plain(c.window)) atQuery << row.section(u'|', 0, 0);
    // Enough pages for every page to be pushed out of those kept and read again.
    ASSERT_GT(atQuery.size(), 24 * HistoryRows::kPageRows);
    store::KeptConnection main(mainDb);
    HistoryRows rows(main, c.window);

    QProcess writer;
    writer.setProcessChannelMode(QProcess::MergedChannels);
    writer.start(QStringLiteral(TAVORIN_HISTORY_WRITER_STATION), {folder.path(), QString::number(c.seed)});
    ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();
    std::mt19937 random(c.seed);
    // Reads `page` and checks it on its own: its records in the list's order, none twice.
    const auto readPage = [&](int page) {
      QStringList shown;
      for (int r = page * HistoryRows::kPageRows; r < std::min(rows.size(), (page + 1) * HistoryRows::kPageRows); ++r)
        if (const QString serial = rows.at(r).serial; !serial.isEmpty()) shown << serial;
      for (qsizetype i = 1; i < shown.size(); ++i) EXPECT_LT(shown[i], shown[i - 1]) << "page " << page;
      return shown;
    };
    bool counting = true;
    while (writer.state() != QProcess::NotRunning || counting) {
      counting = rows.countOn(97, 5);
      const int pages = (rows.size() + HistoryRows::kPageRows - 1) / HistoryRows::kPageRows;
      for (int i = 0; i < 3 && pages > 0; ++i) readPage(static_cast<int>(random() % static_cast<unsigned>(pages)));
      writer.waitForFinished(3);
    }
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAll().toStdString();

    // What the writer did, by number.
    QFile log(logOf(folder.path(), c.seed));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QSet<QString> saved, deleted, renamed;
    for (const QString& line : QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
      const QString serial = line.mid(2);
      (line[0] == u'S' ? saved : line[0] == u'D' ? deleted : renamed).insert(serial);
    }
    ASSERT_FALSE(deleted.isEmpty());
    ASSERT_FALSE(renamed.isEmpty());

    // Every page read again, in random order, three times over: each is pushed out and
    // read from the file as it stands after the writer.
    const int pages = (rows.size() + HistoryRows::kPageRows - 1) / HistoryRows::kPageRows;
    std::vector<int> order(static_cast<size_t>(pages));
    std::iota(order.begin(), order.end(), 0);
    std::map<int, QStringList> shown;
    for (int pass = 0; pass < 3; ++pass) {
      std::shuffle(order.begin(), order.end(), random);
      for (const int page : order) shown[page] = readPage(page);
    }
    QStringList list;
    for (const auto& [page, serials] : shown) list += serials;

    const QSet<QString> listed(list.begin(), list.end());
    EXPECT_EQ(listed.size(), list.size()) << "a record listed twice";
    for (qsizetype i = 1; i < list.size(); ++i) EXPECT_LT(list[i], list[i - 1]) << "out of order at " << i;
    const QSet<QString> queried(atQuery.begin(), atQuery.end());
    for (const QString& serial : atQuery) {
      const bool leftAlone = !deleted.contains(serial) && !renamed.contains(serial);
      EXPECT_TRUE(!leftAlone || listed.contains(serial)) << "hidden: " << serial.toStdString();
    }
    for (const QString& serial : list) {
      EXPECT_FALSE(deleted.contains(serial)) << "listed after its delete: " << serial.toStdString();
      EXPECT_TRUE(queried.contains(serial) || saved.contains(serial) || renamed.contains(serial))
          << "never a record of the list: " << serial.toStdString();
      if (saved.contains(serial)) {
        EXPECT_LT(serial, atQuery.front()) << "saved above the first row";
      }
    }
    // Each row shows its record as stored now.
    QHash<QString, QString> stored;
    for (const QString& row : plain({"", "2024-01-01", "2024-12-31"})) stored.insert(row.section(u'|', 0, 0), row);
    for (int r = 0; r < rows.size(); ++r) {
      const HistoryItem item = rows.at(r);
      if (!item.serial.isEmpty()) {
        EXPECT_EQ(item.serial + u'|' + item.text, stored.value(item.serial));
      }
    }
    EXPECT_LE(rows.size() - list.size(), deleted.size() + renamed.size()) << "empty rows only for records gone";
  }
}

// The search reads the file in short slices: a save of another workstation made while it
// walks a long list (an earlier build's file, read record by record) waits for the lock no
// longer than about a slice, not for the whole walk.
TEST_F(HistoryRowsTest, ConcurrentSavesWaitForTheSearchNoLongerThanASlice) {
  {
    store::Database db(mainDb);
    addRecords(db, 0, 200000);
    // Neither the pages' index, nor the name pieces, nor the names' own indexes: the list's
    // order is walked to its end (a text no record holds), record by record, 5 ms at a time.
    db.exec(QStringLiteral(R"(DROP INDEX "%1")").arg(QString::fromUtf8(store::kHistoryPagesIndex)));
    db.exec(kNoNamePieces);
    db.exec(R"(DROP INDEX "档案_姓名日期"; DROP INDEX "档案_拼音日期")");
  }
  HistorySearch::Limits slices;
  slices.fewCandidates = slices.candidatesBesidePages = slices.candidatesMost = slices.datedMost = 0;
  slices.sliceMs = 5;
  const HistoryWindow window{"zz", "2024-01-01", "2024-12-31"};
  // The walk must take well over the bound below, or a save that waited for all of it would
  // pass: a fast machine gets more records until it does.
  constexpr qint64 kLongWalkMs = 150;
  qint64 walkMs = 0;
  for (int records = 200000;; records += 200000) {
    QElapsedTimer walk;
    walk.start();
    ASSERT_EQ(listed(HistoryRows(store::Connection(mainDb), window, slices)).size(), 0);
    walkMs = walk.elapsed();
    if (walkMs > kLongWalkMs || records >= 1600000) break;
    store::Database db(mainDb);
    addRecords(db, records, 200000);
  }
  ASSERT_GT(walkMs, kLongWalkMs) << "a walk long enough to be cut";

  std::atomic<bool> searching = true;
  std::thread search([&] {
    while (searching) listed(HistoryRows(store::Connection(mainDb), window, slices));
  });
  std::vector<double> waits;
  try {
    store::Database other(mainDb);
    SQLite::Statement add(other.sql(), kAddRecord);
    for (int i = 0; i < 40; ++i) {
      store::resetLockWaitsOfThisThread();
      SQLite::Transaction transaction(other.sql(), SQLite::TransactionBehavior::IMMEDIATE);
      storeRecord(add, 500000 + i, serialOf(500000 + i, "C"), kNames[0]);
      transaction.commit();
      waits.push_back(std::chrono::duration<double, std::milli>(store::lockWaitsOfThisThread()).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(7));
    }
  } catch (const std::exception& e) {
    ADD_FAILURE() << "a save failed: " << e.what();
  }
  searching = false;
  search.join();
  // A save that waited for a walk would wait for most of it, and so would most saves; one
  // waiting for a slice, a few milliseconds. The few longest waits are left out: on a busy
  // machine a thread holding the lock for a slice may be kept from running for a while.
  ASSERT_FALSE(waits.empty());
  std::sort(waits.begin(), waits.end());
  EXPECT_LT(waits[waits.size() * 9 / 10], std::max<double>(60, walkMs / 3.0))
      << "the walk took " << walkMs << " ms; the saves waited up to " << waits.back() << " ms";
}

// Another workstation holds the file past the busy timeout while the list searches
// (BEGIN EXCLUSIVE: the main file keeps a rollback journal, so no lesser lock keeps a
// reader out): before the first row, and once rows are listed, in a walk long enough to be
// overtaken. The list ends short and says why, never as a complete answer; the rows it
// listed stay, in their order; once the lock has ended, the same query lists everything.
TEST_F(HistoryRowsTest, AFileHeldPastTheBusyTimeoutEndsTheListShortAndSaysWhy) {
  {
    store::Database db(mainDb);
    addRecords(db, 0, 6000);
  }
  const HistoryWindow window{"", "2024-01-01", "2024-12-31"};
  const QStringList everything = plain(window);
  store::KeptConnection main(mainDb);
  const testing_support::ShortBusyTimeout shortWait;
  for (const bool rowsFirst : {false, true}) {
    SCOPED_TRACE(rowsFirst ? "rows listed first" : "no row listed");
    std::optional<testing_support::ExclusiveLock> other;
    if (!rowsFirst) other.emplace(mainDb);
    // Without candidates, the list's order walked slice by slice, a few rows each.
    HistoryRows rows(main, window, kNoCandidates);
    if (rowsFirst) {
      // The first rows as the list counts them on, however slow the machine: the walk of
      // the rest, a row a slice, lasts far longer than the lock takes.
      while (rows.size() == 0 && rows.countOn(1, 20)) {
      }
      ASSERT_GT(rows.size(), 0);
      ASSERT_TRUE(rows.searching()) << "a walk long enough to be overtaken";
      other.emplace(mainDb);
    }
    while (rows.countOn(700, 20)) {
    }
    EXPECT_FALSE(rows.complete());
    EXPECT_EQ(rows.failure(), u16(u"文件正被其他程序或工作站占用"));
    if (rowsFirst) {
      EXPECT_GT(rows.size(), 0);
    } else {
      EXPECT_EQ(rows.size(), 0);
    }
    EXPECT_LT(rows.size(), everything.size());
    other.reset();
    EXPECT_EQ(rowsOf(rows), everything.mid(0, rows.size())) << "the rows listed, in their order";

    HistoryRows again(main, window, kNoCandidates);
    EXPECT_EQ(listed(std::move(again)), everything);
  }
}

// The rest of a long list is read in parts at once; one part meets a damaged page of the
// records (a record of its share cannot be read) while the others read theirs: a part on
// a thread of its own, or the first, on the search's own connection, whose failure stops
// the others in the midst of their reads. The list ends short with the store's reason for
// that page, the rows listed by then in their order.
TEST_F(HistoryRowsTest, APartThatCannotBeReadEndsTheListShortAndSaysWhy) {
  {
    store::Database db(mainDb);
    addRecords(db, 0, 6000);
  }
  const HistoryWindow window{"", "2024-01-01", "2024-12-31"};
  const QStringList everything = plain(window);
  // The records' pages in the order of their rowids, which the three parts share in turn
  // (the first rows, the newest numbers, lie on the last pages).
  const QStringList leaves = values(R"(SELECT pageno FROM dbstat WHERE name = '档案' AND pagetype = 'leaf' ORDER BY path)");
  ASSERT_GT(leaves.size(), 9);
  const int pageSize = values("PRAGMA page_size").value(0).toInt();
  const QString sound = mainDb + QStringLiteral(".sound");
  ASSERT_TRUE(QFile::copy(mainDb, sound));
  const struct {
    const char* part;
    qsizetype leaf;
  } cases[] = {
      {"the second part's share", leaves.size() / 2},
      {"the first part's share", leaves.size() / 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.part);
    ASSERT_TRUE(QFile::remove(mainDb));
    ASSERT_TRUE(QFile::copy(sound, mainDb));
    {
      QFile file(mainDb);
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.seek(qint64(leaves[c.leaf].toInt() - 1) * pageSize));
      ASSERT_EQ(file.write(QByteArray(pageSize, '\xff')), pageSize);
    }
    store::KeptConnection main(mainDb);
    HistoryRows rows(main, window, kCandidatesAfterFirstRows);
    while (rows.countOn(700, 20)) {
    }
    EXPECT_FALSE(rows.complete());
    EXPECT_EQ(rows.failure().toStdString(), u16(u"文件已损坏或不是数据库文件").toStdString());
    EXPECT_LT(rows.size(), everything.size());
    EXPECT_EQ(rowsOf(rows), everything.mid(0, rows.size()));
  }
}

// A list given up while another workstation holds the file (a new query, the window
// closed) lets its search go at once, without waiting out the lock.
TEST_F(HistoryRowsTest, AListGivenUpWhileTheFileIsLockedLetsItsSearchGoAtOnce) {
  {
    store::Database db(mainDb);
    addRecords(db, 0, 3000);
  }
  store::Database other(mainDb);
  other.exec("BEGIN EXCLUSIVE");
  QElapsedTimer clock;
  clock.start();
  {
    const HistoryRows rows(store::Connection(mainDb), {"", "2024-01-01", "2024-12-31"});
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(rows.complete()) << "still waiting for the file";
  }
  EXPECT_LT(clock.elapsed(), 1000) << "the search waited for the lock after it was given up";
  other.exec("ROLLBACK");
}

}  // namespace
