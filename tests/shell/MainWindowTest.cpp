// The main window: its menu, the "open afresh" rule, the bell switch, the resize rule,
// the prescription window's piece that it touches, and closing.
#include "ShellFixture.h"

#include "clinical/WordListWindow.h"
#include "links/TemplatesLink.h"
#include "links/WordListLink.h"
#include "prescription/PrescriptionWindow.h"
#include "prescription/service/HerbalUsages.h"
#include "shell/MainWindow.h"
#include "shell/AboutWindow.h"
#include "shell/SettingsWindow.h"
#include "startup/BackgroundNameIndexFill.h"
#include "store/Database.h"
#include "store/RecordNameIndex.h"
#include "store/RecordNameIndexFill.h"
#include "support/MadeIndexes.h"
#include "support/TypedKeys.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QTimer>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWindow>

namespace {

using prescription::PrescriptionWindow;
using shell::MainWindow;

// Unlike the login fixture, the constructor does not start the program: each test calls start()
// and login() itself, so it can redefine windows in between. shownChildren counts visible sub
// windows of the client area whose widget has that object name.
class MainWindowTest : public testing_support::ShellFixture {
 protected:
  MainWindow& form1() { return window<MainWindow>(); }
  PrescriptionWindow& form2() { return window<PrescriptionWindow>(); }
  int shownChildren(const QString& name) {
    // Deferred deletions run first, so a sub window closed but not yet deleted is not counted.
    flushDeletes();
    int n = 0;
    for (QMdiSubWindow* sub : form1().clientArea()->subWindowList())
      n += sub->isVisible() && sub->widget() && sub->widget()->objectName() == name ? 1 : 0;
    return n;
  }
};

TEST_F(MainWindowTest, TheMenuHasTwelveEntriesAndTwentySevenItemsCaptionedAsDesigned) {
  start();
  login();
  const QStringList expected = {"综合设置(S)",   "药物维护(Y)",   "出入库管理(G)",     ">进货明细管理",       ">进货统计",
                                ">销售明细管理", ">销售统计",     "模板维护(M)",       ">人个组套\\中药方剂", ">病历模板维护",
                                ">添加常用地址", ">添加常用诊断", ">添加常用症状",     ">添加中药用法",       "处方录入(C)",
                                "套打设置(P)",   "联网设置(L)",   ">主机设置",         ">分机设置",           "门诊病历(B)",
                                "业务统计(T)",   "门诊日志(Z)",   "智能笔画输入法(S)", "操作帮助(H)",         ">操作帮助",
                                ">访问作者主页", ">版本信息"};
  QStringList captions;
  int entries = 0;
  // Top-level entries are added as they are and their submenu items with a leading ">", so the
  // flat list keeps the nesting: 12 entries plus 15 items give 27. No entry or item may have a
  // shortcut.
  for (QAction* entry : form1().menuBar()->actions()) {
    ++entries;
    captions << entry->text();
    EXPECT_TRUE(entry->shortcut().isEmpty());
    if (QMenu* submenu = entry->menu()) {
      for (QAction* item : submenu->actions()) {
        captions << ">" + item->text();
        EXPECT_TRUE(item->shortcut().isEmpty());
      }
    }
  }
  EXPECT_EQ(entries, 12);
  EXPECT_EQ(captions.size(), 27);
  EXPECT_EQ(captions, expected);

  // Actions are found by object name, which can differ from the caption; the host item exists but
  // is hidden and disabled, while the six named ones are visible and enabled.
  auto* host = form1().findChild<QAction*>("主机设置");
  ASSERT_NE(host, nullptr);
  EXPECT_FALSE(host->isVisible());
  EXPECT_FALSE(host->isEnabled());
  for (const char* name : {"综合设置", "进药管理", "个人模板", "添加中药用法", "分机设置", "版本信息"}) {
    QAction* item = form1().findChild<QAction*>(QString::fromUtf8(name));
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->isVisible() && item->isEnabled()) << name;
  }
}

