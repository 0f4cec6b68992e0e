// The prescription window on a small catalogue: its state right after start-up, the
// layout switch on a priced prescription, the search box's keys, picks by key, and the
// priced grid's cells.
#include "../shell/ShellFixture.h"
#include "PrescriptionWindowFixture.h"

#include "prescription/PrescriptionWindow.h"
#include "prescription/service/CatalogListing.h"
#include "support/FileFaults.h"
#include "prescription/service/GridTotals.h"
#include "prescription/service/HerbalLayout.h"
#include "shell/StrokePadWindow.h"
#include "support/ShownWhole.h"
#include "ui/Twips.h"

#include <QDate>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

using prescription::PrescriptionState;
using prescription::PrescriptionWindow;
namespace header = prescription::header;

class PrescriptionWindowTest : public testing_support::ShellFixture {
 protected:
  // The catalogue is emptied and refilled before login(), so the window that opens already lists
  // these five rows. The start-up test depends on this: it finds exactly the two antibiotics in
  // the first category.
  void SetUp() override {
    start();
    execMain(R"(DELETE FROM "商品"; DELETE FROM "个人模板";)");
    // name, key, category, dose, unit, usage
    const char* rows[][6] = {
        {"头孢拉定胶囊", "头孢拉定胶囊-tbldjn-1$", "西成药·抗生素", "0.5g", "g", "口服"},
        {"阿莫西林胶囊", "阿莫西林胶囊-amxljn-2$", "西成药·抗生素", "0.5", "g", ""},
        {"硝苯地平片", "硝苯地平片-xbdpp-3$", "西成药·心血管", "10", "mg", ""},
        {"黄芪", "黄芪-hq-4$", "中药", "10g", "g", ""},
        {"当归", "当归-dg-5$", "中药", "6g", "g", ""},
    };
    // The counter gives the rows IDs 1 to 5. Each ID also ends that row's query key, as in "-3$"
    // for the third row.
    int id = 0;
    // The first arg() fills %1 with the ID. The six-argument arg() then fills the lowest
    // placeholders left, %2 to %7, with the row's six fields in order.
    for (const auto& r : rows)
      execMain(QStringLiteral(R"(INSERT INTO "商品" ("ID号","名称","查询","分类","常用量","单位","用法")
                                 VALUES ('%1','%2','%3','%4','%5','%6','%7'))")
                   .arg(++id)
                   .arg(r[0], r[1], r[2], r[3], r[4], r[5]));
    login();
  }

  // Every helper below looks its controls up under this one window. That window is the one the
  // fixture opened at login().
  PrescriptionWindow& form2() { return window<PrescriptionWindow>(); }
  template <class W = QWidget>
  W* control(const QString& name) {
    W* w = form2().findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name.toStdString();
    return w;
  }
  // The lookup tries a line edit, then a label, then a plain-text edit, and the first match by
  // object name wins. A name matching none of them records a failure and reads as empty.
  QString text(const QString& name) {
    if (auto* box = form2().findChild<QLineEdit*>(name)) return box->text();
    if (auto* label = form2().findChild<QLabel*>(name)) return label->text();
    if (auto* edit = form2().findChild<QPlainTextEdit*>(name)) return edit->toPlainText();
    ADD_FAILURE() << "no control " << name.toStdString();
    return {};
  }
  // The list's item strings are returned in the order the window holds them. Tests compare them as
  // a whole list, so both order and count matter.
  QStringList listed() {
    QStringList items;
    for (const auto& e : form2().drugListEntries()) items << e.item;
    return items;
  }
  // Keys are sent one by one, as a user would type them. Any filter on the box therefore drops
  // characters, as with "a'm" becoming "am" below.
  void type(const QString& name, const QString& keys) { QTest::keyClicks(control(name), keys); }
  void press(const QString& name, Qt::Key key) { QTest::keyClick(control(name), key); }
};

