// The workload window's result line as drawn in its grey strip: whole within the strip,
// in a narrower face whose digits stay apart when it must, or from its beginning with the
// mark and the whole line on hover; its amount never reads as another.
#include "../shell/ShellFixture.h"

#include "reports/WorkloadWindow.h"
#include "support/DrawnText.h"
#include "support/TextRendering.h"
#include "text/Dates.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using reports::WorkloadWindow;

class WorkloadWindowInk : public testing_support::ProgramFont, public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    start();
    login();
  }
  // `count` prescriptions of `total` each, spread over the ten years up to today.
  void savePrescriptions(int count, const QString& total) {
    execMain(QStringLiteral(R"(DELETE FROM "档案";)"
                            R"( WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < @COUNT - 1))"
                            R"( INSERT INTO "档案" ("序号", "0", "5", "16") SELECT printf('%014d', i), '甲',)"
                            R"( date('now', 'localtime', printf('-%d days', i % 3650)), '@TOTAL' FROM n;)")
                 .replace(QStringLiteral("@COUNT"), QString::number(count))
                 .replace(QStringLiteral("@TOTAL"), total));
  }
  static void typeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
  }
};

TEST_F(WorkloadWindowInk, TheResultLineReadsWholeInItsStripOrFromItsBeginningWithTheMark) {
  const QDate today = QDate::currentDate();
  const struct {
    int count;
    const char* total;
    const char* line;
    bool whole;
  } cases[] = {
      // A count of ten years and a twelve-character amount: wider than the strip.
      {10000, "12345.00", "门诊处方数：10000张，业务额(￥)：123450000.00", true},
      // An amount that no legible face fits: its first digits, the mark, the whole on hover.
      {1, "1000000000000000000000000000000000000000000000000000000000000", nullptr, false},
  };
  WorkloadWindow& form = WorkloadWindow::openAfresh(session->windows);
  form.show();
  typeInto(form.Text3, text::isoDate(today.addYears(-10)));
  typeInto(form.Text4, text::isoDate(today));
  QLabel* line = form.Label4;
  const QFont windowFont = form.Command1->font();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    savePrescriptions(c.count, QString::fromLatin1(c.total));
    QTest::mouseClick(form.Command1, Qt::LeftButton);
    if (c.line) {
      ASSERT_EQ(line->text(), QString::fromUtf8(c.line));
    }
    ASSERT_TRUE(line->text().startsWith(QStringLiteral("门诊处方数：%1张").arg(c.count)));
    // What the label draws is what the strip shows: the label stands inside it, where the
    // design puts it.
    EXPECT_TRUE(form.Picture1->rect().contains(line->geometry())) << "the line runs past its strip";
    EXPECT_EQ(line->pos(), QPoint(4, 4));
    if (c.whole)
      EXPECT_TRUE(testing_support::drawsWhole(line));
    else
      EXPECT_TRUE(testing_support::drawsBeginningAndMark(line));
    EXPECT_TRUE(testing_support::digitsStandApart(line, windowFont));
  }
  // A line that fits keeps the window's own face.
  savePrescriptions(2, QStringLiteral("7.5"));
  QTest::mouseClick(form.Command1, Qt::LeftButton);
  ASSERT_EQ(line->text(), QStringLiteral("门诊处方数：2张，业务额(￥)：15.00"));
  EXPECT_EQ(line->font(), windowFont);
  EXPECT_TRUE(testing_support::drawsWhole(line));
}

}  // namespace