TEST_F(MainWindowTest, CaptionColourAndTheSheetOfThePrescriptionWindow) {
  start();
  login();
  // The caption keeps its private-use character; the title bar gets a blank for it.
  const QString caption = QString("Tavorin") + QChar(0xE779) + "V12.1" + QChar(0xE779);
  EXPECT_EQ(MainWindow::kCaption, caption);
  // Each U+E779 in the caption becomes a space in the window title, so the title ends in a blank
  // after the version.
  EXPECT_EQ(form1().windowTitle(), QString(caption).replace(QChar(0xE779), u' '));
  EXPECT_EQ(form1().clientArea()->background().color(), QColor(144, 163, 178));

  EXPECT_EQ(form2().windowTitle(), "处方录入 - Tavorin 门诊处方管理系统");
  EXPECT_EQ(form2().subWindow()->mdiArea(), form1().clientArea());
  // Sizes are given in twips and turned into pixels by ui::pxSize and ui::pxRect, as the layout is
  // designed.
  EXPECT_EQ(form2().size(), ui::pxSize(15015, 9510));
  auto* sheet = named<QFrame>(form2(), "Picture2");
  EXPECT_EQ(sheet->geometry(), ui::pxRect(3720, 840, 6120, 8625));
  QLabel* title = named<QLabel>(form2(), "Label2_0");
  QLabel* sheetName = named<QLabel>(form2(), "Label2_3");
  EXPECT_EQ(title->text(), "示例卫生所");
  EXPECT_EQ(sheetName->text(), "处  方  笺");
  for (QLabel* label : {title, sheetName}) {
    // x * 2 + width equal to the sheet's width means equal margins on both sides: a 200-pixel
    // label at x 104 on a 408-pixel sheet gives 104 * 2 + 200 = 408.
    EXPECT_NEAR(label->x() * 2 + label->width(), sheet->width(), 1) << label->text().toStdString();
  }
  EXPECT_EQ(title->y(), ui::px(120));
  EXPECT_FALSE(named<QComboBox>(form2(), "C1")->isVisibleTo(sheet));
  EXPECT_EQ(named<QTimer>(form2(), "Timer1")->interval(), 3000);
  // The unit name came from the stored row; the settings window is made only when opened.
  EXPECT_EQ(loaded<shell::SettingsWindow>(), nullptr);
}

TEST_F(MainWindowTest, TheBellTimerFollowsTheMarkerFileAtStart) {
  // Each pass resets the session and runs the deferred deletions so the program starts afresh; the
  // marker file is made or removed after start() and before login(), so only its presence at the
  // login decides whether Timer1 runs.
  for (bool marker : {true, false}) {
    SCOPED_TRACE(marker ? "marker" : "no marker");
    session.reset();
    flushDeletes();
    start();
    QFile file(dataFile("Lstz.ini"));
    if (marker)
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    else
      ASSERT_TRUE(file.remove());
    login();
    EXPECT_EQ(named<QTimer>(form2(), "Timer1")->isActive(), marker);
  }
}