// A serial is fourteen digits followed by "T1". The record number must equal its first fourteen
// digits.
const QRegularExpression kSerial(QStringLiteral("^\\d{14}T1$"));

TEST_F(PrescriptionWindowTest, StartsWithAntibioticsListedAndAnEmptySheetAndANewNumber) {
  PrescriptionWindow& f = form2();
  // A dose typed as "0.5" with unit g and one stored as "0.5g" both show as "0.5g". The unit is
  // never doubled.
  EXPECT_EQ(listed(), QStringList({"阿莫西林胶囊 0.5g", "头孢拉定胶囊 0.5g"}));
  EXPECT_EQ(f.model().category(), 0);
  // Seventeen category buttons are checked. Only button 0, the current category, is bold.
  for (int i = 0; i < 17; ++i)
    EXPECT_EQ(control<QPushButton>(QStringLiteral("Command1_%1").arg(i))->font().bold(), i == 0) << i;

  for (int r = 0; r < prescription::kGridRows; ++r)
    for (int column = 2; column <= 10; ++column)
      ASSERT_EQ(text(QStringLiteral("Lb%1_%2").arg(column).arg(r)), "") << column << " " << r;
  // Row 1 of the grid is shaded and row 2 is white. The shade appears in the Window role of a
  // label cell and the Base role of cell Lb5.
  EXPECT_EQ(control(QStringLiteral("Lb1_1"))->palette().color(QPalette::Window), QColor(249, 248, 245));
  EXPECT_EQ(control(QStringLiteral("Lb5_1"))->palette().color(QPalette::Base), QColor(249, 248, 245));
  EXPECT_EQ(control(QStringLiteral("Lb1_2"))->palette().color(QPalette::Window), QColor(Qt::white));

  const QString serial = text("Label4");
  EXPECT_TRUE(kSerial.match(serial).hasMatch()) << serial.toStdString();
  EXPECT_EQ(text("Text5_12"), serial.left(14)) << "record number and number from one reading of the clock";
  EXPECT_EQ(text("Text5_5"), QDate::currentDate().toString("yyyy-MM-dd"));
  EXPECT_EQ(text("Label5"), "");
  EXPECT_EQ(text("R1"), "");
  // The stroke pad's target starts out as a name box.
  EXPECT_EQ(session->padTarget.kind, text::InputKind::Name);
  EXPECT_FALSE(f.herbalSheet());
  EXPECT_EQ(text("Label2_4"), "普通");
  EXPECT_FALSE(f.model().busy());

  // A wider caption gives a box that starts further right; every box ends 60 twips short of
  // its panel and its underline at the panel's edge.
  for (int i : {0, 4, 13}) {
    QWidget* box = control(QStringLiteral("Text5_%1").arg(i));
    QWidget* panel = control(QStringLiteral("Picture7_%1").arg(i));
    EXPECT_EQ(box->x(), control(QStringLiteral("Label1_%1").arg(i))->width() + ui::px(75)) << i;
    EXPECT_NEAR(box->geometry().right() + 1 + ui::px(60), panel->width(), 1) << i;
  }
  EXPECT_GT(control("Text5_4")->x(), control("Text5_0")->x());
  // The record-number panel stays hidden on the sheet.
  EXPECT_FALSE(control("Picture7_12")->isVisibleTo(control("Picture2")));
}

