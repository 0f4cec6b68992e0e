// The prescription window's toolbar on a small catalogue: the picture buttons' press and
// release, 保存's order, 新建 / 续开 / 复制处方 on a filled window, 打印 and 套打 to PDF,
// the medical record through the window's link, and the windows the toolbar opens.
#include "PrescriptionWindowFixture.h"

#include "clinical/MedicalRecordWindow.h"
#include "clinical/TemplatesWindow.h"
#include "prescription/PrescriptionWindow.h"
#include "printing/service/PainterDevice.h"
#include "store/Database.h"
#include "support/PdfReadBack.h"
#include "support/RealInput.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

namespace {

using prescription::PrescriptionState;
using prescription::PrescriptionWindow;
namespace header = prescription::header;

// Indices of the toolbar's buttons.
enum {
  // Each value is the suffix of the Label18_ and Picture4_ controls that button() and buttonBox()
  // look up; no button here takes index 10.
  kNew = 0,
  kContinue = 1,
  kSave = 2,
  kPrint = 3,
  kLog = 4,
  kTemplate = 5,
  kRecord = 6,
  kStatistics = 7,
  kHelp = 8,
  kCopy = 9,
  kOverlay = 11
};

// Every test starts on a catalogue of one drug, with the settings row written below and a
// logged-in session. The helpers reach the prescription window's controls by their object names.
class PrescriptionWindowToolbarTest : public testing_support::PrescriptionWindowFixture {
 protected:
  void SetUp() override {
    startWithOneDrug();
    // The physician, dispenser, department and fee category written here are the defaults the 新建
    // test expects in the header. The 10 mm margins are the ones the print test's word positions
    // assume.
    execMain(R"(UPDATE "设置" SET "医师" = '周明', "发药人" = '陈芳', "科别" = '内科', "费别" = '自费',
                                 "左边距" = '10', "上边距" = '10', "备用1" = '')");
    login();
  }

  QPlainTextEdit* box(const char* name) { return named<QPlainTextEdit>(form2(), name); }
  // A toolbar button is the label Label18_<index>; its frame Picture4_<index> carries the pressed
  // look.
  QLabel* button(int index) { return named<QLabel>(form2(), QStringLiteral("Label18_%1").arg(index)); }
  QFrame* buttonBox(int index) { return named<QFrame>(form2(), QStringLiteral("Picture4_%1").arg(index)); }