TEST_F(MainWindowTest, OpeningAWindowFromTheMenuClosesItAndShowsItAfresh) {
  start();
  login();
  chooseFromMenu("版本信息");
  shell::AboutWindow* first = loaded<shell::AboutWindow>();
  ASSERT_NE(first, nullptr);
  // Moving the first window to 0,0 lets the second opening show, by its Left, whether it was
  // placed afresh instead of keeping the old place.
  first->Move(0, 0);
  chooseFromMenu("版本信息");
  shell::AboutWindow* second = loaded<shell::AboutWindow>();
  EXPECT_NE(first, second);
  EXPECT_EQ(shownChildren("Form10"), 1);
  EXPECT_NE(second->Left(), 0) << "freshly placed";
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(MainWindowTest, PrescriptionEntryBringsTheWindowForwardUnchanged) {
  start();
  login();
  // The usage added here marks the window, so an unchanged list after the menu choice shows it is
  // the same object, not a new one.
  PrescriptionWindow* before = &form2();
  before->addHerbalUsages({"半成品"});
  chooseFromMenu("版本信息");
  chooseFromMenu("开具处方");
  EXPECT_EQ(&form2(), before);
  EXPECT_EQ(form2().herbalUsages(), before->herbalUsages());
  EXPECT_EQ(form1().clientArea()->activeSubWindow(), form2().subWindow());

  // Closed, it comes back afresh.
  form2().subWindow()->close();
  EXPECT_EQ(loaded<PrescriptionWindow>(), nullptr);
  chooseFromMenu("开具处方");
  ASSERT_NE(loaded<PrescriptionWindow>(), nullptr);
  EXPECT_TRUE(loaded<PrescriptionWindow>()->isShown());
}

TEST_F(MainWindowTest, AWindowThatCannotBeHadGivesOneMessageAndTheProgramGoesOn) {
  start();
  login();
  // Two windows whose creation fails, as a window does when its tables cannot be read.
  for (const char* name : {"Form17", "Form13"})
    session->windows.define(name, ui::WindowRegistry::Kind::Child,
                            []() -> ui::Window* { throw ui::WindowUnavailable("数据表无法打开"); });
  chooseFromMenu("进药管理");
  chooseFromMenu("用药统计");
  // Two failures give exactly two messages, and the main window stays up with no end of the
  // program.
  ASSERT_EQ(dialogs.messages.size(), 2);
  EXPECT_TRUE(dialogs.messages[0].text.startsWith("无法完成“进货明细管理”")) << dialogs.messages[0].text.toStdString();
  EXPECT_EQ(dialogs.messages[0].title, "提示");
  EXPECT_TRUE(form1().isShown());
  EXPECT_EQ(processEnds, 0);
  // The hidden item cannot be clicked, so its handler is called as the menu would call it.
  form1().choose("主机设置");  // does nothing
  // Calling the hidden item's handler adds no message.
  EXPECT_EQ(dialogs.messages.size(), 2);
}

// Stand-ins for the word-list and templates windows: they record what the menu asks.
class WordListDouble : public ui::Window, public links::WordListLink {
 public:
  // Writes "new" each time the factory builds one, so the journal tells whether a menu choice made
  // the window afresh. showPhraseList writes caption, list name and whether the window was already
  // shown when asked.
  explicit WordListDouble(QStringList& journal) : ui::Window("Form5"), journal_(journal) { journal_ << "new"; }
  void showPhraseList(const QString& caption, const QString& listName) override {
    journal_ << QStringLiteral("%1|%2|%3").arg(caption, listName, isShown() ? "shown" : "hidden");
  }

 private:
  // Refers to the test's local journal, which must outlive every window the factory builds.
  QStringList& journal_;
};

class TemplatesDouble : public ui::Window, public links::TemplatesLink {
 public:
  // Records only the category chosen; a taken prescription is ignored.
  explicit TemplatesDouble(QStringList& journal) : ui::Window("Form4"), journal_(journal) {}
  void chooseCategory(int option) override { journal_ << QStringLiteral("category %1").arg(option); }
  void takePrescription(bool, const QString&) override {}

 private:
  QStringList& journal_;
};

// The doubles are defined after start() and before login(), so they replace the real windows for
// the whole session. Form5 is built twice, once per word-list item; Form4 writes no "new", so its
// only line is the category. Only one Form5 is shown afterwards, as the first was closed.
TEST_F(MainWindowTest, TheWordListAndTemplateItemsOpenTheirWindowsAfreshOnTheirList) {
  start();
  QStringList journal;
  session->windows.define("Form5", ui::WindowRegistry::Kind::Child, [&] { return new WordListDouble(journal); });
  session->windows.define("Form4", ui::WindowRegistry::Kind::Child, [&] { return new TemplatesDouble(journal); });
  login();

  chooseFromMenu("添加常用地址");
  chooseFromMenu("添加中药用法");
  chooseFromMenu("病历模板");
  EXPECT_EQ(journal, (QStringList{"new", "常用地址维护|地    址|shown", "new", "添加中药用法|中药用法|shown", "category 2"}));
  EXPECT_EQ(shownChildren("Form5"), 1);
  EXPECT_EQ(shownChildren("Form4"), 1);
  EXPECT_TRUE(dialogs.messages.isEmpty());

  // A window under that name that is not the word-list window is refused, with a message.
  session->windows.unload("Form5");
  // A plain ui::Window under Form5 does not implement WordListLink, so the menu refuses it with
  // one message instead of calling it.
  session->windows.define("Form5", ui::WindowRegistry::Kind::Child, [] { return new ui::Window("Form5"); });
  chooseFromMenu("诊断名称");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].text.startsWith("无法完成“添加常用诊断”")) << dialogs.messages[0].text.toStdString();
}

