// Texts in cells narrower than they are: a price, an amount, a date or a name must read as
// what it is, never as another value. A number that does not fit its cell is drawn in a
// narrower face, never so narrow that 3, 6, 8 and 9 run together; a number that fits no
// such face, and a name or an address too wide for its box, is drawn from its first
// character, up to its last character that fits whole, followed by a small mark that more
// follows; resting the mouse on the cell shows the whole text. The cell keeps its place
// and size as designed, and a box the user is typing in scrolls to its caret as usual.
#pragma once

#include "ui/Fonts.h"

#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

// The face narrowed numbers are drawn in: "黑体", whose strokes stay apart when it is drawn
// narrow, where the thin strokes of the window font's narrowed digits fade into each
// other ("88888" reads "38888").
inline const QString kNumberFace = kHeiTi;
// The narrowest a number is drawn, as a share of its face's width: at 60 % the digits of
// that face at the window font's size still differ from each other by more ink than the
// window font's own digits do at full width.
inline constexpr int kNarrowestNumberStretch = 60;
// The room the mark that more follows takes at the right end of a cell, in pixels: the
// mark itself and the gap before it.
inline constexpr int kMoreMarkRoom = 5;

// The room a cell (a QLineEdit or QLabel) leaves for its text, in pixels.
int textRoom(const QWidget* cell);

// The face in which the number `text` is drawn within `room` pixels: `design` itself when
// it fits there; else kNumberFace at the design size, narrowed step by step until it fits,
// down to kNarrowestNumberStretch; a text that fits none of them gets the narrowest.
QFont fittingFont(const QFont& design, const QString& text, int room);

// How many characters of `text`, from the first, a cell draws in `face` within `room`
// pixels: all of them when the text fits; else as many whole characters as leave room for
// the mark that more follows (`cut`).
struct ShownPart {
  int characters = 0;
  bool cut = false;
};
ShownPart shownPart(const QFont& face, const QString& text, int room);

// A number cell: from now on it is drawn in the face that fits its text (its present font
// is its design font), from its beginning with the mark when no face fits. A line edit
// refits on every change of its text, typed or set; a label refits in setWholeText, which
// its writers use instead of setText. A line edit the user is typing in (it has the focus
// and takes typing) draws itself as line edits do.
void keepTextWhole(QLineEdit* box);
void keepTextWhole(QLabel* label);
// A text cell: a text too wide for it is drawn from its beginning, up to its last whole
// character, with the mark; a text that fits keeps the cell's alignment. A line edit the
// user is typing in draws itself as line edits do. Every line edit the kit makes does so.
void keepTextBeginning(QLineEdit* box);
void keepTextBeginning(QLabel* label);
// Sets a label's text and, when it keeps its text whole or its beginning, refits it.
void setWholeText(QLabel* label, const QString& text);
// Refits a cell that keeps its text whole or its beginning to the text it now holds;
// others are left alone.
void fitWholeText(QWidget* cell);

// Fills a box with a text the program read (a load, a reset, a window opening): the box
// shows it from its beginning, with the caret before its first character, unless the user
// is in the box, whose caret then stays where editing left it. The text the box already
// holds leaves it as it is.
void fillBox(QLineEdit* box, const QString& text);

}  // namespace ui