TEST_F(PrescriptionWindowTest, TheHerbButtonOnAPricedOrdinaryPrescriptionStartsAFreshHerbalOne) {
  PrescriptionWindow& f = form2();
  PrescriptionState s = f.state();
  s.header[header::kName] = "张三";
  s.header[header::kDiagnosis] = "上感";
  s.symptoms = "发热。\r\n咳嗽";
  s.medicalRecord = "主诉：发热";
  s.text = "阿莫西林胶囊 0.5g\r\n    用法：静脉滴注  每日1次\r\n\r\n";
  s.infusionCard = "stored card";
  s.dispenseMark = prescription::kDispensedMark;
  // The grid fields fill cells Lb2 to Lb10 in order: name, quantity, unit, price, then Lb6 to
  // Lb10. Row 0 prices 2 × 1.5 = 3 and row 1 prices 1 × 2 = 2, so the totals read 5.00.
  s.grid[0] = {"阿莫西林胶囊", "2", "盒", "1.5", "", "10", "西成药·抗生素", "A1", "1.2"};
  s.grid[1] = {"注射费", "1", "次", "2", "", "", "收费项目", "", ""};
  // The totals are computed into the state before it is shown. This way the window starts from the
  // same figures a saved prescription would carry.
  prescription::applyTotals(s, prescription::RecalcTotals(s.grid));
  // As the load of a saved prescription shows it: the card as stored.
  f.showState(s);
  ASSERT_EQ(text("Text5_16"), "5.00");
  ASSERT_EQ(text("Label16"), "5.00");
  const QString oldSerial = text("Label4");
  const QString oldRecord = text("Text5_12");

  testing_support::clickOn(f, QStringLiteral("Command1_%1").arg(prescription::kHerbs));

  EXPECT_EQ(text("R1"), "");
  EXPECT_EQ(text("text9"), "") << "the card follows the emptied prescription";
  // Cells Lb2 to Lb7 are cleared on both priced rows. Lb8 to Lb10 of row 0 keep their values, as
  // the next three checks show.
  for (int r : {0, 1}) {
    for (int column = 2; column <= 7; ++column) EXPECT_EQ(text(QStringLiteral("Lb%1_%2").arg(column).arg(r)), "");
  }
  EXPECT_EQ(text("Lb8_0"), "西成药·抗生素");
  EXPECT_EQ(text("Lb9_0"), "A1");
  EXPECT_EQ(text("Lb10_0"), "1.2");
  for (const char* total : {"Text5_9", "Text5_15", "Text5_16", "Label16"}) EXPECT_EQ(text(total), "") << total;

  EXPECT_TRUE(kSerial.match(text("Label4")).hasMatch());
  // Both serials have the same fixed length, so comparing them as strings orders them by the clock
  // that made them.
  EXPECT_GT(text("Label4"), oldSerial);
  EXPECT_NE(text("Text5_12"), oldRecord);
  EXPECT_EQ(text("Text5_12"), text("Label4").left(14));
  EXPECT_EQ(text("Text5_5"), QDate::currentDate().toString("yyyy-MM-dd"));
  // A fresh herbal sheet starts with "7" in Text6.
  EXPECT_EQ(text("Text6"), "7");
  EXPECT_EQ(text("Label5"), "") << "a new number was never dispensed";

  EXPECT_EQ(text("Text5_0"), "张三");
  EXPECT_EQ(text("Text5_6"), "上感");
  // The symptoms stay with the patient, and their "\r\n" is shown as "\n".
  EXPECT_EQ(text("Text10"), "发热。\n咳嗽");
  EXPECT_EQ(f.state().medicalRecord, "主诉：发热");

  EXPECT_TRUE(f.herbalSheet());
  EXPECT_EQ(text("Label2_4"), "中医");
  for (const char* herbal : {"Label2_1", "Text6", "C1"})
    EXPECT_TRUE(control(herbal)->isVisibleTo(control("Picture2"))) << herbal;
  EXPECT_TRUE(control("Label17")->isVisibleTo(control("Picture5")));
  // The wide herbal text, up to the sheet's edge.
  EXPECT_EQ(control("R1")->geometry(), ui::pxRect(660, 2400, 5655, 4995).intersected(control("Picture2")->contentsRect()));
  EXPECT_EQ(listed(), QStringList({"当归 6g", "黄芪 10g"}));

  // Back to an ordinary button: a fresh ordinary sheet, the herbal controls hidden.
  testing_support::clickOn(f, QStringLiteral("Command1_%1").arg(16));
  EXPECT_FALSE(f.herbalSheet());
  EXPECT_FALSE(control("Text6")->isVisibleTo(control("Picture2")));
  EXPECT_EQ(control("R1")->geometry(), ui::pxRect(1380, 2400, 4575, 4995));
}