TEST_F(MainWindowTest, TheHelpItemsOpenTheirPagesThroughDialogs) {
  start();
  login();
  // The dialogs object records the pages asked for in order; with openUrlSucceeds false the next
  // open fails, and the one message names the page that could not be opened.
  chooseFromMenu("操作帮助");
  chooseFromMenu("访问作者主页");
  EXPECT_EQ(dialogs.openedUrls, (QList<QUrl>{QUrl("https://tavorin.example/help"), QUrl("https://tavorin.example/home")}));
  dialogs.openUrlSucceeds = false;
  chooseFromMenu("操作帮助");
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].text.contains("https://tavorin.example/help"));
}

TEST_F(MainWindowTest, TheNormalWindowKeepsItsMinimumSizeAndThePrescriptionWindowCentred) {
  start();
  login();
  form1().showNormal();
  // A size below the minimum is not kept: the width and height end exactly at the minimum.
  form1().resize(ui::pxSize(12000, 9000));
  EXPECT_EQ(form1().Width(), MainWindow::kMinimumWidth);
  EXPECT_EQ(form1().Height(), MainWindow::kMinimumHeight);

  form1().resize(ui::pxSize(18000, 12000));
  EXPECT_GT(form1().Width(), MainWindow::kMinimumWidth) << "a larger size stays";
  const auto expectCentred = [&] {
    // The prescription window sits at the centre less 150 twips across and 450 down, within one
    // pixel in twips: a 18000-twip main width and a 15015-twip window give (18000 - 15015) / 2 -
    // 150 = 1342.
    EXPECT_NEAR(form2().Left(), (form1().Width() - form2().Width()) / 2 - 150, ui::kTwipsPerPixel);
    EXPECT_NEAR(form2().Top(), (form1().Height() - form2().Height()) / 2 - 450, ui::kTwipsPerPixel);
  };
  expectCentred();

  // A closed prescription window comes back with the next resize.
  form2().subWindow()->close();
  EXPECT_EQ(loaded<PrescriptionWindow>(), nullptr);
  // The resize itself rebuilds the closed prescription window, and it is centred by the same rule.
  form1().resize(ui::pxSize(17000, 11500));
  ASSERT_NE(loaded<PrescriptionWindow>(), nullptr);
  expectCentred();
}

TEST_F(MainWindowTest, RestoredFromMaximisedTheTitleBarStaysOnTheScreenAtTheMinimumSize) {
  start();
  login();
  // Login leaves the main window maximised; showNormal must put the frame's top within the
  // screen's available area and keep the minimum size.
  ASSERT_TRUE(form1().isMaximized());
  form1().showNormal();
  const QRect work = form1().screen()->availableGeometry();
  EXPECT_GE(form1().frameGeometry().top(), work.top()) << "the title bar is where the mouse reaches it";
  EXPECT_GE(form1().Width(), MainWindow::kMinimumWidth);
  EXPECT_GE(form1().Height(), MainWindow::kMinimumHeight);

  // A restore that would put the frame above the working area brings it back down.
  form1().setGeometry(work);
  EXPECT_GE(form1().frameGeometry().top(), work.top());
}

