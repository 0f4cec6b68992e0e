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

#include <optional>

namespace {

using namespace prescription;
using namespace testing_support::history_writer;

class HistoryPanelTest : public testing_support::PrescriptionWindowFixture {
 protected:
  // An earlier build's file of 100,000 records, the name pieces not yet made: the search
  // walks a while.
  void makeAFileTheSearchWalks() {
    store::Database db(session->state.mainDbPath);
    addRecords(db, 0, 100000);
    db.exec(QStringLiteral(R"(DROP INDEX "%1")").arg(QString::fromUtf8(store::kHistoryPagesIndex)));
    db.exec(R"(DROP TRIGGER "档案_片段_添加"; DROP TRIGGER "档案_片段_删除"; DROP TRIGGER "档案_片段_修改";)"
            R"( DROP TABLE "档案_片段版本";)");
  }
};

TEST_F(HistoryPanelTest, ALongSearchShowsItsRowsAsFoundWithItsSignUntilItEnds) {
  startWithOneDrug();
  makeAFileTheSearchWalks();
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

// A search that could not read the file through says so in the note line below the list's
// rows, where its sign stood, drawn whole: with no row listed (another workstation held the
// file past the busy timeout from before 查询) and with rows listed (held while the search
// walked on). The rows listed stay, in their order, and the note until the next query; once
// the file is free, 查询 lists everything without a note.
TEST_F(HistoryPanelTest, ASearchThatCouldNotReadTheFileSaysSoBelowItsRowsUntilTheNextQuery) {
  startWithOneDrug();
  makeAFileTheSearchWalks();
  login();
  PrescriptionWindow& f = form2();
  f.window()->show();
  QListView& list = historyList();
  const QAbstractItemModel& rows = *list.model();
  auto* sign = named<QLabel>(f, "List2Searching");
  auto* note = named<QLabel>(f, "List2Unfinished");
  named<QLineEdit>(f, "Text2")->setText(QStringLiteral("王"));
  named<QLineEdit>(f, "Text3")->setText("2024-01-01");
  named<QLineEdit>(f, "Text4")->setText("2024-12-31");
  QStringList expected;
  for (const HistoryItem& item :
       HistoryList(session->state.mainDbPath).query({QStringLiteral("王"), "2024-01-01", "2024-12-31"}).items)
    expected << item.text;
  const auto texts = [&](int count) {
    QStringList shown;
    for (int r = 0; r < count; ++r) shown << rows.index(r, 0).data().toString();
    return shown;
  };
  const auto drawn = [](QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB32); };

  const testing_support::ShortBusyTimeout shortWait;
  for (const bool rowsFirst : {false, true}) {
    SCOPED_TRACE(rowsFirst ? "rows listed first" : "no row listed");
    std::optional<testing_support::ExclusiveLock> other;
    if (!rowsFirst) other.emplace(session->state.mainDbPath);
    QTest::mouseClick(named<QPushButton>(f, "Command7"), Qt::LeftButton);
    QStringList before;
    if (rowsFirst) {
      while (sign->isVisible() && rows.rowCount() == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      ASSERT_TRUE(sign->isVisible()) << "the search ended before the file was held";
      before = texts(rows.rowCount());
      other.emplace(session->state.mainDbPath);
    }
    waitForHistory();
    ASSERT_TRUE(note->isVisible());
    EXPECT_TRUE(sign->isHidden());
    EXPECT_EQ(note->text(), QStringLiteral("未能查完：文件正被其他程序或工作站占用，请再按查询"));
    // Below the rows, inside the list's frame, drawn whole.
    EXPECT_TRUE(list.rect().contains(note->geometry()));
    EXPECT_FALSE(list.viewport()->geometry().intersects(note->geometry()));
    EXPECT_EQ(drawn(list).copy(note->geometry()), drawn(*note)) << "the note drawn whole";
    other.reset();
    EXPECT_LT(rows.rowCount(), expected.size());
    EXPECT_EQ(before, expected.mid(0, before.size()));
    EXPECT_EQ(texts(before.size()), before) << "the rows listed stay, in their order";
    if (!rowsFirst) {
      EXPECT_EQ(rows.rowCount(), 0);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(note->isVisible()) << "until the next query";
  }
  QTest::mouseClick(named<QPushButton>(f, "Command7"), Qt::LeftButton);
  EXPECT_EQ(historyRows(), expected);
  EXPECT_TRUE(note->isHidden());
}

}  // namespace
