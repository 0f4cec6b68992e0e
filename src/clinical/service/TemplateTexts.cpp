/*
 * Normalises template text before it is saved. Trailing blanks and breaks are stripped from every
 * kind of template, and formula templates are also laid out.
 */
#include "clinical/service/TemplateTexts.h"

#include "text/Blank.h"

namespace clinical {

// The count plus one is padded to three digits: 4 rows give "005", 41 rows give "042".
QString newOrderText(long long rowCount) { return (QStringLiteral("000") + QString::number(rowCount + 1)).right(3); }

QString stripTrailingBreaks(const QString& content) {
  static const QString crlf = QStringLiteral("\r\n");
  QString s = content;
  // Each pass trims blanks and then drops at most one trailing CR LF, so at most 21 trailing
  // breaks are removed.
  for (int i = 0; i < 21; ++i) {
    s = text::trimBlanks(s);
    if (s.endsWith(crlf)) s.chop(crlf.size());
  }
  return s;
}

prescription::HerbalLayout FormulaLayout(const QString& content) {
  QString s = content;
  s.replace(QStringLiteral("克"), QStringLiteral("g"));
  s.replace(QStringLiteral("、"), QStringLiteral(" "));
  prescription::HerbalLayout laid = prescription::herbalLayout(s);
  // When the layout finds no entries, its own text is replaced by the input.
  if (laid.entries.isEmpty()) {
    // No unit anywhere: the text stays as typed (with its two replacements).
    laid.text = s;
    laid.caret = 0;
  }
  return laid;
}

QString contentForSave(const QString& content, const QString& kind) {
  const QString stripped = stripTrailingBreaks(content);
  // Only kFormulaKind content is laid out; every other kind is returned just stripped.
  if (kind != kFormulaKind) return stripped;
  return FormulaLayout(stripped).text;
}

}  // namespace clinical
