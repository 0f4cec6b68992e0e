// Rows that an import adds, and the export read back and imported again.
#include "catalogue/service/CatalogueCategories.h"
#include "catalogue/service/CatalogueFile.h"
#include "catalogue/service/CatalogueImport.h"
#include "catalogue/service/CatalogueSheet.h"
#include "spreadsheet/SpreadsheetWriter.h"
#include "support/MainDbFixture.h"
#include "support/TempFolder.h"
#include "support/XlrdReadBack.h"
#include "text/PinyinInitials.h"
#include "text/SearchKeys.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace catalogue;

// A coder over only the few characters these tests use, built once on first use and shared by
// every test, so the expected search keys can be computed with the same coder.
const text::StrokeCoder& strokes() {
  static const text::StrokeCoder coder(QStringLiteral("阿5212&莫1221&黄1281&芪1223&"));
  return coder;
}

// Every imported key is this stamp followed by a counter, so the tests can predict each key
// exactly.
const QString kStamp = "20240305101010";
// The caption row an export writes and an import expects, in column order from 名称 to 库存量.
const QStringList kCaptions = {"名称", "常用量", "单位", "用法用量", "拼音", "分类", "进价", "售价", "库存量"};

// A successful read whose first row is the captions, so the first data row given here is sheet row
// 2 in the results.
spreadsheet::SheetRows sheet(const QList<QStringList>& dataRows) {
  spreadsheet::SheetRows s;
  s.ok = true;
  s.rows = {kCaptions};
  s.rows += dataRows;
  return s;
}

TEST(ImportedRows, EmptyCellsTakeTheDefaultsOfTheChosenButton) {
  const spreadsheet::SheetRows nameOnly = sheet({{"黄芪"}});
  // An empty taken-key check: no key counts as already stored.
  const QList<ImportedRow> herbal = importedRows(nameOnly, kHerbalButton, kStamp, strokes(), {});
  ASSERT_EQ(herbal.size(), 1);
  const CatalogueRow& h = herbal[0].row;
  EXPECT_EQ(herbal[0].sheetRow, 2);
  EXPECT_EQ(h.name, "黄芪");
  EXPECT_EQ(h.usualDose, "10");
  EXPECT_EQ(h.unit, "g");
  EXPECT_EQ(h.usage, "");
  EXPECT_EQ(h.initials, "hq");
  EXPECT_EQ(h.category, "中药");
  EXPECT_EQ(h.purchasePrice, "");  // an empty price stays empty
  EXPECT_EQ(h.sellingPrice, "");
  EXPECT_EQ(h.stock, "");
  EXPECT_EQ(h.drawer, "");
  // The search key joins name, initials and stroke code with dashes and ends in "$".
  EXPECT_EQ(h.searchKey, "黄芪-hq-" + strokes().StrokeCode("黄芪") + "$");
  // Sheet row 2 gets counter 1001, that is 1000 plus the data row's index.
  EXPECT_EQ(h.key, kStamp + "1001");

  // Every other button gives the same western default: no dose, no unit, and the category 西成药·抗生素.
  for (int button : {0, kAllWesternButton, kFeeButton, kUsageButton}) {
    const CatalogueRow other = importedRows(nameOnly, button, kStamp, strokes(), {}).at(0).row;
    EXPECT_EQ(other.usualDose, "") << button;
    EXPECT_EQ(other.unit, "") << button;
    EXPECT_EQ(other.category, "西成药·抗生素") << button;
  }
}

TEST(ImportedRows, GivenCellsAreTakenAndTheSearchKeyUsesComputedInitials) {
  const QList<ImportedRow> rows =
      importedRows(sheet({{"阿莫西林[0.25g]", "0.25g×24", "盒", "口服", "xyz", "西成药·消化", "abc", "12.5", "-3"}}),
                   kHerbalButton, kStamp, strokes(), {});
  ASSERT_EQ(rows.size(), 1);
  const CatalogueRow& r = rows[0].row;
  // Square brackets in a name are stored as braces.
  EXPECT_EQ(r.name, "阿莫西林{0.25g}");
  EXPECT_EQ(r.usualDose, "0.25g×24");
  EXPECT_EQ(r.unit, "盒");
  EXPECT_EQ(r.usage, "口服");
  EXPECT_EQ(r.initials, "xyz");  // taken though it does not match the name
  EXPECT_EQ(r.category, "西成药·消化");
  // A price that is not a number is stored as zero, and prices are written with three decimals.
  EXPECT_EQ(r.purchasePrice, "0.000");
  EXPECT_EQ(r.sellingPrice, "12.500");
  EXPECT_EQ(r.stock, "-3");
  // The search key is built from the stored name and the initials computed from it, not from the
  // 拼音 cell.
  EXPECT_EQ(r.searchKey, text::CatalogSearchKey("阿莫西林{0.25g}", strokes()));
  EXPECT_TRUE(r.searchKey.startsWith("阿莫西林{0.25g}-amxl025g-"));
}

