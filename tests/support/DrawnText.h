// What a widget's text looks like on the screen: the widget is drawn (grabbed) and its ink
// is compared, pixel for pixel, with the same text drawn in a box wide enough for it, in
// the face and colours the widget draws in. A text drawn whole matches
// the wide box's ink; a text drawn from its beginning matches the wide box's ink of its
// first characters; a text scrolled, clipped or cut through a character matches neither.
#pragma once

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QList>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace testing_support {

// The colour the widget draws its text in.
inline QColor textColourOf(const QWidget* widget) {
  if (qobject_cast<const QLineEdit*>(widget)) return widget->palette().color(QPalette::Text);
  return widget->palette().color(widget->foregroundRole());
}

inline QString textOf(const QWidget* widget) {
  if (const auto* box = qobject_cast<const QLineEdit*>(widget)) return box->text();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  return {};
}

// The commonest colour inside `area` of the image: the paper the text stands on.
inline QRgb paperOf(const QImage& image, const QRect& area) {
  QHash<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  QRgb paper = 0;
  int most = -1;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) std::tie(paper, most) = std::make_pair(it.key(), it.value());
  return paper;
}

// The smallest rectangle inside `area` that holds every pixel other than the paper;
// empty when there is none.
inline QRect inkBox(const QImage& image, QRgb paper, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixel(x, y) != paper) box |= QRect(x, y, 1, 1);
  return box;
}

// `text` drawn on one line in a box wide enough for it, `phase` of a pixel right of the
// box's left edge (a cell that centres or right-aligns its text may start it between two
// pixels): the picture.
inline QImage drawnInAWideBox(const QString& text, const QFont& face, const QColor& ink, const QColor& paper,
                              double phase = 0) {
  const QFontMetrics metrics(face);
  QImage image(metrics.horizontalAdvance(text) + 4 * metrics.height(), 3 * metrics.height(),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(paper);
  QPainter painter(&image);
  painter.setFont(face);
  painter.setPen(ink);
  painter.drawText(QPointF(metrics.height() + phase, metrics.height() + metrics.ascent()), text);
  return image;
}

// Whether the two boxes of the two pictures hold the same pixels.
inline bool samePixels(const QImage& a, const QRect& boxA, const QImage& b, const QRect& boxB) {
  if (boxA.size() != boxB.size()) return false;
  for (int y = 0; y < boxA.height(); ++y)
    for (int x = 0; x < boxA.width(); ++x)
      if (a.pixel(boxA.left() + x, boxA.top() + y) != b.pixel(boxB.left() + x, boxB.top() + y)) return false;
  return true;
}

// Whether the ink inside `area` is a mark pointing on to the right, not a piece of a
// character: a few columns, the first at least 4 pixels high, each no higher than the one
// before it and the last lower than the first.
inline bool pointsOnward(const QImage& image, QRgb paper, const QRect& area) {
  QList<int> heights;
  for (int x = area.left(); x <= area.right(); ++x)
    heights << inkBox(image, paper, QRect(x, area.top(), 1, area.height())).height();
  if (heights.isEmpty() || heights.size() > 6 || heights.first() < 4 || heights.last() >= heights.first()) return false;
  for (int i = 1; i < heights.size(); ++i)
    if (heights[i] > heights[i - 1]) return false;
  return true;
}

// What a widget's ink shows of a text: how many of its characters, from the first, it
// draws whole in the lines it draws (each line going on where the last ended), on how
// many lines, and whether a mark that more follows stands after the last one. A label that
// wraps its text is read whole or not at all.
struct InkReading {
  int characters = 0;
  int lines = 0;
  bool marked = false;
  QString trouble;  // what could not be read, if anything
};

// Where a widget draws its text: a line edit inside its frame, a label inside its margins.
inline QRect textArea(QWidget* widget) {
  if (auto* box = qobject_cast<QLineEdit*>(widget)) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box) & box->rect();
    // A framed box's frame may shade the pixels just inside it; its text keeps clear of them.
    return box->hasFrame() ? contents.adjusted(1, 1, -1, -1) : contents;
  }
  return widget->contentsRect();
}

