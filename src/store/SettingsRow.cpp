/*
 * Reads and writes the settings record kept in the first row, by lowest rowid, of 设置: the printing
 * layout and printer names, the password and the log margins. Reads take that row with ORDER BY
 * rowid LIMIT 1, and updates reach it through rowid = min(rowid), so both land on the same row
 * even when the table holds several. fields() pairs the record's members with the columns by
 * position, for reading and binding alike. No method adds a row: on an empty table the reads
 * return nothing and the writes return false.
 */
#include "store/SettingsRow.h"

namespace store {
namespace {

// The record's columns, in the order of the statements below.
constexpr const char* kSelect =
    R"(SELECT "单位名称", "医师", "发药人", "费别", "科别", "处方字体", "处方字号",
              "左边距", "上边距", "左边距1", "上边距1", "左边距2", "上边距2", "备用1",
              "默认打印机", "处方打印机", "打印机2", "打印机3"
       FROM "设置" ORDER BY rowid LIMIT 1)";

// Its eighteen placeholders follow kSelect's order; 备用3 gets '' as a literal and takes no
// parameter, so the bound indexes still line up with fields().
constexpr const char* kUpdate =
    R"(UPDATE "设置" SET "单位名称" = ?, "医师" = ?, "发药人" = ?, "费别" = ?, "科别" = ?,
              "处方字体" = ?, "处方字号" = ?, "左边距" = ?, "上边距" = ?, "左边距1" = ?,
              "上边距1" = ?, "左边距2" = ?, "上边距2" = ?, "备用1" = ?, "备用3" = '',
              "默认打印机" = ?, "处方打印机" = ?, "打印机2" = ?, "打印机3" = ?
       WHERE rowid = (SELECT min(rowid) FROM "设置"))";

// A template so that one list serves a const record in write and a mutable one in read; its
// eighteen entries must stay in kSelect's column order.
template <class Record>
auto fields(Record& r) {
  return std::array{&r.unitName, &r.physician,   &r.dispenser,   &r.feeCategory, &r.department,  &r.fontName,
                    &r.fontSize, &r.sheetLeft,   &r.sheetTop,    &r.recordLeft,  &r.recordTop,   &r.cardLeft,
                    &r.cardTop,  &r.orientation, &r.printers[0], &r.printers[1], &r.printers[2], &r.printers[3]};
}

// A null QString from columnText becomes nullopt; any other text is kept as it is.
std::optional<QString> optionalText(const SQLite::Statement& query, int index) {
  const QString text = columnText(query, index);
  if (text.isNull()) return std::nullopt;
  return text;
}

}  // namespace

std::optional<SettingsRecord> SettingsRow::read() {
  SQLite::Statement query(db_.sql(), kSelect);
  if (!query.executeStep()) return std::nullopt;
  SettingsRecord record;
  int column = 0;
  for (std::optional<QString>* field : fields(record)) *field = optionalText(query, column++);
  return record;
}

bool SettingsRow::write(const SettingsRecord& record) {
  SQLite::Statement update(db_.sql(), kUpdate);
  int index = 1;
  // A field without a value is bound as a default-constructed QString.
  for (const std::optional<QString>* field : fields(record)) bindText(update, index++, field->value_or(QString()));
  return update.exec() == 1;
}

// Two levels: the outer nullopt means the table has no row, the inner one that the row holds no
// password.
std::optional<std::optional<QString>> SettingsRow::password() {
  SQLite::Statement query(db_.sql(), R"(SELECT "密码" FROM "设置" ORDER BY rowid LIMIT 1)");
  if (!query.executeStep()) return std::nullopt;
  return optionalText(query, 0);
}

bool SettingsRow::setPassword(const QString& stored) {
  SQLite::Statement update(db_.sql(), R"(UPDATE "设置" SET "密码" = ? WHERE rowid = (SELECT min(rowid) FROM "设置"))");
  bindText(update, 1, stored);
  return update.exec() == 1;
}

LogMargins SettingsRow::logMargins() {
  SQLite::Statement query(db_.sql(), R"(SELECT "日志左边距", "日志上边距" FROM "设置" ORDER BY rowid LIMIT 1)");
  // With no row, both margins are left at LogMargins' defaults.
  if (!query.executeStep()) return {};
  return {optionalText(query, 0), optionalText(query, 1)};
}

bool SettingsRow::setLogMargins(const QString& left, const QString& top) {
  SQLite::Statement update(db_.sql(), R"(UPDATE "设置" SET "日志左边距" = ?, "日志上边距" = ?
                                         WHERE rowid = (SELECT min(rowid) FROM "设置"))");
  bindText(update, 1, left);
  bindText(update, 2, top);
  return update.exec() > 0;
}

}  // namespace store
