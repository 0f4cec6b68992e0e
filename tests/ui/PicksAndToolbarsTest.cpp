// Window-kit pieces that several windows share: a list picked by a double click or Enter,
// that takes the keyboard focus only when a row is pressed, the Tab key's order,
// a toolbar of picture buttons with their pressed look, choice buttons marked in bold, and
// list rows given by their texts.
#include "support/RealInput.h"
#include "ui/ControlTable.h"
#include "ui/FocusAndKeys.h"
#include "ui/LongPickList.h"
#include "ui/PictureToolbar.h"
#include "ui/TextRows.h"

#include <QLineEdit>
#include <QListView>

#include <QListWidget>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace {

TEST(ListPick, ADoubleClickOrEnterPicksOnceAndOtherKeysOnlyMove) {
  QListWidget list;
  list.addItems({QStringLiteral("甲"), QStringLiteral("乙")});
  list.resize(200, 100);
  int picks = 0;
  int activations = 0;
  ui::onPick(&list, [&] { ++picks; });
  QObject::connect(&list, &QListWidget::activated, [&] { ++activations; });
  list.show();
  list.setFocus();
  list.setCurrentRow(0);

  QTest::keyClick(&list, Qt::Key_Down);
  EXPECT_EQ(picks, 0);
  EXPECT_EQ(list.currentRow(), 1);
  for (Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(&list, enter);
  EXPECT_EQ(picks, 2);
  EXPECT_EQ(activations, 0) << "Enter goes no further than the pick";

  const QPoint second = list.visualItemRect(list.item(1)).center();
  testing_support::doubleClick(list.viewport(), second);
  EXPECT_EQ(picks, 3);
}

// A press that only scrolls the list (on either arrow, the groove or the thumb of its bar)
// or lands below its last row leaves the focus in the box being typed in, so the keys
// that follow go on into the box and the list's row stays as it was; a left press on a
// row takes the focus into the list. So it is for every kind of list the windows use.
TEST(ListFocus, OnlyAPressOnARowTakesTheFocusIntoTheList) {
  QStringList many;
  for (int i = 0; i < 40; ++i) many << QStringLiteral("第%1行").arg(i);
  const QStringList few = {QStringLiteral("甲"), QStringLiteral("乙")};
  struct Kind {
    const char* what;
    std::function<QAbstractItemView*(QWidget* window, QStringListModel* rows)> make;
  };
  const auto withModel = [](QListView* list, QStringListModel* rows) {
    list->setModel(rows);
    return list;
  };
  const Kind kinds[] = {
      {"a list of items",
       [](QWidget* window, QStringListModel* rows) {
         auto* list = new QListWidget(window);
         list->addItems(rows->stringList());
         QObject::connect(rows, &QStringListModel::modelReset, list, [list, rows] {
           list->clear();
           list->addItems(rows->stringList());
         });
         ui::onPick(list, [] {});
         return list;
       }},
      {"a list view",
       [&](QWidget* window, QStringListModel* rows) {
         auto* list = withModel(new QListView(window), rows);
         ui::takeFocusOnLeftPressOnly(list);
         return list;
       }},
      {"a long pick list",
       [&](QWidget* window, QStringListModel* rows) { return withModel(new ui::LongPickList(window), rows); }},
  };
  const auto press = [](QWidget* on, QPoint at) {
    QTest::mousePress(on, Qt::LeftButton, {}, at);
    QTest::mouseRelease(on, Qt::LeftButton, {}, at);
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    QWidget window;
    window.resize(300, 200);
    auto* box = new QLineEdit(&window);
    box->setGeometry(0, 0, 200, 24);
    QStringListModel rows(many);
    QAbstractItemView* list = kind.make(&window, &rows);
    list->setGeometry(0, 30, 200, 120);
    window.show();
    QApplication::setActiveWindow(&window);
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    struct Scroll {
      const char* what;
      std::function<void()> act;
      std::function<bool()> scrolled;
    };
    const Scroll scrolls[] = {
        {"the lower arrow", [&] { press(bar, testing_support::scrollBarPart(bar, QStyle::SC_ScrollBarAddLine)); },
         [&] { return bar->value() == 1; }},
        {"the groove below the thumb", [&] { press(bar, testing_support::scrollBarPart(bar, QStyle::SC_ScrollBarAddPage)); },
         [&] { return bar->value() > 1; }},
        {"the upper arrow", [&] { press(bar, testing_support::scrollBarPart(bar, QStyle::SC_ScrollBarSubLine)); },
         [&] { return bar->value() < bar->pageStep() + 1; }},
        {"a drag of the thumb",
         [&] {
           const QPoint thumb = testing_support::scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
           QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
           QTest::mouseMove(bar, thumb + QPoint(0, 30));
           QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(0, 30));
         },
         [&] { return bar->value() > 3; }},
    };
    box->setFocus();
    box->clear();
    QString typed;
    for (const Scroll& scroll : scrolls) {
      SCOPED_TRACE(scroll.what);
      scroll.act();
      EXPECT_TRUE(scroll.scrolled()) << "the bar is at " << bar->value();
      EXPECT_EQ(QApplication::focusWidget(), box);
      QTest::keyClicks(QApplication::focusWidget(), "d");
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
      typed += "d";
      EXPECT_EQ(box->text(), typed) << "the keys went on into the box";
      EXPECT_FALSE(list->currentIndex().isValid()) << "no row was chosen";
    }

    // Two rows: the part of the rows' area below them, pressed, double clicked, and a drag
    // from there that stays below them.
    rows.setStringList(few);
    QApplication::processEvents();  // the rows laid out again, as before the user's next press
    const QPoint below(20, list->viewport()->height() - 5);
    ASSERT_FALSE(list->indexAt(below).isValid());
    press(list->viewport(), below);
    testing_support::doubleClick(list->viewport(), below);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseMove(list->viewport(), below - QPoint(0, 10));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, below - QPoint(0, 10));
    EXPECT_EQ(QApplication::focusWidget(), box) << "below the rows";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_FALSE(list->currentIndex().isValid());

    // A row pressed; a drag from below the rows onto one, which chooses it too.
    press(list->viewport(), list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentIndex().row(), 1);
    box->setFocus();
    const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseMove(list->viewport(), first);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(QApplication::focusWidget(), list) << "the row dragged onto";
  }
}

