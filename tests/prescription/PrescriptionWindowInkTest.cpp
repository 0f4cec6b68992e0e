// The prescription window as drawn: the priced grid's prices and amounts read as the values
// they are (whole up to nine characters, else from their first digit with the mark), its
// drug names and units from their beginning, the grid cell with the focus shows it, and a
// loaded name and address read from their beginning.
#include "PrescriptionWindowFixture.h"

#include "prescription/PrescriptionWindow.h"
#include "support/DrawnText.h"
#include "support/FileFaults.h"
#include "support/TextRendering.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QToolTip>

#include <iterator>

namespace {

using prescription::PrescriptionState;
using prescription::PrescriptionWindow;

class PrescriptionWindowInk : public testing_support::ProgramFont, public testing_support::PrescriptionWindowFixture {
 protected:
  void SetUp() override {
    startWithOneDrug();
    login();
    form2().window()->show();
  }
  QWidget* control(const QString& name) { return testing_support::controlOf(form2(), name); }
};

// A cell reads whole, or, when it must, from its first character with the mark.
::testing::AssertionResult readsAsItIs(QWidget* cell, bool whole) {
  return whole ? testing_support::drawsWhole(cell) : testing_support::drawsBeginningAndMark(cell);
}

TEST_F(PrescriptionWindowInk, PricesAndAmountsReadAsTheValuesTheyAre) {
  PrescriptionWindow& f = form2();
  const struct {
    const char* price;
    const char* quantity;
    const char* amount;
    bool priceWhole;
    bool amountWhole;
  } cases[] = {
      {"88888.000", "1", "88888.000", true, true},              // 9 characters
      {"99999.999", "1", "99999.999", true, true},              // 9, every digit a wide one
      {"88888.8", "2", "177777.600", true, true},               // 10
      {"12345", "1000.5", "12351172.500", true, false},         // 12
      {"12345.678", "10000", "123456780.000", true, false},     // 13
      {"4800956.928", "1000", "4800956928.000", false, false},  // 14
  };
  for (const auto& c : cases) {
    PrescriptionState s = f.state();
    s.grid[0] = {"注射用头孢曲松钠", "", "支", "", "", "40", "西成药·抗生素", "", "4.80"};
    f.showState(s);
    QTest::keyClicks(control("Lb5_0"), c.price);
    QTest::keyClicks(control("Lb3_0"), c.quantity);
    ASSERT_EQ(testing_support::textOf(control("Lb6_0")), c.amount);
    // The quantity box keeps the caret; the price and the amount are read as they stand.
    EXPECT_TRUE(readsAsItIs(control("Lb5_0"), c.priceWhole)) << c.price;
    EXPECT_TRUE(readsAsItIs(control("Lb6_0"), c.amountWhole)) << c.amount;
    // However narrow, their digits stay apart: 8 never reads as 3.
    for (const char* cell : {"Lb5_0", "Lb6_0", "Label16"})
      EXPECT_TRUE(testing_support::digitsStandApart(control(cell), control("Lb2_0")->font())) << c.amount;
    // The total under the grid: whole up to nine characters, longer ones whole or from
    // their first digit.
    const QString total = testing_support::textOf(control("Label16"));
    if (total.size() <= 9 || testing_support::drawsWhole(control("Label16")))
      EXPECT_TRUE(testing_support::drawsWhole(control("Label16"))) << total.toStdString();
    else
      EXPECT_TRUE(testing_support::drawsBeginningAndMark(control("Label16"))) << total.toStdString();
  }
}

// The dispenser reads the product from the grid: a name or a unit wider than its cell reads
// from its first character up to its last whole one, then the mark, and whole on hover, so
// that two strengths of one drug never read as other strengths.
TEST_F(PrescriptionWindowInk, GridNamesAndUnitsReadFromTheirBeginningToAWholeCharacter) {
  PrescriptionWindow& f = form2();
  const struct {
    const char* name;
    const char* unit;
    bool nameWhole;
    bool unitWhole;
  } cases[] = {
      {"0.9%氯化钠注射液[250]", "瓶", false, true},   {"羟乙基淀粉130/0.4氯化钠注射液[500ml]", "袋", false, true},
      {"注射用头孢呋辛钠[0.75g]", "支", false, true}, {"注射用头孢呋辛钠[1.5g]", "支", false, true},
      {"阿莫西林胶囊", "100ml", true, false},
  };
  PrescriptionState s = f.state();
  for (int r = 0; r < static_cast<int>(std::size(cases)); ++r)
    s.grid[r] = {
        QString::fromUtf8(cases[r].name), "1", QString::fromUtf8(cases[r].unit), "2.50", "", "40", "西成药·输液", "", "1.80"};
  f.showState(s);
  for (int r = 0; r < static_cast<int>(std::size(cases)); ++r) {
    const auto& c = cases[r];
    QWidget* name = control(QStringLiteral("Lb2_%1").arg(r));
    QWidget* unit = control(QStringLiteral("Lb4_%1").arg(r));
    ASSERT_EQ(testing_support::textOf(name), QString::fromUtf8(c.name));
    EXPECT_TRUE(readsAsItIs(name, c.nameWhole)) << c.name;
    EXPECT_TRUE(readsAsItIs(unit, c.unitWhole)) << c.unit;
    if (!c.nameWhole) {
      EXPECT_EQ(testing_support::tipOf(name), QString::fromUtf8(c.name));
    }
  }
  // The mouse resting on a strength shows that strength whole.
  QApplication::setActiveWindow(f.window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
  for (int r : {2, 3}) {
    QWidget* name = control(QStringLiteral("Lb2_%1").arg(r));
    QTest::mouseMove(f.window(), name->mapTo(f.window(), QPoint(4, name->height() / 2)));
    QTest::mouseMove(f.window(), name->mapTo(f.window(), QPoint(8, name->height() / 2)));
    QTRY_COMPARE_WITH_TIMEOUT(QToolTip::isVisible() ? QToolTip::text() : QString(), QString::fromUtf8(cases[r].name), 10000);
    QToolTip::hideText();
  }
}

// How many pixels of the two pictures differ.
int pixelsApart(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int apart = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) apart += a.pixel(x, y) != b.pixel(x, y);
  return apart;
}

// Tab walks the quantity, price and amount cells row after row, through the read-only ones
// too (every amount, and the cells of a row without a drug): wherever the focus stands, the
// cell shows it by more than a caret, and shows nothing once the focus has gone on.
TEST_F(PrescriptionWindowInk, TheGridCellWithTheFocusShowsIt) {
  PrescriptionWindow& f = form2();
  QApplication::setActiveWindow(f.window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
  PrescriptionState s = f.state();
  s.grid[0] = {"注射用头孢曲松钠", "2", "支", "4.80", "9.600", "40", "西成药·抗生素", "", "3.20"};
  f.showState(s);
  const QStringList walk = {"Lb3_0", "Lb5_0", "Lb6_0", "Lb3_1", "Lb5_1", "Lb6_1", "Lb3_2"};
  QList<QImage> unfocused;
  for (const QString& cell : walk) unfocused << control(cell)->grab().toImage();

  QTest::mouseClick(control(walk[0]), Qt::LeftButton);
  for (int i = 0; i < walk.size(); ++i) {
    QWidget* cell = control(walk[i]);
    ASSERT_EQ(QApplication::focusWidget(), cell) << "Tab goes on to " << walk[i].toStdString();
    const int shown = pixelsApart(cell->grab().toImage(), unfocused[i]);
    EXPECT_GE(shown, cell->width() + cell->height()) << walk[i].toStdString() << " shows no focus";
    QTest::keyClick(cell, Qt::Key_Tab);
    EXPECT_EQ(pixelsApart(cell->grab().toImage(), unfocused[i]), 0) << walk[i].toStdString() << " after the focus left";
  }
}

// A record stored with a name and an address longer than their boxes: loading it shows
// both from their first character, up to the last that fits whole, with the mark.
TEST_F(PrescriptionWindowInk, ALoadedLongNameAndAddressReadFromTheirBeginning) {
  PrescriptionWindow& f = form2();
  const QString name = QStringLiteral("赵钱孙李周吴郑王");
  const QString address = QStringLiteral("湖北省武汉市洪山区珞喻路民族大道166号阳光100城市广场二期B座东门1808室");
  ASSERT_EQ(address.size(), 40);
  execMain(QStringLiteral(R"(INSERT INTO "档案" ("序号", "0", "4", "5") VALUES ('20240305101010T1', '%1', '%2', '%3'))")
               .arg(name, address, QDate::currentDate().toString("yyyy-MM-dd")));
  testing_support::clickOn(f, "Command2");  // 今日患者
  ASSERT_EQ(historyRows().size(), 1);
  clickHistoryRow(0);
  auto* nameBox = named<QLineEdit>(f, "Text5_0");
  auto* addressBox = named<QLineEdit>(f, "Text5_4");
  ASSERT_EQ(nameBox->text(), name);
  ASSERT_EQ(addressBox->text(), address);
  EXPECT_EQ(nameBox->cursorPosition(), 0);
  EXPECT_EQ(addressBox->cursorPosition(), 0);
  EXPECT_TRUE(testing_support::drawsBeginningAndMark(nameBox));
  EXPECT_TRUE(testing_support::drawsBeginningAndMark(addressBox));
}

// The note that a search could not read the file through (another workstation held it past
// the busy timeout) reads whole below the list's rows, its lines wrapped within the list.
TEST_F(PrescriptionWindowInk, TheNoteOfASearchThatCouldNotReadTheFileReadsWhole) {
  PrescriptionWindow& f = form2();
  auto* note = named<QLabel>(f, "List2Unfinished");
  {
    const testing_support::ShortBusyTimeout shortWait;
    const testing_support::ExclusiveLock other(session->state.mainDbPath);
    testing_support::clickOn(f, "Command2");  // 今日患者
    waitForHistory();
  }
  ASSERT_TRUE(note->isVisible());
  ASSERT_EQ(note->text(), QStringLiteral("未能查完：文件正被其他程序或工作站占用，请再按查询"));
  QListView& list = historyList();
  EXPECT_TRUE(list.rect().contains(note->geometry()));
  EXPECT_FALSE(list.viewport()->geometry().intersects(note->geometry()));
  EXPECT_TRUE(testing_support::drawsWhole(note));
}

}  // namespace
