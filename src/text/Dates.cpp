/*
 * Formats dates and times as zero-padded fixed-width text and reads dates back from typed or
 * stored text. Each formatter returns a null QString for an invalid input.
 */
#include "text/Dates.h"

#include "text/Blank.h"

#include <QRegularExpression>

namespace text {

QString isoDate(const QDate& date) {
  if (!date.isValid()) return QString();
  // Zero padding keeps the width fixed: 5 March 2024 gives "2024-03-05".
  return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString isoDateTime(const QDateTime& time) {
  if (!time.isValid()) return QString();
  const QTime t = time.time();
  return isoDate(time.date()) + QString::asprintf(" %02d:%02d:%02d", t.hour(), t.minute(), t.second());
}

QString chineseDate(const QDate& date) {
  if (!date.isValid()) return QString();
  return QString::asprintf("%04d", date.year()) + u'年' + QString::asprintf("%02d", date.month()) + u'月' +
         QString::asprintf("%02d", date.day()) + u'日';
}

QString timestampText(const QDateTime& time) {
  if (!time.isValid()) return QString();
  const QDate d = time.date();
  const QTime t = time.time();
  // The timestamp has 14 digits without separators, so 5 March 2024 08:30:07 gives
  // "20240305083007".
  return QString::asprintf("%04d%02d%02d%02d%02d%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QDate oneMonthBack(const QDate& date) { return date.addMonths(-1); }  // keeps to the month's last day

std::optional<QDate> readDate(const QString& s) {
  // The separators may be -, / or 年 and 月, in any mix, with an optional 日. Anything after a space
  // is ignored, so "2024/3/5 08:00" reads as 2024-03-05.
  static const QRegularExpression pattern(QStringLiteral("^(\\d{4})(?:-|/|年)(\\d{1,2})(?:-|/|月)(\\d{1,2})日?(?: .*)?$"));
  const QRegularExpressionMatch m = pattern.match(trimBlanks(s));
  if (!m.hasMatch()) return std::nullopt;
  const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
  // Text that matches but names no real day, such as 2023-02-30, gives nullopt.
  if (!date.isValid()) return std::nullopt;
  return date;
}

}  // namespace text
