// What the history list must list for a filter: the plain test over every record of the
// main file, newest number first, read without any index of the names.
#pragma once

#include "store/Database.h"
#include "store/RecordsRepository.h"
#include "store/TextMatch.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace testing_support {

inline QStringList plainHistory(const QString& mainDb, const store::HistoryFilter& filter) {
  store::Database db(mainDb, store::Database::Mode::ReadOnly);
  store::registerContainsFunction(db.sql());
  const char* column = filter.column == store::HistoryFilter::Column::Name ? "0" : "40";
  SQLite::Statement q(db.sql(), std::string(R"(SELECT "序号" FROM "档案" WHERE tavorin_contains(")") + column +
                                    R"(", ?) AND "5" >= ? AND "5" < ? ORDER BY "序号" DESC)");
  store::bindText(q, 1, filter.contains);
  store::bindText(q, 2, filter.from);
  store::bindText(q, 3, filter.before);
  QStringList serials;
  while (q.executeStep()) serials << store::columnText(q, 0);
  return serials;
}

// What the history list lists for each search (column, text) over the dates [from,
// before), against the plain test: the same, and not empty.
inline void expectListedAsThePlainTest(const QString& mainDb,
                                       std::initializer_list<std::pair<store::HistoryFilter::Column, QString>> searches,
                                       const QString& from, const QString& before) {
  store::Database db(mainDb, store::Database::Mode::ReadOnly);
  for (const auto& [column, text] : searches) {
    const store::HistoryFilter filter{column, text, from, before};
    QStringList listed;
    for (const store::HistoryRow& row : store::RecordsRepository(db).history(filter)) listed << row.serial;
    const QStringList expected = plainHistory(mainDb, filter);
    EXPECT_FALSE(expected.isEmpty()) << text.toStdString();
    EXPECT_EQ(listed, expected) << text.toStdString();
  }
}

}  // namespace testing_support
