// A tab or a line break pasted into a one-line box never reaches what is stored: the
// diagnosis phrase of the word list, the prescription's diagnosis, a drug's name and the
// print font each store a blank where the paste held one (a drug's name loses a CR LF
// pair whole, as its save always did).
#include "../catalogue/CatalogueWindowFixtureSupport.h"

#include "clinical/WordListWindow.h"
#include "prescription/PrescriptionWindow.h"
#include "shell/SettingsWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using testing_support::click;

const QString kPasted = QStringLiteral("a\tb\nc");

// Pastes `text` into the box as the user does, after whatever it holds.
void paste(QWidget* box, const QString& text) {
  QApplication::clipboard()->setText(text);
  box->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(box, Qt::Key_End);
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

class PastedLinesTest : public testing_support::CatalogueWindowFixture {
 protected:
  // The first column of the first row a query of the main database gives.
  QString storedValue(const QString& sql) {
    store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
    SQLite::Statement q(db.sql(), sql.toStdString());
    return q.executeStep() ? store::columnText(q, 0) : QStringLiteral("<no row>");
  }
};

TEST_F(PastedLinesTest, TheWordListStoresThePhraseOnOneLine) {
  start();
  login();
  chooseFromMenu(QStringLiteral("诊断名称"));
  auto& words = *loaded<clinical::PhraseListWindow>();
  ASSERT_EQ(words.windowTitle(), QStringLiteral("诊断名称维护"));
  paste(words.Text3, kPasted);
  EXPECT_EQ(words.Text3->text(), "a b c");
  click(words, "Command2");
  EXPECT_EQ(storedValue(R"(SELECT "序号" FROM "诊断" WHERE "拼音" = '诊断名称' AND "序号" LIKE 'a%')"), "a b c");
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(PastedLinesTest, ThePrescriptionStoresTheDiagnosisOnOneLine) {
  start();
  login();
  auto& form2 = window<prescription::PrescriptionWindow>();
  named<QLineEdit>(form2, "Text5_0")->setText("张三");
  auto* diagnosis = named<QLineEdit>(form2, "Text5_6");
  diagnosis->clear();
  paste(diagnosis, kPasted);
  paste(diagnosis, QStringLiteral("\r\nd"));
  EXPECT_EQ(diagnosis->text(), "a b c d");
  click(form2, "Label18_2");  // the toolbar's 保存
  EXPECT_EQ(storedValue(R"(SELECT "6" FROM "档案")"), "a b c d");
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(PastedLinesTest, ADrugsNameLosesACrLfPairAndTakesABlankForATabOrABreak) {
  open();
  paste(enter(0, catalogue::kNameField), kPasted);
  paste(enter(1, catalogue::kNameField), QStringLiteral("x\r\ny\tz\r"));
  EXPECT_EQ(cell(0, catalogue::kNameField)->text(), "a b c");
  EXPECT_EQ(cell(1, catalogue::kNameField)->text(), "xy z ");
  EXPECT_EQ(stored("名称"), (QStringList{"a b c", "xy z"}));
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(PastedLinesTest, TheSettingsStoreThePrintFontOnOneLine) {
  start();
  login();
  chooseFromMenu("综合设置");
  auto& settings = *loaded<shell::SettingsWindow>();
  settings.Combo1->lineEdit()->selectAll();
  QApplication::clipboard()->setText(QStringLiteral("宋\n体\tX"));
  QTest::keyClick(settings.Combo1->lineEdit(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(settings.Combo1->currentText(), "宋 体 X");
  click(settings, "Command1");
  EXPECT_EQ(storedSetting("处方字体"), "宋 体 X");
  EXPECT_EQ(session->settings.values().fontName, "宋 体 X");
}

}  // namespace
