/*
 * Runs each catalogue operation of the window against the main file, opening a fresh database and
 * store::Catalogue for every call through withCatalogue, so no connection outlives a call. The
 * listing calls pass the store's results or errors straight through. keyTaken and saveRow turn
 * store::StoreError into false or a reason text. importFrom builds rows with importedRows, checks
 * every row's initials, adds them in one addRows call and reports the sheet row of a refusal.
 */
#include "catalogue/service/CatalogueFile.h"

#include "catalogue/service/CatalogueImport.h"
#include "catalogue/service/CatalogueSheet.h"
#include "catalogue/service/RowSave.h"
#include "store/Catalogue.h"
#include "store/DataFile.h"

#include <QDir>
#include <QSet>

namespace catalogue {
namespace {

// Opens the file, hands a Catalogue over it to the work and returns what the work returns; a
// failure to open propagates to the caller as the store throws it.
template <class Work>
auto withCatalogue(const QString& mainPath, Work&& work) {
  store::Database db = store::openExisting(mainPath);
  store::Catalogue catalogue(db);
  return work(catalogue);
}

}  // namespace

std::vector<std::optional<CatalogueRow>> CatalogueFile::rowsWithIds(const std::vector<int64_t>& ids) {
  return withCatalogue(mainPath_, [&](store::Catalogue& c) { return c.rowsWithIds(ids); });
}

std::vector<CatalogueRow> CatalogueFile::lowStock(const QString& categoryPrefix, double threshold) {
  return withCatalogue(mainPath_, [&](store::Catalogue& c) { return c.lowStock(categoryPrefix, threshold); });
}

void CatalogueFile::deleteRow(const QString& key) {
  // The store's return value, if any, is dropped.
  withCatalogue(mainPath_, [&](store::Catalogue& c) { return c.deleteRow(key); });
}

void CatalogueFile::clearCategory(const QString& categoryPrefix) {
  withCatalogue(mainPath_, [&](store::Catalogue& c) { return c.clearCategory(categoryPrefix); });
}

bool CatalogueFile::keyTaken(const QString& key) {
  try {
    return withCatalogue(mainPath_, [&](store::Catalogue& c) { return c.keyTaken(key); });
  } catch (const store::StoreError&) {
    return false;  // the save that follows reports the file
  }
}

CatalogueFile::SavedRow CatalogueFile::saveRow(const QString& key, const RowFor& rowFor) {
  try {
    // The store's saveRow passes the lambda what is stored under the key now and writes what it
    // returns.
    const std::optional<CatalogueRow> written = withCatalogue(mainPath_, [&](store::Catalogue& c) {
      return c.saveRow(key, [&](const std::optional<CatalogueRow>& stored) {
        std::optional<CatalogueRow> row = rowFor(stored);
        // Initials the save leaves as they are stored are not the user's to mend now.
        if (row && (!stored || row->initials != stored->initials))
          if (const QString refused = initialsRefusal(*row); !refused.isEmpty()) throw store::StoreError(refused);
        return row;
      });
    });
    // A nullopt back from the store's save is reported as kDeletedElsewhere rather than as a saved
    // row.
    if (!written) return {kDeletedElsewhere, {}};
    return {{}, *written};
  } catch (const store::StoreError& e) {
    // An initials refusal thrown inside the save arrives here too, so its text becomes the
    // SavedRow's reason.
    return {e.reason(), {}};
  }
}

spreadsheet::Workbook CatalogueFile::exportWorkbook(const QString& categoryPrefix) {
  const std::vector<CatalogueRow> rows =
      withCatalogue(mainPath_, [&](store::Catalogue& c) { return c.listing(categoryPrefix, QString()); });
  return catalogueWorkbook(QList<CatalogueRow>(rows.begin(), rows.end()));
}

QString CatalogueFile::importFrom(const spreadsheet::SheetRows& sheet, const QString& sheetPath, int button,
                                  const QString& stamp, const text::StrokeCoder& strokes) {
  QString reason;
  try {
    withCatalogue(mainPath_, [&](store::Catalogue& c) {
      // The keys are read once, before any row is built; importedRows steps past these, while rows
      // of the same import differ through its growing counter.
      const QSet<QString> taken = c.keys();
      const QList<ImportedRow> imported =
          importedRows(sheet, button, stamp, strokes, [&](const QString& key) { return taken.contains(key); });
      QList<CatalogueRow> rows;
      rows.reserve(imported.size());
      const auto refusedRow = [&](int sheetRow, const QString& why) {
        // sheetRow is one-based, as importedRows sets it, so the message names the row the user
        // sees in the sheet.
        return QStringLiteral("文件“%1”第%2行：%3").arg(QDir::toNativeSeparators(sheetPath)).arg(sheetRow).arg(why);
      };
      for (const ImportedRow& r : imported) {
        // Every row's initials are checked before anything is written; the first refusal ends the
        // import with no row added.
        if (const QString refused = initialsRefusal(r.row); !refused.isEmpty()) {
          reason = refusedRow(r.sheetRow, refused);
          return 0;
        }
        rows.append(r.row);
      }
      try {
        // rows and imported share their order and length here, because any refusal above returned
        // before the write, so the store's refused index maps straight to imported.
        c.addRows(rows);
      } catch (const store::RowRefused& e) {
        reason = refusedRow(imported.at(e.index()).sheetRow, e.reason());
      }
      return 0;
    });
  } catch (const store::StoreError& e) {
    // A failure to open or write the file replaces any reason with this prefixed one.
    reason = QStringLiteral("药物表无法写入：") + e.reason();
  }
  return reason;
}

}  // namespace catalogue
