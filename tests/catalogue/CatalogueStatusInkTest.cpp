// The catalogue window's status line as drawn: every reason why a row was not saved reads
// whole under the buttons, on a second line when it needs one, and covers no control.
#include "CatalogueWindowFixtureSupport.h"

#include "support/DrawnText.h"
#include "support/FileFaults.h"
#include "support/TextRendering.h"

#include <QMdiSubWindow>
#include <QPushButton>

namespace {

using namespace catalogue;
using testing_support::catalogueRow;

enum class Refusal { RemovedElsewhere, NoInitials, LongNameWithoutInitials, FileInUse };

struct StatusCase {
  Refusal refusal;
  const char* name;
  const char16_t* status;
};

class CatalogueStatusInk : public testing_support::ProgramFont,
                           public testing_support::CatalogueWindowFixture,
                           public ::testing::WithParamInterface<StatusCase> {};

// A name whose first word gives no pinyin initials, with a long rest: its refusal quotes
// the whole name.
const char16_t kLongName[] = u"—— 复方氨基酸注射液18AA-Ⅱ 250ml：12.5g×20瓶 华瑞制药有限公司出品 湖北省医药有限公司经销";

TEST_P(CatalogueStatusInk, TheReasonARowIsNotSavedReadsWhole) {
  const StatusCase& c = GetParam();
  open(catalogueRow("1", QStringLiteral("阿莫西林"), QStringLiteral("西成药·抗生素")));
  form->subWindow()->show();
  switch (c.refusal) {
    case Refusal::RemovedElsewhere:
      execMain(QStringLiteral(R"(DELETE FROM "商品" WHERE "ID号" = '1';)"));
      type(0, kDrawerField, "A3");
      break;
    case Refusal::NoInitials:
      type(1, kNameField, QStringLiteral("——"));
      break;
    case Refusal::LongNameWithoutInitials: {
      QLineEdit* name = enter(1, kNameField);
      name->setText(QString::fromUtf16(kLongName));  // pasted
      break;
    }
    case Refusal::FileInUse: {
      const testing_support::ShortBusyTimeout shortWait;
      const testing_support::ExclusiveLock lock(state.mainDbPath);
      type(1, kNameField, QStringLiteral("布"));
      break;
    }
  }
  QLabel* label8 = control<QLabel>("Label8");
  ASSERT_EQ(label8->text(), QString::fromUtf16(c.status));
  EXPECT_TRUE(testing_support::drawsWhole(label8));
  // The longest goes on onto a second line.
  if (c.refusal == Refusal::LongNameWithoutInitials) {
    const QImage drawn = label8->grab().toImage();
    const QRect ink = testing_support::inkBox(drawn, testing_support::paperOf(drawn, drawn.rect()), drawn.rect());
    EXPECT_GT(ink.height(), 1.5 * QFontMetrics(label8->font()).lineSpacing());
  }

  // It stands clear of every button and of the hint.
  const QRect status = label8->geometry();
  for (const QWidget* control : form->findChildren<QPushButton*>()) {
    if (control->isVisibleTo(form) && control->parentWidget() == form) {
      EXPECT_FALSE(control->geometry().intersects(status)) << control->objectName().toStdString();
    }
  }
  EXPECT_FALSE(form->findChild<QLabel*>(QStringLiteral("Label7"))->geometry().intersects(status));
  EXPECT_FALSE(grid()->geometry().intersects(status));
  EXPECT_LE(status.bottom(), form->height());
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, CatalogueStatusInk,
    ::testing::Values(
        StatusCase{Refusal::RemovedElsewhere, "RemovedElsewhere", u"已在其他工作站删除，未保存"},
        StatusCase{Refusal::NoInitials, "NoInitials", u"未保存：名称“——”取不出拼音首字母：第一个词里没有汉字、字母或数字"},
        StatusCase{Refusal::LongNameWithoutInitials, "LongName",
                   u"未保存：名称“—— 复方氨基酸注射液18AA-Ⅱ 250ml：12.5g×20瓶 华瑞制药有限公司出品 湖北省医药有限公司经销”"
                   u"取不出拼音首字母：第一个词里没有汉字、字母或数字"},
        StatusCase{Refusal::FileInUse, "FileInUse", u"未保存：文件正被其他程序或工作站占用"}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

class CatalogueCaptionInk : public testing_support::ProgramFont, public testing_support::CatalogueWindowFixture {};

// The category prefix over the grid reads whole too, the longest one included.
TEST_F(CatalogueCaptionInk, TheLongestCategoryPrefixReadsWhole) {
  open();
  form->subWindow()->show();
  testing_support::click(*form, QStringLiteral("Command1_8"));
  ASSERT_EQ(control<QLabel>("Label3")->text(), QStringLiteral("西成药·维生素激素"));
  EXPECT_TRUE(testing_support::drawsWhole(control<QLabel>("Label3")));
}

}  // namespace
