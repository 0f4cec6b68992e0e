// What the history list's own tables hold against what the records say they should: the
// name pieces (store/RecordNameIndex) and the pages' order (store/HistoryPagesOrder).
#pragma once

#include "store/Database.h"
#include "store/HistoryPagesOrder.h"
#include "store/RecordNameIndexLayout.h"

#include <QStringList>

#include <utility>

namespace testing_support {

// Characters the generated names are made of: Chinese, ASCII letters in both cases, a
// blank, the key's "-", digits and one character outside the BMP.
inline const QStringList kNameAlphabet{QStringLiteral("王"),
                                       QStringLiteral("伟"),
                                       QStringLiteral("芳"),
                                       QStringLiteral("李"),
                                       "w",
                                       "W",
                                       "f",
                                       "F",
                                       "l",
                                       " ",
                                       "-",
                                       "1",
                                       QString::fromUcs4(U"\U00020000")};

namespace made_indexes {
// Rows of `left` not in `right`, and of `right` not in `left`.
inline std::pair<int, int> differences(const QString& mainDb, const QString& with, const QString& left,
                                       const QString& right) {
  store::Database db(mainDb, store::Database::Mode::ReadOnly);
  const auto count = [&](const QString& a, const QString& b) {
    return db.sql()
        .execAndGet(QStringLiteral("%1 SELECT count(*) FROM (%2 EXCEPT %3)").arg(with, a, b).toStdString())
        .getInt();
  };
  return {count(left, right), count(right, left)};
}
}  // namespace made_indexes

// The pieces the records call for that [档案_片段] lacks, and those it holds that no record
// calls for.
inline std::pair<int, int> piecesMissingAndExtra(const QString& mainDb) {
  QString all;
  for (int number = 0; number < 2; ++number) {
    if (number) all += QStringLiteral(" UNION ALL ");
    all +=
        store::name_index::pieceRows(number,
                                     QStringLiteral("d.\"%1\"").arg(QString::fromUtf8(store::name_index::kColumnOf[number])),
                                     QStringLiteral("d.rowid"), QStringLiteral(R"("档案" d)"));
  }
  return made_indexes::differences(mainDb, QStringLiteral("WITH made(c, p, r) AS (%1)").arg(all),
                                   QStringLiteral(R"(SELECT c, p COLLATE BINARY, r FROM made)"),
                                   QStringLiteral(R"(SELECT "列", "片段" COLLATE BINARY, "档案" FROM "档案_片段")"));
}

// The same for the pages' table: the rows the numbered records call for that it lacks, and
// those it holds that no record calls for (compared byte for byte); `coveredOnly`: of the
// numbers it says it covers while it is part made.
inline std::pair<int, int> pagesRowsMissingAndExtra(const QString& mainDb, bool coveredOnly = false) {
  const QString columns =
      QStringLiteral(R"("序号" COLLATE BINARY, "5" COLLATE BINARY, "0" COLLATE BINARY, "40" COLLATE BINARY)");
  const QString covered =
      coveredOnly ? QStringLiteral(" AND ") + store::historyPagesCovered(QStringLiteral(R"("序号")")) : QString();
  return made_indexes::differences(
      mainDb, QString(), QStringLiteral(R"(SELECT %1 FROM "档案" WHERE "序号" IS NOT NULL%2)").arg(columns, covered),
      QStringLiteral(R"(SELECT %1 FROM "%2" WHERE 1%3)").arg(columns, QString::fromUtf8(store::kHistoryPagesTable), covered));
}

}  // namespace testing_support
