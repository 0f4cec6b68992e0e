/*
 * Books and deletes goods receipts, each inside one JointTransaction that spans the main and stock
 * databases. bookReceipt checks the date, finds the drug's catalogue row, works out the new stock,
 * then writes prices and stock, the drug's receipt defaults and a receipt row. It commits only
 * after all writes. A StoreError becomes a Failed outcome carrying its reason. deleteReceipt
 * removes one receipt and takes its quantity off the drug's catalogue stock.
 */
#include "purchasing/service/GoodsReceipt.h"

#include "purchasing/service/ReceiptBoxFigures.h"
#include "store/Catalogue.h"
#include "store/DataFile.h"
#include "store/JointTransaction.h"
#include "store/Purchases.h"
#include "text/Blank.h"
#include "text/BraceEscapedName.h"
#include "text/Dates.h"
#include "text/Numbers.h"

#include <optional>

namespace purchasing {
namespace {

// The first catalogue row of the name whose category starts with the receipt's category
// ("西成药" takes every "西成药·…").
std::optional<store::ReceiptStockRow> catalogueRow(store::Database& db, const QString& shownName, const QString& category) {
  // The name is looked up in its brace-escaped form.
  return store::Catalogue(db).receiptStockRow(text::BraceEscapedName(shownName), category);
}

// Purchase records are reached under the kStockSchema schema name.
store::Purchases purchases(store::Database& db) { return store::Purchases(db, QString::fromLatin1(store::kStockSchema)); }

void keepDefaults(store::Database& db, const ReceiptInput& in) {
  // The defaults are stored under the name as typed and also under its trimmed form.
  purchases(db).keepDefaults(in.name, text::trimBlanks(in.name), {in.supplier, in.maker, in.batch, in.expiry}, in.amount);
}

void addReceiptRow(store::Database& db, const ReceiptInput& in, const QString& date, const QString& stock) {
  // Quantity and amount are stored as their leading number in plain form. Cost and price go in as
  // typed, and the stock passed in is the value after the receipt.
  purchases(db).addReceipt({date, in.name, stock, in.unit, in.key, text::plainNumber(text::leadingNumber(in.quantity)),
                            in.cost, in.price, in.supplier, in.maker, in.batch, in.expiry,
                            text::plainNumber(text::leadingNumber(in.amount)), in.category});
}

}  // namespace

ReceiptOutcome bookReceipt(const QString& mainPath, const QString& stockPath, const ReceiptInput& input) {
  ReceiptOutcome outcome;
  // The date is checked before any transaction opens, so a bad date touches neither database.
  const std::optional<QDate> date = text::readDate(input.date);
  if (!date) {
    outcome.status = ReceiptOutcome::Status::BadDate;
    return outcome;
  }
  try {
    store::JointTransaction tx(mainPath, stockPath);
    store::Database& db = tx.db();
    const std::optional<store::ReceiptStockRow> drug =
        store::guarded([&] { return catalogueRow(db, input.name, input.category); });
    // Returns before commit(), so nothing is written for a missing drug.
    if (!drug) {
      outcome.status = ReceiptOutcome::Status::MissingDrug;
      return outcome;
    }
    // The new stock comes from stockAfterReceipt applied to the catalogue's stored stock and the
    // typed quantity.
    const QString stock = stockAfterReceipt(storedNumber(drug->stock), input.quantity);
    store::guarded([&] {
      store::Catalogue(db).setPricesAndStock(drug->rowid, text::format000(storedNumber(input.price)),
                                             text::format000(storedNumber(input.cost)), stock);
      keepDefaults(db, input);
      addReceiptRow(db, input, text::isoDate(*date), stock);
    });
    // Reached only after all three writes; a throw inside them skips the commit.
    tx.commit();
    outcome.status = ReceiptOutcome::Status::Booked;
    outcome.newStock = stock;
  } catch (const store::StoreError& e) {
    outcome.status = ReceiptOutcome::Status::Failed;
    outcome.reason = e.reason();
  }
  return outcome;
}

DeleteOutcome deleteReceipt(const QString& mainPath, const QString& stockPath, qint64 id, const QString& key) {
  DeleteOutcome outcome;
  try {
    store::JointTransaction tx(mainPath, stockPath);
    store::Database& db = tx.db();
    store::guarded([&] {
      const std::optional<store::KeptReceipt> receipt = purchases(db).receipt(id, key);
      // A receipt not found leaves deleted false, but the transaction is still committed and ok
      // becomes true.
      if (!receipt) return;
      if (purchases(db).removeReceipt(id, key) != 1) return;
      outcome.deleted = true;
      // The catalogue stock is left alone when the receipt has no name or category, or when its
      // drug is no longer found.
      if (receipt->name.isEmpty() || receipt->category.isEmpty()) return;
      if (const std::optional<store::ReceiptStockRow> drug = catalogueRow(db, receipt->name, receipt->category)) {
        // Stock 10 and a receipt quantity of 4 leave 6.
        store::Catalogue(db).setStock(drug->rowid,
                                      text::plainNumber(storedNumber(drug->stock) - storedNumber(receipt->quantity)));
      }
    });
    tx.commit();
    outcome.ok = true;
  } catch (const store::StoreError& e) {
    // Reset because deleted may already have been set before a later write threw.
    outcome.deleted = false;
    outcome.reason = e.reason();
  }
  return outcome;
}

}  // namespace purchasing
