// Reading after another workstation died mid-write: a writer killed inside its transaction
// leaves a hot journal beside the file. Every service that only reads rolls it back and
// reads what was stored before the write; none says the file is read-only. A connection
// that truly cannot write says why it cannot read, apart from a read-only file's refusal.
#include "clinical/service/OutpatientLog.h"
#include "prescription/service/HistoryList.h"
#include "purchasing/service/PurchaseStatistics.h"
#include "purchasing/service/ReceiptLedger.h"
#include "reports/service/DrugSales.h"
#include "reports/service/SalesDetail.h"
#include "reports/service/Workload.h"
#include "reports/service/ReportsFixture.h"
#include "store/DataFile.h"
#include "support/FileFaults.h"

#include <QDate>
#include <QFileInfo>

#include <SQLiteCpp/Transaction.h>

#include <functional>

namespace {

// kDay and kDayText name the same day, once as a QDate for the services that take a date range and
// once as the text that every fixture row stores. A one-day range therefore covers all the rows.
const QDate kDay(2024, 3, 5);
const QString kDayText = QStringLiteral("2024-03-05");

// Everything another workstation's write would take away, wiped inside the transaction it
// never finishes; the padding makes it touch page after page, so the pages reach the file.
const QString kMainWiper = QStringLiteral(R"(DELETE FROM "档案"; UPDATE "商品" SET "查询" = "查询" || hex(randomblob(40));)");
// Empties both tables that the fixture fills with rows of the day. A reader that took the dead
// writer's pages instead of rolling them back would then show fewer rows, or none.
const QString kStockWiper = QStringLiteral(R"(DELETE FROM "销售管理"; DELETE FROM "进货管理";
                                              UPDATE "进货模板" SET "备注" = hex(randomblob(60));)");

// Both files are filled before each test, so every service has rows that the killed writer can
// take away.
class KilledWriterReadsTest : public testing_support::ReportsTest {
 protected:
  KilledWriterReadsTest() {
    // Forty prescriptions on the main file, all on the day, give the outpatient log, workload and
    // history list something to show.
    for (int i = 0; i < 40; ++i) addPrescription(serial(i), kDayText, "12.50");
    store::Database stock(stockDb);
    // The 900 inserts go in one transaction, committed below. If an exec throws first, the
    // Transaction's destructor rolls them all back, so the stock file is never left half filled.
    SQLite::Transaction transaction(stock.sql());
    // i % 7 and i % 9 repeat the drug names across rows. That gives 7 sales names and 9 purchase
    // names, so the statistics and drug-sales totals gather several rows under each name.
    for (int i = 0; i < 300; ++i) {
      stock.exec(QStringLiteral(R"(INSERT INTO "销售管理" ("ID号", "名称", "数量", "单位", "单价", "金额", "进价", "分类",
                                                           "日期", "医师", "利润", "患者")
                                   VALUES ('%1', '阿莫西林%2', '2', '盒', '1.5', '3.000', '1', '西成药·抗生素',
                                           '%3', '王医师', '1', '李四'))")
                     .arg(serial(i))
                     .arg(i % 7)
                     .arg(kDayText));
      stock.exec(QStringLiteral(R"(INSERT INTO "进货管理" ("日期", "品名", "分类", "序号", "数量", "单位", "备注")
                                   VALUES ('%1', '黄芪%2', '中药', '%3', '10', 'g', '15'))")
                     .arg(kDayText)
                     .arg(i % 9)
                     .arg(i));
      stock.exec(QStringLiteral(R"(INSERT INTO "进货模板" ("名称", "备注") VALUES ('黄芪%1', '15'))").arg(i));
    }
    transaction.commit();
  }
  // Zero-pads i to six digits between the day and "AB". For example, serial(7) gives
  // "20240305000007AB".
  static QString serial(int i) { return QStringLiteral("20240305%1AB").arg(i, 6, 10, QLatin1Char('0')); }
};

// onStockFile picks the file whose writer is killed and the wiper used on it. read receives both
// paths but uses only the one on its side.
struct ReadService {
  const char* name;
  bool onStockFile;
  std::function<QString(const QString& mainDb, const QString& stockDb)> read;  // what it shows, or why it failed
};

// Fields are joined by '|' and records by newlines. An empty list gives an empty string, which the
// test rejects before any writer is killed.
QString joined(const std::vector<grid::Record>& records) {
  QStringList rows;
  for (const grid::Record& r : records) rows << QStringList(r.fields.begin(), r.fields.end()).join('|');
  return rows.join('\n');
}

