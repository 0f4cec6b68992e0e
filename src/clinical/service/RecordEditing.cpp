/*
 * Text helpers for the medical-record window, and one function that writes. saveRecordTemplate
 * checks the sections, then looks up the name and inserts or updates a row of kind
 * kRecordTemplateKind inside one transaction. A stored template is the sections joined with the
 * mark after each one, which is why a section containing the mark is refused before the store is
 * touched.
 */
#include "clinical/service/RecordEditing.h"

#include "clinical/service/TemplateTexts.h"
#include "store/TemplateRows.h"
#include "text/Blank.h"
#include "text/SearchKeys.h"

#include <SQLiteCpp/Transaction.h>

namespace clinical {

QString recordTitle(const QString& unitName) {
  QString title = unitName;
  // Every occurrence of the word is removed, not only a trailing one.
  title.remove(QStringLiteral("处方笺"));
  return title + QStringLiteral("门诊病历");
}

QString visitTimeCaption(const QString& serial) {
  // QString::mid returns an empty string past the end, so a serial shorter than 12 characters
  // leaves the missing pieces empty but keeps their units.
  return QStringLiteral("就诊时间：") + serial.mid(0, 4) + QStringLiteral("年") + serial.mid(4, 2) + QStringLiteral("月") +
         serial.mid(6, 2) + QStringLiteral("日") + serial.mid(8, 2) + QStringLiteral("时") + serial.mid(10, 2) +
         QStringLiteral("分");
}

QStringList prescriptionLines(const QString& prescriptionText) {
  QStringList lines;
  // Only CR LF splits lines, so a lone LF stays inside a line; the empty pieces from doubled or
  // trailing breaks are dropped.
  for (const QString& line : prescriptionText.split(QStringLiteral("\r\n")))
    if (!line.isEmpty()) lines << line;
  return lines;
}

EditedText insertLines(const QString& text, int selectionStart, int selectionLength, const QStringList& lines,
                       const QString& lineBreak) {
  // Example: text "ab", start 1, length 0, lines {"x","y"}, break CR LF: "\r\nx" goes in at 1
  // (caret 4), then "\r\ny" at 4, giving "a\r\nx\r\nyb" with the caret at 7.
  EditedText out{text, qBound(0, selectionStart, int(text.size()))};
  // The length is clamped so the replaced span never runs past the end of the text.
  int removing = qBound(0, selectionLength, int(text.size()) - out.caret);
  for (const QString& line : lines) {
    const QString piece = lineBreak + line;
    out.text.replace(out.caret, removing, piece);
    out.caret += piece.size();
    removing = 0;
  }
  return out;
}

QString joinRecordTemplate(const RecordSections& sections) {
  QString text;
  // The mark also follows the last section.
  for (const QString& section : sections) text += section + kRecordTemplateMark;
  return text;
}

RecordTemplateSave saveRecordTemplate(store::Database& db, const QString& name, const RecordSections& sections,
                                      text::SerialSource& serials, const text::StrokeCoder& strokes) {
  for (const QString& section : sections)
    if (section.contains(kRecordTemplateMark)) return RecordTemplateSave::MarkInSection;

  store::TemplateRows rows(db);
  // The lookup and the write share one transaction; if anything throws before the commit,
  // SQLiteCpp rolls back when the transaction is destroyed.
  SQLite::Transaction transaction(db.sql());
  const auto existing = rows.byName(name, kRecordTemplateKind);
  // Only a new template needs its first two sections to be non-blank; overwriting an existing name
  // skips this check.
  if (!existing && (text::trimBlanks(sections[0]).isEmpty() || text::trimBlanks(sections[1]).isEmpty()))
    return RecordTemplateSave::ComplaintMissing;

  store::TemplateRow row;
  // A new key is drawn from the serial source on every save, overwrites included.
  row.key = serials.TimestampKey();
  row.name = name;
  row.content = joinRecordTemplate(sections);
  row.kind = kRecordTemplateKind;
  row.initials = QString(QLatin1String(""));
  row.order = QString(QLatin1String(""));
  // A full key: an empty one would make the main window's closing rebuild every key.
  row.searchKey = text::TemplateSearchKey(name, strokes);
  if (existing) {
    row.rowid = existing->rowid;
    rows.update(row);
  } else {
    rows.insert(row);
  }
  transaction.commit();
  return RecordTemplateSave::Saved;
}

}  // namespace clinical
