// What the history-list tests and the writing station share: the records they store (of
// a few names, numbered apart from their visit days), and the file in which the station
// notes what it did, one "<what> <number>" line each: S saved a new record, D deleted one,
// R renamed one.
#pragma once

#include "store/Database.h"
#include "text/PinyinInitials.h"

#include <QDate>
#include <QDir>
#include <QString>
#include <QStringList>

#include <SQLiteCpp/Transaction.h>

namespace testing_support::history_writer {

inline const QStringList kNames = {QString::fromUtf16(u"王伟"),  QString::fromUtf16(u"王芳"),   QString::fromUtf16(u"吴敏"),
                                   QString::fromUtf16(u"李强"),  QString::fromUtf16(u"汪伟"),   QString::fromUtf16(u"张三"),
                                   QString::fromUtf16(u"万方"),  QString::fromUtf16(u"赵王氏"), "Wang",
                                   QString::fromUtf16(u"欧阳伟")};

// Record i's number: 2024 and i in eight digits, then the station's code.
inline QString serialOf(qint64 i, const QString& station = QStringLiteral("B")) {
  return QStringLiteral("2024%1").arg(i, 8, 10, QLatin1Char('0')) + station;
}

// Stores record i under `serial`, with a name, a sex, an age, a visit day in February and
// March 2024 (some with a time of day) and a dispense mark drawn from i.
inline void storeRecord(SQLite::Statement& add, qint64 i, const QString& serial, const QString& name) {
  add.reset();
  store::bindText(add, 1, serial);
  store::bindText(add, 2, name);
  store::bindText(add, 3, i % 2 ? QString::fromUtf16(u"男") : QString::fromUtf16(u"女"));
  store::bindText(add, 4, QStringLiteral("%1岁").arg(i % 90));
  store::bindText(add, 5,
                  QDate(2024, 2, 1).addDays((i * 13) % 34).toString("yyyy-MM-dd") +
                      (i % 5 ? QString() : QStringLiteral(" 08:30:00")));
  store::bindText(add, 6, name + u'-' + text::PinyinInitials(name));
  store::bindText(add, 7, i % 3 ? QString("") : QStringLiteral("-已发药"));
  add.exec();
}

inline constexpr const char* kAddRecord =
    R"(INSERT INTO "档案" ("序号", "0", "1", "2", "5", "40", "发药") VALUES (?, ?, ?, ?, ?, ?, ?))";

// Records first … first + count - 1, in one transaction.
inline void addRecords(store::Database& db, int first, int count) {
  SQLite::Transaction transaction(db.sql());
  SQLite::Statement add(db.sql(), kAddRecord);
  for (int i = first; i < first + count; ++i) storeRecord(add, i, serialOf(i), kNames[(i * 7) % kNames.size()]);
  transaction.commit();
}

inline QString logOf(const QString& folder, unsigned seed) {
  return QDir(folder).filePath(QStringLiteral("writer-%1.txt").arg(seed));
}

}  // namespace testing_support::history_writer
