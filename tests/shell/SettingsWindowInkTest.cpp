// 综合设置 as drawn: a stored unit name longer than its box reads from its beginning.
#include "ShellFixture.h"

#include "shell/SettingsWindow.h"
#include "support/DrawnText.h"
#include "support/TextRendering.h"

namespace {

class SettingsWindowInk : public testing_support::ProgramFont, public testing_support::ShellFixture {};

TEST_F(SettingsWindowInk, AStoredUnitNameLongerThanItsBoxReadsFromItsBeginning) {
  start();
  login();
  const QString unit = QStringLiteral("湖北省武汉市洪山区珞喻路社区卫生服务中心门诊部处方笺");
  execMain(QStringLiteral(R"(UPDATE "设置" SET "单位名称" = '%1', "医师" = '李时珍')").arg(unit));
  chooseFromMenu(QStringLiteral("综合设置"));
  shell::SettingsWindow& form = *loaded<shell::SettingsWindow>();
  ASSERT_EQ(form.Text1->text(), unit);
  EXPECT_EQ(form.Text1->cursorPosition(), 0);
  EXPECT_TRUE(testing_support::drawsBeginningAndMark(form.Text1));
  EXPECT_TRUE(testing_support::drawsWhole(form.Text2));
}

}  // namespace
