/*
 * Turns a Workbook into file bytes and writes them. bytes checks the format's limits first, and
 * only then builds the workbook stream and wraps it in a compound file. save writes those bytes
 * through QSaveFile, so an existing file is replaced only when the commit succeeds. Each failure
 * comes back as a reason text.
 */
#include "spreadsheet/SpreadsheetWriter.h"

#include "spreadsheet/CompoundFile.h"
#include "spreadsheet/WorkbookStream.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace spreadsheet {
namespace {

QString columnName(int column) {
  QString name;
  // Letters in base 26 without a zero digit: column 27 gives c = 28, so 27 % 26 = 1 gives 'B';
  // then c = 1 gives 'A' in front, making "AB".
  for (int c = column + 1; c > 0; c = (c - 1) / 26) name.prepend(QChar(u'A' + (c - 1) % 26));
  return name;
}

// The reason the workbook cannot be written, or an empty text.
QString limitBroken(const Workbook& workbook) {
  if (workbook.sheets.isEmpty()) return QStringLiteral("工作簿中没有工作表。");
  for (const Sheet& sheet : workbook.sheets) {
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    // A name must have 1 to 31 characters and none of []:*?/\.
    if (sheet.name.isEmpty() || sheet.name.size() > 31 ||
        std::any_of(sheet.name.begin(), sheet.name.end(), [](QChar c) { return forbidden.contains(c); }))
      return QStringLiteral("工作表名“%1”不可用。").arg(sheet.name);
    if (sheet.rows.size() > kMaxRows)
      return QStringLiteral("工作表“%1”有%2行，超过了%3行的上限。").arg(sheet.name).arg(sheet.rows.size()).arg(kMaxRows);
    if (sheet.columns.size() > kMaxColumns)
      return QStringLiteral("工作表“%1”超过了%2列的上限。").arg(sheet.name).arg(kMaxColumns);
    for (int r = 0; r < sheet.rows.size(); ++r) {
      const QList<Cell>& cells = sheet.rows[r].cells;
      if (cells.size() > kMaxColumns)
        return QStringLiteral("工作表“%1”第%2行超过了%3列的上限。").arg(sheet.name).arg(r + 1).arg(kMaxColumns);
      // Lengths are counted in UTF-16 units of textValue, and the message names the cell as, say,
      // "C5".
      for (int c = 0; c < cells.size(); ++c)
        if (cells[c].textValue().size() > kMaxTextLength)
          return QStringLiteral("单元格%1%2的文字超过了%3个字符的上限。").arg(columnName(c)).arg(r + 1).arg(kMaxTextLength);
    }
  }
  return {};
}

}  // namespace

WorkbookBytes SpreadsheetWriter::bytes(const Workbook& workbook) {
  if (QString broken = limitBroken(workbook); !broken.isEmpty()) return {{}, std::move(broken)};
  return {compoundFile(workbookStream(workbook)), {}};
}

WriteOutcome SpreadsheetWriter::save(const Workbook& workbook, const QString& path) {
  const WorkbookBytes made = bytes(workbook);
  if (!made.reason.isEmpty()) return {false, made.reason};
  const QByteArray& file = made.file;

  const QString shown = QDir::toNativeSeparators(path);
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return {false, QStringLiteral("无法写入文件“%1”：%2").arg(shown, out.errorString())};
  if (out.write(file) != file.size()) {
    const QString error = out.errorString();
    // The temporary file is dropped, so a short write leaves any existing file untouched; the
    // error text is taken before that.
    out.cancelWriting();
    return {false, QStringLiteral("无法写入文件“%1”：%2").arg(shown, error)};
  }
  if (!out.commit()) return {false, QStringLiteral("无法写入文件“%1”：%2").arg(shown, out.errorString())};
  return {true, {}};
}

}  // namespace spreadsheet
