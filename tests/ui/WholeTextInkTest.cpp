// Texts in narrow cells as drawn: a number reads whole in a narrower face whose digits stay
// apart, or from its first digit with the mark that more follows; a name too wide for its
// box or label reads from its first character to its last whole one, with the mark; the
// whole text shows on hover.
#include "support/DrawnText.h"
#include "support/ShownWhole.h"
#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/WholeText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QFont windowFont() { return ui::designFont(ui::kSongTi, 9); }

// A cell of the prescription grid's 单价 and 金额 columns: 615 twips, a flat box whose
// number is right-aligned.
struct PriceCell {
  QWidget parent;
  QLineEdit* box = nullptr;
  PriceCell() {
    parent.resize(200, 40);
    box = ui::make<QLineEdit>(&parent, QStringLiteral("Lb6_0"), {0, 0, 615, 225});
    box->setFrame(false);
    box->setFont(windowFont());
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setReadOnly(true);
    ui::keepTextWhole(box);
    parent.show();
  }
};

struct NumberCase {
  const char* text;
  bool whole;  // false: read from the first digit, with the mark
};

// Up to 9 characters every value reads whole; 10 still do in the narrowest legible face;
// longer ones read from their first digit, with the mark, and whole on hover.
const NumberCase kNumbers[] = {
    {"2.400", true},      {"240.000", true},    {"88888.000", true},    {"99999.999", true},     {"38888.963", true},
    {"177777.600", true}, {"666660.000", true}, {"3333333.300", false}, {"12351172.500", false}, {"4800956928.000", false},
};

TEST(WholeTextInk, ANumberInAPriceCellReadsWholeOrFromItsFirstDigitWithTheMark) {
  const testing_support::ProgramFonts fonts;
  PriceCell cell;
  ASSERT_EQ(cell.box->width(), 41);
  for (const NumberCase& c : kNumbers) {
    cell.box->setText(QString::fromLatin1(c.text));
    if (c.whole)
      EXPECT_TRUE(testing_support::drawsWhole(cell.box)) << c.text;
    else
      EXPECT_TRUE(testing_support::drawsBeginningAndMark(cell.box)) << c.text;
  }
  // A label cell of the same width, centred, does the same.
  QLabel label(&cell.parent);
  label.setGeometry(0, 20, 41, 13);
  label.setFont(windowFont());
  label.setAlignment(Qt::AlignCenter);
  ui::keepTextWhole(&label);
  label.show();
  for (const NumberCase& c : kNumbers) {
    ui::setWholeText(&label, QString::fromLatin1(c.text));
    if (c.whole)
      EXPECT_TRUE(testing_support::drawsWhole(&label)) << c.text;
    else
      EXPECT_TRUE(testing_support::drawsBeginningAndMark(&label)) << c.text;
  }
}

// However narrow a number is drawn, its digits differ from each other by at least as much
// ink as the window font's own digits do at full width.
TEST(WholeTextInk, EveryFaceANumberIsDrawnInKeepsItsDigitsApart) {
  const testing_support::ProgramFonts fonts;
  const QFont design = windowFont();
  const double ownDifference = testing_support::leastDigitDifference(design);
  ASSERT_GT(ownDifference, 1.0);
  QList<QFont> faces;
  for (int room = 80; room >= 10; --room) {
    const QFont face = ui::fittingFont(design, QStringLiteral("38888.963"), room);
    if (!faces.contains(face)) faces << face;
  }
  EXPECT_GE(faces.size(), 4) << "the window font and narrower faces";
  for (const QFont& face : faces) {
    SCOPED_TRACE((face.family() + QStringLiteral(" at %1 %").arg(face.stretch())).toStdString());
    EXPECT_GE(testing_support::leastDigitDifference(face), ownDifference);
  }
}

