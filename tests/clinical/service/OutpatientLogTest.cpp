// The outpatient log's range, count, records and margins against a main file made from
// the template.
#include "clinical/service/OutpatientLog.h"
#include "clinical/service/OutpatientLogSheet.h"
#include "spreadsheet/ExportFile.h"
#include "spreadsheet/SpreadsheetWriter.h"

#include "support/MainDbFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/XlrdReadBack.h"

#include <QFile>
#include <QJsonArray>

namespace {

using clinical::LogRange;

class OutpatientLogTest : public testing_support::MainDbTest {
 protected:
  // A visit: serial, name, visit date as stored, and a telephone in [4].
  void addVisit(const QString& serial, const QString& name, const QString& visitDate,
                const QString& phone = QStringLiteral("01234567890")) {
    store::Database d(db);
    // Column "0" takes the name, "4" the phone, "5" the visit date and "6" the diagnosis; sex and
    // age are fixed in the statement.
    SQLite::Statement q(d.sql(), R"(INSERT INTO "档案" ("序号", "0", "1", "2", "4", "5", "6")
                                     VALUES (?, ?, '男', '30岁', ?, ?, '感冒'))");
    // The bind indices 1 to 4 follow the order of the four placeholders: serial, name, phone,
    // date.
    store::bindText(q, 1, serial);
    store::bindText(q, 2, name);
    store::bindText(q, 3, phone);
    store::bindText(q, 4, visitDate);
    q.exec();
  }
};

TEST(OutpatientLogRange, OnlyWellFormedDatesAndBoundsPutInOrder) {
  const struct {
    const char* first;
    const char* last;
    bool valid;
    const char* from;
    const char* to;
  } cases[] = {
      {"2024-03-01", "2024-03-31", true, "2024-03-01", "2024-03-31"},
      {"2024-03-31", "2024-03-01", true, "2024-03-01", "2024-03-31"},  // reversed: swapped
      {"2016/13/45", "2024-03-01", false, "", ""},
      {"", "2024-03-01", false, "", ""},
      {"2024-02-30", "2024-03-01", false, "", ""},
      {"2024-3-1", "2024-03-01", false, "", ""},
      {"2024-03-01' OR '1'='1", "2024-03-01", false, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // Only YYYY-MM-DD dates that exist are accepted, so 2024-02-30 and 2024-3-1 both fail.
    // Reversed bounds are swapped, and anything else, the quoted text included, gives nullopt.
    const auto range = clinical::logRange(QString::fromUtf8(c.first), QString::fromUtf8(c.last));
    ASSERT_EQ(range.has_value(), c.valid);
    if (!range) continue;
    EXPECT_EQ(range->from, QString::fromUtf8(c.from));
    EXPECT_EQ(range->to, QString::fromUtf8(c.to));
  }
}

TEST_F(OutpatientLogTest, RecordsOfTheRangeInSerialOrderBothEndsIncluded) {
  addVisit("20240305090000A", "乙", "2024-03-05");
  // The stored time of day drops out, so records[0].visitDate is only the date, and the row still
  // falls on March 1, the first day of the range.
  addVisit("20240301080000A", "甲", "2024-03-01 08:00:00");  // a stored time of day
  addVisit("20240331170000A", "丙", "2024-03-31");
  addVisit("20240401080000A", "丁", "2024-04-01");
  // April 1 and February 29 lie one day outside the range on either side, so three of the five
  // rows remain.
  addVisit("20240229080000A", "戊", "2024-02-29");
  store::Database d(db);
  const LogRange march{QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")};
  // The order follows the serial: 甲 was added second but has the earliest serial, so it comes
  // first.
  const auto records = clinical::logRecords(d, march);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].name, QStringLiteral("甲"));
  EXPECT_EQ(records[0].visitDate, QStringLiteral("2024-03-01"));
  EXPECT_EQ(records[1].name, QStringLiteral("乙"));
  EXPECT_EQ(records[2].name, QStringLiteral("丙"));
  EXPECT_EQ(records[2].diagnosis, QStringLiteral("感冒"));
  // The address field carries the telephone stored in column "4".
  EXPECT_EQ(records[2].address, QStringLiteral("01234567890"));
  // The third argument caps the count: with a limit of 100 it gives 3, and with a limit of 2 it
  // gives 2.
  EXPECT_EQ(clinical::logCount(d, march, 100), 3);
  EXPECT_EQ(clinical::logCount(d, march, 2), 2);  // the count stops at its limit
}

TEST_F(OutpatientLogTest, MarginsKeptAsTyped) {
  store::Database d(db);
  // Margins are stored and read back as the texts typed, not as numbers.
  ASSERT_TRUE(clinical::writeLogMargins(d, QStringLiteral("12"), QStringLiteral("8")));
  const auto margins = clinical::readLogMargins(d);
  EXPECT_EQ(margins.left.value_or("?"), QStringLiteral("12"));
  EXPECT_EQ(margins.top.value_or("?"), QStringLiteral("8"));
  // With the 设置 table emptied, writing the margins returns false and reading them gives no value.
  d.exec(QStringLiteral(R"(DELETE FROM "设置")"));
  EXPECT_FALSE(clinical::writeLogMargins(d, QStringLiteral("1"), QStringLiteral("2")));
  EXPECT_FALSE(clinical::readLogMargins(d).left.has_value());
}

TEST_F(OutpatientLogTest, ExportReadBackTitleCaptionsAndTextCells) {
  addVisit("20240301080000A", "甲", "2024-03-01", QStringLiteral("01234567890"));
  addVisit("20240302080000A", "乙", "2024-03-02", QStringLiteral("13800000000"));
  store::Database d(db);
  const auto records = clinical::logRecords(d, {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")});
  const QString path = folder.sub(QStringLiteral("日志.xls"));
  const spreadsheet::WriteOutcome written =
      spreadsheet::SpreadsheetWriter::save(clinical::outpatientLogWorkbook(records), path);
  ASSERT_TRUE(written.ok) << written.reason.toStdString();

  // The written file is read back by a separate reader, which returns JSON with ok, error, and
  // each sheet's rows, heights and widths.
  const QJsonObject back = testing_support::xlrdReadBack(path);
  ASSERT_TRUE(back["ok"].toBool()) << back["error"].toString().toStdString();
  const QJsonObject sheet = back["sheets"].toArray()[0].toObject();
  const QJsonArray rows = sheet["rows"].toArray();
  // Four rows: the title, the captions and the two visits.
  ASSERT_EQ(rows.size(), 4);
  auto cell = [&](int row, int column) { return rows[row].toArray()[column].toObject(); };
  // The title stands in column D, index 3, in bold at 20 points.
  EXPECT_EQ(cell(0, 3)["value"].toString(), QStringLiteral("门 诊 日 志 登 记 本"));
  EXPECT_TRUE(cell(0, 3)["bold"].toBool());
  EXPECT_EQ(cell(0, 3)["points"].toDouble(), 20);
  const QStringList captions = {"姓名", "性别", "年龄", "诊断", "住址/电话", "就诊日期", "备注"};
  for (int c = 0; c < captions.size(); ++c) EXPECT_EQ(cell(1, c)["value"].toString(), captions[c]);
  EXPECT_TRUE(cell(1, 0)["bold"].toBool());
  // The name, phone and date cells are written as text, so 01234567890 keeps its leading zero and
  // the date stays as typed.
  for (int c : {0, 4, 5}) EXPECT_EQ(cell(2, c)["type"].toString(), QStringLiteral("text")) << c;
  EXPECT_EQ(cell(2, 4)["value"].toString(), QStringLiteral("01234567890"));
  EXPECT_EQ(cell(3, 5)["value"].toString(), QStringLiteral("2024-03-02"));
  EXPECT_FALSE(cell(2, 0)["bold"].toBool());
  // The title row is 30 high and data rows are 20.
  EXPECT_EQ(sheet["heights"].toObject()["0"].toDouble(), 30);
  EXPECT_EQ(sheet["heights"].toObject()["2"].toDouble(), 20);
  const QJsonObject widths = sheet["widths"].toObject();
  // D and E 25 characters, B and C 5, A and F 10 (each with the format's small padding).
  EXPECT_EQ(widths["3"].toDouble(), widths["4"].toDouble());
  EXPECT_EQ(widths["0"].toDouble(), widths["5"].toDouble());
  EXPECT_GT(widths["3"].toDouble(), 4 * widths["1"].toDouble());
  EXPECT_FALSE(widths.contains("6"));  // G keeps the standard width
}

// One sheet takes every visit that fits below the title and the captions; the export
// refuses more, naming the most a sheet takes.
TEST(OutpatientLogSheet, TakesAsManyVisitsAsTheSheetHasRowsBelowTitleAndCaptions) {
  // 65534 records plus the title and caption rows make 65536 rows, the most an .xls sheet holds,
  // so one more is refused with this message.
  const QString refusal = QStringLiteral("记录太多，一个工作表最多放65534条，请缩短查询时间范围。");
  const struct {
    std::size_t records;
    QString refused;
  } cases[] = {
      {0, QString()}, {1, QString()}, {65534, QString()}, {65535, refusal}, {65536, refusal}, {1000000, refusal},
  };
  for (const auto& c : cases) EXPECT_EQ(clinical::logSheetRefusal(c.records), c.refused) << c.records;

  // The most it takes is what the format can write.
  clinical::LogRecord visit;
  visit.name = QStringLiteral("甲");
  // kLogSheetMostRecords copies of one visit are written to bytes; an empty reason shows the
  // writer accepts the fullest sheet.
  const std::vector<clinical::LogRecord> fullest(static_cast<std::size_t>(clinical::kLogSheetMostRecords), visit);
  const spreadsheet::WorkbookBytes written = spreadsheet::SpreadsheetWriter::bytes(clinical::outpatientLogWorkbook(fullest));
  EXPECT_TRUE(written.reason.isEmpty()) << written.reason.toStdString();
}

TEST_F(OutpatientLogTest, ExportPathAddsTheExtensionOnceAndAsksBeforeReplacing) {
  const QString plain = folder.sub(QStringLiteral("a"));
  const QString upper = folder.sub(QStringLiteral("b.XLS"));
  {
    testing_support::ScriptedDialogs dialogs;
    // The scripted file names are handed out in order, and the empty one counts as a cancelled
    // dialog.
    dialogs.fileNames << plain << upper << QString();
    // .xls is added to a name that lacks it, while b.XLS is kept as it is because the extension
    // check ignores case.
    EXPECT_EQ(spreadsheet::chooseExportPath(dialogs), plain + QStringLiteral(".xls"));
    EXPECT_EQ(spreadsheet::chooseExportPath(dialogs), upper);
    EXPECT_EQ(spreadsheet::chooseExportPath(dialogs), QString());  // cancelled
    EXPECT_TRUE(dialogs.messages.isEmpty());
  }
  QFile existing(upper);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  testing_support::ScriptedDialogs dialogs;
  // Each request for the existing file asks the same replace question once: No gives an empty
  // path, Yes gives the path.
  dialogs.fileNames << upper << upper;
  dialogs.answers << platform::Dialogs::Answer::No << platform::Dialogs::Answer::Yes;
  EXPECT_EQ(spreadsheet::chooseExportPath(dialogs), QString());
  EXPECT_EQ(spreadsheet::chooseExportPath(dialogs), upper);
  EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("文件已存在，是否替换？")));
}

}  // namespace
