// The stroke input window on the shipped dictionary: opening, the pick into a box
// declared through the helper, the panels, help, hover colours and a target that is gone.
#include "shell/StrokePadWindow.h"
#include "startup/Main.h"
#include "store/Database.h"
#include "support/FileFaults.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "ui/InputTarget.h"
#include "ui/Session.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using shell::StrokePadWindow;
using text::InputKind;

// Button Command8_N types the stroke whose dictionary digit is N+1: Command8_0 gives 一 and
// Command8_4 gives ㄑ, while StrokePad::typeStroke in StrokePadTest takes the digit itself.
constexpr int kStrokeVertical = 1;    // 丨
constexpr int kStrokeFalling = 2;     // 丿
constexpr int kStrokeTurning = 4;     // ㄑ
constexpr int kStrokeHorizontal = 0;  // 一

class StrokePadWindowTest : public ::testing::Test {
 protected:
  // Runs the program's startup on a temporary folder with scripted dialogs, so state carries the
  // shipped dictionary's path, then registers the pad as a top-level window built from this
  // session on demand.
  StrokePadWindowTest() {
    startup::StartupEnvironment environment;
    environment.drives = folder.drives();
    environment.stationCode = "T1";
    state = startup::Main(environment, dialogs).value();
    session.windows.define(StrokePadWindow::kName, ui::WindowRegistry::Kind::TopLevel,
                           [this] { return new StrokePadWindow(session); });

    // A small window with one box declared through the helper.
    auto* layout = new QVBoxLayout(&host);
    // Adding the box to host's layout reparents it, so host owns and deletes the QLineEdit.
    layout->addWidget(box);
    // The helper stores box and the frequency kind in session.padTarget; the first test reads both
    // back, and every pick types into this box.
    ui::declareInputTarget(session.padTarget, box, InputKind::Frequency);
    // The box's window must be shown and active with the box focused: hiding host is how a later
    // test makes the box refuse typing, and the first test checks the box has focus after a pick.
    host.show();
    QApplication::setActiveWindow(&host);
    box->setFocus();
  }
  // Unloading the pad and then delivering deferred deletes destroys the window's widgets while
  // session and host, destroyed after this body, still exist.
  ~StrokePadWindowTest() override {
    session.windows.unload(StrokePadWindow::kName);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The cast holds because the factory registered in the constructor builds a StrokePadWindow
  // under kName.
  StrokePadWindow& open() { return static_cast<StrokePadWindow&>(session.windows.openFresh(StrokePadWindow::kName)); }
  template <class W = QWidget>
  W* control(StrokePadWindow& pad, const QString& name) {
    // Controls are found by object name, an array name, an underscore and an index such as
    // "Label2_5"; a missing one is reported with its name.
    W* w = pad.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  // Empty text means the slot holds no character or radical.
  QString slot(StrokePadWindow& pad, const char* array, int index) {
    return control<QLabel>(pad, QStringLiteral("%1_%2").arg(array).arg(index))->text();
  }
  // Reads the stored counter back through a separate StrokeDictionary on the same file; -1 when it
  // gives no value.
  qint64 counter(const QString& character, InputKind kind) {
    return shell::StrokeDictionary(state.dictionaryDbPath).counter(character, kind).value_or(-1);
  }
  void click(StrokePadWindow& pad, const QString& name) { QTest::mouseClick(control(pad, name), Qt::LeftButton); }
  // Whether a character slot lies inside the panel area that shows it.
  bool characterSlotShows(StrokePadWindow& pad, int index) {
    // The slot's geometry is in picture's coordinates; shifting it by picture's position puts it
    // in the coordinates of picture's parent, whose rectangle must hold it whole, so a slot
    // clipped off the panel area counts as hidden.
    QWidget* slot = control(pad, QStringLiteral("Label2_%1").arg(index));
    QWidget* picture = slot->parentWidget();
    const QRect inArea = slot->geometry().translated(picture->pos());
    return picture->isVisible() && picture->parentWidget()->rect().contains(inArea);
  }

  testing_support::TempFolder folder;
  testing_support::ScriptedDialogs dialogs;
  startup::AppState state;
  ui::Session session{state, dialogs};
  QWidget host;
  QLineEdit* box = new QLineEdit;
};

TEST_F(StrokePadWindowTest, TypingTheStrokesOfDePutsItFirstAndAPickTypesItIntoTheDeclaredBox) {
  // The caret at 0 puts the picked character before 目.
  box->setText("目");
  box->setCursorPosition(0);
  ASSERT_EQ(session.padTarget.box, box);
  ASSERT_EQ(session.padTarget.kind, InputKind::Frequency);
  StrokePadWindow& pad = open();

  // Button indices 2, 1, 4, 0, 0 type 丿丨ㄑ一一, which the next line checks against the input label.
  for (int key : {kStrokeFalling, kStrokeVertical, kStrokeTurning, kStrokeHorizontal, kStrokeHorizontal})
    click(pad, QStringLiteral("Command8_%1").arg(key));
  EXPECT_EQ(control<QLabel>(pad, "Label3")->text(), "丿丨ㄑ一一");
  EXPECT_EQ(slot(pad, "Label2", 0), "的");

  click(pad, "Label2_0");
  EXPECT_EQ(box->text(), "的目");
  EXPECT_EQ(box->cursorPosition(), 1);
  EXPECT_FALSE(box->hasSelectedText());
  EXPECT_TRUE(box->hasFocus());
  // A counter below 10000 is lifted to 10000 rather than by one, as StrokeDictionaryTest shows for
  // 9998.
  EXPECT_EQ(counter("的", InputKind::Frequency), 10000);  // shipped 9998
  // A pick empties the input so the next character starts afresh.
  EXPECT_EQ(control<QLabel>(pad, "Label3")->text(), "");
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(StrokePadWindowTest, OpensCompactAtTheRightEdgeWithTheBestRankedSlotsAndALookUp) {
  // With no kind declared, opening the pad fills in the frequency kind.
  session.padTarget.kind.reset();
  StrokePadWindow& pad = open();
  EXPECT_EQ(session.padTarget.kind, InputKind::Frequency);  // the pad's default kind
  EXPECT_TRUE(pad.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(pad.windowTitle(), "智能笔画输入法");
  // The window's sizes are twip constants compared in pixels through ui::px; the NEAR checks below
  // allow one pixel for rounding.
  EXPECT_EQ(pad.height(), ui::px(StrokePadWindow::kCompactHeight - 405));
  const QRect screen = pad.screen()->geometry();
  // right() is the last pixel column, so +1 on both sides compares edges; the frame ends 200 twips
  // in from the screen's right edge.
  EXPECT_NEAR(pad.frameGeometry().right() + 1, screen.right() + 1 - ui::px(200), 1);
  EXPECT_NEAR(pad.frameGeometry().top(), ui::px(800), 1);

  for (int i = 0; i < shell::kRadicalSlots; ++i) EXPECT_FALSE(slot(pad, "Label1", i).isEmpty()) << i;
  for (int i = 0; i < shell::kCharacterSlots; ++i) EXPECT_FALSE(slot(pad, "Label2", i).isEmpty()) << i;
  EXPECT_EQ(slot(pad, "Label2", 0), "的");
  // While the radical row shows, 28 character slots are in view, so 27 is the last visible index
  // and 28 the first hidden one.
  EXPECT_TRUE(characterSlotShows(pad, 27));
  EXPECT_FALSE(characterSlotShows(pad, 28));  // radicals show: two rows of characters
  EXPECT_EQ(control<QPushButton>(pad, "Command1")->text(), "英");

  // The look-up box opens holding 打 with its radical and stroke glyphs already filled in.
  EXPECT_EQ(control<QLineEdit>(pad, "Text2")->text(), "打");
  EXPECT_EQ(control<QLabel>(pad, "Label7")->text(), "扌");
  EXPECT_EQ(control<QLabel>(pad, "Label8")->text(), "一丨一一丨");
}

TEST_F(StrokePadWindowTest, ARadicalCoversTheRadicalRowAndTheKeysPanelTypesItsCaptions) {
  StrokePadWindow& pad = open();
  // The index is taken from the current list so the test does not depend on 扌's place in the
  // shipped ranking.
  const int radical = pad.pad().view().radicals.indexOf("扌");
  ASSERT_GE(radical, 0);
  click(pad, QStringLiteral("Label1_%1").arg(radical));
  // A chosen radical takes over the radical row, so the character slots show up to index 41.
  EXPECT_TRUE(characterSlotShows(pad, 41));
  EXPECT_EQ(control<QLabel>(pad, "Label3")->text(), "扌");

  // Command1 switches between the character panel Picture3 (caption 英) and the keys panel Picture5
  // (caption 中), and switching clears the input.
  click(pad, "Command1");
  EXPECT_EQ(control<QPushButton>(pad, "Command1")->text(), "中");
  EXPECT_TRUE(control(pad, "Picture5")->isVisible());
  EXPECT_FALSE(control(pad, "Picture3")->isVisible());
  EXPECT_EQ(control<QLabel>(pad, "Label3")->text(), "");  // cleared
  click(pad, "Label4_10");                                // "，"
  click(pad, "Label4_14");                                // "a"
  // Each key label types its caption at the box's caret, one after the other.
  EXPECT_EQ(box->text(), "，a");

  click(pad, "Command8_0");  // a stroke key brings the characters back
  EXPECT_EQ(control<QPushButton>(pad, "Command1")->text(), "英");
  EXPECT_TRUE(control(pad, "Picture3")->isVisible());
  EXPECT_FALSE(control(pad, "Picture5")->isVisible());
}

TEST_F(StrokePadWindowTest, HelpMakesTheWindowTallAndHideHelpCompactAgain) {
  StrokePadWindow& pad = open();
  // Command2 shows help and Command3 hides it; the tall window must still contain Command3 and
  // keep its bottom on the screen, compared in twips.
  click(pad, "Command2");
  EXPECT_EQ(pad.height(), ui::px(StrokePadWindow::kHelpHeight - 405));
  EXPECT_TRUE(pad.rect().contains(control(pad, "Command3")->geometry()));
  EXPECT_LE(ui::twips(pad.frameGeometry().bottom()), ui::twips(pad.screen()->geometry().height()));
  EXPECT_TRUE(control<QPlainTextEdit>(pad, "Text1")->toPlainText().contains("余部笔画“一丨”"));
  click(pad, "Command3");
  EXPECT_EQ(pad.height(), ui::px(StrokePadWindow::kCompactHeight - 405));
}

TEST_F(StrokePadWindowTest, HoverColoursOneSlotAndTheStrokeKeysResetThem) {
  StrokePadWindow& pad = open();
  // Reads the background colour of the control named by array and index.
  const auto colour = [&](const char* array, int i) {
    return control(pad, QStringLiteral("%1_%2").arg(array).arg(i))->palette().color(QPalette::Window);
  };
  // A synthetic Enter event stands in for the mouse moving onto a control.
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(control(pad, "Label1_3"), &enter);
  // The hovered radical turns orange and its neighbours stay yellow; hovering a character slot
  // turns it cyan and returns the radical to yellow; entering a stroke key whitens the character
  // slot again.
  EXPECT_EQ(colour("Label1", 3), QColor(255, 128, 0));
  EXPECT_EQ(colour("Label1", 2), QColor(255, 255, 0));
  QCoreApplication::sendEvent(control(pad, "Label2_5"), &enter);
  EXPECT_EQ(colour("Label2", 5), QColor(0, 255, 255));
  EXPECT_EQ(colour("Label1", 3), QColor(255, 255, 0));
  QCoreApplication::sendEvent(control(pad, "Command8_2"), &enter);
  EXPECT_EQ(colour("Label2", 5), QColor(255, 255, 255));
}

TEST_F(StrokePadWindowTest, WithNoBoxToTypeIntoAPickSaysSoAndCountsNothing) {
  StrokePadWindow& pad = open();
  // Command8_2 types 丿 so slot 0 holds a character to pick.
  click(pad, "Command8_2");
  const QString first = slot(pad, "Label2", 0);
  const qint64 before = counter(first, InputKind::Frequency);
  // With host hidden the box can no longer be typed into, which the pad treats as having no
  // target.
  host.hide();  // the box's window is closed

  click(pad, "Label2_0");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0].title, "提示");
  EXPECT_EQ(counter(first, InputKind::Frequency), before);
  // The refused pick keeps the input, and the counter above did not change.
  EXPECT_EQ(control<QLabel>(pad, "Label3")->text(), "丿");  // the strokes stay for the next try
}

TEST_F(StrokePadWindowTest, AnEmptyCharacterSlotDoesNothing) {
  box->setText("阿莫西林");
  box->setSelection(0, 4);
  StrokePadWindow& pad = open();
  // Five ㄑ strokes leave slot 41 empty in the shipped dictionary, which the next line guards.
  for (int key : {kStrokeTurning, kStrokeTurning, kStrokeTurning, kStrokeTurning, kStrokeTurning})
    click(pad, QStringLiteral("Command8_%1").arg(key));
  ASSERT_TRUE(slot(pad, "Label2", 41).isEmpty());
  const QString input = control<QLabel>(pad, "Label3")->text();
  click(pad, "Label2_41");
  // Neither the text nor its full selection is touched by the empty pick.
  EXPECT_EQ(box->text(), "阿莫西林");
  EXPECT_EQ(control<QLabel>(pad, "Label3")->text(), input);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(StrokePadWindowTest, ADictionaryThatCannotBeReadIsToldOncePerOpening) {
  // The path points into a folder that does not exist, so every query on it fails.
  state.dictionaryDbPath = folder.sub("nowhere/综合设置.dat");
  StrokePadWindow& pad = open();
  // Two strokes run two failing queries, yet only one message is shown.
  click(pad, "Command8_0");
  click(pad, "Command8_1");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0].title, "提示");
  // What failed, why, and what it means for the user.
  const QString text = dialogs.messages[0].text;
  // The message names the file, then the reason, then what it means for the user.
  EXPECT_TRUE(text.startsWith("无法读取输入法词库（综合设置.dat）：")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("。笔画输入法暂时列不出汉字。")) << text.toStdString();
  // Being longer than the fixed start and end together shows a reason sits between them.
  EXPECT_GT(text.size(), QString("无法读取输入法词库（综合设置.dat）：。笔画输入法暂时列不出汉字。").size());
  EXPECT_TRUE(slot(pad, "Label2", 0).isEmpty());
  EXPECT_EQ(control<QLabel>(pad, "Label3")->text(), "一丨");  // the pad still takes strokes
}

TEST_F(StrokePadWindowTest, APickThatCannotBeCountedIsTypedAndToldOncePerOpening) {
  StrokePadWindow& pad = open();
  // Another program is writing the dictionary: it reads, but a pick cannot be counted.
  const testing_support::ShortBusyTimeout shortWait;
  // ShortBusyTimeout, set on the line above, cuts how long a busy database is waited for, so the
  // refused write fails quickly; BEGIN IMMEDIATE then takes the write lock while still letting
  // readers in.
  store::Database writer(state.dictionaryDbPath);
  writer.exec("BEGIN IMMEDIATE");
  for (int pick = 0; pick < 2; ++pick) {
    // Each pick clears the input, so a stroke is typed again before every pick.
    click(pad, QStringLiteral("Command8_%1").arg(kStrokeHorizontal));
    ASSERT_FALSE(slot(pad, "Label2", 0).isEmpty());
    click(pad, "Label2_0");
  }
  EXPECT_EQ(box->text().size(), 2);  // both characters typed
  ASSERT_EQ(dialogs.messages.size(), 1);
  const QString text = dialogs.messages[0].text;
  EXPECT_TRUE(text.startsWith("无法写入输入法词库（综合设置.dat）：")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("。所选的字已输入，但这次未计入常用字排序。")) << text.toStdString();
  // Rolling back drops the write lock before writer goes out of scope.
  writer.exec("ROLLBACK");
}

}  // namespace
