/*
 * Lists purchase receipts filtered by drug name, category and date range, and offers query, add,
 * delete, statistics and export actions. rows_ keeps the rows as read from the ledger, while the
 * grid shows formatted copies built in the same order, so a grid record index points back into
 * rows_. Every step that changes the data or the filter ends by running Command3_Click again. Each
 * failed or refused query empties both rows_ and the grid.
 */
#include "purchasing/PurchaseLedgerWindow.h"

#include "grid/GridConfig.h"
#include "purchasing/PurchaseStatisticsWindow.h"
#include "purchasing/GoodsReceiptWindow.h"
#include "purchasing/service/GoodsReceipt.h"
#include "purchasing/service/PurchaseStatistics.h"
#include "text/Blank.h"
#include "text/DateRange.h"
#include "text/Dates.h"
#include "text/Numbers.h"
#include "ui/Controls.h"
#include "ui/Guard.h"
#include "ui/SpreadsheetExport.h"

#include <QApplication>
#include <QDate>

namespace purchasing {
namespace {

// Both helpers keep only the number that leads the stored text; asNumber gives it in shortest form
// and asPrice with three decimals.
QString asNumber(const QString& stored) { return text::plainNumber(text::leadingNumber(stored)); }
QString asPrice(const QString& stored) { return text::format000(text::leadingNumber(stored)); }

// The record as the grid shows it: quantities and stock in shortest form, prices "0.000".
grid::Record shownRecord(const LedgerRow& row) {
  // Every field is copied in order, then four columns are replaced by their formatted forms; the
  // other columns stay as stored.
  grid::Record record;
  for (const QString& field : row.fields) record.fields.push_back(field);
  record.fields[kLedgerQuantity] = asNumber(row.fields[kLedgerQuantity]);
  record.fields[kLedgerStock] = asNumber(row.fields[kLedgerStock]);
  record.fields[kLedgerCost] = asPrice(row.fields[kLedgerCost]);
  record.fields[kLedgerPrice] = asPrice(row.fields[kLedgerPrice]);
  return record;
}

}  // namespace

PurchaseLedgerWindow::PurchaseLedgerWindow(ui::Session& session) : ui::Window(QString::fromLatin1(kName)), session_(session) {
  setWindowTitle(QStringLiteral("进货明细管理"));
  setClientSize(14790, 9600);
  grid = new ui::PagedGrid(grid::purchaseLedgerGrid(), this);
  // All filter and button controls share this one row, with captions 60 lower so they line up with
  // the boxes.
  const int y = 8760;
  auto* nameCaption = ui::make<QLabel>(this, "Label2", {120, y + 60}, QStringLiteral("药物名称"));
  Text1 = ui::make<QLineEdit>(this, "Text1", {960, y, 1695, 315});
  ui::setCaption(nameCaption, Text1);
  Combo1 = ui::make<QComboBox>(this, "Combo1", {2760, y, 1095, 315});
  Combo1->addItems({QStringLiteral("中药"), QStringLiteral("西成药")});
  // Starts on "西成药"; the chosen text goes both to the query and to a new receipt.
  Combo1->setCurrentText(QStringLiteral("西成药"));
  auto* fromCaption = ui::make<QLabel>(this, "Label3", {3960, y + 60}, QStringLiteral("日期"));
  Text3 = ui::make<QLineEdit>(this, "Text3", {4440, y, 1155, 315});
  ui::setCaption(fromCaption, Text3);
  auto* toCaption = ui::make<QLabel>(this, "Label4", {5640, y + 60}, QStringLiteral("至"));
  Text4 = ui::make<QLineEdit>(this, "Text4", {5940, y, 1155, 315});
  ui::setCaption(toCaption, Text4);
  Command3 = ui::make<QPushButton>(this, "Command3", {7200, y - 30, 855, 375}, QStringLiteral("查询"));
  Command2 = ui::make<QPushButton>(this, "Command2", {8100, y - 30, 855, 375}, QStringLiteral("添加"));
  Command1 = ui::make<QPushButton>(this, "Command1", {9000, y - 30, 855, 375}, QStringLiteral("删除"));
  Command5 = ui::make<QPushButton>(this, "Command5", {9900, y - 30, 855, 375}, QStringLiteral("统计"));
  Command4 = ui::make<QPushButton>(this, "Command4", {10800, y - 30, 1455, 375}, QStringLiteral("导出Excel表格"));
  Label1 = ui::make<QLabel>(this, "Label1", {12360, y + 60, 1200, -1}, QStringLiteral("记录数：0"));
  Label1->setStyleSheet(QStringLiteral("color: blue;"));
  Label5 = ui::make<QLabel>(this, "Label5", {120, y + 480}, QStringLiteral("请首先选择“西成药”或“中药”！"));
  Label5->setStyleSheet(QStringLiteral("color: red;"));
  // Hidden box handed to chooseExportPath when exporting.
  Text6 = ui::make<QLineEdit>(this, "Text6", {0, 0, 100, 100}, QStringLiteral("Text1"));
  Text6->hide();
  connect(Command3, &QPushButton::clicked, this, &PurchaseLedgerWindow::Command3_Click);
  connect(Command2, &QPushButton::clicked, this, &PurchaseLedgerWindow::Command2_Click);
  connect(Command1, &QPushButton::clicked, this, &PurchaseLedgerWindow::Command1_Click);
  connect(Command5, &QPushButton::clicked, this, &PurchaseLedgerWindow::Command5_Click);
  connect(Command4, &QPushButton::clicked, this, &PurchaseLedgerWindow::Command4_Click);
}

// Both dates start at today, so the window opens on today's receipts.
void PurchaseLedgerWindow::Form_Load() {
  placeOnMainWindow();
  const QString today = text::isoDate(QDate::currentDate());
  Text3->setText(today);
  Text4->setText(today);
  Command3_Click();
}

void PurchaseLedgerWindow::showRows(std::vector<LedgerRow> rows) {
  // The records are built from rows_ in order, so record i stands for rows_[i]; deleting relies on
  // this.
  rows_ = std::move(rows);
  std::vector<grid::Record> records;
  records.reserve(rows_.size());
  for (const LedgerRow& row : rows_) records.push_back(shownRecord(row));
  grid->setRecords(std::move(records));
  Label1->setText(QStringLiteral("记录数：") + QString::number(rows_.size()));
}

void PurchaseLedgerWindow::Command3_Click() {
  // A range that cannot be read lists nothing before telling the user.
  const std::optional<text::DateRange> range = text::readDateRange(Text3->text(), Text4->text()).range;
  if (!range) {
    showRows({});
    session_.dialogs.message(text::kBadDatesMessage);
    return;
  }
  // The wait cursor covers only the ledger read.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LedgerOutcome read = readLedger(session_.state.stockDbPath, Text1->text(), Combo1->currentText(), *range, kLedgerCap);
  QApplication::restoreOverrideCursor();
  if (!read.reason.isEmpty()) {
    showRows({});
    ui::showFailure(session_.dialogs, QStringLiteral("查询失败"), read.reason);
    return;
  }
  // A result over kLedgerCap is refused whole, not cut short.
  if (read.tooMany) {
    // Refused: nothing listed, so no stale row stays selectable for "删除".
    showRows({});
    session_.dialogs.message(kTooManyMessage);
    return;
  }
  showRows(std::move(read.rows));
}

void PurchaseLedgerWindow::Command1_Click() {
  // The selected view row is mapped to a record index through the grid state, then checked against
  // rows_ before use.
  const int row = grid->state().selectedRow();
  if (row < 0) return;
  const int index = grid->state().recordAt(row);
  if (index < 0 || index >= static_cast<int>(rows_.size())) return;
  const LedgerRow picked = rows_[index];
  // The receipt is found by its id together with its key field.
  const DeleteOutcome outcome =
      deleteReceipt(session_.state.mainDbPath, session_.state.stockDbPath, picked.id, picked.fields[kLedgerKey]);
  if (!outcome.ok) {
    ui::showFailure(session_.dialogs, QStringLiteral("删除失败"), outcome.reason);
    return;
  }
  // The first visible row is taken before the new query so the grid can return to about the same
  // place.
  const int before = grid->state().firstVisible();
  Command3_Click();
  grid->showAfterDelete(before);
}

void PurchaseLedgerWindow::Command2_Click() {
  // Any open receipt window is unloaded first, so get returns a fresh one.
  registry()->unload(QString::fromLatin1(GoodsReceiptWindow::kName));
  GoodsReceiptWindow& receipt = registry()->get<GoodsReceiptWindow>();
  receipt.Show();
  // Each receipt gets a new timestamp key, the current category and the catalogue this window
  // keeps for the name box's searches.
  receipt.begin(session_.services.serials().TimestampKey(), Combo1->currentText(), receiptCatalogue_);
}

// Opens a fresh statistics window each time.
void PurchaseLedgerWindow::Command5_Click() { registry()->openFresh(QString::fromLatin1(PurchaseStatisticsWindow::kName)); }

void PurchaseLedgerWindow::Command4_Click() {
  const QString path = ui::chooseExportPath(session_.dialogs, Text6);
  // An empty path means no file was chosen.
  if (path.isEmpty()) return;
  // The workbook is built from the stored rows, not from the grid's formatted text.
  ui::writeExport(session_.dialogs, path, [this] { return ledgerWorkbook(rows_); });
}

// Clears the name filter and sets the range from one month back to today, then queries again.
void PurchaseLedgerWindow::showRecentReceipts() {
  const QDate today = QDate::currentDate();
  Text1->setText(QString());
  Text3->setText(text::isoDate(text::oneMonthBack(today)));
  Text4->setText(text::isoDate(today));
  Command3_Click();
}

}  // namespace purchasing
