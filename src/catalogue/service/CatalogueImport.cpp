/*
 * Turns the rows of an imported sheet into catalogue rows with fresh keys. Sheet row 0 is passed
 * over as a header, and every later row with a non-blank name becomes a row through rowFrom.
 * rowFrom fills the herbal defaults under 中药, derives the initials and search key, and normalises
 * the prices. importedRows then keys each row from the stamp and a counter, stepping past any key
 * the keyTaken callback reports.
 */
#include "catalogue/service/CatalogueImport.h"

#include "catalogue/service/CatalogueCategories.h"
#include "catalogue/service/CatalogueValues.h"
#include "catalogue/service/CellEditing.h"
#include "text/Blank.h"
#include "text/BraceEscapedName.h"
#include "text/PinyinInitials.h"
#include "text/SearchKeys.h"

namespace catalogue {
namespace {

// Sheet columns, from 0.
enum SheetColumn { kName, kUsualDose, kUnit, kUsage, kInitials, kCategory, kPurchasePrice, kSellingPrice, kStock };

CatalogueRow rowFrom(const spreadsheet::SheetRows& sheet, int r, bool herbal, const text::StrokeCoder& strokes) {
  auto cell = [&](SheetColumn c) { return sheet.cell(r, c); };
  auto orDefault = [&](SheetColumn c, const QString& fallback) { return cell(c).isEmpty() ? fallback : cell(c); };
  CatalogueRow row;
  row.name = text::BraceEscapedName(cell(kName));
  row.usualDose = herbal ? orDefault(kUsualDose, kHerbalUsualDose) : cell(kUsualDose);
  row.unit = herbal ? orDefault(kUnit, kHerbalUnit) : cell(kUnit);
  row.usage = cell(kUsage);
  // Initials computed here come from the raw name cell, before brackets are escaped.
  row.initials = orDefault(kInitials, text::PinyinInitials(cell(kName)));
  // A category read from the sheet is kept as written; only the default gets kWesternPrefix.
  row.category = orDefault(kCategory, herbal ? QStringLiteral("中药") : kWesternPrefix + westernSubcategories().first());
  row.purchasePrice = storedPrice(cell(kPurchasePrice));
  row.sellingPrice = storedPrice(cell(kSellingPrice));
  row.stock = cell(kStock);
  row.searchKey = text::CatalogSearchKey(row.name, strokes);
  return row;
}

}  // namespace

QList<ImportedRow> importedRows(const spreadsheet::SheetRows& sheet, int button, const QString& stamp,
                                const text::StrokeCoder& strokes, const KeyTaken& keyTaken) {
  const bool herbal = button == kHerbalButton;
  QList<ImportedRow> rows;
  // The counter grows once per sheet row, blank ones included, so row r first tries stamp + (1000
  // + r): row 1 tries stamp + "1001"; a taken key pushes the counter, and every later row, further
  // on.
  qint64 counter = 1000;
  for (int r = 1; r < sheet.rows.size(); ++r) {
    ++counter;
    if (text::trimBlanks(sheet.cell(r, kName)).isEmpty()) continue;
    // sheetRow is r + 1, so sheet index 1 is reported as row 2.
    ImportedRow imported{r + 1, rowFrom(sheet, r, herbal, strokes)};
    QString key = stamp + QString::number(counter);
    while (keyTaken && keyTaken(key)) key = stamp + QString::number(++counter);
    imported.row.key = key;
    rows.append(imported);
  }
  return rows;
}

}  // namespace catalogue
