/*
 * Turns the inventory file's receipt rows for one category and date range into per-drug statistics
 * lines, then lays those lines out for the paged grid and for the exported sheet.
 * purchaseStatistics opens the file, fetches the figures with the range's ends in ISO form and
 * hands them to summarise. statisticsPage and statisticsWorkbook take the lines as summarise
 * returns them, so both show drugs in first-row order with "合计" last.
 */
#include "purchasing/service/PurchaseStatistics.h"

#include "spreadsheet/ListSheet.h"
#include "store/DataFile.h"
#include "text/AsciiCase.h"
#include "text/Dates.h"
#include "text/Numbers.h"


namespace purchasing {

// The comparison is exact: "G" or "克" keep their sum as read. For example, 1500 summed under "g"
// shows as "1.500" and "kg". A null unit becomes an empty text.
ShownQuantity GramsToKilograms(const QString& firstUnit, double quantitySum) {
  if (firstUnit == QStringLiteral("g")) return {text::format000(quantitySum / 1000.0), QStringLiteral("kg")};
  return {text::plainNumber(quantitySum), firstUnit.isNull() ? QStringLiteral("") : firstUnit};
}

std::vector<StatisticsLine> summarise(const std::vector<store::ReceiptFigures>& rows) {
  struct Drug {
    QString name;
    QString unit;  // the first row's
    double quantity = 0;
    double amount = 0;
  };
  // Names equal but for the case of ASCII letters are one drug, as the store compares them;
  // the drugs keep the order in which their first rows come.
  text::NameGroups<Drug> drugs;
  for (const store::ReceiptFigures& row : rows) {
    // Only a name's first row builds its Drug, so that row's spelling and unit are what the line
    // shows; later rows only add to it.
    Drug& drug = drugs.of(row.name, [&] { return Drug{row.name, row.unit}; });
    // A quantity or amount that does not begin with a number adds 0 rather than failing the sum.
    drug.quantity += text::leadingNumber(row.quantity);
    drug.amount += text::leadingNumber(row.amount);
  }
  std::vector<StatisticsLine> lines;
  // One more than the drugs, for the closing "合计" line.
  lines.reserve(drugs.groups().size() + 1);
  double total = 0;
  for (const Drug& drug : drugs.groups()) {
    const ShownQuantity shown = GramsToKilograms(drug.unit, drug.quantity);
    const QString amountText = text::format00(drug.amount);
    // The total sums the rounded texts, so it always equals the sum of the amounts shown. For
    // example, 0.004 and 0.004 each show "0.00", and the total is 0.00, not 0.01.
    total += text::leadingNumber(amountText);
    lines.push_back({drug.name, shown.quantity, shown.unit, amountText});
  }
  // The closing line comes last, also after a drug whose name sorts after "合计".
  lines.push_back({QStringLiteral("合计"), QStringLiteral(""), QStringLiteral(""), text::format00(total)});
  return lines;
}

std::vector<StatisticsLine> purchaseStatistics(const QString& stockPath, const QString& category, const DateRange& range) {
  return store::guarded([&] {
    // Read-only: the statistics never write the inventory file.
    store::Database db = store::openExisting(stockPath, store::Database::Mode::ReadOnly);
    store::Purchases purchases(db);
    return summarise(purchases.figures(category, text::isoDate(range.first), text::isoDate(range.last)));
  });
}

std::vector<grid::Record> statisticsPage(const std::vector<StatisticsLine>& lines) {
  std::vector<grid::Record> records;
  records.reserve(lines.size());
  for (const StatisticsLine& line : lines) {
    const QString amount = line.amount == QStringLiteral("0.00") ? QString() : line.amount;
    records.push_back(grid::Record{{line.name, line.quantity, line.unit, amount}, {}});
  }
  return records;
}

spreadsheet::Workbook statisticsWorkbook(const std::vector<StatisticsLine>& lines) {
  std::vector<QStringList> records;
  records.reserve(lines.size());
  for (const StatisticsLine& line : lines) records.push_back({line.name, line.quantity, line.unit, line.amount});
  // Column indexes count from 0 over the four captions, so 1 and 3 are quantity and amount.
  return spreadsheet::listWorkbook({QStringLiteral("药品名称"), QStringLiteral("数量"), QStringLiteral("单位"),
                                    QStringLiteral("金额")},
                                   records, QList<int>{1, 3});
}

}  // namespace purchasing