TEST_F(MainWindowTest, TheSettingsAndOverlayWindowsStayAboveTheMainWindowWhenItIsClicked) {
  start();
  login();
  chooseFromMenu("综合设置");
  chooseFromMenu("套打设置");
  // Clicks on the client area and the menu bar raise the main window; each owned window must stay
  // visible, enabled and non-modal above it.
  QTest::mouseClick(form1().clientArea()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(form1().menuBar(), Qt::LeftButton, {}, QPoint(form1().menuBar()->width() - 5, 5));
  for (const char* name : {"Form8", "Form19"}) {
    SCOPED_TRACE(name);
    ui::Window* w = session->windows.find(name);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // Its own top-level window, owned by the main window, which the desktop keeps below it.
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), &form1());
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), form1().windowHandle());
    EXPECT_EQ(w->windowModality(), Qt::NonModal) << "the main window stays usable";
    EXPECT_TRUE(w->isEnabled());
  }
  // Reopened from the menu, it starts afresh and is owned again.
  ui::Window* before = session->windows.find("Form8");
  chooseFromMenu("综合设置");
  flushDeletes();
  ui::Window* after = session->windows.find("Form8");
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->windowHandle()->transientParent(), form1().windowHandle());
}

TEST_F(MainWindowTest, AWindowThatCannotGrowOffersNoMaximise) {
  start();
  login();
  // Only the main window offers maximise; each child listed keeps its close button but has no
  // maximise button.
  EXPECT_TRUE(form1().windowFlags() & Qt::WindowMaximizeButtonHint) << "the main window grows";
  for (const char* item : {"版本信息", "药物维护", "综合设置", "套打设置", "笔画输入法"}) chooseFromMenu(item);
  for (const char* name : {"Form2", "Form3", "Form10", "Form8", "Form19", "Form21"}) {
    SCOPED_TRACE(name);
    ui::Window* w = session->windows.find(name);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->frame()->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->frame()->windowFlags() & Qt::WindowCloseButtonHint);
  }
  // A double click on a child window's title bar, which maximises a window that can grow,
  // leaves it as it is, and the next window opens as designed.
  QMdiSubWindow* about = session->windows.find("Form10")->subWindow();
  // The double click lands a third of the way across the title bar and half its height down,
  // inside the bar whatever the style's height.
  const int titleBar = about->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, about);
  testing_support::doubleClick(about, QPoint(about->width() / 3, titleBar / 2));
  EXPECT_FALSE(about->isMaximized());
  chooseFromMenu("门诊病历");
  // The window opened after the double click also stays unmaximised.
  EXPECT_FALSE(session->windows.find("Form14")->subWindow()->isMaximized());
}

TEST_F(MainWindowTest, ClosingClosesTheChildrenHidesTheRestAndEndsTheProgram) {
  start();
  login();
  chooseFromMenu("综合设置");
  chooseFromMenu("版本信息");
  ASSERT_TRUE(loaded<shell::SettingsWindow>()->isShown());
  // Closing the main window closes the child windows, only hides the top-level settings window and
  // ends the program once.
  form1().close();
  EXPECT_EQ(loaded<shell::AboutWindow>(), nullptr) << "children close with their own handling";
  EXPECT_EQ(loaded<PrescriptionWindow>(), nullptr);
  EXPECT_FALSE(loaded<shell::SettingsWindow>()->isShown()) << "top-level windows are only hidden";
  EXPECT_EQ(processEnds, 1);
}

}  // namespace

