// The pick list of rows of one height against the plain list view it stands in for: the
// same rows drawn in the same places, hit by the same points, moved by the same keys and
// scrolled the same way; and rows added to a list of a million rows leave the rows shown
// where they are.
#include "ui/LongPickList.h"

#include <QAbstractListModel>
#include <QImage>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

// Rows whose texts differ in length, some wider than the list.
QStringList rowsOfTexts(int count) {
  QStringList rows;
  for (int i = 0; i < count; ++i)
    rows << QStringLiteral("第%1行 王五[男,36岁,2019-07-15]%2").arg(i).arg(QString(i % 7, u'長'));
  return rows;
}

template <class List>
struct Shown {
  QStringListModel model{rowsOfTexts(40)};
  List list;
  Shown() {
    list.setUniformItemSizes(true);
    list.setModel(&model);
    list.resize(180, 120);
    list.show();
  }
};

TEST(LongPickList, DrawsHitsMovesAndScrollsItsRowsAsAPlainListDoes) {
  Shown<QListView> plain;
  Shown<ui::LongPickList> longList;
  const auto same = [&](const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(longList.list.currentIndex().row(), plain.list.currentIndex().row());
    for (QScrollBar* (QAbstractScrollArea::*bar)() const :
         {&QAbstractScrollArea::verticalScrollBar, &QAbstractScrollArea::horizontalScrollBar}) {
      EXPECT_EQ((longList.list.*bar)()->value(), (plain.list.*bar)()->value());
      EXPECT_EQ((longList.list.*bar)()->maximum(), (plain.list.*bar)()->maximum());
      EXPECT_EQ((longList.list.*bar)()->pageStep(), (plain.list.*bar)()->pageStep());
    }
    for (const int row : {0, 1, 7, 20, 39})
      EXPECT_EQ(longList.list.visualRect(longList.model.index(row)), plain.list.visualRect(plain.model.index(row))) << row;
    for (const QPoint point : {QPoint(3, 2), QPoint(100, 50), QPoint(170, 95), QPoint(5, 119)})
      EXPECT_EQ(longList.list.indexAt(point).row(), plain.list.indexAt(point).row()) << point.x() << "," << point.y();
    EXPECT_EQ(longList.list.grab().toImage(), plain.list.grab().toImage()) << "drawn alike";
  };
  same("as filled");
  for (QListView* list : {static_cast<QListView*>(&plain.list), static_cast<QListView*>(&longList.list)}) {
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, 30));
  }
  same("a row clicked");
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_Up, Qt::Key_End,
                            Qt::Key_PageUp, Qt::Key_Home, Qt::Key_Right, Qt::Key_Left}) {
    for (QListView* list : {static_cast<QListView*>(&plain.list), static_cast<QListView*>(&longList.list)}) {
      QTest::sendKeyEvent(QTest::Press, list, key, QString(), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, list, key, QString(), Qt::NoModifier);
    }
    same(std::to_string(key).c_str());
  }
  for (const int value : {5, 200, 0}) {
    plain.list.verticalScrollBar()->setValue(value);
    longList.list.verticalScrollBar()->setValue(value);
    plain.list.horizontalScrollBar()->setValue(value / 4);
    longList.list.horizontalScrollBar()->setValue(value / 4);
    same("scrolled");
  }
  plain.list.scrollTo(plain.model.index(30), QAbstractItemView::PositionAtCenter);
  longList.list.scrollTo(longList.model.index(30), QAbstractItemView::PositionAtCenter);
  same("a row brought to the centre");
}

// A million rows, a row far down shown and current, then a hundred thousand more rows: the
// rows shown stay where they were.
class GrowingRows : public QAbstractListModel {
 public:
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::SizeHintRole) return QSize(150, 16);
    return role == Qt::DisplayRole ? QVariant(QStringLiteral("行 %1").arg(index.row())) : QVariant();
  }
  void grow(int rows) {
    beginInsertRows(QModelIndex(), rows_, rows_ + rows - 1);
    rows_ += rows;
    endInsertRows();
  }

 private:
  int rows_ = 0;
};

TEST(LongPickList, RowsAddedToAMillionLeaveTheRowsShownWhereTheyAre) {
  GrowingRows model;
  ui::LongPickList list;
  list.setModel(&model);
  list.resize(180, 120);
  list.show();
  model.grow(1000000);
  list.setCurrentIndex(model.index(500000, 0));
  list.scrollTo(model.index(500000, 0), QAbstractItemView::PositionAtTop);
  QCoreApplication::processEvents();
  const QImage before = list.viewport()->grab().toImage();
  const QRect place = list.visualRect(model.index(500000, 0));
  model.grow(100000);
  QCoreApplication::processEvents();
  EXPECT_EQ(list.verticalScrollBar()->value(), 500000);
  EXPECT_EQ(list.verticalScrollBar()->maximum(), 1100000 - list.verticalScrollBar()->pageStep());
  EXPECT_EQ(list.visualRect(model.index(500000, 0)), place);
  EXPECT_EQ(list.indexAt(place.center()).row(), 500000);
  EXPECT_EQ(list.viewport()->grab().toImage(), before);
  QTest::sendKeyEvent(QTest::Press, &list, Qt::Key_End, QString(), Qt::NoModifier);
  EXPECT_EQ(list.currentIndex().row(), 1099999);
}

}  // namespace
