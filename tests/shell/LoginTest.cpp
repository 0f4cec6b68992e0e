// The login window: the password comparison, Enter, the hint, and ending the program.
#include "ShellFixture.h"

#include "prescription/PrescriptionWindow.h"
#include "shell/MainWindow.h"
#include "shell/LoginWindow.h"

#include "prescription/service/CatalogListing.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QTest>

#include <cstdint>

namespace {

using shell::LoginWindow;
using shell::MainWindow;
using testing_support::click;

// Fixture whose constructor calls start(), so every test begins with the program up and the login
// window defined but nobody logged in. form9() is looked up through window<LoginWindow>() on each
// call, never kept, so it names whatever window the registry holds after an unload.
class LoginTest : public testing_support::ShellFixture {
 protected:
  LoginTest() { start(); }
  LoginWindow& form9() { return window<LoginWindow>(); }
  // A fresh login window on the screen, as start-up shows it.
  LoginWindow& showLogin() {
    session->windows.unload(LoginWindow::kName);  // ends the process in the program; counted here
    // form9() is called again after the unload, so Show() acts on the window the registry gives
    // now, not on one from before the unload.
    form9().Show();
    return form9();
  }
  // Types into the box and presses Enter, as the user does.
  void typeAndEnter(const QString& typed) {
    // The box is cleared first so each call types onto an empty box; keyClicks sends one key per
    // character, so the box's own key handling sees the text as typed.
    form9().Text1->clear();
    QTest::keyClicks(form9().Text1, typed);
    QTest::keyClick(form9().Text1, Qt::Key_Return);
  }
};

// One wrong attempt gives exactly one message and leaves the window up; the right attempt, padded
// with spaces, logs in without a second message and shows the main and prescription windows.
TEST_F(LoginTest, AWrongThenARightPasswordOpensTheMainWindow) {
  ASSERT_EQ(state.loginPassword, "691");
  showLogin();
  EXPECT_EQ(form9().windowTitle(), "登录");
  EXPECT_EQ(form9().Text1->echoMode(), QLineEdit::Password);

  typeAndEnter("123");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0].text, "密码错误！");
  EXPECT_EQ(dialogs.messages[0].title, "提示");
  EXPECT_EQ(form9().Text1->text(), "123") << "the typed text stays and Enter inserts nothing";
  EXPECT_TRUE(form9().isShown());
  EXPECT_EQ(loaded<MainWindow>(), nullptr);

  typeAndEnter(" 691 ");
  EXPECT_EQ(dialogs.messages.size(), 1);
  EXPECT_FALSE(form9().isShown());
  EXPECT_NE(loaded<LoginWindow>(), nullptr) << "the login window is hidden, not closed";
  ASSERT_NE(loaded<MainWindow>(), nullptr);
  EXPECT_TRUE(loaded<MainWindow>()->isShown());
  EXPECT_TRUE(loaded<MainWindow>()->windowState() & Qt::WindowMaximized);
  ASSERT_NE(loaded<prescription::PrescriptionWindow>(), nullptr);
  EXPECT_TRUE(loaded<prescription::PrescriptionWindow>()->isShown());
  EXPECT_EQ(processEnds, 0);
}

// Outer spaces are trimmed and case is folded, but blanks inside and a trailing tab are kept: " x1
// " against "X1" compares "x1" with "x1" and logs in, while "6 91" and "691\t" do not match "691".
// An empty stored password accepts only blanks.
TEST_F(LoginTest, ComparisonTrimsBlanksAndIgnoresLetterCase) {
  struct Case {
    const char* stored;
    const char* typed;
    bool logsIn;
  } cases[] = {
      {"AbC", "abc", true}, {"abc", " ABC  ", true}, {" x1 ", "X1", true}, {"691", "6 91", false},  {"691", "691\t", false},
      {"", "", true},       {"", "   ", true},       {"", "x", false},     {"黄芪", " 黄芪", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.typed);
    // Each case sets its own stored password and clears the messages, so the check on messages
    // sees only this case's click.
    state.loginPassword = QString::fromUtf8(c.stored);
    dialogs.messages.clear();
    showLogin();
    form9().Text1->setText(QString::fromUtf8(c.typed));
    click(form9(), "Command1");
    EXPECT_EQ(dialogs.messages.isEmpty(), c.logsIn);
    EXPECT_EQ(form9().isShown(), !c.logsIn);
    // The main window from a successful case is unloaded and the deferred deletions run, so the
    // next case starts with none.
    session->windows.unload(MainWindow::kName);
    flushDeletes();
  }
}

// Only the exact stored text "691" shows the hint; a blank or carriage return around it hides it.
// Its text is the same in every case.
TEST_F(LoginTest, TheHintShowsOnlyWhileThePasswordIsExactlyTheOriginal) {
  struct Case {
    const char* stored;
    bool hint;
  } cases[] = {{"691", true}, {"691 ", false}, {" 691", false}, {"691\r", false}, {"abc", false}, {"", false}};
  for (const Case& c : cases) {
    state.loginPassword = QString::fromUtf8(c.stored);
    showLogin();
    EXPECT_EQ(form9().Label1->isVisible(), c.hint) << c.stored;
    EXPECT_EQ(form9().Label1->text(), "(原始密码：691)");
  }
}

// Cancel ends the program once and unloads the login window; the close box on a newly shown one
// ends it a second time, so the count reaches 2 and no main window is ever made.
TEST_F(LoginTest, CancelOrTheCloseBoxEndsTheProgramWithoutTheMainWindow) {
  click(showLogin(), "Command2");
  EXPECT_EQ(processEnds, 1);
  EXPECT_EQ(loaded<LoginWindow>(), nullptr);

  showLogin().close();
  EXPECT_EQ(processEnds, 2);
  EXPECT_EQ(loaded<MainWindow>(), nullptr);
}

TEST_F(LoginTest, TheCatalogueIsReadWhileThePasswordIsTypedAndTheDrugListTakesIt) {
  const std::uint64_t before = prescription::catalogueReadCount();
  showLogin();
  // Nothing is listed yet: the login window reads the catalogue in parts between the
  // user's keys, on the window's own thread.
  QElapsedTimer waited;
  waited.start();
  while (prescription::catalogueReadCount() == before && waited.elapsed() < 10000) QTest::qWait(5);
  ASSERT_EQ(prescription::catalogueReadCount(), before + 1) << "the catalogue was not read ahead";

  typeAndEnter("691");
  ASSERT_NE(loaded<prescription::PrescriptionWindow>(), nullptr);
  const auto* drugs = named<QAbstractItemView>(*loaded<prescription::PrescriptionWindow>(), "List1");
  EXPECT_GT(drugs->model()->rowCount(), 0) << "the first category's drugs are listed";
  // The read count stays one above the start after login, so the drug list used the rows read
  // ahead instead of reading the catalogue again.
  EXPECT_EQ(prescription::catalogueReadCount(), before + 1) << "the list took the rows read ahead";
}

TEST_F(LoginTest, TheWindowIsCentredOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect frame = showLogin().frameGeometry();
  // A tolerance of 2 pixels allows for rounding when the frame is centred.
  EXPECT_NEAR(frame.center().x(), screen.center().x(), 2);
  EXPECT_NEAR(frame.center().y(), screen.center().y(), 2);
}

}  // namespace