TEST(ImportedRows, BlankNamesAreSkippedAndKeysNeverRepeat) {
  const spreadsheet::SheetRows s = sheet({{"阿"}, {}, {"  ", "10"}, {"莫"}, {"黄"}});
  // The table already holds the key the fourth sheet row would get.
  const QSet<QString> taken = {kStamp + "1004"};
  const QList<ImportedRow> rows =
      importedRows(s, 0, kStamp, strokes(), [&](const QString& key) { return taken.contains(key); });
  ASSERT_EQ(rows.size(), 3);
  // Sheet rows 3 and 4 are skipped: one is empty, and the other's name is only spaces.
  EXPECT_EQ(rows[0].sheetRow, 2);
  EXPECT_EQ(rows[1].sheetRow, 5);
  EXPECT_EQ(rows[2].sheetRow, 6);
  EXPECT_EQ(rows[0].row.key, kStamp + "1001");
  EXPECT_EQ(rows[1].row.key, kStamp + "1005");
  EXPECT_EQ(rows[2].row.key, kStamp + "1006");
  // Only captions: nothing to add.
  EXPECT_TRUE(importedRows(sheet({}), 0, kStamp, strokes(), {}).isEmpty());
}

TEST(ImportedRows, TheCounterGoesOnPastFiveDigits) {
  // 40000 data rows end at sheet row 40001, so the last counter is 1000 + 40000 = 41000, which has
  // five digits.
  QList<QStringList> many(40000, QStringList{"阿"});
  const QList<ImportedRow> rows = importedRows(sheet(many), 0, kStamp, strokes(), {});
  ASSERT_EQ(rows.size(), 40000);
  EXPECT_EQ(rows.last().row.key, kStamp + "41000");
  QSet<QString> keys;
  for (const ImportedRow& r : rows) keys.insert(r.row.key);
  // No two keys repeat, even after the counter passes 9999.
  EXPECT_EQ(keys.size(), 40000);
}

QList<CatalogueRow> storedRows() {
  CatalogueRow a;
  a.name = "阿莫西林胶囊{0.25g}";
  a.usualDose = "0.25g×24";
  a.unit = "盒";
  a.usage = "口服 tid";
  a.initials = "amxljn";
  a.category = "西成药·抗生素";
  a.purchasePrice = "12.500";
  a.sellingPrice = "15.000";
  a.stock = "007";
  CatalogueRow b;
  b.name = "黄芪";
  b.usualDose = "10";
  b.unit = "g";
  b.initials = "hq";
  b.category = "中药";
  b.sellingPrice = "0.120";
  b.stock = "-3";
  return {a, b};
}

