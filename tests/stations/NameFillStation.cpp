// A program of the killed-fill stress test, run as a process of its own:
//   tavorin-name-fill-station <data folder> 0   the first start's fill of the history
//       pages' order and the name pieces, with its scratch folder in the data folder,
//       in the steps and pauses of the real one; exits 0 once it is done
//   tavorin-name-fill-station <data folder> <n> another workstation saving, renaming,
//       renumbering, re-dating and deleting records (random draws seeded by n) until the
//       file "stop" appears in the data folder
// The test kills the fill at random moments and starts it again.
#include "stations/StationProgram.h"

#include "startup/AppState.h"
#include "store/Database.h"
#include "store/HistoryPagesOrder.h"
#include "store/RecordNameIndexFill.h"
#include "store/ShortSteps.h"
#include "support/MadeIndexes.h"

#include <QDir>
#include <QFileInfo>

#include <SQLiteCpp/Transaction.h>

#include <sqlite3.h>

#include <random>
#include <thread>

namespace {

// Small blocks and frequent checkpoints, so that a small file goes through all of them.
constexpr store::RecordNameIndexFill::Sizes kSizes{20, 3000};

template <class Fill>
QStringList runToTheEnd(Fill& fill) {
  for (;;) {
    try {
      if (!fill.step()) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(store::short_steps::pauseAfter(fill.lastWriteMs())));
    } catch (const SQLite::Exception& e) {
      if (e.getErrorCode() != SQLITE_BUSY && e.getErrorCode() != SQLITE_LOCKED)
        return {QStringLiteral("fill: %1").arg(QString::fromUtf8(e.what()))};
    }
  }
}

QStringList fill(const QString& folder) {
  const QString mainDb = QDir(folder).filePath(startup::kMainDbFile);
  store::HistoryPagesFill pages(mainDb);
  QStringList failures = runToTheEnd(pages);
  store::RecordNameIndexFill pieces(mainDb, nullptr, QDir(folder).filePath(QStringLiteral("scratch")), kSizes);
  return failures + runToTheEnd(pieces);
}

QStringList write(const QString& folder, unsigned seed) {
  std::mt19937 random(seed);
  const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
  const auto text = [&](int most) {
    QString s;
    for (int i = 0, n = 1 + pick(most); i < n; ++i)
      s += testing_support::kNameAlphabet[pick(testing_support::kNameAlphabet.size())];
    return s;
  };
  store::Database db(QDir(folder).filePath(startup::kMainDbFile));
  QStringList failures;
  const QString stop = QDir(folder).filePath(QStringLiteral("stop"));
  for (int n = 0; !QFileInfo::exists(stop); ++n) {
    try {
      SQLite::Transaction transaction(db.sql(), SQLite::TransactionBehavior::IMMEDIATE);
      const qint64 top = db.sql().execAndGet(R"(SELECT coalesce(max(rowid), 1) FROM "档案")").getInt64();
      const int64_t someone = 1 + int64_t(random() % uint64_t(top));
      const QString at =
          QStringLiteral(R"(rowid = (SELECT rowid FROM "档案" WHERE rowid >= %1 ORDER BY rowid LIMIT 1))").arg(someone);
      const QString name = text(4);
      SQLite::Statement change(db.sql(), [&]() -> std::string {
        switch (pick(6)) {
          case 0:
          case 1:
            return R"(INSERT INTO "档案" ("序号", "0", "5", "40") VALUES (?1, ?2, ?3, ?2 || '-' || ?4))";
          case 2:
            return (QStringLiteral(R"(UPDATE "档案" SET "0" = ?2, "40" = ?2 || '-' || ?4 WHERE )") + at).toStdString();
          case 3:
            return (QStringLiteral(R"(UPDATE "档案" SET "序号" = ?1, "5" = ?3 WHERE )") + at).toStdString();
          case 4:
            return (QStringLiteral(R"(UPDATE "档案" SET "40" = upper("40") WHERE )") + at).toStdString();
          default:
            return (QStringLiteral(R"(DELETE FROM "档案" WHERE )") + at).toStdString();
        }
      }());
      const auto bind = [&change](int index, const QString& value) {
        if (index <= change.getBindParameterCount()) store::bindText(change, index, value);
      };
      bind(1, QStringLiteral("2025%1W%2").arg(n, 8, 10, QChar(u'0')).arg(seed));
      bind(2, name);
      bind(3, QStringLiteral("2024-0%1-1%2").arg(1 + pick(9)).arg(pick(10)));
      bind(4, text(3));
      change.exec();
      transaction.commit();
    } catch (const SQLite::Exception& e) {
      // Another workstation holding the file past the busy timeout is not a failure here.
      if (e.getErrorCode() != SQLITE_BUSY && e.getErrorCode() != SQLITE_CONSTRAINT)
        failures << QStringLiteral("write: %1").arg(QString::fromUtf8(e.what()));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2 + pick(10)));
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  return testing_support::stations::stationMain(argc, argv, "tavorin-name-fill-station <data folder> <0 | seed>",
                                                [](const QString& folder, unsigned number) {
                                                  return number == 0 ? fill(folder) : write(folder, number);
                                                });
}
