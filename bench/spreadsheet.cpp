// Spreadsheet files: the catalogue export of the shipped catalogue (1,446 rows) and
// reading a 10,000-row catalogue sheet back with its import rows.
#include "catalogue/service/CatalogueImport.h"
#include "catalogue/service/CatalogueSheet.h"
#include "spreadsheet/SpreadsheetReader.h"
#include "spreadsheet/SpreadsheetWriter.h"
#include "startup/AppState.h"
#include "startup/TemplateFiles.h"
#include "store/Database.h"
#include "support/ShippedTables.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Every row of the shipped catalogue, by name, as the export reads them.
QList<catalogue::CatalogueRow> shippedCatalogue() {
  // The temporary folder and the read-only database exist only inside this call. Templates are
  // written there first, so the main file holds the shipped catalogue. Rows are copied out as
  // strings before returning, so nothing returned depends on the folder.
  QTemporaryDir dir;
  startup::writeMissingTemplates(dir.path());
  store::Database db(QDir(dir.path()).filePath(startup::kMainDbFile), store::Database::Mode::ReadOnly);
  // The nine columns come back in the order of the `columns` array below, sorted by the store's
  // name collation, so every run exports the same order.
  SQLite::Statement query(
      db.sql(),
      std::string(
          R"(SELECT "名称", "常用量", "单位", "用法", "拼音", "分类", "备用1", "单价", "斗位" FROM "商品" ORDER BY "名称" COLLATE )") +
          store::kNameCollation);
  QList<catalogue::CatalogueRow> rows;
  while (query.executeStep()) {
    catalogue::CatalogueRow row;
    // Column c of the SELECT fills the field at index c, so column 6 fills purchasePrice, 7 fills
    // sellingPrice and 8 fills stock. The SELECT list, this array and the loop bound of 9 must
    // change together.
    QString* columns[] = {&row.name,     &row.usualDose,     &row.unit,         &row.usage, &row.initials,
                          &row.category, &row.purchasePrice, &row.sellingPrice, &row.stock};
    for (int c = 0; c < 9; ++c) *columns[c] = store::columnText(query, c);
    rows.append(row);
  }
  return rows;
}

void ExportShippedCatalogue(benchmark::State& state) {
  const QList<catalogue::CatalogueRow> rows = shippedCatalogue();
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("目录.xls");
  // Each iteration both builds the workbook and writes it, over the same file each time, so the
  // timing covers both steps.
  for (auto _ : state) {
    const auto outcome = spreadsheet::SpreadsheetWriter::save(catalogue::catalogueWorkbook(rows), path);
    // A failed save ends the run as an error with the writer's reason instead of reporting a time.
    if (!outcome.ok) state.SkipWithError(outcome.reason.toStdString().c_str());
  }
  state.counters["rows"] = static_cast<double>(rows.size());
}
BENCHMARK(ExportShippedCatalogue)->Unit(benchmark::kMillisecond);

void ReadAndMapTenThousandRows(benchmark::State& state) {
  const QList<catalogue::CatalogueRow> shipped = shippedCatalogue();
  QList<catalogue::CatalogueRow> rows;
  for (int i = 0; i < 10000; ++i) {
    // Row i copies shipped row i modulo the shipped count and appends i to its name. For example,
    // i = 3 takes shipped[3] and appends "3", so repeated rows still get different names.
    catalogue::CatalogueRow row = shipped[i % shipped.size()];
    row.name += QString::number(i);
    rows.append(row);
  }
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("目录.xls");
  // The file is written once, outside the timed loop, and this outcome is not checked. A bad file
  // shows up only as the "rows lost" error below.
  spreadsheet::SpreadsheetWriter::save(catalogue::catalogueWorkbook(rows), path);
  const text::StrokeCoder strokes(testing_support::shippedStrokeCodeTable());
  for (auto _ : state) {
    // Reading the sheet and mapping its rows are both inside the timed loop.
    const spreadsheet::SheetRows sheet = spreadsheet::SpreadsheetReader::readFirstSheet(path);
    const auto imported = catalogue::importedRows(sheet, 0, "20240305101010", strokes, {});
    // The check compares against the 10,000 rows written, so any row dropped by reading or mapping
    // stops the run.
    if (imported.size() != rows.size()) state.SkipWithError("rows lost");
  }
}
BENCHMARK(ReadAndMapTenThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
