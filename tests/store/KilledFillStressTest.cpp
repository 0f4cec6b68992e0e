// The first starts' fill of the history pages' order and the name pieces, killed at random
// moments (a computer switched off) and started again, while another workstation saves,
// renames, renumbers, re-dates and deletes records: once a start lets it finish, the
// pieces are exactly those of the records, the pages' table holds exactly the records,
// and the history lists what the plain test over every record lists.
#include "startup/AppState.h"
#include "startup/TemplateFiles.h"
#include "store/Database.h"
#include "store/HistoryPagesOrder.h"
#include "store/RecordNameIndex.h"
#include "store/RecordNameIndexFill.h"
#include "support/MadeIndexes.h"
#include "support/PlainHistory.h"
#include "support/Slowdown.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace {

using store::HistoryFilter;

constexpr int kRecords = 20000;
constexpr int kKills = 25;

// A main file of an earlier build: records of names from a few characters, no pieces, no
// pages' index.
void storeEarlierRecords(const QString& mainDb) {
  store::Database db(mainDb);
  db.exec(
      R"(DROP TRIGGER "档案_片段_添加"; DROP TRIGGER "档案_片段_删除"; DROP TRIGGER "档案_片段_修改";)"
      R"( DROP TABLE "档案_片段"; DROP TABLE "档案_片段位"; DROP TABLE "档案_片段版本"; DROP TABLE IF EXISTS "档案_片段变动";)"
      R"( DROP INDEX "档案_序号筛选"; DELETE FROM "档案";)");
  SQLite::Statement add(db.sql(),
                        R"(WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1))"
                        R"( INSERT INTO "档案" ("序号", "0", "5", "40"))"
                        R"( SELECT printf('2024%010dA1', i), substr(?2, i % 7 + 1, 1) || substr(?2, i / 7 % 7 + 1, 2),)"
                        R"( date('2024-01-01', '+' || (i / 100) || ' days'), substr(?2, i % 5 + 1, 3) || '-wf' FROM n)");
  add.bind(1, kRecords);
  store::bindText(add, 2, QStringLiteral("王伟芳李Ww F1"));
  add.exec();
}

QProcess* startStation(QProcess& process, const QString& folder, int number) {
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(QStringLiteral(TAVORIN_NAME_FILL_STATION), {folder, QString::number(number)});
  return &process;
}

TEST(KilledFillStressTest, KilledAtRandomWhileAnotherWorkstationWritesItEndsExact) {
  testing_support::TempFolder folder;
  startup::writeMissingTemplates(folder.path());
  const QString mainDb = QDir(folder.path()).filePath(startup::kMainDbFile);
  storeEarlierRecords(mainDb);

  QProcess writer;
  startStation(writer, folder.path(), 7);
  ASSERT_TRUE(writer.waitForStarted()) << writer.errorString().toStdString();
  std::mt19937 random(20241231);
  int finishedBeforeKilled = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    QProcess fill;
    startStation(fill, folder.path(), 0);
    ASSERT_TRUE(fill.waitForStarted());
    // Switched off somewhere between its check and its end.
    if (fill.waitForFinished(20 + int(random() % 600))) {
      ++finishedBeforeKilled;
      EXPECT_EQ(fill.exitCode(), 0) << fill.readAll().toStdString();
      continue;
    }
    fill.kill();
    fill.waitForFinished();
  }
  QFile(QDir(folder.path()).filePath(QStringLiteral("stop"))).open(QIODevice::WriteOnly);
  ASSERT_TRUE(writer.waitForFinished(60000));
  EXPECT_EQ(writer.exitCode(), 0) << writer.readAll().toStdString();
  EXPECT_LT(finishedBeforeKilled, kKills) << "no fill was cut short";

  // The next start lets it finish.
  QProcess last;
  startStation(last, folder.path(), 0);
  ASSERT_TRUE(last.waitForFinished(300000 * testing_support::kSlowdown));
  ASSERT_EQ(last.exitCode(), 0) << last.readAll().toStdString();

  {
    store::Database db(mainDb, store::Database::Mode::ReadOnly);
    ASSERT_TRUE(store::recordNameIndexReady(db));
    EXPECT_TRUE(store::historyPagesReady(db).tableComplete);
    EXPECT_EQ(db.sql().execAndGet("PRAGMA integrity_check").getString(), "ok");
    EXPECT_EQ(db.sql().execAndGet(R"(SELECT count(*) FROM sqlite_master WHERE name = '档案_片段进度')").getInt(), 0)
        << "the fills' progress is cleared with the fill";
  }
  EXPECT_EQ(testing_support::piecesMissingAndExtra(mainDb), std::make_pair(0, 0));
  EXPECT_EQ(testing_support::pagesRowsMissingAndExtra(mainDb), std::make_pair(0, 0));
  EXPECT_FALSE(QFileInfo::exists(
      QDir(folder.path()).filePath(QStringLiteral("scratch/") + store::RecordNameIndexFill::scratchFileName())))
      << "the scratch file goes with the finished fill";

  testing_support::expectListedAsThePlainTest(mainDb,
                                              {{HistoryFilter::Column::Name, QStringLiteral("伟芳")},
                                               {HistoryFilter::Column::Name, QStringLiteral("王")},
                                               {HistoryFilter::Column::Name, QStringLiteral("w ")},
                                               {HistoryFilter::Column::NameInitials, QStringLiteral("WF")},
                                               {HistoryFilter::Column::NameInitials, QStringLiteral("李w")}},
                                              "2024-01-01", "2025-01-01");
}

}  // namespace
