// The export of a list window to an .xls file, with the window around it: the chosen
// name shown in the window's path box, and the busy cursor while the file is written.
// The dialog and file rules themselves are spreadsheet/ExportFile's.
#pragma once

#include "platform/Dialogs.h"
#include "spreadsheet/Workbook.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;

namespace ui {

// Asks where to export. The chosen name goes into `pathBox` (when given); the result is
// the file to write, or empty when the user cancelled or kept an existing file.
QString chooseExportPath(platform::Dialogs& dialogs, QLineEdit* pathBox);
// The same for a window that keeps the chosen name in a hidden label.
QString chooseExportPath(platform::Dialogs& dialogs, QLabel* pathLabel);

// The Save-As dialog of an export that has no result to write: the chosen name goes into
// `pathBox`, and nothing more is asked (not even whether to replace a file), written or said.
void chooseExportPathOnly(platform::Dialogs& dialogs, QLineEdit* pathBox);

// Writes what `make` builds to `path` under the busy cursor and tells the user how it
// went. `make` may throw std::exception, whose message is reported as the failure.
bool writeExport(platform::Dialogs& dialogs, const QString& path, const std::function<spreadsheet::Workbook()>& make);

}  // namespace ui