// `text` drawn by a plain label that wraps it as `wrapping` does, at its width, in a box tall
// enough for every line: the grab.
inline QImage drawnInATallBox(const QLabel* wrapping, const QString& text, const QColor& ink, const QColor& paper) {
  QLabel label;
  label.setTextFormat(Qt::PlainText);
  label.setFont(wrapping->font());
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, ink);
  palette.setColor(QPalette::Window, paper);
  label.setPalette(palette);
  label.setAutoFillBackground(true);
  label.setAlignment(wrapping->alignment());
  label.setWordWrap(true);
  label.setText(text);
  const int width = wrapping->contentsRect().width();
  label.resize(width, 2 * label.heightForWidth(width) + 4 * QFontMetrics(wrapping->font()).height());
  return label.grab().toImage();
}

inline InkReading readInk(QWidget* widget, const QString& text) {
  InkReading reading;
  if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap()) {
    // A wrapping label reads whole when its ink is that of the same text wrapped in a box
    // tall enough.
    const QImage drawn = label->grab().toImage();
    const QRect area = label->contentsRect() & drawn.rect();
    const QRgb paper = paperOf(drawn, area);
    const QImage tall = drawnInATallBox(label, text, textColourOf(label), QColor::fromRgb(paper));
    if (samePixels(drawn, inkBox(drawn, paper, area), tall, inkBox(tall, paperOf(tall, tall.rect()), tall.rect()))) {
      reading.characters = static_cast<int>(text.size());
      reading.lines = 1;
    } else {
      reading.trouble = QStringLiteral("the wrapped lines are not those of a box tall enough");
    }
    return reading;
  }
  const QImage drawn = widget->grab().toImage();
  const QRect area = textArea(widget) & drawn.rect();
  const QRgb paper = paperOf(drawn, area);
  const QColor ink = textColourOf(widget);
  const QFont face = widget->font();

  // The bands of pixel rows that hold ink, one for each line of text.
  QList<QPair<int, int>> bands;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const bool inked = !inkBox(drawn, paper, QRect(area.left(), y, area.width(), 1)).isEmpty();
    if (!inked) continue;
    if (!bands.isEmpty() && bands.last().second == y - 1)
      bands.last().second = y;
    else
      bands.append({y, y});
  }

  // The longest run of the text from `from` whose wide-box ink is the ink of `box`.
  const auto longestMatch = [&](int from, const QRect& box) -> int {
    for (int length = static_cast<int>(text.size()) - from; length > 0; --length)
      for (int eighths = 0; eighths < 8; ++eighths) {
        const QImage wide = drawnInAWideBox(text.mid(from, length), face, ink, QColor::fromRgb(paper), eighths / 8.0);
        if (samePixels(drawn, box, wide, inkBox(wide, paper, wide.rect()))) return length;
      }
    return 0;
  };

  int from = 0;
  for (int b = 0; b < bands.size(); ++b) {
    const QRect band(area.left(), bands[b].first, area.width(), bands[b].second - bands[b].first + 1);
    const QRect box = inkBox(drawn, paper, band);
    int length = from < text.size() ? longestMatch(from, box) : 0;
    if (length == 0 && b == bands.size() - 1) {
      // The last ink of the line may be a mark: the columns after the last blank column.
      int x = box.right();
      while (x >= box.left() && !inkBox(drawn, paper, QRect(x, band.top(), 1, band.height())).isEmpty()) --x;
      const QRect before = inkBox(drawn, paper, QRect(box.left(), band.top(), x - box.left() + 1, band.height()));
      const QRect last(x + 1, band.top(), box.right() - x, band.height());
      if (x > box.left() && !before.isEmpty() && pointsOnward(drawn, paper, last)) {
        length = longestMatch(from, before);
        reading.marked = length > 0;
      }
    }
    if (length == 0) {
      reading.trouble =
          QStringLiteral("line %1 of the drawing is no run of \"%2\" from character %3").arg(b + 1).arg(text).arg(from);
      break;
    }
    from += length;
    ++reading.lines;
  }
  reading.characters = from;
  return reading;
}

