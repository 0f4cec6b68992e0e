/*
 * Reads the inventory file's receipts for the purchasing windows and builds their export. Each
 * reader opens the file read-only inside store::guarded. readLedger turns a StoreError into a
 * reason in its outcome, and keptDefaults turns one into nullopt, so neither throws to the window.
 */
#include "purchasing/service/ReceiptLedger.h"

#include "spreadsheet/ListSheet.h"
#include "store/DataFile.h"
#include "text/Dates.h"

#include <SQLiteCpp/Transaction.h>

namespace purchasing {

LedgerOutcome readLedger(const QString& stockPath, const QString& namePart, const QString& category,
                         const text::DateRange& range, int cap) {
  try {
    return store::guarded([&] {
      store::Database db = store::openExisting(stockPath, store::Database::Mode::ReadOnly);
      // One read transaction: the rows are those that were counted.
      SQLite::Transaction transaction(db.sql());
      store::Purchases purchases(db);
      const QString first = text::isoDate(range.first);
      const QString last = text::isoDate(range.last);
      LedgerOutcome outcome;
      // Asking for at most cap + 1 is enough to tell "more than cap". For example, with cap 500, a
      // range holding 20000 receipts is refused once 501 are seen.
      if (purchases.ledgerCount(namePart, category, first, last, cap + 1) > cap)
        outcome.tooMany = true;
      else
        outcome.rows = purchases.ledger(namePart, category, first, last, cap);
      return outcome;
    });
  } catch (const store::StoreError& e) {
    // The rows stay empty and tooMany false, so a failure shows only as a non-empty reason.
    return {{}, false, e.reason()};
  }
}

spreadsheet::Workbook ledgerWorkbook(const std::vector<LedgerRow>& rows) {
  std::vector<QStringList> records;
  records.reserve(rows.size());
  // The first kLedgerKey fields are the twelve captioned ones; the key and anything after it stay
  // out of the sheet.
  for (const LedgerRow& row : rows) records.push_back(row.fields.mid(0, kLedgerKey));
  return spreadsheet::listWorkbook({QStringLiteral("进货日期"), QStringLiteral("药品名称"), QStringLiteral("单位"),
                                    QStringLiteral("数量"), QStringLiteral("库存"), QStringLiteral("进价"),
                                    QStringLiteral("售价"), QStringLiteral("供货单位"), QStringLiteral("生产厂家"),
                                    QStringLiteral("批号"), QStringLiteral("有效期至"), QStringLiteral("金额")},
                                   records,
                                   QList<int>{kLedgerQuantity, kLedgerStock, kLedgerCost, kLedgerPrice, kLedgerAmount});
}

std::optional<ReceiptDefaults> keptDefaults(const QString& stockPath, const QString& name) {
  try {
    return store::guarded([&] {
      store::Database db = store::openExisting(stockPath, store::Database::Mode::ReadOnly);
      return store::Purchases(db).defaultsFor(name);
    });
  } catch (const store::StoreError&) {
    return std::nullopt;  // defaults are a convenience; the boxes keep what they hold
  }
}

}  // namespace purchasing
