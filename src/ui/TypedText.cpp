/*
 * Filters what users put into text boxes. untypable singles out control characters other than tab,
 * CR and LF, plus U+FFFD. asTypedLine also turns tabs and line breaks into blanks. typedLineEdit
 * applies asTypedLine only to the span an edit changed. Line boxes get this through
 * UntypableFilter, a validator that runs typedLineEdit on each user edit and tracks the last text
 * through textChanged. PlainTextBox strips the same characters from pasted, committed and typed
 * text, keeping its line breaks.
 */
#include "ui/TypedText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QValidator>

#include <algorithm>

namespace ui {
namespace {

bool untypable(QChar c) {
  // Tab, CR and LF are Other_Control, so they are exempted here; asTypedLine treats them as breaks
  // instead.
  if (c == u'\t' || c == u'\r' || c == u'\n') return false;
  return c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter;
}

bool holdsUntypable(const QString& text) { return std::any_of(text.begin(), text.end(), untypable); }

bool breaksTheLine(QChar c) {
  return c == u'\t' || c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Takes the user's edits of a line box by typedLineEdit; the program's own setText passes
// whole, as the box is not marked modified while it is judged.
class UntypableFilter : public QValidator {
 public:
  UntypableFilter(QLineEdit* box, LineBreaks breaks) : QValidator(box), box_(box), before_(box->text()), breaks_(breaks) {
    // The box already holds the edited text while the edit is judged; what it held before
    // is kept here, from every change that stood.
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { before_ = text; });
  }

  State validate(QString& input, int& caret) const override {
    // The box is not modified while the program's setText is judged, so that text passes
    // untouched.
    if (box_->isModified()) input = typedLineEdit(before_, input, &caret, breaks_);
    return Acceptable;
  }

 private:
  QLineEdit* box_;
  QString before_;
  LineBreaks breaks_;
};

}  // namespace

QString withoutUntypableCharacters(const QString& text, int* caret) {
  QString kept;
  kept.reserve(text.size());
  int newCaret = caret ? *caret : 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!untypable(text[i])) {
      kept += text[i];
    } else if (caret && i < *caret) {
      --newCaret;
    }
  }
  if (caret) *caret = newCaret;
  return kept;
}

QString asTypedLine(const QString& text, LineBreaks breaks, int* caret) {
  // Nothing to change: the text and the caret come back as they were.
  if (!holdsUntypable(text) && std::none_of(text.begin(), text.end(), breaksTheLine)) return text;
  QString line;
  line.reserve(text.size());
  int newCaret = -1;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // The caret becomes the output length at the first index at or past it. For "a\r\nb" with
    // caret 3, Blank gives "a b" with caret 2.
    if (caret && newCaret < 0 && i >= *caret) newCaret = static_cast<int>(line.size());
    const QChar c = text[i];
    if (untypable(c)) continue;
    if (!breaksTheLine(c)) {
      line += c;
      continue;
    }
    // With PairsRemoved a CR LF pair adds nothing, so "a\r\nb" becomes "ab"; a lone CR or LF still
    // becomes a blank.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      ++i;  // the pair is one line break
      if (breaks == LineBreaks::PairsRemoved) continue;
    }
    line += u' ';
  }
  if (caret) *caret = newCaret < 0 ? static_cast<int>(line.size()) : newCaret;
  return line;
}

QString typedLineEdit(const QString& before, const QString& after, int* caret, LineBreaks breaks) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype start = 0;
  while (start < shorter && before[start] == after[start]) ++start;
  qsizetype kept = 0;  // the common end
  while (kept < shorter - start && before[before.size() - 1 - kept] == after[after.size() - 1 - kept]) ++kept;
  const qsizetype end = after.size() - kept;
  const QString put = after.mid(start, end - start);
  // The caret is moved into put's own coordinates and clamped to it.
  int caretInPut = caret ? std::clamp(*caret - static_cast<int>(start), 0, static_cast<int>(put.size())) : 0;
  const QString taken = asTypedLine(put, breaks, caret ? &caretInPut : nullptr);
  if (taken == put) return after;
  if (caret) {
    // A caret after the edit shifts by the length change; one inside it is mapped back from
    // caretInPut; one before it stays.
    if (*caret >= end)
      *caret += static_cast<int>(taken.size() - put.size());
    else if (*caret > start)
      *caret = static_cast<int>(start) + caretInPut;
  }
  return after.left(start) + taken + after.right(kept);
}

// The validator is parented to the box, so it is destroyed with it.
void dropUntypableCharacters(QLineEdit* box, LineBreaks breaks) { box->setValidator(new UntypableFilter(box, breaks)); }

void PlainTextBox::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  const QString text = source->text();
  const QString kept = typable(text);
  // Nothing dropped: the original source goes on, with all its formats.
  if (kept == text) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QMimeData cleaned;
  cleaned.setText(kept);
  QPlainTextEdit::insertFromMimeData(&cleaned);
}

void PlainTextBox::inputMethodEvent(QInputMethodEvent* event) {
  const QString kept = typable(event->commitString());
  if (kept == event->commitString()) {
    QPlainTextEdit::inputMethodEvent(event);
    return;
  }
  // Only the commit string is replaced; preedit, attributes and the replacement range are kept.
  QInputMethodEvent cleaned(event->preeditString(), event->attributes());
  cleaned.setCommitString(kept, event->replacementStart(), event->replacementLength());
  QPlainTextEdit::inputMethodEvent(&cleaned);
}

void PlainTextBox::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const QString kept = typable(text);
  // A shortcut's key (Ctrl+V carries "\x16") has nothing typable, and Tab and Enter do
  // their own work (a new line, the next box): they go on unchanged.
  const int key = event->key();
  const bool ownWork = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
  // An empty result means a key carrying only untypable text, such as a shortcut, which must reach
  // the base handler unchanged.
  if (kept == text || kept.isEmpty() || ownWork) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent cleaned(event->type(), event->key(), event->modifiers(), kept, event->isAutoRepeat(),
                    static_cast<ushort>(kept.size()));
  QPlainTextEdit::keyPressEvent(&cleaned);
  // The cleaned copy's acceptance is copied back, so the original event propagates as the base
  // handling decided.
  event->setAccepted(cleaned.isAccepted());
}

}  // namespace ui