TEST_F(PrescriptionWindowTest, EnterInTheSearchBoxPicksOnlyASingleHit) {
  struct Case {
    const char* typed;
    QString prescription;  // R1 afterwards
    QString searchBox;     // Text1 afterwards
  };
  const Case cases[] = {
      {"zzz", "", "zzz"},                                     // no hit: nothing
      {"jn", "", "jn"},                                       // two hits: nothing
      {"tbld", "头孢拉定胶囊 0.5g\n    用法：口服\n\n", ""},  // one hit: picked with its usage
  };
  // The box is cleared before each case so that the typed text stands alone. "jn" matches both
  // capsule keys, "tbld" matches one key, and "zzz" matches none.
  for (const Case& c : cases) {
    control<QLineEdit>("Text1")->clear();
    type("Text1", c.typed);
    press("Text1", Qt::Key_Return);
    EXPECT_EQ(text("R1"), c.prescription) << c.typed;
    EXPECT_EQ(text("Text1"), c.searchBox) << c.typed;
  }
  // Only the single pick above added anything, and its usage is oral.
  EXPECT_EQ(text("text9"), "") << "oral use puts nothing on the infusion card";
}

// Another workstation's edit of a listed row is seen at the next keystroke, in the painted
// row and in what a pick inserts.
TEST_F(PrescriptionWindowTest, AnotherWorkstationsCatalogueEditIsListedAtTheNextKeystroke) {
  // The list view is read through its own model as well as through drugListEntries(). This checks
  // that the painted row matches the window's entries.
  auto* list = control<QListView>("List1");
  // "xbdp" matches only row 3's key.
  type("Text1", "xbdp");
  ASSERT_EQ(listed(), QStringList{"硝苯地平片 10mg"});
  // Row 3's dose becomes 20. A new row 6 gets an empty dose and unit, so it is listed by its bare
  // name.
  execMain(R"(UPDATE "商品" SET "常用量" = '20' WHERE "ID号" = '3';
              INSERT INTO "商品" ("ID号","名称","查询","分类","常用量","单位","用法")
                VALUES ('6','硝苯地平缓释片','硝苯地平缓释片-xbdphsp-6$','西成药·心血管','','','');)");
  // Deleting and retyping a character reruns the search, and the rerun picks up both database
  // changes.
  press("Text1", Qt::Key_Backspace);
  type("Text1", "p");
  EXPECT_EQ(listed(), QStringList({"硝苯地平缓释片", "硝苯地平片 20mg"}));
  EXPECT_EQ(list->model()->data(list->model()->index(1, 0)).toString(), "硝苯地平片 20mg");
  // "xbdpp" is in row 3's key but not in row 6's "xbdphsp" key. Return therefore has a single hit,
  // and it carries the new 20mg dose.
  type("Text1", "p");
  press("Text1", Qt::Key_Return);
  EXPECT_TRUE(text("R1").startsWith("硝苯地平片 20mg")) << text("R1").toStdString();
}

