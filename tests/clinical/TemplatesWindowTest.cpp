// The templates window offscreen: opened on its kinds, an entry saved and opened again.
#include "clinical/TemplatesWindow.h"

#include "shell/ShellFixture.h"
#include "support/FileFaults.h"
#include "support/TextRendering.h"
#include "ui/Twips.h"

#include <QRegularExpression>

#include <QTest>

namespace {

using clinical::TemplatesWindow;
using testing_support::ShellFixture;

class TemplatesWindowTest : public ShellFixture {
 protected:
  void SetUp() override {
    start();
    // Every list count asserted below, such as 1, 0 and 3, assumes the 个人模板 table starts empty, so
    // each test clears it right after start().
    execMain(QStringLiteral(R"(DELETE FROM "个人模板")"));
  }
  TemplatesWindow& form() { return window<TemplatesWindow>(); }
  // Text1 takes the name, Text3 shows initials made from it, and Text4 shows a three-digit number,
  // as the first test checks.
  QLineEdit* box(const char* name) { return named<QLineEdit>(form(), QString::fromLatin1(name)); }
  QPlainTextEdit* content() { return named<QPlainTextEdit>(form(), QStringLiteral("Text2")); }
  QListWidget* list() { return named<QListWidget>(form(), QStringLiteral("List1")); }
  void click(const char* name) { testing_support::click(form(), QString::fromLatin1(name)); }
};

TEST_F(TemplatesWindowTest, OpenedTemplateShowsItsStoredInitials) {
  // Setting the name fills Text3 with gmf for 感冒方, and Text4 with 001 while the table is empty.
  box("Text1")->setText(QStringLiteral("感冒方"));
  EXPECT_EQ(box("Text3")->text(), QStringLiteral("gmf"));
  EXPECT_EQ(box("Text4")->text(), QStringLiteral("001"));
  // The initials are overwritten by hand, so the reopened entry has to show the stored gm rather
  // than the gmf worked out again from the name.
  box("Text3")->setText(QStringLiteral("gm"));
  // The trailing blank lines are dropped by the time the entry is opened again, as the check after
  // the click shows.
  content()->setPlainText(QStringLiteral("阿莫西林胶囊\n\n\n"));
  click("Command5");
  ASSERT_EQ(list()->count(), 1);
  // Command1 starts a new entry: the name is cleared and the number moves on to 002 because one
  // row is now saved.
  click("Command1");
  EXPECT_TRUE(box("Text1")->text().isEmpty());
  EXPECT_EQ(box("Text4")->text(), QStringLiteral("002"));

  // The click goes through the list's viewport at the centre of row 0's rectangle, so it takes the
  // same path as a user's click rather than setting the current item in code.
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(0)).center());
  EXPECT_EQ(box("Text1")->text(), QStringLiteral("感冒方"));
  EXPECT_EQ(box("Text3")->text(), QStringLiteral("gm"));
  EXPECT_EQ(content()->toPlainText(), QStringLiteral("阿莫西林胶囊"));
  // Saving the opened entry again updates its row.
  click("Command5");
  EXPECT_EQ(list()->count(), 1);
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(TemplatesWindowTest, KindsAndTheRefusedEmptyName) {
  TemplatesWindow& f = form();
  // Passing true with a prescription text checks Option1_0 and lays the text out as padded
  // name-and-amount columns, with 克 written as g, as the last check of this block expects.
  f.takePrescription(true, QStringLiteral("当归10克、川芎6克"));
  EXPECT_TRUE(named<QRadioButton>(f, QStringLiteral("Option1_0"))->isChecked());
  // With no name the save is refused with exactly one message; no row is added and the content
  // stays.
  click("Command5");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages.last().text, clinical::kNameMissingMessage);
  EXPECT_EQ(list()->count(), 0);
  EXPECT_EQ(content()->toPlainText(), QStringLiteral("当归10g      川芎6g       "));

  // Choosing the phrase kind relabels Label4 and empties the content box.
  f.chooseCategory(clinical::kPhraseOption);
  EXPECT_EQ(named<QLabel>(f, QStringLiteral("Label4"))->text(), QStringLiteral("病历常用语"));
  EXPECT_TRUE(content()->toPlainText().isEmpty());
}

