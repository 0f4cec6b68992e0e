// A pick list whose typed characters' rows are looked up elsewhere (the history list's, off
// the window's thread) against the plain list that looks them up itself: the same rows
// reached for every way of typing, however late the answers come; and an answer that
// comes after the user moved on comes to nothing.
#include "ui/LongPickList.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QStringList kRows = {"apple", "Banana",  "bob",   "Apricot",    "cherry", "blue[x]", "b",
                           "bbq",   "avocado", "Bobby", "cherry pie", "BOB",    "bb"};

// The first row from `from` on, round the list, whose text starts with `text`, case
// ignored: what the look-up answers.
int firstFrom(const QStringList& rows, const QString& text, int from) {
  for (int i = 0; i < rows.size(); ++i) {
    const int row = static_cast<int>((from + i) % rows.size());
    if (rows[row].startsWith(text, Qt::CaseInsensitive)) return row;
  }
  return -1;
}


struct Typing {
  const char* what;
  int start;  // the current row before, -1 for none
  QStringList keys;
  bool apart;  // each key typed after the input interval, as a text of its own
};

TEST(TypedRowLookUp, ReachesTheRowsThePlainListReachesHoweverLateTheAnswers) {
  const Typing typings[] = {
      {"one letter", -1, {"b"}, false},
      {"one letter from a row", 2, {"b"}, false},
      {"round the list", 9, {"a"}, false},
      {"a name typed on", -1, {"b", "o", "b", "b"}, false},
      {"a name typed on from a row that starts it", 2, {"b", "o", "b"}, false},
      {"one key again and again", -1, {"b", "b", "b", "b"}, false},
      {"one key again and again from a row that starts it", 7, {"b", "b"}, false},
      {"one key again and again from the last row", 12, {"b", "b"}, false},
      {"one key again and again, apart", 3, {"c", "c", "c"}, true},
      {"two texts apart", -1, {"c", "a"}, true},
      {"past the name", -1, {"b", "l", "u", "e", "["}, false},
      {"no row starts it", 4, {"z"}, false},
      {"no row starts it typed on", 1, {"a", "z", "a"}, false},
      {"case ignored", -1, {"B", "O", "B", "B", "Y"}, false},
  };
  const int interval = QApplication::keyboardInputInterval();
  QStringListModel model(kRows);
  for (const Typing& typing : typings) {
    SCOPED_TRACE(typing.what);
    // Keys apart come 20 ms after the interval of 10; keys typed on, within an hour.
    QApplication::setKeyboardInputInterval(typing.apart ? 10 : 3600 * 1000);
    QListView plain;
    ui::LongPickList looked;
    std::vector<int> plainVisited, lookedVisited, picked;
    for (QListView* list : {&plain, static_cast<QListView*>(&looked)}) {
      list->setModel(&model);
      if (typing.start >= 0) list->setCurrentIndex(model.index(typing.start));
      std::vector<int>& visited = list == &plain ? plainVisited : lookedVisited;
      QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list,
                       [&visited](const QModelIndex& now) { visited.push_back(now.row()); });
    }
    looked.onPicked([&](int row) { picked.push_back(row); });
    // Answered at the next turn of the event loop, after the keys that follow at once.
    looked.lookUpTypedRows([&](const QString& text, int from, std::function<void(int)> found) {
      const int row = firstFrom(kRows, text, from);
      QTimer::singleShot(0, &looked, [found, row] { found(row); });
    });
    for (const QString& key : typing.keys) {
      const int delay = typing.apart ? 30 : -1;
      QTest::keyClicks(&plain, key, Qt::NoModifier, delay);
      QTest::keyClicks(&looked, key, Qt::NoModifier, delay);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !looked.lookingUpTypedRow(); }, 5000));
    EXPECT_EQ(lookedVisited, plainVisited);
    EXPECT_EQ(looked.currentIndex().row(), plain.currentIndex().row());
    EXPECT_EQ(picked, lookedVisited) << "each row reached is the user's move";
  }
  QApplication::setKeyboardInputInterval(interval);
}

// The answer is held back until the test gives it; meanwhile the user does something else
// with the list, or the list is filled anew: the answer then moves nothing.
TEST(TypedRowLookUp, AnAnswerAfterTheUserMovedOnMovesNothing) {
  QWidget window;
  auto* box = new QLineEdit(&window);
  // A toolbar's button and a menu's shortcut: neither takes the focus from the list.
  auto* button = new QPushButton(QStringLiteral("新建"), &window);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(210, 0, 60, 24);
  int shortcuts = 0;
  QObject::connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), &window), &QShortcut::activated, [&] { ++shortcuts; });
  QStringListModel model(kRows);
  auto* list = new ui::LongPickList(&window);
  list->setGeometry(0, 30, 200, 120);
  list->setModel(&model);
  std::vector<int> picked;
  list->onPicked([&](int row) { picked.push_back(row); });
  std::function<void(int)> answer;
  list->lookUpTypedRows([&](const QString&, int, std::function<void(int)> found) { answer = std::move(found); });
  window.show();
  QApplication::setActiveWindow(&window);

  const int cherry = kRows.indexOf("cherry");
  struct Move {
    const char* what;
    std::function<void()> act;
    int row;  // where the list then stands
  };
  const Move moves[] = {
      {"Down", [&] { QTest::keyClick(list, Qt::Key_Down); }, 2},
      {"a press on a row",
       [&] { QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model.index(3)).center()); }, 3},
      {"the focus taken away", [&] { box->setFocus(); }, 1},
      {"a press on a button that takes no focus", [&] { QTest::mouseClick(button, Qt::LeftButton); }, 1},
      {"a shortcut", [&] { QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier); }, 1},
      {"the list filled anew", [&] { model.setStringList(kRows); }, -1},
      {"a row taken out", [&] { model.removeRows(10, 1); }, 1},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.what);
    model.setStringList(kRows);
    list->setFocus();
    list->setCurrentIndex(model.index(1));
    picked.clear();
    QTest::keyClicks(list, "c");
    ASSERT_TRUE(list->lookingUpTypedRow());
    move.act();
    EXPECT_FALSE(list->lookingUpTypedRow());
    const std::vector<int> byTheMove = picked;
    answer(cherry);
    EXPECT_EQ(list->currentIndex().row(), move.row);
    EXPECT_EQ(picked, byTheMove) << "the answer picked nothing";
  }
  EXPECT_EQ(shortcuts, 1);

  // A Shift pressed for the next letter, and rows the list counts on with, keep the answer.
  model.setStringList(kRows);
  list->setFocus();
  list->setCurrentIndex(model.index(1));
  picked.clear();
  QTest::keyClicks(list, "c");
  QTest::keyClick(list, Qt::Key_Shift);
  model.insertRows(model.rowCount(), 3);
  ASSERT_TRUE(list->lookingUpTypedRow());
  answer(cherry);
  EXPECT_EQ(list->currentIndex().row(), cherry);
  EXPECT_EQ(picked, std::vector<int>{cherry});
}

}  // namespace