TEST_F(PrescriptionWindowTest, SearchBoxKeysAndButtons) {
  PrescriptionWindow& f = form2();
  // The apostrophe is dropped as it is typed. "am" then matches only the amoxicillin key.
  type("Text1", "a'm");
  EXPECT_EQ(text("Text1"), "am");
  EXPECT_EQ(listed(), QStringList({"阿莫西林胶囊 0.5g"}));

  press("Text1", Qt::Key_Down);
  EXPECT_EQ(control<QListView>("List1")->currentIndex().row(), 0);

  // Each click removes one character. Two clicks empty "am", and the third finds nothing to
  // remove.
  testing_support::clickOn(f, "Command15");
  testing_support::clickOn(f, "Command15");
  testing_support::clickOn(f, "Command15");  // on an empty box: stays empty
  EXPECT_EQ(text("Text1"), "");
  EXPECT_EQ(listed(), QStringList({"阿莫西林胶囊 0.5g", "头孢拉定胶囊 0.5g"})) << "a blank box lists the category";
  // The numbered buttons 0 and 1 append "1" and "2" to the box.
  testing_support::clickOn(f, QStringLiteral("Command16_%1").arg(0));
  testing_support::clickOn(f, QStringLiteral("Command16_%1").arg(1));
  EXPECT_EQ(text("Text1"), "12");

  testing_support::clickOn(f, "Command18");
  ASSERT_FALSE(dialogs.messages.isEmpty());
  EXPECT_EQ(dialogs.messages.last().title, "笔画查询提示");
  // The stroke-search hint runs to three lines.
  EXPECT_EQ(dialogs.messages.last().text.split('\n').size(), 3);

  // The stroke pad opens afresh and keeps typing into the box that had the focus.
  QWidget* name = control("Text5_0");
  name->setFocus();
  // The pad's target is set as if the name box had sent the focus there.
  session->padTarget.box = name;
  testing_support::clickOn(f, "Command17");
  auto* pad = loaded<shell::StrokePadWindow>();
  ASSERT_NE(pad, nullptr);
  testing_support::clickOn(f, "Command17");
  // Deferred deletions are run first, so a pad closed by the second click would show up as null
  // here.
  flushDeletes();
  EXPECT_NE(loaded<shell::StrokePadWindow>(), nullptr);
  EXPECT_EQ(session->padTarget.box, name);
}

TEST_F(PrescriptionWindowTest, APersonalSetIsPickedByItsKeyAfterTheTableChanged) {
  execMain(R"(INSERT INTO "个人模板" ("序号","名称","内容","查询","分类","排序")
              VALUES ('k1','感冒组套','阿莫西林胶囊 0.5g','感冒组套gmzt$','个人组套','2'))");
  PrescriptionWindow& f = form2();
  testing_support::clickOn(f, QStringLiteral("Command1_%1").arg(prescription::kPersonalSets));
  ASSERT_EQ(listed(), QStringList({"感冒组套"}));

  // Another workstation adds a set that a query run now would list first.
  execMain(R"(INSERT INTO "个人模板" ("序号","名称","内容","查询","分类","排序")
              VALUES ('k0','咳嗽组套','其他内容','咳嗽组套kszt$','个人组套','1'))");
  auto* list = control<QListView>("List1");
  // Row 0 of the list is still the set shown before the insert. The pick must fetch set k1 by its
  // key, not by its position in a new query.
  list->setCurrentIndex(list->model()->index(0, 0));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(text("R1"), "阿莫西林胶囊 0.5g\n\n");
}

TEST_F(PrescriptionWindowTest, APersonalSetThatCannotBeReadIsToldAndNothingIsAdded) {
  execMain(R"(INSERT INTO "个人模板" ("序号","名称","内容","查询","分类","排序")
              VALUES ('k1','感冒组套','阿莫西林胶囊 0.5g','感冒组套gmzt$','个人组套','1'))");
  PrescriptionWindow& f = form2();
  testing_support::clickOn(f, QStringLiteral("Command1_%1").arg(prescription::kPersonalSets));
  ASSERT_EQ(listed(), QStringList({"感冒组套"}));
  auto* list = control<QListView>("List1");
  list->setFocus();
  list->setCurrentIndex(list->model()->index(0, 0));
  {
    // Another workstation holds the main file while the set is picked.
    testing_support::ShortBusyTimeout shortWait;
    testing_support::ExclusiveLock lock(state.mainDbPath);
    QTest::keyClick(list, Qt::Key_Return);
  }
  // The failed pick shows one message: the template message joined to the reason for the lock.
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages.last().text, prescription::kTemplateUnreadableMessage + "：文件正被其他程序或工作站占用");
  EXPECT_EQ(text("R1"), "");

  // Free again, the same pick adds the set.
  list->setFocus();
  list->setCurrentIndex(list->model()->index(0, 0));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(text("R1"), "阿莫西林胶囊 0.5g\n\n");
  // The retry adds the set without showing a second message.
  EXPECT_EQ(dialogs.messages.size(), 1);
}