TEST(TabChain, TheTabKeyWalksTheControlsInTheGivenOrder) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  auto* third = new QLineEdit(&window);
  ui::setTabChain({first, third, second});
  EXPECT_EQ(first->nextInFocusChain(), third);
  EXPECT_EQ(third->nextInFocusChain(), second);
}

TEST(PictureToolbar, AnyButtonPressesAndTheReleaseAnywhereGoesToTheWindowWithTheIndex) {
  QWidget frame;
  frame.resize(600, 60);
  ui::PictureToolbar toolbar(QStringLiteral("Box"), QStringLiteral("Icon"), QStringLiteral("Caption"),
                             QStringLiteral("Cover"));
  const ui::PictureButton buttons[] = {{0, u"新建", 60, 1035, QStyle::SP_FileIcon},
                                       {7, u"统计", 1140, 1035, QStyle::SP_FileDialogInfoView}};
  std::vector<int> released;
  toolbar.make(&frame, buttons, 180, 555, {}, [&](int index) { released.push_back(index); });
  frame.show();
  auto* box = frame.findChild<QFrame*>(QStringLiteral("Box_7"));
  auto* cover = frame.findChild<QWidget*>(QStringLiteral("Cover_7"));
  ASSERT_TRUE(box && cover);
  EXPECT_EQ(toolbar.caption(7), "统计");
  EXPECT_TRUE(frame.findChild<QWidget*>(QStringLiteral("Icon_0")));

  QTest::mousePress(cover, Qt::RightButton);
  EXPECT_EQ(box->frameShadow(), QFrame::Sunken);
  EXPECT_TRUE(released.empty()) << "the press alone runs nothing";
  QTest::mouseRelease(cover, Qt::RightButton, {}, QPoint(-50, 300));
  EXPECT_EQ(released, std::vector<int>{7});
  EXPECT_EQ(box->frameShadow(), QFrame::Sunken) << "the window raises the box when it acts";
  toolbar.setPressed(7, false);
  EXPECT_EQ(box->frameShape(), QFrame::NoFrame);
}

TEST(ChoiceButtons, OnlyTheChosenOneIsBold) {
  QWidget window;
  ui::ControlArray<QPushButton> buttons(QStringLiteral("Command1"));
  for (int i : {0, 1, 3}) buttons.make(i, &window, {});
  ui::markChosen(buttons, 0);
  ui::markChosen(buttons, 3);
  for (int i : {0, 1, 3}) EXPECT_EQ(buttons[i]->font().bold(), i == 3) << i;
}

TEST(TextRows, TheViewShowsEachRowsTextAndNothingAfterAClear) {
  QStringList texts = {QStringLiteral("阿莫西林胶囊"), QStringLiteral("头孢拉定胶囊")};
  QListView view;
  auto* rows = new ui::TextRows(&view);
  view.setModel(rows);
  rows->setRows(static_cast<int>(texts.size()), [&texts](int row) { return texts[row]; });
  ASSERT_EQ(view.model()->rowCount(), 2);
  EXPECT_EQ(rows->index(1).data().toString(), "头孢拉定胶囊");
  EXPECT_FALSE(rows->index(1).data(Qt::EditRole).isValid());
  rows->clear();
  EXPECT_EQ(rows->rowCount(), 0);
  EXPECT_FALSE(rows->index(1).isValid());
}

}  // namespace