namespace {

using prescription::PrescriptionWindow;
using shell::MainWindow;

// The constructor calls start(), so each test can change the database with execMain before
// login(). usageBox lists the items of the C1 box; usageRows counts the usage rows through its own
// read-only connection, so it sees only what was written to the file.
class MainWindowDataTest : public testing_support::ShellFixture {
 protected:
  MainWindowDataTest() { start(); }
  QStringList usageBox() {
    QStringList items;
    auto* box = named<QComboBox>(*loaded<PrescriptionWindow>(), "C1");
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
  }
  int usageRows() {
    store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
    SQLite::Statement q(db.sql(), R"(SELECT count(*) FROM "诊断" WHERE "拼音" = '中药用法')");
    q.executeStep();
    return q.getColumn(0).getInt();
  }
};

TEST_F(MainWindowDataTest, AFreshListIsSeededAndTheUsageBoxFilled) {
  // With no rows the list is empty, so the login stores two and fills the box with both in that
  // order.
  execMain(R"(DELETE FROM "诊断")");
  login();
  EXPECT_EQ(usageRows(), 2);
  EXPECT_EQ(usageBox(), (QStringList{"用法：加水100ml分3次煎服。", "用法：水煎或酒水各半煎服。"}));
}

TEST_F(MainWindowDataTest, PresentUsagesGoIntoTheBoxAfterWhatItHeld) {
  execMain(R"(DELETE FROM "诊断";
              INSERT INTO "诊断" ("序号", "拼音", "名称") VALUES ('用法：饭后温服。', '中药用法', '用法：饭后温服。-yfwf'),
                                                          ('用法：先煎石膏。', '中药用法', '用法：先煎石膏。-yfxjsg');)");
  // A prescription window whose usage box already holds a phrase when the main window fills it.
  session->windows.define(PrescriptionWindow::kName, ui::WindowRegistry::Kind::Child, [this] {
    auto* form2 = new PrescriptionWindow(*session);
    named<QComboBox>(*form2, "C1")->addItem("已有用法");
    return form2;
  });
  login();
  EXPECT_EQ(usageRows(), 2);
  EXPECT_EQ(usageBox(), (QStringList{"已有用法", "用法：饭后温服。", "用法：先煎石膏。"}));
}

TEST_F(MainWindowDataTest, ClosingRebuildsIncompleteKeysBeforeTheProgramEnds) {
  // The goods row has a search key without a trailing '$', while the template row's key has one;
  // the count of keys ending in '$' tells whether the close rebuilt the goods key.
  execMain(R"(DELETE FROM "商品";
              DELETE FROM "个人模板";
              INSERT INTO "商品" ("ID号", "名称", "查询", "分类") VALUES ('1', '桂枝', '桂枝-gz', '中药');
              INSERT INTO "个人模板" ("名称", "查询", "分类") VALUES ('桂枝汤', '桂枝汤gzt11441533$', '中药方剂');)");
  login();
  int keysAtEnd = -1;
  // The count is taken when the program ends, so 1 means the rebuild ran before the end, not
  // after.
  session->endProcess = [&] {
    store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
    SQLite::Statement q(db.sql(), R"(SELECT count(*) FROM "商品" WHERE "查询" LIKE '%$')");
    q.executeStep();
    keysAtEnd = q.getColumn(0).getInt();
  };
  window<MainWindow>().close();
  EXPECT_EQ(keysAtEnd, 1) << "rebuilt before the program ends";
}

// The first close on a file of an earlier build, while the first start's fill of the name
// pieces runs: the close stops it before its own steps (the two never write at once), the
// fill keeps what it made as a fill cut short does, and the next start's fill goes on from
// there to exact pieces. The close keeps its own steps.
TEST_F(MainWindowDataTest, TheCloseStopsTheFirstStartsFillBeforeItsOwnStepsAndTheFillKeepsItsWork) {
  // The piece tables and triggers are dropped so the file looks like one of an earlier build, and
  // 50000 records (i from 0 to 49999) keep the fill running long enough for the close to catch it.
  execMain(R"(DELETE FROM "商品";
              INSERT INTO "商品" ("ID号", "名称", "查询", "分类") VALUES ('1', '桂枝', '桂枝-gz', '中药');
              DROP TRIGGER "档案_片段_添加"; DROP TRIGGER "档案_片段_删除"; DROP TRIGGER "档案_片段_修改";
              DROP TABLE "档案_片段"; DROP TABLE "档案_片段位"; DROP TABLE "档案_片段版本";
              DROP TABLE IF EXISTS "档案_片段变动"; DROP TABLE IF EXISTS "档案_片段进度";
              WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < 50000)
              INSERT INTO "档案" ("序号", "0", "5", "40")
              SELECT printf('2014%010dA1', i), substr('王李张刘陈杨黄赵', i % 8 + 1, 1) || substr('伟芳娜敏静丽', i / 8 % 6 + 1, 1)
                || i, '2014-01-01', 'wf' || i FROM n;)");
  login();
  const auto completeKeys = [this] {
    store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
    return db.sql().execAndGet(R"(SELECT count(*) FROM "商品" WHERE "查询" LIKE '%$')").getInt();
  };
  // Reads the latest progress row as token and number; a missing table or no row gives an empty
  // token and 0.
  const auto progress = [this] {
    store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
    try {
      SQLite::Statement row(db.sql(), R"(SELECT "标记", "号" FROM "档案_片段进度" ORDER BY rowid DESC LIMIT 1)");
      return row.executeStep()
                 ? std::pair(QString::fromStdString(row.getColumn(0).getString()), qint64(row.getColumn(1).getInt64()))
                 : std::pair(QString(), qint64(0));
    } catch (const SQLite::Exception&) {
      return std::pair(QString(), qint64(0));  // not begun, or done
    }
  };
  const testing_support::TempFolder scratch;
  startup::BackgroundNameIndexFill fill(state.mainDbPath, scratch.path());
  // Waits up to 60 s until the fill has recorded progress, so the close below meets a fill already
  // under way.
  ASSERT_TRUE(QTest::qWaitFor([&] { return progress().second >= 1; }, 60000)) << "the fill never read";