// How far apart two digits are drawn in `font` at a fraction of a pixel from the left: the
// ink by which their pictures differ, in pixels of full black.
inline double inkDifference(const QFont& font, QChar a, QChar b, double phase) {
  const auto picture = [&](QChar digit) {
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(3 + phase, 17), QString(digit));
    return image;
  };
  const QImage first = picture(a);
  const QImage second = picture(b);
  double difference = 0;
  for (int y = 0; y < first.height(); ++y)
    for (int x = 0; x < first.width(); ++x)
      difference += std::abs(qGray(first.pixel(x, y)) - qGray(second.pixel(x, y))) / 255.0;
  return difference;
}

// The least ink by which any two digits drawn in `font` differ, wherever between two pixels
// they stand. A face whose digits differ less than the window font's own at full width
// lets 3 read as 8.
inline double leastDigitDifference(const QFont& font) {
  const QString digits = QStringLiteral("0123456789");
  double least = 1e9;
  for (double phase : {0.0, 0.25, 0.5, 0.75})
    for (int a = 0; a < digits.size(); ++a)
      for (int b = a + 1; b < digits.size(); ++b) least = std::min(least, inkDifference(font, digits[a], digits[b], phase));
  return least;
}

// The cell's digits stand apart at least as far as those of `windowFont` at full width.
inline ::testing::AssertionResult digitsStandApart(QWidget* cell, const QFont& windowFont) {
  const double own = leastDigitDifference(windowFont);
  const double drawn = leastDigitDifference(cell->font());
  if (drawn >= own) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << cell->objectName().toStdString() << " draws its digits in "
                                       << cell->font().family().toStdString() << " at " << cell->font().stretch()
                                       << " %, whose digits differ by " << drawn << " px of ink, less than the " << own
                                       << " of the window font";
}

// What a widget shows when the mouse rests on it; "" when no tip shows.
inline QString tipOf(QWidget* widget) {
  const QPoint middle(widget->width() / 2, widget->height() / 2);
  QHelpEvent event(QEvent::ToolTip, middle, widget->mapToGlobal(middle));
  QApplication::sendEvent(widget, &event);
  const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return tip;
}

// The widget draws its whole text, on as many lines as it takes, with no mark.
inline ::testing::AssertionResult drawsWhole(QWidget* widget) {
  const QString text = textOf(widget);
  const InkReading reading = readInk(widget, text);
  if (reading.characters == text.size() && !reading.marked) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << widget->objectName().toStdString() << " draws " << reading.characters << " of the "
                                       << text.size() << " characters of \"" << text.toStdString() << "\""
                                       << (reading.marked ? " and a mark" : "") << " " << reading.trouble.toStdString();
}

// The widget draws its text's first characters whole, then a mark that more follows, and
// shows the whole text on hover.
inline ::testing::AssertionResult drawsBeginningAndMark(QWidget* widget) {
  const QString text = textOf(widget);
  const InkReading reading = readInk(widget, text);
  if (reading.characters < 1 || reading.characters >= text.size() || !reading.marked || reading.lines != 1)
    return ::testing::AssertionFailure() << widget->objectName().toStdString() << " draws " << reading.characters
                                         << " of the " << text.size() << " characters of \"" << text.toStdString() << "\""
                                         << (reading.marked ? " and a mark" : " and no mark") << " "
                                         << reading.trouble.toStdString();
  if (!tipOf(widget).startsWith(text))
    return ::testing::AssertionFailure() << "hovering " << widget->objectName().toStdString() << " shows \""
                                         << tipOf(widget).toStdString() << "\"";
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
