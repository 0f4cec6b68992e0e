// The history pages' order on a file of an earlier build: the table that stands for the
// pages' index holds exactly the numbered records it says it covers, whatever another
// workstation (of this build or an earlier one, which knows nothing of the table) writes
// while it is part made and once it is complete; it is cleared when the index turns up
// after all, and left alone when a newer build made it.
#include "startup/AppState.h"
#include "startup/TemplateFiles.h"
#include "store/Database.h"
#include "store/HistoryPagesOrder.h"
#include "support/MadeIndexes.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using testing_support::pagesRowsMissingAndExtra;

class HistoryPagesOrderTest : public testing::Test {
 protected:
  HistoryPagesOrderTest() : mainDb(QDir(folder.path()).filePath(startup::kMainDbFile)) {
    startup::writeMissingTemplates(folder.path());
    store::Database db(mainDb);
    db.exec(QStringLiteral(R"(DROP INDEX "%1";)").arg(QString::fromUtf8(store::kHistoryPagesIndex)));
    db.exec(
        R"(WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 3000))"
        R"( INSERT INTO "档案" ("序号", "0", "5", "40"))"
        R"( SELECT printf('2024%06dA', i), '王伟' || (i % 10), date('2024-01-01', '+' || (i / 30) || ' days'), 'ww' FROM n)");
  }

  store::HistoryPagesReady ready() {
    store::Database db(mainDb, store::Database::Mode::ReadOnly);
    return store::historyPagesReady(db);
  }

  // The table as a fill cut short leaves it: made from the highest number down to the
  // middle one.
  void fillHalf() {
    fillAll();
    store::Database(mainDb).exec(R"(UPDATE "档案_序号筛选进度" SET "填满" = 0,)"
                                 R"( "填到" = (SELECT "序号" FROM "档案" ORDER BY "序号" LIMIT 1 OFFSET 1500);)"
                                 R"( DELETE FROM "档案_序号筛选表" WHERE "序号" < (SELECT "填到" FROM "档案_序号筛选进度"))");
  }

  void fillAll() {
    store::HistoryPagesFill fill(mainDb);
    while (fill.step()) {
    }
  }

  bool schemaHolds(const char* name) {
    store::Database db(mainDb, store::Database::Mode::ReadOnly);
    SQLite::Statement q(db.sql(), "SELECT 1 FROM sqlite_master WHERE name = ?");
    q.bind(1, name);
    return q.executeStep();
  }

  testing_support::TempFolder folder;
  const QString mainDb;
};

// Writes of every kind the table must follow; each touches records above and below the
// bound of a table part made. "%1" tells the numbers of one round from the other's.
const std::vector<std::pair<const char*, const char*>> kWrites = {
    {"a save", R"(INSERT INTO "档案" ("序号", "0", "5", "40") VALUES ('2024999999%1', '新', '2024-05-01', 'x'),)"
               R"( ('2024000100%1', '旧', '2024-01-02', 'y'))"},
    {"a record without a number", R"(INSERT INTO "档案" ("0", "5") VALUES ('无号', '2024-05-01'))"},
    {"a rename", R"(UPDATE "档案" SET "0" = '李' || "0", "40" = 'l' WHERE rowid % 100 = 7)"},
    {"the letter case of a key", R"(UPDATE "档案" SET "40" = 'WW' WHERE rowid % 100 = 8)"},
    {"a new visit date", R"(UPDATE "档案" SET "5" = '2025-01-01' WHERE rowid % 100 = 9)"},
    {"a new number", R"(UPDATE "档案" SET "序号" = "序号" || '%1' WHERE rowid % 100 = 10)"},
    {"a number's letter case", R"(UPDATE "档案" SET "序号" = lower("序号") WHERE rowid % 100 = 11)"},
    {"a number taken away", R"(UPDATE "档案" SET "序号" = NULL WHERE rowid % 100 = 12)"},
    {"a number given",
     R"(UPDATE "档案" SET "序号" = '2024777777%1' WHERE "序号" IS NULL AND rowid % 100 = 12 AND rowid < 100)"},
    {"a number stored as a blob", R"(UPDATE "档案" SET "序号" = CAST("序号" AS BLOB) WHERE rowid % 100 = 13)"},
    {"a delete", R"(DELETE FROM "档案" WHERE rowid % 100 = 14)"},
    {"a change of nothing it holds", R"(UPDATE "档案" SET "1" = '男' WHERE rowid % 100 = 15)"},
};

