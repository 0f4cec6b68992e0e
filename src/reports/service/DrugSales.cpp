/*
 * Totals sales lines per drug and hands the result out in two forms. runDrugSales reads the date
 * range, opens the stock database read-only and feeds each sales line of the trimmed category to a
 * DrugSalesTally through add(). It then returns rows(): the drugs in name order, followed by the
 * total row. drugSalesPage turns those rows into grid records, and drugSalesWorkbook turns them
 * into a sheet. Both keep the same five columns in the same order, so a column added to
 * DrugSalesRow must be added to both.
 */
#include "reports/service/DrugSales.h"

#include "purchasing/service/PurchaseStatistics.h"
#include "reports/service/ReportDates.h"
#include "spreadsheet/ListSheet.h"
#include "store/DataFile.h"
#include "store/NameOrder.h"
#include "text/Blank.h"
#include "text/Numbers.h"

#include <algorithm>

namespace reports {
namespace {

// Only the exact text "0.00" is blanked; any other text is kept as it stands, even one that reads
// as zero.
QString blankIfZero(const QString& money) { return money == QStringLiteral("0.00") ? QString() : money; }

}  // namespace

void DrugSalesTally::add(const store::SalesLineValues& line) {
  // Names are told apart as the store tells them apart.
  Drug& d = drugs_.of(line.name, [&] { return Drug{line.name, line.unit}; });
  // The entry's name and unit come from the first line with this name. Later lines add into the
  // same totals even when their unit differs.
  d.quantity += text::leadingNumber(line.quantity);
  d.amount += text::leadingNumber(line.amount);
  d.profit += text::leadingNumber(line.profit);
}

// Pointers are sorted rather than copies of the entries. stable_sort keeps the insertion order for
// names that compareNames rates equal.
std::vector<DrugSalesRow> DrugSalesTally::rows() const {
  std::vector<const Drug*> order;
  order.reserve(drugs_.groups().size());
  for (const Drug& d : drugs_.groups()) order.push_back(&d);
  // The name order of every list, the purchase statistics' too: digits and Latin letters
  // first, then Chinese by pinyin.
  std::stable_sort(order.begin(), order.end(),
                   [](const Drug* a, const Drug* b) { return store::compareNames(a->name, b->name) < 0; });

  std::vector<DrugSalesRow> rows;
  rows.reserve(order.size() + 1);
  // The totals add the rounded row texts. For example, two rows of 1.004 each show "1.00" and
  // total "2.00", where adding the raw sums would show "2.01".
  double totalAmount = 0.0;
  double totalProfit = 0.0;
  for (const Drug* d : order) {
    DrugSalesRow row;
    row.name = d->name;
    // Grams are shown as kilograms; any other unit (also "G" or "克") as it is.
    const purchasing::ShownQuantity shown = purchasing::GramsToKilograms(d->unit, d->quantity);
    row.quantity = shown.quantity;
    row.unit = shown.unit;
    row.amount = text::format00(d->amount);
    row.profit = text::format00(d->profit);
    // The total adds up what the rows show, so that the column sums to it on paper.
    totalAmount += text::leadingNumber(row.amount);
    totalProfit += text::leadingNumber(row.profit);
    rows.push_back(std::move(row));
  }
  // Quantity and unit stay empty because the rows may carry different units. The row is appended
  // even when no line was added, so an empty tally yields the total row alone.
  rows.push_back(DrugSalesRow{kTotalRowName, QString(), QString(), text::format00(totalAmount), text::format00(totalProfit)});
  return rows;
}

DrugSalesOutcome runDrugSales(const QString& stockDbPath, const QString& from, const QString& to, const QString& category) {
  const RangeReading reading = readRange(from, to, kMonthRangeDays);
  // A refused range gives ran false and refused true with the reading's refusal text and no rows;
  // the header says the shown result then stays.
  if (!reading.range) return {false, true, reading.refusal, {}};
  try {
    return store::guarded([&] {
      store::Database stock = store::openExisting(stockDbPath, store::Database::Mode::ReadOnly);
      DrugSalesTally tally;
      // The category is trimmed of blanks before the lines are filtered by it.
      store::forEachSalesLine(stock, text::trimBlanks(category), *reading.range,
                              [&](const store::SalesLineValues& line) { tally.add(line); });
      return DrugSalesOutcome{true, false, QString(), tally.rows()};
    });
  } catch (const store::StoreError& e) {
    // A store failure is a failed run that is not a refusal; the message carries the store's
    // reason.
    return {false, false, QStringLiteral("销售记录无法读取：") + e.reason(), {}};
  }
}

std::vector<grid::Record> drugSalesPage(const std::vector<DrugSalesRow>& rows) {
  std::vector<grid::Record> records;
  records.reserve(rows.size());
  for (const DrugSalesRow& r : rows)
    records.push_back(grid::Record{{r.name, r.quantity, r.unit, blankIfZero(r.amount), blankIfZero(r.profit)}, {}});
  return records;
}

spreadsheet::Workbook drugSalesWorkbook(const std::vector<DrugSalesRow>& rows) {
  std::vector<QStringList> table;
  table.reserve(rows.size());
  for (const DrugSalesRow& r : rows) table.push_back({r.name, r.quantity, r.unit, r.amount, r.profit});
  // The header order matches the field order pushed above and in drugSalesPage.
  return spreadsheet::listWorkbook({QStringLiteral("药品名称"), QStringLiteral("数量"), QStringLiteral("单位"),
                                    QStringLiteral("销售金额"), QStringLiteral("利润")},
                                   table);
}

}  // namespace reports