// The workbook is read back by a second, independent reader. Its JSON gives each cell's value,
// type, format and boldness.
TEST(CatalogueExport, XlrdSeesCaptionsColumnsBracesPrefixAndNumberCells) {
  testing_support::TempFolder folder;
  const QString path = folder.sub("目录.xls");
  ASSERT_TRUE(spreadsheet::SpreadsheetWriter::save(catalogueWorkbook(storedRows()), path).ok);
  const QJsonObject book = testing_support::xlrdReadBack(path);
  ASSERT_TRUE(book["ok"].toBool()) << book["error"].toString().toStdString();
  const QJsonArray rows = book["sheets"].toArray()[0].toObject()["rows"].toArray();
  ASSERT_EQ(rows.size(), 3);
  for (int c = 0; c < kCaptions.size(); ++c) {
    EXPECT_EQ(rows[0].toArray()[c].toObject()["value"].toString(), kCaptions[c]);
    EXPECT_TRUE(rows[0].toArray()[c].toObject()["bold"].toBool());
  }
  const QJsonArray a = rows[1].toArray();
  EXPECT_EQ(a[0].toObject()["value"].toString(), "阿莫西林胶囊{0.25g}");
  EXPECT_EQ(a[5].toObject()["value"].toString(), "西成药·抗生素");
  EXPECT_FALSE(a[0].toObject()["bold"].toBool());
  // 进价 in G, 售价 in H: numbers keeping their shown decimals; the stock "007" is text.
  EXPECT_EQ(a[6].toObject()["type"].toString(), "number");
  EXPECT_EQ(a[6].toObject()["value"].toDouble(), 12.5);
  EXPECT_EQ(a[6].toObject()["format"].toString(), "0.000");
  EXPECT_EQ(a[7].toObject()["value"].toDouble(), 15.0);
  EXPECT_EQ(a[8].toObject()["type"].toString(), "text");
  EXPECT_EQ(a[8].toObject()["value"].toString(), "007");
  const QJsonArray b = rows[2].toArray();
  // A usual dose that looks like a number is written as a number cell.
  EXPECT_EQ(b[1].toObject()["type"].toString(), "number");  // usual dose "10"
  // An empty price is written as an empty cell, not as zero.
  EXPECT_EQ(b[6].toObject()["type"].toString(), "empty");
  EXPECT_EQ(b[8].toObject()["value"].toDouble(), -3);
}

// An export and a re-import should give back every field as it was stored. Only the search key is
// recomputed and the key is new, stamp plus 1001, 1002 and so on.
TEST(CatalogueExport, ReimportingAnExportAddsTheSameRowsWithNewKeys) {
  testing_support::TempFolder folder;
  const QString path = folder.sub("目录.xls");
  const QList<CatalogueRow> stored = storedRows();
  ASSERT_TRUE(spreadsheet::SpreadsheetWriter::save(catalogueWorkbook(stored), path).ok);
  const spreadsheet::SheetRows read = spreadsheet::SpreadsheetReader::readFirstSheet(path);
  ASSERT_TRUE(read.ok) << read.reason.toStdString();
  EXPECT_EQ(read.rows[0], kCaptions);

  const QList<ImportedRow> again = importedRows(read, 0, kStamp, strokes(), {});
  ASSERT_EQ(again.size(), stored.size());
  for (int i = 0; i < stored.size(); ++i) {
    CatalogueRow expected = stored[i];
    expected.searchKey = text::CatalogSearchKey(expected.name, strokes());
    expected.key = kStamp + QString::number(1001 + i);
    EXPECT_EQ(again[i].row, expected) << i;
  }
}

// Even with no rows, the one sheet still carries the caption row.
TEST(CatalogueExport, AnEmptyCategoryGivesTheCaptionRowOnly) {
  const spreadsheet::Workbook book = catalogueWorkbook({});
  ASSERT_EQ(book.sheets.size(), 1);
  ASSERT_EQ(book.sheets[0].rows.size(), 1);
  testing_support::TempFolder folder;
  ASSERT_TRUE(spreadsheet::SpreadsheetWriter::save(book, folder.sub("空.xls")).ok);
  const spreadsheet::SheetRows read = spreadsheet::SpreadsheetReader::readFirstSheet(folder.sub("空.xls"));
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.rows, QList<QStringList>{kCaptions});
}

TEST(CatalogueImport, AnXlsxMadeByAnotherProgramImports) {
  // The fixture workbook's third data row is empty. Its rows are counted as sheet rows, which is
  // why 黄芪 stands in sheet row 4 and gets counter 1003.
  const spreadsheet::SheetRows read = spreadsheet::SpreadsheetReader::readFirstSheet(TAVORIN_TEST_FIXTURES "/catalogue.xlsx");
  ASSERT_TRUE(read.ok) << read.reason.toStdString();
  const QList<ImportedRow> rows = importedRows(read, kHerbalButton, kStamp, strokes(), {});
  ASSERT_EQ(rows.size(), 2);  // the empty third row is skipped
  EXPECT_EQ(rows[0].row.name, "阿莫西林胶囊{0.25g}");
  EXPECT_EQ(rows[0].row.initials, text::PinyinInitials("阿莫西林胶囊[0.25g]"));
  EXPECT_EQ(rows[0].row.purchasePrice, "12.500");
  EXPECT_EQ(rows[0].row.sellingPrice, "15.000");
  EXPECT_EQ(rows[0].row.stock, "007");
  EXPECT_EQ(rows[1].sheetRow, 4);
  EXPECT_EQ(rows[1].row.name, "黄芪");
  EXPECT_EQ(rows[1].row.unit, "g");
  EXPECT_EQ(rows[1].row.purchasePrice, "0.100");
  EXPECT_EQ(rows[1].row.sellingPrice, "");
  EXPECT_EQ(rows[1].row.stock, "-3");
  EXPECT_EQ(rows[1].row.key, kStamp + "1003");
}