TEST_F(PrescriptionWindowTest, HerbsArePickedIntoTheLayoutAndRefusedTwice) {
  PrescriptionWindow& f = form2();
  testing_support::clickOn(f, QStringLiteral("Command1_%1").arg(prescription::kHerbs));
  type("Text1", "hq");
  press("Text1", Qt::Key_Return);
  type("Text1", "dg");
  press("Text1", Qt::Key_Return);
  // Each entry is padded to 13 columns when a CJK character counts as two. "黄芪 10g" takes 8
  // columns and gets 5 spaces; "当归 6g" takes 7 and gets 6.
  EXPECT_EQ(text("R1"), "黄芪 10g     当归 6g      ");
  // The weight is 10 + 6 = 16g.
  EXPECT_EQ(text("Label17"), "中药共 2 味  重量：16g");
  // Pricing reads the herbs from the model's text.
  EXPECT_EQ(prescription::herbalLayout(f.model().state().text).entries, QStringList({"黄芪 10g", "当归 6g"}));

  type("Text1", "hq");
  press("Text1", Qt::Key_Return);
  ASSERT_FALSE(dialogs.messages.isEmpty());
  EXPECT_EQ(dialogs.messages.last().text, "该中药已存在！");
  // Both the refusal and the pick clear the search box.
  EXPECT_EQ(text("Text1"), "") << "the search box is cleared also after the refusal";

  // A double click lays out what was typed by hand.
  auto* r1 = control<QPlainTextEdit>("R1");
  r1->setPlainText("甘草 3g 大枣 5枚");
  testing_support::doubleClickInside(f, "R1");
  // "大枣 5枚" takes 8 columns and gets 5 spaces. The weight 3 + 5 = 8 counts the 5 of "5枚" too.
  EXPECT_EQ(text("R1"), "甘草 3g      大枣 5枚     ");
  EXPECT_EQ(text("Label17"), "中药共 2 味  重量：8g");
}

TEST_F(PrescriptionWindowTest, GridCellsTakeOnlyWhatTheTotalsCanUse) {
  PrescriptionWindow& f = form2();
  PrescriptionState s = f.state();
  // Row 0 has no quantity, so its amount is empty until Lb3_0 is typed into.
  s.grid[0] = {"阿莫西林胶囊", "", "盒", "1.5", "", "10", "西成药·抗生素", "B2", ""};
  s.grid[1] = {"注射费", "1", "次", "2", "", "", "收费项目", "A10", ""};
  f.showState(s);

  type("Lb3_0", "2@$");
  EXPECT_EQ(text("Lb3_0"), "2") << "\"@\" and \"$\" cannot be typed";
  // The amount is 2 × 1.5 shown to three places. Text5_9 sums the row priced under the drug
  // category and Text5_15 the row under the fee category.
  EXPECT_EQ(text("Lb6_0"), "3.000");
  EXPECT_EQ(text("Text5_9"), "3.00");
  EXPECT_EQ(text("Text5_15"), "2.00");
  EXPECT_EQ(text("Label16"), "5.00");
  EXPECT_EQ(text("Text5_16"), "5.00");

  // A row without a name takes no input in any cell. The amount column never takes typing, because
  // it is derived from quantity × price.
  type("Lb3_2", "9");  // a row without a name
  type("Lb5_2", "9");
  type("Lb6_0", "9");  // the amount column
  EXPECT_EQ(text("Lb3_2"), "");
  EXPECT_EQ(text("Lb5_2"), "");
  EXPECT_EQ(text("Lb6_0"), "3.000");

  // After the reorder, the row with code A10 comes before the one with B2. Its amount of 3.000
  // moves with it to row 1.
  testing_support::clickOn(f, "Command12");
  EXPECT_EQ(text("Lb2_0"), "注射费");
  EXPECT_EQ(text("Lb2_1"), "阿莫西林胶囊");
  EXPECT_EQ(text("Lb6_1"), "3.000");

  QWidget* rows = control("Picture1");
  testing_support::clickOn(f, QStringLiteral("Command3_%1").arg(0));
  // Button 3_0 moves the rows panel to −8580 twips.
  EXPECT_EQ(rows->y(), ui::px(-8580));
  control<QScrollBar>("VScroll1")->setValue(5);
  // At scroll value 5 the panel sits at 275 − 19190 / 2 = −9320 twips.
  EXPECT_EQ(rows->y(), ui::px(275 - 19190 / 2.0));
}

