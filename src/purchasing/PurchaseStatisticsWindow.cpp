#include "purchasing/PurchaseStatisticsWindow.h"

#include "grid/GridConfig.h"
#include "text/Blank.h"
#include "text/DateRange.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/SpreadsheetExport.h"

namespace purchasing {

PurchaseStatisticsWindow::PurchaseStatisticsWindow(ui::Session& session)
    : ui::DateRangeWindow(kName, QStringLiteral("进货统计"), 5910, 6900, Opening::LastMonth), session_(session) {
  makeGrid(grid::purchaseStatisticsGrid());
  makeFrame({120, 5460, 5715, 675});
  makeDateBoxes({"Label2", QStringLiteral("日期范围"), {120, 300}, {960, 240, 1275, 315}},
                {"Label3", QStringLiteral("至"), {2340, 300}, {2640, 240, 1275, 315}});
  makeCategoryBox({"Label1", QStringLiteral("类别"), {4020, 300}, {4500, 240, 1095, -1}},
                  {QStringLiteral("中药"), QStringLiteral("西成药")});
  busyBar = std::make_unique<ui::BusyBar>(this);
  Command1 = ui::make<QPushButton>(this, "Command1", {3300, 6300, 1035, 375}, QStringLiteral("统   计"));
  Command2 = ui::make<QPushButton>(this, "Command2", {4380, 6300, 1455, 375}, QStringLiteral("导出Excel表格"));
  Text1 = makeExportPathBox("Text1");
  connect(Command1, &QPushButton::clicked, this, &PurchaseStatisticsWindow::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &PurchaseStatisticsWindow::Command2_Click);
}

void PurchaseStatisticsWindow::Command1_Click() {
  const text::DateRangeReading reading =
      text::readDateRange(Text3->text(), Text4->text(), {.maxDays = text::kMonthRangeDays});
  if (!reading.range) {
    session_.dialogs.message(reading.refusal);
    return;
  }
  const DateRange& range = *reading.range;
  // The last result goes before the new one is read: a statistic that fails leaves nothing
  // that could be taken for its result, on screen or in an export.
  lines_.clear();
  grid->setRecords({});
  ui::runGuarded(session_.dialogs, QStringLiteral("统计失败"), [&] {
    // The bar is gone before a failure is told.
    struct Running {
      explicit Running(ui::BusyBar& bar) : bar(bar) { bar.start(); }
      ~Running() { bar.stop(); }
      ui::BusyBar& bar;
    } running(*busyBar);
    lines_ = purchaseStatistics(session_.state.stockDbPath, text::trimBlanks(Combo1->currentText()), range);
    grid->setRecords(statisticsPage(lines_));
  });
}

void PurchaseStatisticsWindow::Command2_Click() {
  if (lines_.empty()) {
    // Nothing to export before the first statistic: the chosen name is kept, no file written.
    ui::chooseExportPathOnly(session_.dialogs, Text1);
    return;
  }
  const QString path = ui::chooseExportPath(session_.dialogs, Text1);
  if (path.isEmpty()) return;
  ui::writeExport(session_.dialogs, path, [this] { return statisticsWorkbook(lines_); });
}

}  // namespace purchasing
