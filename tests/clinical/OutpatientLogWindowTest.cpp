// The outpatient log window opened from the menu: paging, the 30,000 cap, bad dates,
// a failed query, the margins kept through closing and reopening, the export and the
// print through the window.
#include "clinical/OutpatientLogWindow.h"
#include "printing/service/PrintJob.h"
#include "printing/service/RecordingDevice.h"
#include "shell/MainWindow.h"
#include "support/DrawnText.h"
#include "support/FileFaults.h"
#include "support/StandInPrescription.h"

#include "../shell/ShellFixture.h"

#include <QApplication>
#include <QFile>
#include <SQLiteCpp/Transaction.h>
#include <QScrollBar>
#include <QTest>

namespace {

using clinical::OutpatientLogWindow;

// Each test starts on a shell that has been started and logged in. The helpers below fill the main
// store's "档案" table, open the log through the menu, and query by filling the two date boxes and
// clicking Command1.
class OutpatientLogWindowTest : public testing_support::ShellFixture {
 protected:
  OutpatientLogWindowTest() {
    start();
    login();
  }

  // `count` visits on 2024-03-05, serials in order, in one transaction.
  void addVisits(int count, const QString& day = QStringLiteral("2024-03-05")) {
    // Writes through its own connection to the main database file. All rows go into one
    // transaction, so even 30,000 visits are committed once.
    store::Database d(state.mainDbPath);
    SQLite::Transaction t(d.sql());
    // Prepared once and reused for every row. Only the serial, the name and the visit day are
    // bound; the other columns hold the same values on every row.
    SQLite::Statement q(d.sql(), R"(INSERT INTO "档案" ("序号", "0", "1", "2", "4", "5", "6")
                                     VALUES (?, ?, '男', '40岁', '13800000000', ?, '头痛'))");
    for (int i = 1; i <= count; ++i) {
      // The index is zero-padded to six digits, so text order follows number order. For example,
      // row 7 gets the day followed by "-000007", which sorts before "-000010".
      store::bindText(q, 1, day + QStringLiteral("-%1").arg(i, 6, 10, QLatin1Char('0')));
      store::bindText(q, 2, QStringLiteral("病人%1").arg(i));
      store::bindText(q, 3, day);
      q.exec();
      // Reset clears the executed state so the same statement can be bound and run again for the
      // next row.
      q.reset();
    }
    // Without this commit, the transaction's destructor would roll back every inserted row.
    t.commit();
  }

  OutpatientLogWindow& openFromMenu() {
    chooseFromMenu(QStringLiteral("日志报表"));
    return *loaded<OutpatientLogWindow>();
  }

  // The date strings go into the boxes exactly as given, so malformed or empty dates reach the
  // window unchanged.
  void query(OutpatientLogWindow& log, const QString& from, const QString& to) {
    log.Text3->setText(from);
    log.Text4->setText(to);
    QTest::mouseClick(log.Command1, Qt::LeftButton);
  }

  // Hands a print to a recording the test keeps after the print's device is gone.
  struct ForwardingDevice : printing::PrintDevice {
    explicit ForwardingDevice(printing::RecordingDevice& to) : to(to) {}
    bool begin(printing::Orientation o) override { return to.begin(o); }
    double resolution() const override { return to.resolution(); }
    void drawText(const QPointF& at, const QString& text, const QFont& font) override { to.drawText(at, text, font); }
    void drawLine(const QPointF& from, const QPointF& end, int width) override { to.drawLine(from, end, width); }
    bool newPage(printing::Orientation o) override { return to.newPage(o); }
    bool end() override { return to.end(); }
    void abort() override { to.abort(); }
    printing::RecordingDevice& to;
  };