// The priced grid drawn in the program's own fonts, for what its narrow cells show.
class PrescriptionWindowGridDrawnTest : public PrescriptionWindowTest {
 protected:
  // The program's fonts stay installed for each test in this fixture, so cell widths are measured
  // as the program draws them.
  testing_support::ProgramFonts fonts;
};

TEST_F(PrescriptionWindowGridDrawnTest, QuantitiesPricesAmountsAndStockReadWholeUpToFiveWholeDigits) {
  PrescriptionWindow& f = form2();
  const struct {
    const char* quantity;
    const char* price;
    const char* amount;
  } cases[] = {
      {"2", "120", "240.000"},
      {"1", "12345", "12345.000"},
      {"1", "99999.999", "99999.999"},
      {"999.5", "1", "999.500"},
  };
  // Each value is as long as its cell holds at digits of the narrowest legible width:
  // nine characters in the 41-pixel price and amount boxes, five in the quantity box,
  // seven in the stock cell.
  for (const auto& c : cases) {
    PrescriptionState s = f.state();
    // The stock cell Lb7 gets 99999.9 and cell Lb10 gets 12345.678. These are the widest values
    // their checks below must show whole.
    s.grid[0] = {"注射用头孢曲松钠", "", "支", "", "", "99999.9", "西成药·抗生素", "", "12345.678"};
    f.showState(s);
    // The price goes in before the quantity, so the amount is worked out when the quantity is
    // typed. For example, 120 then 2 gives 240.000.
    type("Lb5_0", c.price);
    type("Lb3_0", c.quantity);
    ASSERT_EQ(text("Lb6_0"), c.amount);
    // Each cell is checked for text that is not cut off. The grand total Label16 is checked as
    // well, since it repeats the amount.
    for (const char* cell : {"Lb3_0", "Lb5_0", "Lb6_0", "Lb7_0", "Lb10_0", "Label16"})
      EXPECT_TRUE(testing_support::showsWhole(control(cell))) << c.price << " x " << c.quantity;
  }

  // A number that fits is drawn in the grid's own font, also after a wider one.
  PrescriptionState s = f.state();
  // Only quantity and price are emptied. The long name and the stock values of the last case stay
  // in the row.
  s.grid[0][prescription::kQuantity] = "";
  s.grid[0][prescription::kPrice] = "";
  f.showState(s);
  type("Lb5_0", "1.5");
  type("Lb3_0", "2");
  EXPECT_EQ(text("Lb6_0"), "3.000");
  // A value that fits is shown in the name cell's font. Wider values earlier in the test did not
  // leave the amount cell in a smaller one.
  EXPECT_EQ(control("Lb6_0")->font(), control("Lb2_0")->font());
}

}  // namespace
