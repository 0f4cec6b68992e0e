// The other workstation of the history-list test, run as a process of its own:
//   tavorin-history-writer-station <data folder> <seed>
// While the test's list counts and reads its pages it saves new records (most numbered
// after every stored one, as a save of now is; some inside the stored numbers, as a
// workstation whose clock is behind saves), deletes records and renames them, in an order
// drawn from the seed, each in its own transaction, with short pauses. It notes each write
// in writer-<seed>.txt of the folder, prints what failed and exits with 0 when nothing
// did, 1 when something did, 2 when called wrongly.
#include "stations/HistoryWriterStation.h"
#include "stations/StationProgram.h"

#include "startup/AppState.h"

#include <QFile>

#include <chrono>
#include <random>
#include <thread>

namespace {

using namespace testing_support::history_writer;

QStringList runStation(const QString& folder, unsigned seed) {
  std::mt19937 random(seed);
  QStringList failures;
  QStringList done;
  store::Database db(QDir(folder).filePath(startup::kMainDbFile));
  SQLite::Statement add(db.sql(), kAddRecord);
  SQLite::Statement pick(db.sql(), R"(SELECT "序号" FROM "档案" ORDER BY random() LIMIT 1)");
  SQLite::Statement remove(db.sql(), R"(DELETE FROM "档案" WHERE "序号" = ?)");
  SQLite::Statement rename(db.sql(), R"(UPDATE "档案" SET "0" = ?, "40" = ? WHERE "序号" = ?)");
  const int rounds = 3 * testing_support::stations::roundsPerStation();
  for (int round = 0; round < rounds; ++round) {
    try {
      const int what = static_cast<int>(random() % 10);
      const QString name = kNames[static_cast<qsizetype>(random() % kNames.size())];
      if (what < 4) {
        // Numbered after every record, or, for one save in four, among them.
        const qint64 i = what == 0 ? static_cast<qint64>(random() % 24000) : 90000000 + round;
        const QString serial = serialOf(i, QStringLiteral("W%1.%2").arg(seed).arg(round));
        storeRecord(add, i, serial, name);
        done << "S " + serial;
      } else {
        pick.reset();
        if (!pick.executeStep()) continue;
        const QString serial = store::columnText(pick, 0);
        pick.reset();
        if (what < 7) {
          remove.reset();
          store::bindText(remove, 1, serial);
          remove.exec();
          done << "D " + serial;
        } else {
          rename.reset();
          store::bindText(rename, 1, name);
          store::bindText(rename, 2, name + u'-' + text::PinyinInitials(name));
          store::bindText(rename, 3, serial);
          rename.exec();
          done << "R " + serial;
        }
      }
    } catch (const std::exception& e) {
      failures << QStringLiteral("round %1: %2").arg(round).arg(QString::fromUtf8(e.what()));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1 + random() % 4));
  }
  QFile log(logOf(folder, seed));
  if (!log.open(QIODevice::WriteOnly) || log.write(done.join(u'\n').toUtf8()) < 0)
    failures << "writing " + log.fileName() + ": " + log.errorString();
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  return testing_support::stations::stationMain(argc, argv, "tavorin-history-writer-station <data folder> <seed>",
                                                runStation);
}
