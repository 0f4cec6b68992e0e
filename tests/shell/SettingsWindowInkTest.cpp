// 综合设置 as drawn: a stored unit name, font or printer longer than its box reads from its
// beginning.
#include "ShellFixture.h"

#include "shell/SettingsWindow.h"
#include "support/DrawnText.h"
#include "support/TextRendering.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Bases are constructed in the listed order, so ProgramFont is set up before the ShellFixture
// part.
class SettingsWindowInk : public testing_support::ProgramFont, public testing_support::ShellFixture {};

TEST_F(SettingsWindowInk, AStoredUnitNameLongerThanItsBoxReadsFromItsBeginning) {
  start();
  login();
  const QString unit = QStringLiteral("湖北省武汉市洪山区珞喻路社区卫生服务中心门诊部处方笺");
  // The name goes straight into the stored row before the window opens, so the window loads it
  // rather than having it typed.
  execMain(QStringLiteral(R"(UPDATE "设置" SET "单位名称" = '%1', "医师" = '李时珍')").arg(unit));
  chooseFromMenu(QStringLiteral("综合设置"));
  shell::SettingsWindow& form = *loaded<shell::SettingsWindow>();
  ASSERT_EQ(form.Text1->text(), unit);
  // A caret at 0 is what keeps the start of the too-long text in view.
  EXPECT_EQ(form.Text1->cursorPosition(), 0);
  EXPECT_TRUE(testing_support::drawsBeginningAndMark(form.Text1));
  // The physician's short name fits its box and is drawn whole, as a contrast.
  EXPECT_TRUE(testing_support::drawsWhole(form.Text2));
}

TEST_F(SettingsWindowInk, AStoredFontOrPrinterLongerThanItsListBoxReadsFromItsBeginning) {
  start();
  login();
  const QString font = QStringLiteral("方正兰亭黑简体加粗扩展版本二零二六第三版");
  const QString printer = QStringLiteral("门诊处方打印机（二楼药房左侧窗口）网络共享版");
  execMain(QStringLiteral(R"(UPDATE "设置" SET "处方字体" = '%1', "处方打印机" = '%2')").arg(font, printer));
  chooseFromMenu(QStringLiteral("综合设置"));
  shell::SettingsWindow& form = *loaded<shell::SettingsWindow>();
  ASSERT_EQ(form.Combo1->currentText(), font);
  EXPECT_TRUE(testing_support::drawsBeginningAndMark(form.Combo1->lineEdit()));
  // Combo2 is indexed by the printer's role constant.
  QComboBox* sheetPrinter = form.Combo2[settings::kPrescriptionPrinter];
  ASSERT_EQ(sheetPrinter->currentText(), printer);
  EXPECT_TRUE(testing_support::drawsBeginningAndMark(sheetPrinter->lineEdit()));

  // In the box, the user types where the caret is, as in any line box.
  QApplication::setActiveWindow(form.window());
  QTest::mouseClick(form.Combo1->lineEdit(), Qt::LeftButton);
  ASSERT_TRUE(form.Combo1->lineEdit()->hasFocus());
  QTest::keyClick(form.Combo1->lineEdit(), Qt::Key_End);
  QTest::keyClicks(form.Combo1->lineEdit(), QStringLiteral("X"));
  EXPECT_EQ(form.Combo1->currentText(), font + QStringLiteral("X"));
  // Typing at the end leaves the caret there, so the box no longer draws from the beginning.
  EXPECT_FALSE(testing_support::drawsBeginningAndMark(form.Combo1->lineEdit()));
}

}  // namespace
