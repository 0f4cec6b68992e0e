// Start-up gives existing files the indexes the history list and the reports read; the
// one that takes seconds on a large file is left to the close, which gives it up when out
// of time.
#include "startup/AppState.h"
#include "startup/Main.h"
#include "startup/TemplateFiles.h"
#include "store/Database.h"
#include "store/HistoryPagesOrder.h"
#include "store/RecordsRepository.h"
#include "support/MadeIndexes.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/Transaction.h>

#include <gtest/gtest.h>

namespace {

QStringList indexesOf(const QString& path, const QString& table = QStringLiteral("档案")) {
  store::Database db(path, store::Database::Mode::ReadOnly);
  SQLite::Statement q(db.sql(), R"(SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? ORDER BY name)");
  store::bindText(q, 1, table);
  QStringList names;
  while (q.executeStep()) names << store::columnText(q, 0);
  return names;
}

TEST(RecordIndexes, StartUpAddsThemToAnOldFile) {
  testing_support::TempFolder folder;
  startup::writeMissingTemplates(folder.path());
  const QDir dir(folder.path());
  const QString mainDb = dir.filePath(startup::kMainDbFile);
  store::Database(mainDb).exec(R"(DROP INDEX IF EXISTS "档案_就诊日期"; DROP INDEX IF EXISTS "档案_姓名日期";)"
                               R"(DROP INDEX IF EXISTS "档案_拼音日期"; DROP INDEX IF EXISTS "档案_日期金额";)"
                               R"(DROP INDEX IF EXISTS "档案_序号筛选";)");
  ASSERT_EQ(indexesOf(mainDb), QStringList{"档案_ID号"});
  const QString stockDb = dir.filePath(startup::kStockDbFile);
  const QStringList salesIndexes{"销售管理_ID号", "销售管理_日期", "销售管理_日期明细", "销售管理_日期统计"};
  ASSERT_EQ(indexesOf(stockDb, "销售管理"), salesIndexes);
  store::Database(stockDb).exec(
      R"(DROP INDEX "销售管理_日期"; DROP INDEX "销售管理_日期明细"; DROP INDEX "销售管理_日期统计";)");

  startup::ensureQueryIndexes(mainDb, stockDb);
  EXPECT_EQ(indexesOf(mainDb),
            (QStringList{"档案_ID号", "档案_姓名日期", "档案_就诊日期", "档案_拼音日期", "档案_日期金额"}));
  EXPECT_EQ(indexesOf(stockDb, "销售管理"), salesIndexes);
}

// A main file of an earlier build: records, and no pages' index.
class LeftForTheClose : public testing::Test {
 protected:
  void SetUp() override {
    startup::writeMissingTemplates(folder.path());
    state.mainDbPath = QDir(folder.path()).filePath(startup::kMainDbFile);
    store::Database db(state.mainDbPath);
    db.exec(QStringLiteral(R"(DROP INDEX "%1";)").arg(QString::fromUtf8(store::kHistoryPagesIndex)));
    db.exec(
        R"(WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 100000))"
        R"( INSERT INTO "档案" ("序号", "0", "5", "40") SELECT printf('2024%08dA', i), '王伟', '2024-03-01', 'wangwei' FROM n)");
  }
  store::HistoryPagesReady ready() const {
    store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
    return store::historyPagesReady(db);
  }
  // The lowest number the table covers, and how many rows it holds.
  std::pair<QString, int> made() const {
    store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
    return {QString::fromStdString(db.sql().execAndGet(R"(SELECT "填到" FROM "档案_序号筛选进度")").getString()),
            db.sql().execAndGet(R"(SELECT count(*) FROM "档案_序号筛选表")").getInt()};
  }

  testing_support::TempFolder folder;
  startup::AppState state;
};

TEST_F(LeftForTheClose, TheCloseMakesThePagesOrderThatStartUpLeftOut) {
  startup::ensureQueryIndexes(state.mainDbPath, QDir(folder.path()).filePath(startup::kStockDbFile));
  ASSERT_FALSE(indexesOf(state.mainDbPath).contains(QString::fromUtf8(store::kHistoryPagesIndex)))
      << "start-up would hold the lock for seconds on a large file";
  ASSERT_FALSE(ready().tableComplete || ready().tablePart);

  EXPECT_TRUE(startup::makeIndexesLeftForTheClose(state, 600000));
  EXPECT_TRUE(ready().tableComplete);
  EXPECT_EQ(testing_support::pagesRowsMissingAndExtra(state.mainDbPath), std::make_pair(0, 0));
  EXPECT_TRUE(startup::makeIndexesLeftForTheClose(state)) << "a file that holds it is left as it is";
}

// A close cut short by its bound keeps what it made, exactly; the next close goes on below
// it, without making the table again, and so on until it is complete.
TEST_F(LeftForTheClose, ACloseCutShortKeepsItsWorkAndTheNextGoesOn) {
  EXPECT_FALSE(startup::makeIndexesLeftForTheClose(state, 0)) << "no time: nothing made";
  // On a loaded machine a close of 60 ms may end before its first rows; what it made so far
  // (the table) is kept and the next goes on.
  for (int tries = 0; !ready().tablePart; ++tries) {
    ASSERT_LT(tries, 50);
    ASSERT_FALSE(startup::makeIndexesLeftForTheClose(state, 60));
  }
  const auto [bound, rows] = made();
  EXPECT_GT(rows, 0);
  EXPECT_EQ(testing_support::pagesRowsMissingAndExtra(state.mainDbPath, true), std::make_pair(0, 0));
  // Every bound the next closes write, watched by a trigger of the test's own.
  store::Database(state.mainDbPath)
      .exec(R"(CREATE TABLE "界" ("填到"); CREATE TRIGGER "看界" AFTER UPDATE OF "填到" ON "档案_序号筛选进度")"
            R"( BEGIN INSERT INTO "界" VALUES (NEW."填到"); END;)");
  int closes = 1;
  while (!startup::makeIndexesLeftForTheClose(state, 40)) {
    ASSERT_LT(++closes, 2000);
    if (closes % 5 == 0) {
      EXPECT_EQ(testing_support::pagesRowsMissingAndExtra(state.mainDbPath, true), std::make_pair(0, 0));
    }
  }
  EXPECT_GT(closes, 1);
  EXPECT_TRUE(ready().tableComplete);
  EXPECT_EQ(testing_support::pagesRowsMissingAndExtra(state.mainDbPath), std::make_pair(0, 0));
  store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
  EXPECT_EQ(db.sql().execAndGet(R"(SELECT count(*) FROM sqlite_master WHERE name = '看界')").getInt(), 1)
      << "the table was made again";
  SQLite::Statement higher(db.sql(), R"(SELECT count(*) FROM "界" WHERE "填到" >= ?)");
  store::bindText(higher, 1, bound);
  ASSERT_TRUE(higher.executeStep());
  EXPECT_EQ(higher.getColumn(0).getInt(), 0) << "a later close went over what the first had made";
}

TEST_F(LeftForTheClose, AWorkstationOnTheHostsShareLeavesItToTheHost) {
  state.networkMode = true;
  EXPECT_FALSE(startup::makeIndexesLeftForTheClose(state));
  EXPECT_FALSE(ready().tableComplete || ready().tablePart);
}

}  // namespace
