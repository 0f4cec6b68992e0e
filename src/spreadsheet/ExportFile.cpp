/*
 * Runs the Save-As dialog for an export: askExportName returns the trimmed name, askExportFile
 * adds the extension and confirms a replacement, and chooseExportPath keeps only the path to
 * write.
 */
#include "spreadsheet/ExportFile.h"

#include "text/Blank.h"

#include <QFileInfo>

namespace spreadsheet {

QString askExportName(platform::Dialogs& dialogs) {
  return text::trimBlanks(dialogs.saveFileName(QStringLiteral("另存为"), QStringLiteral("Excel文件 (*.xls)")));
}

ExportChoice askExportFile(platform::Dialogs& dialogs) {
  ExportChoice choice;
  choice.chosen = askExportName(dialogs);
  if (choice.chosen.isEmpty()) return choice;
  QString path = choice.chosen;
  // The check ignores case, so "data" becomes "data.xls" and "Data.XLS" stays as it is.
  if (!path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) path += QStringLiteral(".xls");
  if (QFileInfo::exists(path) && dialogs.ask(QStringLiteral("文件已存在，是否替换？"), platform::kPromptTitle,
                                             platform::Dialogs::Buttons::YesNo) != platform::Dialogs::Answer::Yes)
    return choice;
  choice.path = path;
  return choice;
}

QString chooseExportPath(platform::Dialogs& dialogs) { return askExportFile(dialogs).path; }

}  // namespace spreadsheet