  int stops = 0;
  bool fillRanAtTheStop = false;
  int keysAtTheStop = -1;
  int keysAtTheEnd = -1;
  // waitFor(0) false means the fill still ran when the close stopped it; 0 complete keys then
  // shows the close's own steps had not yet run.
  session->stopBackgroundWork = [&] {
    ++stops;
    fillRanAtTheStop = !fill.waitFor(0);
    keysAtTheStop = completeKeys();
    fill.stop();
  };
  session->endProcess = [&] {
    ++processEnds;
    keysAtTheEnd = completeKeys();
  };
  window<MainWindow>().close();
  ASSERT_EQ(stops, 1) << "the close did not stop the fill";
  ASSERT_TRUE(fillRanAtTheStop) << "the fill ended before the close: too few records";
  EXPECT_EQ(keysAtTheStop, 0) << "the close's own steps ran before the fill stopped";
  EXPECT_EQ(keysAtTheEnd, 1) << "the close's own steps";
  EXPECT_EQ(processEnds, 1);
  EXPECT_TRUE(fill.waitFor(0)) << "the fill runs on after the close";

  // What it made is kept: the next start's fill goes on from it.
  const auto [token, checkpoint] = progress();
  EXPECT_FALSE(token.isEmpty());
  EXPECT_GE(checkpoint, 1);
  {
    store::RecordNameIndexFill next(state.mainDbPath, nullptr, scratch.path());
    // Each step must show the same token and a number not below the checkpoint, so the fill
    // resumed instead of reading again from the start.
    while (next.step()) {
      const auto [now, at] = progress();
      if (now.isEmpty()) continue;  // complete
      ASSERT_EQ(now, token) << "read again from the start";
      EXPECT_GE(at, checkpoint);
    }
  }
  store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
  // After the resumed fill, the index is ready and has no missing or extra pieces.
  EXPECT_TRUE(store::recordNameIndexReady(db));
  EXPECT_EQ(testing_support::piecesMissingAndExtra(state.mainDbPath), std::make_pair(0, 0));
}

// The load gives the prescription window the herbal usages, stored first when the list
// has none; phrases that cannot be read leave the list empty and say why, once.
TEST_F(MainWindowTest, TheLoadSeedsTheHerbalUsagesOrSaysWhyItCannot) {
  start();
  login();
  // The list equals the defaults and no message was shown.
  EXPECT_EQ(form2().herbalUsages(), prescription::defaultHerbalUsages());
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join("|").toStdString();
}