// The export's workbook holds every row whose category begins with the button's prefix,
// the prefix taken literally.
class CatalogueFileExport : public testing_support::MainDbTest {};

// Four rows with keys 1 to 4, one in each top-level category, so each prefix below picks out a
// known set.
TEST_F(CatalogueFileExport, WorkbookHoldsTheRowsOfTheCategoryPrefix) {
  int key = 0;
  for (const auto& [name, category] :
       {std::pair{"黄芪", "中药"}, {"阿莫西林", "西成药·抗生素"}, {"布洛芬", "西成药·解热镇痛"}, {"挂号费", "收费项目"}})
    exec(QStringLiteral(
             R"(INSERT INTO "商品" ("ID号", "名称", "拼音", "分类", "查询") VALUES ('%1', '%2', 'x', '%3', '%2-x$'))")
             .arg(++key)
             .arg(QString::fromUtf8(name), QString::fromUtf8(category)));
  // "西_药" and "%" match nothing, which shows the prefix is not read as a LIKE pattern.
  const struct {
    const char* prefix;
    QStringList names;
  } cases[] = {
      {"中药", {"黄芪"}},
      {"西成药", {"阿莫西林", "布洛芬"}},
      {"西成药·抗生素", {"阿莫西林"}},
      {"收费项目", {"挂号费"}},
      {"西_药", {}},
      {"%", {}},
  };
  for (const auto& c : cases) {
    const spreadsheet::Workbook book = CatalogueFile(db).exportWorkbook(QString::fromUtf8(c.prefix));
    ASSERT_EQ(book.sheets.size(), 1);
    QStringList names;
    // Row 0 holds the captions, so names are collected from row 1 on.
    for (qsizetype r = 1; r < book.sheets[0].rows.size(); ++r) names << book.sheets[0].rows[r].cells.value(0).textValue();
    EXPECT_EQ(names, c.names) << c.prefix;
  }
}

// A sheet row whose name gives no initials, and none in its 拼音 cell, stops the import
// before anything is added, and the message names the row and what is wrong with its name.
class CatalogueFileImport : public testing_support::MainDbTest {};

// ★★ stands in sheet row 3, because the caption row is row 1. The message quotes the path with
// native separators.
TEST_F(CatalogueFileImport, ANameWithoutInitialsStopsTheImportNamingItsRow) {
  const spreadsheet::SheetRows rows = sheet({{"阿莫西林"}, {"★★"}, {"黄芪"}});
  // Returns the failure text, or an empty string on success.
  const QString failure = CatalogueFile(db).importFrom(rows, "/盘/目录.xls", kAllWesternButton, kStamp, strokes);
  EXPECT_EQ(failure, QStringLiteral("文件“%1”第3行：名称“★★”取不出拼音首字母：第一个词里没有汉字、字母或数字")
                         .arg(QDir::toNativeSeparators("/盘/目录.xls")));
  // The valid row 阿莫西林 before the refused one is not stored either: the whole import stops.
  EXPECT_TRUE(column("商品", "名称").isEmpty());

  // Given initials, the same name is taken.
  EXPECT_EQ(CatalogueFile(db).importFrom(sheet({{"★★", "", "", "", "xx"}}), "/盘/目录.xls", kAllWesternButton, kStamp,
                                         strokes),
            QString());
  // With initials given in the 拼音 cell, the same name imports, and the empty return marks success.
  EXPECT_EQ(column("商品", "名称"), QStringList{"★★"});
}

}  // namespace