// Each service's own outcome shape is flattened to text, with failures prefixed "failed: ". Before
// and after can then be compared as plain strings, and a failure can be told apart from an answer.
const ReadService kServices[] = {
    {"purchase ledger", true,
     [](const QString&, const QString& stock) {
       const purchasing::LedgerOutcome read = purchasing::readLedger(stock, "", "中药", text::DateRange{kDay, kDay}, 30000);
       QStringList rows;
       for (const purchasing::LedgerRow& row : read.rows) rows << row.fields.join('|');
       // An empty reason counts as success. Any reason turns the whole answer into a failure, even
       // if rows came back.
       return read.reason.isEmpty() ? rows.join('\n') : "failed: " + read.reason;
     }},
    {"purchase statistics", true,
     [](const QString&, const QString& stock) {
       try {
         QStringList rows;
         for (const purchasing::StatisticsLine& l :
              purchasing::purchaseStatistics(stock, "中药", purchasing::DateRange{kDay, kDay}))
           rows << l.name + '|' + l.quantity + '|' + l.amount;
         return rows.join('\n');
       } catch (const std::exception& e) {
         // This service reports failure by throwing. The catch gives it the same failure text as
         // the services that return a reason.
         return "failed: " + store::failureReason(e);
       }
     }},
    {"drug sales", true,
     [](const QString&, const QString& stock) {
       const reports::DrugSalesOutcome read = reports::runDrugSales(stock, kDayText, kDayText, "西成药");
       QStringList rows;
       for (const reports::DrugSalesRow& r : read.rows) rows << r.name + '|' + r.quantity + '|' + r.amount;
       // Only ran decides success. The rows are ignored when the report did not run.
       return read.ran ? rows.join('\n') : "failed: " + read.message;
     }},
    {"sales details", true,
     [](const QString&, const QString& stock) {
       const reports::SalesDetailOutcome read = reports::runSalesDetail(stock, {kDayText, kDayText, {}, {}, {}, {}});
       // Every kind but Listed, whatever it means, is shown as a failure with its message.
       return read.kind == reports::SalesDetailOutcome::Kind::Listed ? joined(read.records) : "failed: " + read.message;
     }},
    {"outpatient log", false,
     [](const QString& main, const QString&) {
       try {
         const std::optional<std::vector<clinical::LogRecord>> log = clinical::listLog(main, {kDayText, kDayText});
         QStringList rows;
         // An empty optional makes value() throw std::bad_optional_access, which the catch below
         // turns into a failure.
         for (const clinical::LogRecord& r : log.value()) rows << r.name + '|' + r.visitDate;
         return rows.join('\n');
       } catch (const std::exception& e) {
         return "failed: " + store::failureReason(e);
       }
     }},
    {"workload", false,
     [](const QString& main, const QString&) {
       const reports::WorkloadOutcome read = reports::runWorkload(main, kDayText, kDayText);
       return read.message.isEmpty() ? read.line : "failed: " + read.message;
     }},
    {"history list", false,
     [](const QString& main, const QString&) {
       const prescription::HistoryResult read = prescription::HistoryList(main).query({QString(), kDayText, kDayText});
       QStringList rows;
       for (const prescription::HistoryItem& item : read.items) rows << item.serial + '|' + item.text;
       return read.reason.isEmpty() ? rows.join('\n') : "failed: " + read.reason;
     }},
};

TEST_F(KilledWriterReadsTest, EveryReadServiceRollsTheDeadWritersJournalBackAndReadsWhatWasStored) {
  testing_support::ShortBusyTimeout shortWait;
  for (const ReadService& service : kServices) {
    SCOPED_TRACE(service.name);
    // The answer before the kill must be real, neither empty nor failed. Otherwise an equal answer
    // after the kill would prove nothing.
    const std::string before = service.read(mainDb, stockDb).toStdString();
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(before.starts_with("failed")) << before;
    const QString file = service.onStockFile ? stockDb : mainDb;
    // Each iteration kills a new writer, because the previous read rolled the last journal back
    // and removed it.
    ASSERT_TRUE(testing_support::killWriterMidTransaction(file, service.onStockFile ? kStockWiper : kMainWiper));
    // The dead writer's wipe must not show: the reader rolls the journal back and sees the
    // committed rows.
    EXPECT_EQ(service.read(mainDb, stockDb).toStdString(), before);
    EXPECT_FALSE(QFileInfo(file + "-journal").exists()) << "rolled back by the reader";
  }
}

// A connection that cannot write meets the journal it cannot roll back: the reason says
// so, and is not a read-only file's "cannot write".
TEST_F(KilledWriterReadsTest, AReaderThatCannotRollTheJournalBackSaysSo) {
  ASSERT_TRUE(testing_support::killWriterMidTransaction(stockDb, kStockWiper));
  try {
    // A read-only connection cannot roll a hot journal back, so SQLite refuses the read. The test
    // checks how that refusal is worded.
    SQLite::Database readOnly(stockDb.toStdString(), SQLite::OPEN_READONLY);
    readOnly.execAndGet(R"(SELECT count(*) FROM "销售管理")");
    FAIL() << "read past a hot journal";
  } catch (const SQLite::Exception& e) {
    EXPECT_EQ(store::failureReason(e), store::kUnfinishedWriteOnReadOnlyFile);
    // The reason must not be the message for a file that is read-only. The file here can be
    // written; only this connection cannot.
    EXPECT_NE(store::failureReason(e), QStringLiteral("文件只读，无法写入"));
  }
}

}  // namespace