// The prescription window closed by its close box and opened again from the menu offers
// the herbal usages as it did at its first opening, in their order and with the same one
// shown and taken; the list as the word list left it meanwhile, not seeded again.
TEST_F(MainWindowTest, AReopenedPrescriptionWindowOffersTheHerbalUsagesAsStoredNow) {
  start();
  login();
  // Gives the joined usage list, the text the box shows and the usage the window's state takes, so
  // one comparison covers order, shown item and taken item.
  const auto usages = [this] {
    auto* box = named<QComboBox>(form2(), "C1");
    return QStringList{form2().herbalUsages().join('|'), box->currentText(), form2().state().usage};
  };
  const QStringList first = usages();
  ASSERT_EQ(first[0], prescription::defaultHerbalUsages().join('|'));
  ASSERT_FALSE(first[1].isEmpty());
  const auto closeAndReopen = [this] {
    testing_support::clickCloseBox(form2().subWindow());
    flushDeletes();
    ASSERT_EQ(loaded<PrescriptionWindow>(), nullptr);
    chooseFromMenu("开具处方");
    ASSERT_NE(loaded<PrescriptionWindow>(), nullptr);
  };
  closeAndReopen();
  EXPECT_EQ(usages(), first);
  // Showing the box on the sheet must not change the list, the shown item or the taken one.
  testing_support::click(form2(), "Command1_14");  // 中药: the box shows on the sheet
  EXPECT_TRUE(named<QComboBox>(form2(), "C1")->isVisible());
  EXPECT_EQ(usages(), first);

  // While the prescription window is closed, the word list adds a phrase and deletes one.
  testing_support::clickCloseBox(form2().subWindow());
  flushDeletes();
  chooseFromMenu("添加中药用法");
  clinical::PhraseListWindow* words = loaded<clinical::PhraseListWindow>();
  ASSERT_NE(words, nullptr);
  words->Text3->setFocus();
  testing_support::typeKeys(words->Text3, QStringLiteral("饭后温服"));
  QTest::keyClick(words->Text3, Qt::Key_Return);
  // Adding the typed phrase makes 3 entries; deleting the first leaves 2. From defaults [d0, d1]
  // this gives [d1, new], with d1 shown and taken on reopening.
  ASSERT_EQ(words->List1->count(), 3);
  QTest::mouseClick(words->List1->viewport(), Qt::LeftButton, {},
                    words->List1->visualItemRect(words->List1->item(0)).center());
  testing_support::click(*words, "Command1");  // 删  除
  ASSERT_EQ(words->List1->count(), 2);
  // The changes are made while no prescription window is loaded, so it must read the stored list
  // when reopened.
  ASSERT_EQ(loaded<PrescriptionWindow>(), nullptr) << "changed while the prescription window was closed";
  chooseFromMenu("开具处方");
  const QStringList now = {prescription::defaultHerbalUsages()[1], "饭后温服"};
  EXPECT_EQ(usages(), (QStringList{now.join('|'), now[0], now[0]}));
  EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(MainWindowTest, HerbalUsagesThatCannotBeReadAreToldAtTheLoad) {
  start();
  // With the table gone the usages cannot be read: the list stays empty and exactly one message
  // gives the prefix followed by a reason.
  execMain(R"(DROP TABLE "诊断")");
  login();
  EXPECT_TRUE(form2().herbalUsages().isEmpty());
  ASSERT_EQ(dialogs.messages.size(), 1) << dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(dialogs.messages[0].text.startsWith("中药用法无法读取：")) << dialogs.messages[0].text.toStdString();
  EXPECT_GT(dialogs.messages[0].text.size(), QString("中药用法无法读取：").size());
  EXPECT_EQ(dialogs.messages[0].title, "提示");
}

}  // namespace
