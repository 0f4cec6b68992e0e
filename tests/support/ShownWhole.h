// Checks of narrow cells as drawn: whether a cell shows its whole text or at least its
// beginning, and the program's own fonts for the windows a test builds.
#pragma once

#include "support/DrawnText.h"
#include "ui/Fonts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace testing_support {

// The fonts the program runs with ("宋体" 9 points for every window), for as long as the
// object lives: the widths of the cells are designed for them.
class ProgramFonts {
 public:
  ProgramFonts() : before_(QApplication::font()) {
    ui::installFontSubstitutions();
    QApplication::setFont(ui::designFont(ui::kSongTi, 9));
  }
  ~ProgramFonts() { QApplication::setFont(before_); }
  ProgramFonts(const ProgramFonts&) = delete;
  ProgramFonts& operator=(const ProgramFonts&) = delete;

 private:
  QFont before_;
};

// A cell shows its text whole: its ink is the ink of its whole text drawn in a box wide
// enough, in the face it draws in (support/DrawnText.h).
inline ::testing::AssertionResult showsWhole(QWidget* cell) { return drawsWhole(cell); }

// A label's ink begins with its text's first character, drawn where a box wide enough
// draws it: the label shows its text whole, or its first characters and the mark.
inline ::testing::AssertionResult drawnFromItsBeginning(QLabel* label) {
  const InkReading reading = readInk(label, label->text());
  if (reading.characters == label->text().size() || (reading.characters > 0 && reading.marked))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << label->text().toStdString() << "\" does not start at its left edge "
                                       << reading.trouble.toStdString();
}

// A label too narrow for its text ends at a whole character: what it draws is its first
// characters, each whole, and the mark that more follows.
inline ::testing::AssertionResult endsAtAWholeCharacter(QLabel* label) {
  const InkReading reading = readInk(label, label->text());
  if (reading.characters > 0 && reading.characters < label->text().size() && reading.marked)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << label->text().toStdString() << "\" draws " << reading.characters
                                       << " whole characters" << (reading.marked ? " and a mark" : " and no mark");
}

}  // namespace testing_support
