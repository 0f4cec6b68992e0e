// The history list's search by typed characters against the rows the list shows: from a
// row on and round the list, the first row whose text starts with what was typed (case
// ignored), whether it lies next to the row or far down the list, or none; also after
// another workstation deleted and renamed records since the list was counted.
#include "prescription/service/HistoryKeyboardSearch.h"
#include "prescription/service/RecordsFixture.h"
#include "stations/HistoryWriterStation.h"
#include "store/KeptConnection.h"

#include <SQLiteCpp/Transaction.h>

#include <chrono>
#include <future>

namespace {

using namespace prescription;
using testing_support::u16;
using namespace testing_support::history_writer;

class HistoryKeyboardSearchTest : public testing_support::RecordsTest {
 protected:
  // 1,500 records of ten names, then one whose name starts with a Latin letter amid them
  // and one of a name of its own at the list's end (numbered before every other).
  void SetUp() override {
    store::Database db(mainDb);
    addRecords(db, 0, 1500);
    SQLite::Transaction transaction(db.sql());
    SQLite::Statement add(db.sql(), kAddRecord);
    storeRecord(add, 1, serialOf(700) + QStringLiteral("Q"), QStringLiteral("Qian"));
    storeRecord(add, 2, QStringLiteral("2023000000B"), u16(u"鑫淼"));
    transaction.commit();
  }

  // The row the search answers, waited for.
  static int found(const HistoryRows& rows, const QString& text, int from) {
    std::promise<int> answer;
    std::future<int> answered = answer.get_future();
    const HistoryKeyboardSearch search(rows, rows.size(), text, from, [&](int row) { answer.set_value(row); });
    EXPECT_EQ(answered.wait_for(std::chrono::seconds(60)), std::future_status::ready) << text.toStdString();
    return answered.get();
  }
  // The row a list's own search reaches: the first from `from` on, round the list, whose
  // text as the list shows it starts with `text`.
  static int reached(const HistoryRows& rows, const QString& text, int from) {
    for (int i = 0; i < rows.size(); ++i) {
      const int row = (from + i) % rows.size();
      if (rows.at(row).text.startsWith(text, Qt::CaseInsensitive)) return row;
    }
    return -1;
  }
  static HistoryRows counted(store::KeptConnection& main) {
    HistoryRows rows(main, {"", "2024-01-01", "2024-12-31"});
    while (rows.countOn(700, 20)) {
    }
    return rows;
  }
};

TEST_F(HistoryKeyboardSearchTest, FindsTheRowTheListsOwnSearchReaches) {
  store::KeptConnection main(mainDb);
  const HistoryRows rows = counted(main);
  ASSERT_EQ(rows.size(), 1502);
  const int last = rows.size() - 1;
  ASSERT_EQ(rows.at(last).text.left(2), u16(u"鑫淼"));
  const int qian = reached(rows, "Qian", 0);
  ASSERT_GT(qian, HistoryRows::kPageRows) << "on a page of its own, not the first";

  const struct {
    QString text;
    int from;
  } cases[] = {
      {u16(u"王"), 0},
      {u16(u"王"), 600},
      {u16(u"王"), last},  // round the list
      {u16(u"王伟"), 5},
      {u16(u"赵王"), 1000},
      {"wang", 100},  // Wang, its case ignored
      {"WANG[", 3},
      {u16(u"Wang[男,"), 3},  // the text after the name
      {u16(u"Wang[女,"), 400},
      {u16(u"鑫"), 0},          // far down the list
      {u16(u"鑫淼[女"), last},  // the row the search starts on counts
      {"q", 0},
      {"Q", qian + 1},  // round the list to the one row
      {"Qa", 0},        // no row's text starts with it
      {"z", 17},
      {"[", 0},
      {u16(u"王伟]"), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " from " + std::to_string(c.from));
    EXPECT_EQ(found(rows, c.text, c.from), reached(rows, c.text, c.from));
  }
  EXPECT_EQ(found(rows, u16(u"鑫"), 0), last);
  EXPECT_EQ(found(rows, "Qa", 0), -1);
}

TEST_F(HistoryKeyboardSearchTest, FindsTheRowsAsShownAfterAnotherWorkstationsDeletesAndRenames) {
  store::KeptConnection main(mainDb);
  const HistoryRows rows = counted(main);
  {
    store::Database other(mainDb);
    other.exec(R"(DELETE FROM "档案" WHERE rowid % 17 = 0)");
    other.exec(R"(UPDATE "档案" SET "0" = '鑫小伟', "40" = '鑫小伟-xxw' WHERE rowid % 23 = 0)");
  }
  for (const int from : {0, 300, 1200})
    for (const QString& text : {u16(u"鑫"), u16(u"鑫小"), u16(u"王芳"), u16(u"鑫淼"), u16(u"吴")}) {
      SCOPED_TRACE(text.toStdString() + " from " + std::to_string(from));
      EXPECT_EQ(found(rows, text, from), reached(rows, text, from));
    }
}

TEST_F(HistoryKeyboardSearchTest, AnEmptyListOrAFileThatCannotBeReadFindsNoRow) {
  EXPECT_EQ(found(HistoryRows(), u16(u"王"), 0), -1);
  store::KeptConnection main(mainDb);
  const HistoryRows rows = counted(main);
  ASSERT_GT(rows.size(), 0);
  QFile::remove(mainDb);
  QFile(mainDb).open(QIODevice::WriteOnly);  // an empty file where the main file was
  EXPECT_EQ(found(rows, u16(u"王"), 0), -1);
}

}  // namespace
