#include "store/RecordsByName.h"

#include <QChar>

namespace store {

std::vector<qint64> recordsNamedFrom(Database& db, const QString& start, const QStringList& wholeNames) {
  if (start.isEmpty()) return {};
  // A name that starts with `start` lies from it up to it followed by the last character
  // there is, in the column's own order: a range of the names' index.
  QString text = QStringLiteral(R"(SELECT rowid FROM "档案" WHERE ("0" >= ? AND "0" < ?))");
  if (!wholeNames.isEmpty())
    text += QStringLiteral(R"( OR "0" IN (%1))")
                .arg(QStringList(static_cast<qsizetype>(wholeNames.size()), QStringLiteral("?")).join(u','));
  SQLite::Statement query(db.sql(), text.toStdString());
  int p = 1;
  bindText(query, p++, start);
  bindText(query, p++, start + QString::fromUcs4(U"\U0010FFFF"));
  for (const QString& name : wholeNames) bindText(query, p++, name);
  std::vector<qint64> rowids;
  while (query.executeStep()) rowids.push_back(query.getColumn(0).getInt64());
  return rowids;
}

}  // namespace store