TEST_F(TemplatesWindowTest, AFileThatIsFullOrLockedIsToldInChineseAndTheEntryStays) {
  struct Case {
    const char* name;
    // Each fault comes from a factory so it exists only while its shared_ptr<void> lives;
    // make_shared keeps the concrete destructor, so the lock or full disk ends when the pointer
    // goes.
    std::function<std::shared_ptr<void>()> fault;
    QString reason;
  } cases[] = {
      {"locked by another workstation", [&] { return std::make_shared<testing_support::ExclusiveLock>(state.mainDbPath); },
       QStringLiteral("文件正被其他程序或工作站占用")},
      {"disk full", [&] { return std::make_shared<testing_support::FullDisk>(); }, QStringLiteral("磁盘已满")},
  };
  // Held for the whole loop, so both cases run under it.
  testing_support::ShortBusyTimeout shortWait;
  const QString body = QStringLiteral("阿莫西林胶囊 0.5g");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.messages.clear();
    // Typing a name gets the save past the empty-name refusal, so it reaches the file and meets
    // the fault.
    QTest::keyClicks(box("Text1"), "abc");
    content()->setPlainText(body);
    {
      // The fault ends at the closing brace, before the checks, so only the click on Command5 runs
      // under it.
      const std::shared_ptr<void> fault = c.fault();
      click("Command5");
    }
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.last().text, QStringLiteral("数据库操作失败：") + c.reason);
    // The text may hold no Latin letter at all, so no raw error text is passed through to the
    // user.
    EXPECT_FALSE(dialogs.messages.last().text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
    EXPECT_EQ(list()->count(), 0);
    EXPECT_EQ(content()->toPlainText(), body) << "what was typed stays";
    // keyClicks appends, so the name is cleared for the next case to type abc into an empty box.
    box("Text1")->clear();
  }
}

// The program's window font from before the first window on.
class TemplatesWindowRendering : public testing_support::ProgramFont, public TemplatesWindowTest {};

// At the window font the entries and the lines of the content box stand apart.
TEST_F(TemplatesWindowRendering, ListRowsAndContentLinesStandApart) {
  TemplatesWindow& f = form();
  // The window is shown so the list and the content box are laid out and painted, which inkRows
  // reads.
  f.window()->show();
  for (const char* name : {"国图", "图国", "国国"}) {
    click("Command1");
    box("Text1")->setText(QString::fromUtf8(name));
    content()->setPlainText(QStringLiteral("国"));
    click("Command5");
  }
  ASSERT_EQ(list()->count(), 3);
  ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join(u'|').toStdString();
  // Clearing the selection keeps a highlighted row from changing the ink that is measured.
  list()->clearSelection();
  // Each row is expected to be the list font's line spacing plus 2 pixels.
  const int pitch = QFontMetrics(list()->font()).lineSpacing() + 2;
  for (int r = 0; r < 3; ++r) EXPECT_EQ(list()->visualItemRect(list()->item(r)).height(), pitch) << r;
  const QRect rows = list()->visualItemRect(list()->item(0)).united(list()->visualItemRect(list()->item(2)));
  // Across the union of rows 0 to 2 the three names must give three separate inked bands, at least
  // 2 pixels apart.
  const auto listInk = testing_support::inkRows(list()->viewport(), rows);
  ASSERT_EQ(listInk.size(), 3);
  EXPECT_GE(testing_support::smallestGap(listInk), 2);

  content()->setPlainText(QStringLiteral("国国国\n国国国\n国国国"));
  // Only the left 60 pixels are scanned, where each of the three 国国国 lines has ink.
  const auto ink = testing_support::inkRows(content()->viewport(), QRect(0, 0, 60, content()->viewport()->height()));
  ASSERT_EQ(ink.size(), 3);
  EXPECT_GE(testing_support::smallestGap(ink), 2);
  // pxRect turns the design rectangle, given in twips, into pixels.
  EXPECT_EQ(content()->geometry(), ui::pxRect(2940, 600, 6540, 5220));

  // A click on an entry opens it.
  QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(1)).center());
  // Clicking row 1 opens that entry, so its name appears in Text1.
  EXPECT_EQ(box("Text1")->text(), list()->item(1)->text());
}

}  // namespace
