// The history list while its search goes on: the rows come as they are found, newest
// first, with a sign in the list's corner that the search goes on, and the list ends with
// every row of the plain query. A character typed into the list moves it to the next row
// whose text starts with it, as far down as that lies.
#include "PrescriptionWindowFixture.h"

#include "prescription/service/HistoryList.h"
#include "stations/HistoryWriterStation.h"
#include "store/RecordsRepository.h"
#include "support/FileFaults.h"
#include "support/TypedKeys.h"
#include "ui/PickList.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>

namespace {

using namespace prescription;
using namespace testing_support::history_writer;

class HistoryPanelTest : public testing_support::PrescriptionWindowFixture {};

TEST_F(HistoryPanelTest, ALongSearchShowsItsRowsAsFoundWithItsSignUntilItEnds) {
  startWithOneDrug();
  {
    // An earlier build's file, the name pieces not yet made: the search walks.
    store::Database db(session->state.mainDbPath);
    addRecords(db, 0, 100000);
    db.exec(QStringLiteral(R"(DROP INDEX "%1")").arg(QString::fromUtf8(store::kHistoryPagesIndex)));
    db.exec(R"(DROP TRIGGER "档案_片段_添加"; DROP TRIGGER "档案_片段_删除"; DROP TRIGGER "档案_片段_修改";)"
            R"( DROP TABLE "档案_片段版本";)");
  }
  login();
  PrescriptionWindow& f = form2();
  f.window()->show();
  QListView& list = historyList();
  auto* sign = named<QLabel>(f, "List2Searching");
  auto* search = named<QLineEdit>(f, "Text2");
  search->setText(QStringLiteral("王"));
  named<QLineEdit>(f, "Text3")->setText("2024-01-01");
  named<QLineEdit>(f, "Text4")->setText("2024-12-31");
  QTest::mouseClick(named<QPushButton>(f, "Command7"), Qt::LeftButton);

  // Searching: the sign drawn whole below the rows, over none of them; the rows come as
  // they are found while it shows.
  ASSERT_TRUE(sign->isVisible());
  const auto drawn = [](QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); };
  // Drawn first: rows found by then bring the scroll bar, which narrows the rows and the sign.
  const QImage list1 = drawn(list);
  const QRect corner = sign->geometry();
  EXPECT_TRUE(list.rect().contains(corner));
  EXPECT_FALSE(list.viewport()->geometry().intersects(corner));
  EXPECT_EQ(list1.copy(corner), drawn(*sign)) << "the sign drawn whole";

  int first = 0;
  while (sign->isVisible() && first == 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (sign->isVisible()) first = list.model()->rowCount();
  }
  EXPECT_GT(first, 0) << "rows shown while the search went on";
  waitForHistory();
  EXPECT_TRUE(sign->isHidden());
  EXPECT_NE(drawn(list).copy(corner), drawn(*sign)) << "the sign gone";
  QStringList expected;
  for (const HistoryItem& item :
       HistoryList(session->state.mainDbPath).query({QStringLiteral("王"), "2024-01-01", "2024-12-31"}).items)
    expected << item.text;
  EXPECT_GT(expected.size(), first);
  EXPECT_EQ(historyRows(), expected);

  // The last row, clicked, loads its record.
  list.scrollToBottom();
  clickHistoryRow(list.model()->rowCount() - 1);
  EXPECT_EQ(named<QLineEdit>(f, "Text5_0")->text(), expected.last().section(u'[', 0, 0));
}

// A character typed into the list moves it to the next row whose text starts with it,
// round the list, and loads that row's record, however far down it lies, also when it is
// typed while another workstation holds the file; a character that starts no listed name
// leaves the row and loads nothing.
TEST_F(HistoryPanelTest, ATypedCharacterMovesTheListToTheNextRowItStartsAsFarAsItLies) {
  startWithOneDrug();
  const QString farNumber = QStringLiteral("2023000000B");
  {
    store::Database db(session->state.mainDbPath);
    addRecords(db, 0, 700);
    SQLite::Statement add(db.sql(), kAddRecord);
    storeRecord(add, 1, farNumber, QString::fromUtf16(u"鑫淼"));  // numbered before every other
  }
  login();
  PrescriptionWindow& f = form2();
  f.window()->show();
  QApplication::setActiveWindow(f.window());
  named<QLineEdit>(f, "Text3")->setText("2024-02-01");
  named<QLineEdit>(f, "Text4")->setText("2024-03-31");
  QTest::mouseClick(named<QPushButton>(f, "Command7"), Qt::LeftButton);
  const QStringList rows = historyRows();
  ASSERT_EQ(rows.size(), 701);
  ASSERT_TRUE(rows.last().startsWith(QString::fromUtf16(u"鑫淼[")));
  QListView& list = historyList();
  auto* pickList = dynamic_cast<ui::PickList*>(&list);
  ASSERT_NE(pickList, nullptr);

  // Each character typed apart from the one before, as a text of its own.
  const int interval = QApplication::keyboardInputInterval();
  QApplication::setKeyboardInputInterval(10);
  const auto typeApart = [&](const QString& character) {
    QTest::qWait(30);
    testing_support::typeKeys(&list, character);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pickList->lookingUpTypedRow(); }, 10000));
  };
  clickHistoryRow(0);
  ASSERT_EQ(list.currentIndex().row(), 0);

  // Typed while another workstation holds the file (a large import): the key is done with
  // at once, the window free, and the row is found once the file is free again.
  {
    const testing_support::ShortBusyTimeout wait(2000);
    store::Database other(session->state.mainDbPath);
    other.exec("BEGIN EXCLUSIVE");
    QTest::qWait(30);
    testing_support::typeKeys(&list, QString::fromUtf16(u"鑫"));
    other.exec("COMMIT");
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return !pickList->lookingUpTypedRow(); }, 10000));
  EXPECT_EQ(list.currentIndex().row(), 700) << "the last row, three pages down";
  EXPECT_EQ(label("Label4"), farNumber) << "its record loaded";
  EXPECT_EQ(named<QLineEdit>(f, "Text5_0")->text(), QString::fromUtf16(u"鑫淼"));

  // An edit of the loaded record, not saved: a load would replace it.
  named<QPlainTextEdit>(f, "R1")->setPlainText("edited");
  for (const QString& miss : {QStringLiteral("Q"), QString::fromUtf16(u"鑫淼[男")}) {
    SCOPED_TRACE(miss.toStdString());
    typeApart(miss.left(1));
    for (const QChar c : miss.mid(1)) testing_support::typeKeys(&list, c);  // typed on
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pickList->lookingUpTypedRow(); }, 10000));
    EXPECT_EQ(list.currentIndex().row(), 700);
    EXPECT_EQ(f.state().text, "edited") << "nothing loaded";
  }

  // Round the list from its last row: the first that starts with the character.
  int wang = 0;
  while (wang < rows.size() && !rows[wang].startsWith(QString::fromUtf16(u"王"))) ++wang;
  ASSERT_LT(wang, 700);
  typeApart(QString::fromUtf16(u"王"));
  EXPECT_EQ(list.currentIndex().row(), wang);
  EXPECT_TRUE(rows[wang].startsWith(named<QLineEdit>(f, "Text5_0")->text() + u'[')) << "its record loaded";
  QApplication::setKeyboardInputInterval(interval);
}

}  // namespace