  // A press on the button and the release of the same mouse button.
  void click(int index, Qt::MouseButton mouse = Qt::LeftButton) {
    // Both events go to the label itself, at QTest's default point, its centre.
    QTest::mousePress(button(index), mouse);
    QTest::mouseRelease(button(index), mouse);
  }
  // Typed (with a phone number, whose panel is hidden), priced and saved, with a medical record.
  void pricedPrescription() {
    // ASSERT failures here end only this helper, so the calling test goes on past them.
    typePrescription();
    named<QLineEdit>(form2(), "Text5_11")->setText("13800001234");
    testing_support::clickOn(form2(), "Command4");
    ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
    ASSERT_EQ(label("Label16"), "12.50");
    // The record's sections are joined by $, which is why later checks look for the first section
    // followed by $.
    form2().setCurrentRecordText(QStringLiteral("头痛$$$$$$$感冒$$"));
  }
  QString storedOf(const QString& column, const QString& serial) {
    // The column and serial are put into the query as text; columns here include "0", "9", "T1",
    // "剂数" and "病历".
    return stored(QStringLiteral(R"(SELECT "%1" FROM "档案" WHERE "序号" = '%2')").arg(column, serial));
  }
  bool gridEmpty(int lastColumn) {
    const PrescriptionState s = form2().state();
    // Only columns 0 to lastColumn are checked, so later columns such as kCategory may keep text,
    // as the 续开 test needs.
    for (const auto& row : s.grid)
      for (int c = 0; c <= lastColumn; ++c)
        if (!row[c].isEmpty()) return false;
    return true;
  }
  // The sheet in the herbal or the ordinary layout, nothing else changed.
  void layOut(bool herbal) {
    // The window's own state is read back and shown again, so the herbal flag is the only
    // difference.
    PrescriptionState s = form2().state();
    s.herbal = herbal;
    form2().showState(s);
  }
  // The printer replaced by a PDF file in the test's folder.
  QString printToPdf(const QString& name) {
    const QString pdf = folder.sub(name + QStringLiteral(".pdf"));
    // The factory makes a fresh PdfDevice for each print, each writing to the same returned path.
    form2().setPrintDevices([pdf] { return std::make_unique<printing::PdfDevice>(pdf); });
    return pdf;
  }
};

TEST_F(PrescriptionWindowToolbarTest, AnyMouseButtonPressesAndItsReleaseAnywhereRunsTheCommandOnce) {
  // When TAVORIN_SHOTS names a folder, pictures of the toolbar and window are saved there;
  // otherwise nothing is grabbed.
  const QString shots = qEnvironmentVariable("TAVORIN_SHOTS");
  QWidget* toolbar = named<QWidget>(form2(), "Frame1");
  for (const Qt::MouseButton mouse : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
    SCOPED_TRACE(static_cast<int>(mouse));
    dialogs.messages.clear();
    // 保存 on an empty window is the probe: once it runs, it refuses with one message asking for the
    // patient's name.
    QTest::mousePress(button(kSave), mouse);
    EXPECT_EQ(buttonBox(kSave)->frameShape(), QFrame::Panel);
    EXPECT_EQ(buttonBox(kSave)->frameShadow(), QFrame::Sunken);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "the command waits for the release";
    if (!shots.isEmpty() && mouse == Qt::LeftButton) toolbar->grab().save(shots + "/toolbar-pressed.png");

    // Released far outside the button: the command runs all the same, once.
    QTest::mouseRelease(button(kSave), mouse, {}, QPoint(-600, 400));
    EXPECT_EQ(dialogs.texts(), QStringList{"请输入患者姓名！"});
    EXPECT_EQ(buttonBox(kSave)->frameShape(), QFrame::NoFrame);
    // The command must also leave the model idle, for every mouse button.
    EXPECT_FALSE(form2().model().busy());
  }
  if (!shots.isEmpty()) {
    toolbar->grab().save(shots + "/toolbar.png");
    form2().window()->grab().save(shots + "/window.png");
  }
}

TEST_F(PrescriptionWindowToolbarTest, SaveStoresThenListsTodayThenHidesTheSymptomList) {
  struct Case {
    const char* name;
    bool saved;
  };
  // The stored case runs first and the refused one second, so the final count of 1 shows the
  // refused save stored nothing.
  for (const Case& c : {Case{"张三", true}, Case{"", false}}) {
    SCOPED_TRACE(c.name);
    PrescriptionWindow& f = form2();
    typePrescription();
    named<QLineEdit>(f, "Text5_0")->setText(c.name);
    // Both dates are set to a past day so that the reset to today's list is visible.
    named<QLineEdit>(f, "Text3")->setText("2000-01-01");
    named<QLineEdit>(f, "Text4")->setText("2000-01-01");
    named<QListWidget>(f, "List8")->show();
    dialogs.messages.clear();

    click(kSave);
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(named<QLineEdit>(f, "Text3")->text(), today) << "today's list, also after a refused save";
    EXPECT_EQ(named<QLineEdit>(f, "Text4")->text(), today);
    EXPECT_FALSE(named<QListWidget>(f, "List8")->isVisible());
    if (c.saved) {
      EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
      EXPECT_EQ(storedOf("0", label("Label4")), "张三");
      // One row means the today list was read again after the record was stored.
      EXPECT_EQ(historyRows().size(), 1) << "the list is filled after the save";
    } else {
      EXPECT_EQ(dialogs.texts(), QStringList{"请输入患者姓名！"});
    }
  }
  EXPECT_EQ(stored(R"(SELECT COUNT(*) FROM "档案")"), "1");
}

TEST_F(PrescriptionWindowToolbarTest, SaveOnAHerbalSheetLaysTheHerbsOutBeforeStoringThem) {
  PrescriptionWindow& f = form2();
  // Category button 14 (中药) switches the sheet to the herbal layout before anything is typed.
  testing_support::clickOn(f, QStringLiteral("Command1_%1").arg(14));  // 中药: the herbal layout
  ASSERT_TRUE(f.herbalSheet());
  typePatient();
  const QString typed = QStringLiteral("黄芪30g 当归10g 白术15g");
  box("R1")->setPlainText(typed);
  click(kSave);
  const QString laidOut = f.state().text;
  // Comparing the laid-out text with the stored T1 column shows the layout happens before the row
  // is written.
  EXPECT_NE(laidOut, typed);
  EXPECT_TRUE(laidOut.startsWith("黄芪30g ")) << laidOut.toStdString();
  EXPECT_EQ(storedOf("T1", label("Label4")), laidOut);
}

TEST_F(PrescriptionWindowToolbarTest, NewEmptiesTheFilledWindowAndTakesTheDefaults) {
  pricedPrescription();
  PrescriptionWindow& f = form2();
  f.addHerbalUsages({QStringLiteral("水煎服")});
  const QString usage = f.herbalUsage();
  // The medical-record window is opened first, so its closing on 新建 can be checked.
  click(kRecord);
  ASSERT_NE(loaded<clinical::MedicalRecordWindow>(), nullptr);
  const QString serial = label("Label4");

  click(kNew);
  const PrescriptionState s = f.state();
  EXPECT_EQ(loaded<clinical::MedicalRecordWindow>(), nullptr) << "the medical-record window goes";
  EXPECT_NE(s.number, serial);
  // The new serial begins with the header's record number, yet differs from the saved one.
  EXPECT_TRUE(s.number.startsWith(s.header[header::kRecordNumber]));
  for (int i : {header::kName, header::kSex, header::kAge, header::kAddress, header::kDiagnosis, header::kPhone,
                header::kDrugFee, header::kOtherFee, header::kTotal})
    EXPECT_EQ(s.header[i], "") << i;
  EXPECT_EQ(s.header[header::kPhysician], "周明");
  EXPECT_EQ(s.header[header::kDispenser], "陈芳");
  // The checker gets 陈芳 as well, though the settings row only set 发药人.
  EXPECT_EQ(s.header[header::kChecker], "陈芳");
  EXPECT_EQ(s.header[header::kDepartment], "内科");
  EXPECT_EQ(s.header[header::kFeeCategory], "自费");
  // The allergy field takes 无 rather than staying empty.
  EXPECT_EQ(s.header[header::kAllergy], "无");
  EXPECT_EQ(s.header[header::kDate], QDate::currentDate().toString("yyyy-MM-dd"));
  EXPECT_EQ(s.text, "");
  EXPECT_EQ(s.infusionCard, "");
  EXPECT_EQ(s.symptoms, "");
  EXPECT_TRUE(gridEmpty(prescription::kGridColumns - 1));
  EXPECT_EQ(s.total, "");
  EXPECT_EQ(s.dispenseMark, "");
  EXPECT_EQ(s.medicalRecord, "");
  EXPECT_EQ(f.herbalUsage(), usage) << "the usage phrase stays";
  EXPECT_EQ(f.focusWidget(), named<QLineEdit>(f, "Text5_0"));
  EXPECT_FALSE(f.model().busy());
}

TEST_F(PrescriptionWindowToolbarTest, NewAndContinueLayTheSheetOutForTheCategoryAndNameTheLayout) {
  struct Case {
    int category;
    std::optional<bool> herbal;  // nullopt: the layout stays
  };
  // Categories 0 and 11 force the ordinary layout, 14 and 15 the herbal one, and 12, 13 and 16
  // keep whatever layout was there. For example, 12 with a herbal sheet before stays herbal and
  // Label2_4 reads 中医.
  const Case cases[] = {{0, false}, {11, false}, {12, std::nullopt}, {13, std::nullopt},
                        {14, true}, {15, true},  {16, std::nullopt}};
  PrescriptionWindow& f = form2();
  for (int command : {kNew, kContinue})
    for (const Case& c : cases)
      for (bool herbalBefore : {false, true}) {
        SCOPED_TRACE(testing::Message() << "command " << command << " category " << c.category << " herbal before "
                                        << herbalBefore);
        // The category is chosen before the layout is forced, so the command sees both as set
        // here.
        f.model().chooseCategory(c.category);
        layOut(herbalBefore);
        // The dose count is set to 3 so that a reset is visible.
        named<QLineEdit>(f, "Text6")->setText("3");
        click(command);
        const bool herbal = c.herbal.value_or(herbalBefore);
        EXPECT_EQ(f.herbalSheet(), herbal);
        EXPECT_EQ(label("Label2_4"), herbal ? "中医" : "普通");
        // Only categories that force the herbal layout reset the doses to 7; the others leave
        // Text6 unchecked.
        if (c.herbal == true) {
          EXPECT_EQ(named<QLineEdit>(f, "Text6")->text(), "7");
        }
      }
}

TEST_F(PrescriptionWindowToolbarTest, ContinueKeepsThePatientAndTheRecordAndEmptiesThePrescription) {
  pricedPrescription();
  PrescriptionWindow& f = form2();
  click(kRecord);
  auto* record = loaded<clinical::MedicalRecordWindow>();
  ASSERT_NE(record, nullptr);
  // Text typed into the record window before 续开 must survive the window's closing.
  named<QPlainTextEdit>(*record, "Text2_0")->setPlainText("发热一天");
  const PrescriptionState before = f.state();

  click(kContinue);
  const PrescriptionState s = f.state();
  EXPECT_EQ(loaded<clinical::MedicalRecordWindow>(), nullptr);
  EXPECT_NE(s.number, before.number);
  for (int i : {header::kName, header::kSex, header::kAge, header::kDiagnosis, header::kPhone, header::kChineseDate})
    EXPECT_EQ(s.header[i], before.header[i]) << i;
  for (int i : {header::kDrugFee, header::kOtherFee, header::kTotal}) EXPECT_EQ(s.header[i], "") << i;
  EXPECT_EQ(s.text, "");
  EXPECT_EQ(s.infusionCard, "");
  EXPECT_EQ(s.symptoms, before.symptoms);
  EXPECT_TRUE(s.medicalRecord.startsWith("发热一天$")) << "the record window's sections stay with the patient";
  // Columns up to kStock are emptied, while each row keeps its category, checked on row 0.
  EXPECT_TRUE(gridEmpty(prescription::kStock));
  EXPECT_EQ(s.grid[0][prescription::kCategory], before.grid[0][prescription::kCategory]);
  EXPECT_FALSE(s.grid[0][prescription::kCategory].isEmpty());
  // Focus goes to Text1 rather than the name box, since the patient stays.
  EXPECT_EQ(f.focusWidget(), named<QLineEdit>(f, "Text1"));
}

TEST_F(PrescriptionWindowToolbarTest, CopyBlanksTheTextForAMomentThenShowsItUnderANewNumber) {
  pricedPrescription();
  PrescriptionWindow& f = form2();
  const PrescriptionState before = f.state();

  // During the pause: the text shows empty, and a 保存 clicked then waits for the copy.
  QString duringPause = QStringLiteral("<not looked at>");
  // The timer fires inside click(kCopy), because the copy's pause keeps the event loop running;
  // 100 ms falls well inside the 300 ms pause.
  QTimer::singleShot(100, &f, [&] {
    duringPause = f.state().text;
    click(kSave);
  });
  QElapsedTimer took;
  took.start();
  click(kCopy);
  EXPECT_GE(took.elapsed(), 300);
  EXPECT_EQ(duringPause, "");

  const PrescriptionState s = f.state();
  EXPECT_NE(s.number, before.number);
  EXPECT_EQ(s.text, before.text);
  EXPECT_EQ(s.infusionCard, before.infusionCard);
  EXPECT_EQ(s.header[header::kName], "张三");
  EXPECT_EQ(s.medicalRecord, before.medicalRecord);
  EXPECT_TRUE(gridEmpty(prescription::kGridColumns - 1));
  for (int i : {header::kDrugFee, header::kOtherFee, header::kTotal}) EXPECT_EQ(s.header[i], "") << i;
  EXPECT_EQ(s.total, "");
  EXPECT_EQ(f.focusWidget(), named<QLineEdit>(f, "Text1"));

  // The waiting 保存 runs now and stores the copied text.
  QTest::qWait(50);
  // The waiting save stores under the new number, with the text from before the copy.
  EXPECT_EQ(storedOf("T1", s.number), before.text);

  // A second copy within the same second still gets a number of its own.
  click(kCopy);
  EXPECT_NE(label("Label4"), s.number);
}

TEST_F(PrescriptionWindowToolbarTest, PrintPutsTheSheetOnPaper) {
  pricedPrescription();
  const QString pdf = printToPdf("sheet");
  click(kPrint);
  ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
  testing_support::keepPrintCopy(pdf, "toolbar-sheet");
  const testing_support::PdfPage page = testing_support::readBackPdf(pdf);
  for (const char* word : {"张三", "阿莫西林胶囊", "12.50"})
    EXPECT_TRUE(page.text().contains(QString::fromUtf8(word))) << word << "\n" << page.text().toStdString();
  // The sheet's name at 1.2 times its place on the window (centred across the sheet, top
  // 540 twips); margins of 10 mm leave it there.
  const QLabel* sheetName = named<QLabel>(form2(), "Label2_3");
  // The expected x is the label's x scaled by 15 and then by 1.2; y is 540 × 1.2 = 648 twips.
  testing_support::expectWordAt(page, "处", sheetName->x() * 15 * 1.2, 540 * 1.2);
  // The phone was typed in pricedPrescription but its panel is hidden, so it must not reach the
  // page.
  EXPECT_FALSE(page.text().contains("13800001234")) << "the phone's panel is hidden";
  EXPECT_TRUE(named<QLineEdit>(form2(), "Text5_11")->isHidden()) << "and its box stays hidden on the window";
}

// 剂数 typed after pricing: the herbs' quantities, 药费 and 合计 follow at once, nothing is
// saved or listed until 保存; the sheet prints and 发药 takes what the window shows. On a
// dispensed prescription the grid follows as it does a typed quantity, and no stock moves.
TEST_F(PrescriptionWindowToolbarTest, ADoseCountTypedAfterPricingCarriesTheGridTheFeeAndThePrint) {
  // 当归 costs 0.2 with 500 in stock, 黄芪 0.3 with 300, and 挂号费 is a fee item at 3 with no stock.
  execMain(R"(INSERT INTO "商品" ("ID号","名称","查询","分类","单位","单价","斗位") VALUES
                ('2','当归','当归-dg-1$','中药','g','0.2','500'), ('3','黄芪','黄芪-hq-1$','中药','g','0.3','300'),
                ('4','挂号费','挂号费-ghf-1$','收费项目','次','3',''))");
  PrescriptionWindow& f = form2();
  testing_support::clickOn(f, "Command1_14");  // 中药
  typePatient();
  box("R1")->setPlainText("当归 10g 黄芪 15g\n挂号费 1");
  testing_support::clickOn(f, "Command4");
  ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
  const auto quantities = [&] {
    return QStringList{named<QLineEdit>(f, "Lb3_0")->text(), named<QLineEdit>(f, "Lb3_1")->text(),
                       named<QLineEdit>(f, "Lb3_2")->text()};
  };
  // The herbal layout starts at 7 doses: 10 g × 7 = 70, 15 g × 7 = 105, and the fee's 1 is not
  // multiplied.
  ASSERT_EQ(quantities(), (QStringList{"70", "105", "1"}));
  // 70 × 0.2 + 105 × 0.3 = 14 + 31.5 = 45.50.
  ASSERT_EQ(named<QLineEdit>(f, "Text5_9")->text(), "45.50");
  // A snapshot of the list, to show the dose change does not read it again.
  const auto listed = f.model().historyRows();

  auto* doses = named<QLineEdit>(f, "Text6");
  QTest::mouseClick(doses, Qt::LeftButton);
  // Select-all and real key clicks replace the 7 just as typing would.
  QTest::keyClick(doses, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(doses, "5");
  // 5 doses: 10 × 5 = 50 and 15 × 5 = 75; the fee stays 1.
  EXPECT_EQ(quantities(), (QStringList{"50", "75", "1"}));
  // Row 1 is 黄芪: 75 × 0.3 = 22.500.
  EXPECT_EQ(named<QLineEdit>(f, "Lb6_1")->text(), "22.500");
  EXPECT_EQ(named<QLineEdit>(f, "Text5_9")->text(), "32.50");
  EXPECT_EQ(named<QLineEdit>(f, "Text5_15")->text(), "3.00");
  // The drug fee 32.50 plus the other fee 3.00 makes 35.50.
  EXPECT_EQ(named<QLineEdit>(f, "Text5_16")->text(), "35.50");
  EXPECT_EQ(label("Label16"), "35.50");
  EXPECT_EQ(f.model().historyRows(), listed) << "the list is not read again";
  EXPECT_EQ(storedOf("剂数", label("Label4")), "7") << "nothing is saved yet";

  QStringList printed;
  // KeptTexts collects every printed string into the list, so the print can be checked without a
  // file.
  f.setPrintDevices([&printed] { return std::make_unique<testing_support::KeptTexts>(printed); });
  click(kPrint);
  for (const char* shown : {"5", "32.50", "35.50"}) EXPECT_TRUE(printed.contains(shown)) << shown;
  // The old values are 7 doses, 45.50 and 45.50 + 3.00 = 48.50.
  for (const char* old : {"7", "45.50", "48.50"}) EXPECT_FALSE(printed.contains(old)) << old;

  // Command21 saves the dose count and the drug fee, stored in columns 剂数 and 9.
  testing_support::clickOn(f, "Command21");
  EXPECT_EQ(storedOf("剂数", label("Label4")), "5");
  EXPECT_EQ(storedOf("9", label("Label4")), "32.50");
  testing_support::clickOn(f, "Command14");  // 发药
  ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
  // Dispensing takes the shown quantities from stock: 500 − 50 = 450 and 300 − 75 = 225.
  EXPECT_EQ(stored(R"(SELECT "斗位" FROM "商品" WHERE "名称" = '当归')"), "450");
  EXPECT_EQ(stored(R"(SELECT "斗位" FROM "商品" WHERE "名称" = '黄芪')"), "225");

  // On the dispensed prescription, 3 doses give 30 and 45, but the stock stays where dispensing
  // left it.
  QTest::keyClick(doses, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(doses, "3");
  EXPECT_EQ(quantities(), (QStringList{"30", "45", "1"}));
  EXPECT_EQ(stored(R"(SELECT "斗位" FROM "商品" WHERE "名称" = '当归')"), "450") << "no stock moves";
}

TEST_F(PrescriptionWindowToolbarTest, OverlayPrintPutsTheValuesAtTheTemplatePositions) {
  pricedPrescription();
  const QString pdf = printToPdf("overlay");
  click(kOverlay);
  ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
  testing_support::keepPrintCopy(pdf, "toolbar-overlay");
  const testing_support::PdfPage page = testing_support::readBackPdf(pdf);
  // Template positions are in these units, so the name at (10, 20) lands at about (408, 816)
  // twips.
  constexpr double u = 40.824;  // twips of one template unit
  testing_support::expectWordAt(page, "张三", 10 * u, 20 * u);
  testing_support::expectWordAt(page, "12.50", 10 * u, 180 * u);  // 药费
  EXPECT_TRUE(page.text().contains("阿莫西林胶囊")) << page.text().toStdString();
  // A missing 处 shows the overlay prints values only, without the sheet's captions.
  EXPECT_EQ(page.find("处"), nullptr) << "the form brings its own captions";
}

TEST_F(PrescriptionWindowToolbarTest, TheMedicalRecordReadsAndSavesThroughThePrescriptionWindow) {
  typePrescription();
  click(kRecord);
  auto* record = loaded<clinical::MedicalRecordWindow>();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->isVisible());
  EXPECT_EQ(named<QLabel>(*record, "Label2_2")->text(), "姓名：张三");
  // typePrescription typed the diagnosis 感冒, which fills this section of the record window.
  EXPECT_EQ(named<QPlainTextEdit>(*record, "Text2_7")->toPlainText(), "感冒") << "the diagnosis presets its section";

  named<QPlainTextEdit>(*record, "Text2_0")->setPlainText("头痛三天");
  // The record window's 保存 writes through the prescription window: into the stored 病历 column and
  // into the window's state.
  testing_support::click(*record, "Command3");  // 保存
  ASSERT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
  EXPECT_TRUE(storedOf("病历", label("Label4")).startsWith("头痛三天$"));
  EXPECT_TRUE(form2().state().medicalRecord.startsWith("头痛三天$"));
}

TEST_F(PrescriptionWindowToolbarTest, LogStatisticsAndRecordOpenAfresh) {
  struct Case {
    int index;
    const char* window;
  };
  // Form7, Form12 and Form14 are the registry names of the windows that 日志, 统计 and 病历 open.
  for (const Case& c : {Case{kLog, "Form7"}, Case{kStatistics, "Form12"}, Case{kRecord, "Form14"}}) {
    SCOPED_TRACE(c.window);
    click(c.index);
    ui::Window* first = session->windows.find(c.window);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // A QPointer becomes null once the first window is deleted.
    const QPointer<ui::Window> old(first);
    click(c.index);
    // Pending deferred deletions are run now; without this step the old window would still exist.
    flushDeletes();
    EXPECT_TRUE(old.isNull()) << "the open window is closed and shown afresh";
    // A new window under the same name replaces the closed one.
    EXPECT_TRUE(session->windows.isLoaded(c.window));
  }
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(PrescriptionWindowToolbarTest, SaveAsTemplateOpensTheTemplatesOnTheSheetsKindWithItsText) {
  for (bool herbal : {false, true}) {
    SCOPED_TRACE(herbal);
    layOut(herbal);
    box("R1")->setPlainText(herbal ? "黄芪30g" : "阿莫西林胶囊 0.25g*24粒×2");
    click(kTemplate);
    auto* templates = loaded<clinical::TemplatesWindow>();
    ASSERT_NE(templates, nullptr);
    // Option1_0 is checked for a herbal sheet and Option1_1 for an ordinary one.
    EXPECT_TRUE(named<QRadioButton>(*templates, herbal ? "Option1_0" : "Option1_1")->isChecked());
    EXPECT_EQ(named<QPlainTextEdit>(*templates, "Text2")->toPlainText(), box("R1")->toPlainText());
  }
}

TEST_F(PrescriptionWindowToolbarTest, AWindowThatCannotBeHadIsSaid) {
  // The registry's factory for Form12 now returns nothing, so the statistics window cannot be
  // made.
  session->windows.define("Form12", ui::WindowRegistry::Kind::Child, [] { return nullptr; });
  click(kStatistics);
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].text.startsWith("无法完成“统计”：")) << dialogs.messages[0].text.toStdString();
  // After the failure the model is not left busy.
  EXPECT_FALSE(form2().model().busy());
}

TEST_F(PrescriptionWindowToolbarTest, HelpPagesOpenInTheBrowser) {
  click(kHelp);
  // The help button is clicked first, then Command13; both pages must open in order, with no other
  // address.
  named<QPushButton>(form2(), "Command13")->click();
  EXPECT_EQ(dialogs.openedUrls,
            (QList<QUrl>{QUrl("https://tavorin.example/help"), QUrl("https://tavorin.example/pricing-help")}));
}

}  // namespace