  // Reads the grid's visible page, not the whole result. Row 0 is whichever visit is at the top
  // after scrolling.
  static QString cell(OutpatientLogWindow& log, int row, int column) { return log.grid->state().cellText(row, column); }
};

// A page holds 19 visits: the sideways bar stands where a 20th row would be.
TEST_F(OutpatientLogWindowTest, PagingOfZeroNineteenAndTwentyVisits) {
  // The scroll maximum is the visit count minus the 19 visible rows. So 20 visits give a maximum
  // of 1, while 19 and 0 visits leave nothing to scroll and the bar disabled.
  const struct {
    int visits;
    bool barEnabled;
    int barMax;
  } cases[] = {{0, false, 0}, {19, false, 0}, {20, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.visits);
    // addVisits only appends, so the table is emptied before each case.
    execMain(QStringLiteral(R"(DELETE FROM "档案")"));
    addVisits(c.visits);
    OutpatientLogWindow& log = openFromMenu();
    query(log, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
    EXPECT_EQ(log.Label1->text(), QStringLiteral("记录数：%1").arg(c.visits));
    EXPECT_EQ(log.grid->VS1()->isEnabled(), c.barEnabled);
    // Rows without a visit read back as empty strings.
    EXPECT_EQ(cell(log, 0, 0), c.visits ? QStringLiteral("病人1") : QString());
    EXPECT_EQ(cell(log, 18, 0), c.visits >= 19 ? QStringLiteral("病人19") : QString());
    if (c.barEnabled) {
      EXPECT_EQ(log.grid->VS1()->maximum(), c.barMax);
      // Scrolling by one moves the page down one visit: the top row becomes 病人2 and row 18 becomes
      // 病人20. Columns 5 and 4 show the day and the fixed value bound by addVisits.
      log.grid->VS1()->setValue(1);
      EXPECT_EQ(cell(log, 0, 0), QStringLiteral("病人2"));
      EXPECT_EQ(cell(log, 18, 0), QStringLiteral("病人20"));
      EXPECT_EQ(cell(log, 18, 5), QStringLiteral("2024-03-05"));
      EXPECT_EQ(cell(log, 18, 4), QStringLiteral("13800000000"));
    }
  }
  // No message of any kind is expected in any case. The texts are joined only to make a failure
  // readable.
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(u'|').toStdString();
}

// 30,000 visits is the most the window shows; one more refuses the whole query.
TEST_F(OutpatientLogWindowTest, ThirtyThousandShownOneMoreRefused) {
  addVisits(30000);
  OutpatientLogWindow& log = openFromMenu();
  query(log, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
  EXPECT_EQ(log.Label1->text(), QStringLiteral("记录数：30000"));
  EXPECT_EQ(log.grid->VS1()->maximum(), 30000 - 19);
  EXPECT_TRUE(dialogs.messages.isEmpty());

  // Falls inside the same queried range, making 30,001 visits.
  addVisits(1, QStringLiteral("2024-03-06"));
  query(log, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
  // Only the too-many message appears. The grid empties and the bar disables, but the label keeps
  // the count from the last successful query.
  EXPECT_EQ(dialogs.texts(), QStringList{clinical::kLogTooManyMessage});
  EXPECT_EQ(cell(log, 0, 0), QString());
  EXPECT_FALSE(log.grid->VS1()->isEnabled());
  EXPECT_EQ(log.Label1->text(), QStringLiteral("记录数：30000"));  // the last count stays
}

TEST_F(OutpatientLogWindowTest, BadDatesEmptyTheGridWithTheDateMessageOnly) {
  addVisits(3);
  OutpatientLogWindow& log = openFromMenu();
  query(log, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
  ASSERT_EQ(cell(log, 0, 0), QStringLiteral("病人1"));
  // A malformed date and an empty one each take the same path.
  for (const QString& bad : {QStringLiteral("2016/13/45"), QString()}) {
    dialogs.messages.clear();
    query(log, bad, QStringLiteral("2024-03-31"));
    EXPECT_EQ(dialogs.texts(), QStringList{clinical::kLogBadDatesMessage});
    EXPECT_EQ(dialogs.messages[0].icon, platform::Dialogs::Icon::Warning);
    EXPECT_EQ(cell(log, 0, 0), QString());
    EXPECT_EQ(log.Label1->text(), QStringLiteral("记录数：0"));
  }
  // The print and the export say the same, with the same exclamation mark, and ask nothing.
  for (QPushButton* button : {log.Command3, log.Command2}) {
    dialogs.messages.clear();
    // The print (Command3) and the export (Command2) check the dates before doing anything else.
    // The empty file-dialog list shows the export never asked for a file name.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts(), QStringList{clinical::kLogBadDatesMessage}) << button->text().toStdString();
    EXPECT_EQ(dialogs.messages[0].icon, platform::Dialogs::Icon::Warning);
    EXPECT_TRUE(dialogs.fileDialogs.isEmpty());
  }
  // A store that cannot be read is said as such, not as a date fault.
  dialogs.messages.clear();
  // With the table renamed, the dates are valid but the read fails, so the message has to come
  // from the store failure.
  execMain(QStringLiteral(R"(ALTER TABLE "档案" RENAME TO "档案旧")"));
  query(log, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
  ASSERT_EQ(dialogs.messages.size(), 1);
  // One line: what failed, then why.
  const QString said = dialogs.messages[0].text;
  EXPECT_TRUE(said.startsWith(QStringLiteral("门诊日志无法读取：")) && !said.contains(u'\n')) << said.toStdString();
  EXPECT_FALSE(log.grid->VS1()->isEnabled());
}

// The main file held by another program: each command says why it could not read once
// the hourglass is gone; the query counts nothing, as its empty grid shows, the export
// writes no file and the print makes no job.
TEST_F(OutpatientLogWindowTest, AHeldFileIsToldWithoutTheHourglassAndCountsNothing) {
  addVisits(3);
  OutpatientLogWindow& log = openFromMenu();
  query(log, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
  ASSERT_EQ(log.Label1->text(), QStringLiteral("记录数：3"));
  int printJobs = 0;
  // Counts the print jobs started. No job should start while the file is held.
  log.setPrintDevices([&] {
    ++printJobs;
    return std::make_unique<printing::RecordingDevice>();
  });
  const QString path = folder.sub(QStringLiteral("log"));
  QList<bool> busyWhileTold;
  // Notes, as each message is shown, whether a busy cursor is still set.
  dialogs.onMessage = [&](const QString&) { busyWhileTold << (QApplication::overrideCursor() != nullptr); };

  // Both objects stay in force until the end of the test, covering all three commands. The lock is
  // taken on the main database file.
  const testing_support::ShortBusyTimeout shortWait;
  const testing_support::ExclusiveLock lock(state.mainDbPath);
  for (QPushButton* command : {log.Command1, log.Command2, log.Command3}) {
    SCOPED_TRACE(command->text().toStdString());
    dialogs.messages.clear();
    busyWhileTold.clear();
    // Only the export asks for a file name. Queuing a path lets it get past the dialog and reach
    // the read.
    if (command == log.Command2) dialogs.fileNames << path;
    QTest::mouseClick(command, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("门诊日志无法读取："))) << dialogs.texts()[0].toStdString();
    EXPECT_EQ(busyWhileTold, QList<bool>{false}) << "the hourglass is gone before the failure is told";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    if (command == log.Command1) {
      EXPECT_EQ(cell(log, 0, 0), QString());
      EXPECT_EQ(log.Label1->text(), QStringLiteral("记录数：0"));
      // After the count drops back to 0, the label must still draw its whole text.
      EXPECT_TRUE(testing_support::drawsWhole(log.Label1));
    }
  }
  // The export adds ".xls" to the chosen path.
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".xls")));
  EXPECT_EQ(printJobs, 0);
}

TEST_F(OutpatientLogWindowTest, MarginsKeptThroughClosingAndReopening) {
  OutpatientLogWindow& log = openFromMenu();
  // The left margin box starts at 10 when nothing has been stored yet.
  EXPECT_EQ(log.Text1->text(), QStringLiteral("10"));
  log.Text1->setText(QStringLiteral("12"));
  log.Text5->setText(QStringLiteral("8"));
  log.close();
  // Lets the closed window finish going away, so whatever it stores on closing is in place before
  // the settings are read.
  flushDeletes();
  // Text1 is stored as 日志左边距 and Text5 as 日志上边距.
  EXPECT_EQ(storedSetting(QStringLiteral("日志左边距")), QStringLiteral("12"));
  EXPECT_EQ(storedSetting(QStringLiteral("日志上边距")), QStringLiteral("8"));
  OutpatientLogWindow& again = openFromMenu();
  EXPECT_EQ(again.Text1->text(), QStringLiteral("12"));
  EXPECT_EQ(again.Text5->text(), QStringLiteral("8"));
  // Opening afresh (the toolbar's way) stores what the boxes hold first.
  again.Text1->setText(QStringLiteral("7"));
  // The 7 was never stored by a close. The new window showing it proves the old one stored its
  // boxes before the new one read them.
  OutpatientLogWindow& third = OutpatientLogWindow::openAfresh(*session);
  EXPECT_EQ(third.Text1->text(), QStringLiteral("7"));
}

TEST_F(OutpatientLogWindowTest, ExportOfAnEmptyRangeWritesNothingAndCancelEndsIt) {
  addVisits(2);
  OutpatientLogWindow& log = openFromMenu();
  const QString path = folder.sub(QStringLiteral("log"));
  // An empty file name stands for a cancelled dialog. The export ends quietly with no message.
  dialogs.fileNames << QString();  // cancelled
  QTest::mouseClick(log.Command2, Qt::LeftButton);
  EXPECT_TRUE(dialogs.messages.isEmpty());

  // The export runs its own query first, as the label shows. A range without visits leaves the
  // count at 0 and writes no file.
  log.Text3->setText(QStringLiteral("2020-01-01"));
  log.Text4->setText(QStringLiteral("2020-01-31"));
  dialogs.fileNames << path;
  QTest::mouseClick(log.Command2, Qt::LeftButton);
  EXPECT_EQ(log.Label1->text(), QStringLiteral("计录数：0"));
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".xls")));
  EXPECT_TRUE(dialogs.messages.isEmpty());