// A name loaded into a box too narrow for it: from its first character to its last whole
// one, then the mark; whole on hover; whole again in a box wide enough.
TEST(WholeTextInk, ANameTooWideForItsBoxReadsFromItsBeginningWithTheMark) {
  const testing_support::ProgramFonts fonts;
  QWidget parent;
  parent.resize(300, 60);
  QLineEdit* name = ui::make<QLineEdit>(&parent, QStringLiteral("Text5_0"), {0, 0, 1200, 300});
  QLineEdit* focus = ui::make<QLineEdit>(&parent, QStringLiteral("Text5_1"), {0, 450, 600, 300});
  parent.show();
  focus->setFocus();
  ui::fillBox(name, QStringLiteral("赵钱孙李周吴郑王"));
  EXPECT_EQ(name->cursorPosition(), 0);
  EXPECT_TRUE(testing_support::drawsBeginningAndMark(name));
  EXPECT_EQ(testing_support::tipOf(name), QStringLiteral("赵钱孙李周吴郑王"));

  ui::fillBox(name, QStringLiteral("李四"));
  EXPECT_TRUE(testing_support::drawsWhole(name));

  // Typed in and left with the caret at its end, it still reads from its beginning.
  name->setFocus();
  name->setText(QStringLiteral("湖北省武汉市洪山区民族大道"));
  focus->setFocus();
  EXPECT_EQ(name->cursorPosition(), name->text().size());
  EXPECT_TRUE(testing_support::drawsBeginningAndMark(name));
}

TEST(WholeTextInk, ACentredNameTooWideForItsLabelReadsFromItsBeginningWithTheMark) {
  const testing_support::ProgramFonts fonts;
  QLabel label;
  label.resize(65, 13);
  label.setAlignment(Qt::AlignCenter);
  ui::keepTextBeginning(&label);
  ui::setWholeText(&label, QStringLiteral("赵钱孙李周吴郑王"));
  EXPECT_TRUE(testing_support::drawsBeginningAndMark(&label));
  EXPECT_EQ(label.font(), windowFont()) << "a name keeps its font";
  EXPECT_EQ(label.text(), QStringLiteral("赵钱孙李周吴郑王")) << "the cell still holds the whole name";

  // A name that fits stands in the middle.
  ui::setWholeText(&label, QStringLiteral("李四"));
  EXPECT_TRUE(testing_support::drawsWhole(&label));
  const QImage drawn = label.grab().toImage();
  const QRect ink = testing_support::inkBox(drawn, testing_support::paperOf(drawn, drawn.rect()), drawn.rect());
  EXPECT_LE(std::abs((ink.left() + ink.right()) / 2 - label.width() / 2), 1);
}

// Where the middle of a drawn label's ink stands, in pixel rows.
double middleOfInk(QLabel* label) {
  const QImage image = label->grab().toImage();
  const QRect ink = testing_support::inkBox(image, testing_support::paperOf(image, image.rect()), image.rect());
  return (ink.top() + ink.bottom()) / 2.0;
}

// A number drawn in the narrower face stands in the middle of its cell, as the numbers in
// the window font beside it do, and keeps its top and bottom.
TEST(WholeTextInk, ANumberDrawnNarrowStandsOnTheLineOfTheNumbersBesideIt) {
  const testing_support::ProgramFonts fonts;
  QLabel fitting, narrow;
  for (QLabel* label : {&fitting, &narrow}) {
    label->resize(49, 13);  // a price cell of the purchase ledger
    label->setAlignment(Qt::AlignCenter);
    ui::keepTextWhole(label);
  }
  ui::setWholeText(&fitting, QStringLiteral("9876.543"));
  ui::setWholeText(&narrow, QStringLiteral("12345.678"));
  ASSERT_EQ(fitting.font(), windowFont());
  ASSERT_NE(narrow.font(), windowFont());
  EXPECT_LE(std::abs(middleOfInk(&narrow) - middleOfInk(&fitting)), 0.5);
  EXPECT_TRUE(testing_support::drawsWhole(&narrow));
  EXPECT_TRUE(testing_support::drawsWhole(&fitting));
  // Back in the window font once the number fits again.
  ui::setWholeText(&narrow, QStringLiteral("3.5"));
  EXPECT_EQ(narrow.font(), windowFont());
}

}  // namespace
