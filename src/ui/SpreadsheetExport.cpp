/*
 * Wraps the spreadsheet export dialogs and writer for the list windows. The chosen name is put
 * into the window's path control. The workbook is built, and then saved, each under a wait cursor,
 * and the outcome is reported through Dialogs.
 */
#include "ui/SpreadsheetExport.h"

#include "spreadsheet/ExportFile.h"
#include "spreadsheet/SpreadsheetWriter.h"
#include "ui/Guard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace ui {
namespace {

// The file to write; the chosen name, when there is one, goes to the window's path control.
template <class PathControl>
QString exportPathShownIn(platform::Dialogs& dialogs, PathControl* shown) {
  const spreadsheet::ExportChoice choice = spreadsheet::askExportFile(dialogs);
  // The shown name and the returned path are separate values; an empty chosen name leaves the
  // control as it was.
  if (shown && !choice.chosen.isEmpty()) shown->setText(choice.chosen);
  return choice.path;
}

// The hourglass while a workbook is made or written; it is gone before the outcome is told.
struct Hourglass {
  // The cursor is set on construction and restored on destruction, so it is also restored when
  // make() throws and the stack unwinds; copying is deleted so a copy cannot restore it twice.
  Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Hourglass() { QApplication::restoreOverrideCursor(); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

bool tellExport(platform::Dialogs& dialogs, const spreadsheet::WriteOutcome& outcome) {
  if (!outcome.ok) {
    showFailure(dialogs, spreadsheet::kExportFailed, outcome.reason);
    return false;
  }
  dialogs.message(spreadsheet::kExportDone);
  return true;
}

}  // namespace

QString chooseExportPath(platform::Dialogs& dialogs, QLineEdit* pathBox) { return exportPathShownIn(dialogs, pathBox); }

QString chooseExportPath(platform::Dialogs& dialogs, QLabel* pathLabel) { return exportPathShownIn(dialogs, pathLabel); }

void chooseExportPathOnly(platform::Dialogs& dialogs, QLineEdit* pathBox) {
  const QString chosen = spreadsheet::askExportName(dialogs);
  if (!chosen.isEmpty()) pathBox->setText(chosen);
}

bool writeExport(platform::Dialogs& dialogs, const QString& path, const std::function<spreadsheet::Workbook()>& make) {
  spreadsheet::Workbook workbook;
  // The hourglass lives inside the lambda, so it ends with make(), before runGuarded reports
  // anything.
  const bool made = runGuarded(dialogs, spreadsheet::kExportFailed, [&] {
    const Hourglass hourglass;
    workbook = make();
  });
  if (!made) return false;
  spreadsheet::WriteOutcome outcome;
  {
    const Hourglass hourglass;
    outcome = spreadsheet::SpreadsheetWriter::save(workbook, path);
  }
  return tellExport(dialogs, outcome);
}

}  // namespace ui
