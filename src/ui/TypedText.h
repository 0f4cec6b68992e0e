// What typing, pasting and dropping may put into a box: control characters other than
// tab, carriage return and line feed, and U+FFFD (the mark of bytes that could not be
// decoded), are dropped there, so they never reach a stored name. A one-line box takes no
// tab or line break either: each becomes one blank. Text the program sets (from the data
// files) is never touched.
#pragma once

#include <QPlainTextEdit>
#include <QString>

class QLineEdit;

namespace ui {

// `text` without the characters a box does not take; `caret`, when given, moves left by
// those dropped before it.
QString withoutUntypableCharacters(const QString& text, int* caret = nullptr);

// How a one-line box takes a tab or a line break typed or pasted into it.
enum class LineBreaks {
  Blank,         // each tab, CR LF pair, CR, LF, line or paragraph separator is one blank
  PairsRemoved,  // the same, except that a CR LF pair goes without a trace (a drug's name)
};

// `text` as a one-line box takes it: without the characters no box takes, each tab and
// line break as `breaks` says. `caret`, when given, follows the characters before it.
QString asTypedLine(const QString& text, LineBreaks breaks = LineBreaks::Blank, int* caret = nullptr);

// The text of a one-line box after the user's edit turned `before` into `after`: what the
// edit put in is taken as asTypedLine takes it, and the rest (text the program set
// included) stays as it was. The edit is the part of `after` between the longest
// beginning and the longest end it shares with `before`; `caret` follows.
QString typedLineEdit(const QString& before, const QString& after, int* caret, LineBreaks breaks = LineBreaks::Blank);

// Makes the line box take every edit of the user's by typedLineEdit. A box that gets a
// typing limit later keeps this (the limit's check does the same).
void dropUntypableCharacters(QLineEdit* box, LineBreaks breaks = LineBreaks::Blank);

// A multi-line box that drops them from what is typed, pasted, dropped or committed by
// an input method; its tabs and line breaks stay.
class PlainTextBox : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  // What the box takes of a typed, pasted or committed text.
  virtual QString typable(const QString& text) const { return withoutUntypableCharacters(text); }

  void insertFromMimeData(const QMimeData* source) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui
