// The sales-detail list: literal filters, category prefix, order, the 30000-line cap,
// the shown profit and the exported sheet read back by xlrd.
#include "reports/service/ReportDates.h"
#include "reports/service/ReportsFixture.h"
#include "reports/service/SalesDetail.h"
#include "spreadsheet/SpreadsheetWriter.h"
#include "store/SalesReports.h"
#include "support/XlrdReadBack.h"

#include <QJsonArray>

namespace {

using SalesDetailTest = testing_support::ReportsTest;
using Kind = reports::SalesDetailOutcome::Kind;

// Takes field 1 of each record, the drug name. The cases therefore compare which lines were listed
// and in what order.
QStringList names(const reports::SalesDetailOutcome& out) {
  QStringList n;
  for (const grid::Record& r : out.records) n << r.fields[1];
  return n;
}

TEST_F(SalesDetailTest, FiltersAreLiteralIgnoreAsciiCaseAndKeepPrescriptionOrder) {
  const QString w = QStringLiteral("西成药·抗生素");
  // The lines are added out of serial order. The first case expects serial ...A's two lines first,
  // in the order they were added, then ...B. The listing follows the serial, not the insertion
  // order or the name.
  addLine({"20190105100000B", "Vitamin C[100mg]", "2", "片", "0.400", "0.2", w, "2019-01-05"});
  addLine({"20190105090000A", "阿莫西林", "1", "盒", "1.500", "1.5", w, "2019-01-05 09:00:00"});
  // The profit "x" is not a number; the line is still listed.
  addLine({"20190105090000A", "50%葡萄糖", "1", "支", "1.500", "x", w, "2019-01-05"});
  addLine({"20190105110000C", "当归", "10", "g", "1.000", "-1.5", QStringLiteral("中药"), "2019-01-05"});
  // In the last case, "李" and "王" in the fourth and fifth query fields match the fixture's default
  // patient "李四" and physician "王医师", so all four lines come back.
  struct Case {
    reports::SalesDetailQuery query;
    QStringList expected;
  } cases[] = {
      {{"2019-01-05", "2019-01-05", "", "", "", "西成药"}, {"阿莫西林", "50%葡萄糖", "Vitamin C[100mg]"}},
      {{"2019-01-05", "2019-01-05", "vitamin", "", "", "西成药"}, {"Vitamin C[100mg]"}},
      {{"2019-01-05", "2019-01-05", "%", "", "", ""}, {"50%葡萄糖"}},  // "%" is a character
      {{"2019-01-05", "2019-01-05", "_", "", "", ""}, {}},
      {{"2019-01-05", "2019-01-05", "'", "", "", ""}, {}},
      {{"2019-01-06", "2019-01-01", "", "", "", "中药"}, {"当归"}},  // reversed bounds
      {{"2019-01-05", "2019-01-05", "", "李", "王", ""}, {"阿莫西林", "50%葡萄糖", "Vitamin C[100mg]", "当归"}},
  };
  // "vitamin" finds "Vitamin" regardless of ASCII case. "%" and "_" are matched as plain
  // characters, so "_" finds nothing. A quote lists nothing and still gives Listed. Bounds given
  // backwards still find the line of 2019-01-05.
  for (const Case& c : cases) {
    const reports::SalesDetailOutcome out = reports::runSalesDetail(stockDb, c.query);
    EXPECT_EQ(out.kind, Kind::Listed);
    EXPECT_EQ(names(out), c.expected) << c.query.name.toStdString() << c.query.category.toStdString();
  }
  const auto all = reports::runSalesDetail(stockDb, {"2019-01-05", "2019-01-05", "", "", "", ""});
  // records[0] is 阿莫西林, whose stored date carries "09:00:00".
  EXPECT_EQ(all.records[0].fields[0], QStringLiteral("2019-01-05"));  // time of day not shown

  // The month and day may be written without zero padding, but day 32 makes the dates bad.
  EXPECT_EQ(reports::runSalesDetail(stockDb, {"2019-1-32", "2019-01-05", "", "", "", ""}).kind, Kind::BadDates);
}

// At exactly 30000 matching lines everything is listed. The one line added after that turns the
// outcome into TooMany, with a message and no records.
TEST_F(SalesDetailTest, CapsAtThirtyThousandLines) {
  {
    store::Database stock(stockDb);
    stock.exec(
        QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000))"
                       R"( INSERT INTO "销售管理" ("ID号", "名称", "数量", "分类", "日期", "医师", "患者"))"
                       R"( SELECT printf('%014d', i), '阿莫西林', '1', '西成药·抗生素', '2019-01-05', '王', '李' FROM n;)"));
  }
  const reports::SalesDetailQuery q{"2019-01-05", "2019-01-05", "", "", "", "西成药"};
  const auto full = reports::runSalesDetail(stockDb, q);
  EXPECT_EQ(full.kind, Kind::Listed);
  EXPECT_EQ(full.records.size(), 30000u);

  // This makes 30001 lines that match q: same date and same category prefix.
  addLine({"X", "阿莫西林", "1", "盒", "1", "1", QStringLiteral("西成药·抗生素"), "2019-01-05"});
  const auto over = reports::runSalesDetail(stockDb, q);
  EXPECT_EQ(over.kind, Kind::TooMany);
  EXPECT_EQ(over.message, reports::kTooManyLinesMessage);
  EXPECT_TRUE(over.records.empty());
}

// A stored number is shown with two decimals, and -0.001 becomes "0.00", not "-0.00". Empty or
// non-numeric text comes back as stored, so "12元" stays "12元".
TEST(SalesDetailProfit, ShownInTwoDecimalsWhenANumber) {
  const std::pair<const char*, const char*> cases[] = {{"1.5", "1.50"}, {"-1.5", "-1.50"}, {"-0.001", "0.00"}, {"3", "3.00"},
                                                       {"", ""},        {"abc", "abc"},    {"12元", "12元"}};
  for (const auto& [stored, shown] : cases) EXPECT_EQ(reports::shownProfit(stored), QString::fromUtf8(shown)) << stored;
}

// Row 0 is a bold header row. A numeric field becomes a number cell whose format keeps the three
// decimals it had. The date, and "007", stay text; as a number, "007" would lose its leading
// zeros.
TEST(SalesDetailExport, NumbersBecomeNumberCellsKeepingTheirDecimals) {
  testing_support::TempFolder folder;
  const QString path = folder.sub("detail.xls");
  std::vector<grid::Record> records{
      {{"2019-01-05", "阿莫西林[0.25g]", "2", "盒", "1.000", "1.500", "3.000", "1.5", "李四", "王医师"}, {}},
      {{"2019-01-06", "当归", "10", "g", "0.100", "0.120", "1.200", "0.2", "007", ""}, {}}};
  ASSERT_TRUE(spreadsheet::SpreadsheetWriter::save(reports::salesDetailWorkbook(records), path).ok);
  const QJsonObject book = testing_support::xlrdReadBack(path);
  ASSERT_TRUE(book[u"ok"].toBool()) << book[u"error"].toString().toStdString();
  const QJsonArray rows = book[u"sheets"].toArray()[0].toObject()[u"rows"].toArray();
  // One header row plus the two records.
  ASSERT_GE(rows.size(), 3);
  EXPECT_EQ(rows[0].toArray()[1].toObject()[u"value"].toString(), QStringLiteral("药品名称"));
  EXPECT_TRUE(rows[0].toArray()[1].toObject()[u"bold"].toBool());
  const QJsonArray first = rows[1].toArray();
  EXPECT_EQ(first[0].toObject()[u"type"].toString(), QStringLiteral("text"));  // a date stays text
  EXPECT_EQ(first[4].toObject()[u"type"].toString(), QStringLiteral("number"));
  EXPECT_EQ(first[4].toObject()[u"format"].toString(), QStringLiteral("0.000"));
  // Field 7 is the profit, read back as the stored 1.5, not the two-decimal form.
  EXPECT_DOUBLE_EQ(first[7].toObject()[u"value"].toDouble(), 1.5);                         // profit as stored
  EXPECT_EQ(rows[2].toArray()[8].toObject()[u"type"].toString(), QStringLiteral("text"));  // "007" is no number
  EXPECT_EQ(rows[2].toArray()[8].toObject()[u"value"].toString(), QStringLiteral("007"));
}

}  // namespace
