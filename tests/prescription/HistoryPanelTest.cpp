// The history list while its search goes on: the rows come as they are found, newest
// first, with a sign in the list's corner that the search goes on, and the list ends with
// every row of the plain query.
#include "PrescriptionWindowFixture.h"

#include "prescription/service/HistoryList.h"
#include "stations/HistoryWriterStation.h"
#include "store/RecordsRepository.h"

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

}  // namespace