  log.Text3->setText(QStringLiteral("2024-03-01"));
  log.Text4->setText(QStringLiteral("2024-03-31"));
  dialogs.fileNames << path;
  QList<bool> busyWhileTold;
  // The success message must be shown only after the busy cursor is cleared.
  dialogs.onMessage = [&](const QString&) { busyWhileTold << (QApplication::overrideCursor() != nullptr); };
  QTest::mouseClick(log.Command2, Qt::LeftButton);
  EXPECT_EQ(log.Label1->text(), QStringLiteral("计录数：2"));
  EXPECT_TRUE(QFile::exists(path + QStringLiteral(".xls")));
  EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("文件导出成功！")});
  EXPECT_EQ(busyWhileTold, QList<bool>{false}) << "the hourglass is gone before the outcome is told";
}

TEST_F(OutpatientLogWindowTest, PrintTakesEveryVisitOfTheRangeAndNoneMakesNoJob) {
  addVisits(25);
  OutpatientLogWindow& log = openFromMenu();
  // Lives on the stack across both prints, so both recordings land in it.
  printing::RecordingDevice recorded;
  int asked = 0;
  log.setPrintDevices([&] {
    ++asked;
    return std::make_unique<ForwardingDevice>(recorded);
  });
  // Replaces the window's own physician lookup, so the header text is known in advance.
  log.setPhysicianSource([] { return QStringLiteral("李医师"); });
  // Only the first page of the grid is on screen; the print takes all 25.
  query(log, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
  QTest::mouseClick(log.Command3, Qt::LeftButton);
  // 25 visits fill two pages. The physician line appears once per page, and the last visit appears
  // once.
  EXPECT_EQ(recorded.pages.size(), 2);
  EXPECT_EQ(recorded.textsNamed(QStringLiteral("医师：李医师")).size(), 2);
  EXPECT_EQ(recorded.textsNamed(QStringLiteral("病人25")).size(), 1);
  EXPECT_TRUE(dialogs.messages.isEmpty());

  log.Text3->setText(QStringLiteral("2020-01-01"));
  log.Text4->setText(QStringLiteral("2020-01-31"));
  QTest::mouseClick(log.Command3, Qt::LeftButton);
  // The range without visits never reached the factory, so the count stays at the one job from the
  // first print.
  EXPECT_EQ(asked, 1);  // no job for a range without visits
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A print that cannot reach the paper (a printer that cannot begin the job, or one that
// fails at its end) is told once the hourglass is gone.
TEST_F(OutpatientLogWindowTest, APrintThatFailsIsToldWithoutTheHourglass) {
  addVisits(3);
  OutpatientLogWindow& log = openFromMenu();
  query(log, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
  QList<bool> busyWhileTold;
  dialogs.onMessage = [&](const QString&) { busyWhileTold << (QApplication::overrideCursor() != nullptr); };
  const struct {
    const char* what;
    std::function<std::unique_ptr<printing::PrintDevice>()> device;
    QString said;
  } cases[] = {
      {"a printer that cannot begin", [] { return std::make_unique<printing::RecordingDevice>(false); },
       QStringLiteral("打印未完成：")},
      {"a printer that fails at the end",
       [] {
         // Records normally but reports failure from end().
         struct FailingAtTheEnd : printing::RecordingDevice {
           bool end() override { return false; }
         };
         return std::make_unique<FailingAtTheEnd>();
       },
       printing::kNoPrinterMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case installs its own device factory before clicking print.
    log.setPrintDevices(c.device);
    dialogs.messages.clear();
    busyWhileTold.clear();
    QTest::mouseClick(log.Command3, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.texts()[0].startsWith(c.said)) << dialogs.texts()[0].toStdString();
    EXPECT_EQ(busyWhileTold, QList<bool>{false}) << "the hourglass is gone before the failure is told";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
}

TEST_F(OutpatientLogWindowTest, PrintNamesThePhysicianOfThePrescriptionWindow) {
  addVisits(1);
  session->windows.unload(QStringLiteral("Form2"));
  session->windows.define(QStringLiteral("Form2"), ui::WindowRegistry::Kind::Child,
                          [] { return new testing_support::StandInPrescription; });
  auto& prescription = window<testing_support::StandInPrescription>();
  prescription.state.header[prescription::header::kPhysician] = QStringLiteral("赵医师");
  OutpatientLogWindow& log = openFromMenu();
  printing::RecordingDevice recorded;
  log.setPrintDevices([&] { return std::make_unique<ForwardingDevice>(recorded); });
  query(log, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
  QTest::mouseClick(log.Command3, Qt::LeftButton);
  EXPECT_EQ(recorded.textsNamed(QStringLiteral("医师：赵医师")).size(), 1);
}

}  // namespace