TEST_F(HistoryPagesOrderTest, EveryWriteKeepsWhatItCoversExact) {
  EXPECT_FALSE(ready().tablePart || ready().tableComplete);
  fillHalf();
  ASSERT_TRUE(ready().tablePart);
  ASSERT_FALSE(ready().tableComplete);
  store::Database other(mainDb);
  for (const auto& [what, write] : kWrites) {
    other.exec(QString::fromUtf8(write).arg(QStringLiteral("P")));
    EXPECT_EQ(pagesRowsMissingAndExtra(mainDb, true), std::make_pair(0, 0)) << what << ", part made";
  }
  fillAll();
  ASSERT_TRUE(ready().tableComplete);
  EXPECT_EQ(pagesRowsMissingAndExtra(mainDb), std::make_pair(0, 0));
  for (const auto& [what, write] : kWrites) {
    other.exec(QString::fromUtf8(write).arg(QStringLiteral("C")));
    EXPECT_EQ(pagesRowsMissingAndExtra(mainDb), std::make_pair(0, 0)) << what << ", complete";
  }
}

// An earlier build's close made the index after all: the table, its triggers and its
// state go (the rows in short runs), and the records are written as before.
TEST_F(HistoryPagesOrderTest, ClearedOnceTheIndexIsThere) {
  fillHalf();
  store::Database(mainDb).exec(QStringLiteral(R"(CREATE INDEX "%1" ON "档案" ("序号", "5", "0", "40"))")
                                   .arg(QString::fromUtf8(store::kHistoryPagesIndex)));
  EXPECT_TRUE(ready().index);
  fillAll();
  EXPECT_TRUE(ready().index);
  for (const char* gone :
       {"档案_序号筛选表", "档案_序号筛选进度", "档案_序号筛选_添加", "档案_序号筛选_删除", "档案_序号筛选_修改"})
    EXPECT_FALSE(schemaHolds(gone)) << gone;
  store::Database(mainDb).exec(QString::fromUtf8(kWrites.front().second).arg(QStringLiteral("I")));
}

// The table of a newer build is not this build's to read or touch; a file without the
// numbers' unique index gets none (it could not tell two records of one number apart).
TEST_F(HistoryPagesOrderTest, NotMadeWhereItCannotBeRead) {
  fillAll();
  store::Database(mainDb).exec(R"(UPDATE "档案_序号筛选进度" SET "版本" = 99)");
  EXPECT_FALSE(ready().tableComplete);
  fillAll();
  EXPECT_EQ(store::Database(mainDb).sql().execAndGet(R"(SELECT "版本" FROM "档案_序号筛选进度")").getInt(), 99);

  store::Database(mainDb).exec(R"(DROP TABLE "档案_序号筛选进度"; DROP TABLE "档案_序号筛选表"; DROP INDEX "档案_ID号")");
  fillAll();
  EXPECT_FALSE(schemaHolds("档案_序号筛选表"));
  EXPECT_FALSE(ready().tableComplete || ready().tablePart);
}

// A trigger dropped by hand leaves the table behind the records: it is made again.
TEST_F(HistoryPagesOrderTest, MadeAgainWhenATriggerIsMissing) {
  fillAll();
  store::Database(mainDb).exec(R"(DROP TRIGGER "档案_序号筛选_删除"; DELETE FROM "档案" WHERE rowid % 3 = 0)");
  EXPECT_FALSE(ready().tableComplete);
  fillAll();
  EXPECT_TRUE(ready().tableComplete);
  EXPECT_EQ(pagesRowsMissingAndExtra(mainDb), std::make_pair(0, 0));
  EXPECT_FALSE(schemaHolds("档案_序号筛选表_旧")) << "the old rows are cleared";
}

}  // namespace
