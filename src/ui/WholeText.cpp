// Texts kept whole, or from their beginning, in narrow cells.
#include "ui/WholeText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <optional>

namespace ui {
namespace {

// A line edit leaves this much room on either side of its text, and one pixel for the
// caret after it.
constexpr int kLineEditMargin = 2;
constexpr int kCaretWidth = 1;

constexpr int kStretchStep = 5;

// The name of the object that keeps a cell's text in sight.
constexpr const char* kKeeperName = "tavorinShownText";

double advance(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

QString textOf(const QWidget* cell) {
  if (const auto* box = qobject_cast<const QLineEdit*>(cell)) return box->text();
  if (const auto* label = qobject_cast<const QLabel*>(cell)) return label->text();
  return {};
}

QStyleOptionFrame panelOption(const QLineEdit* box) {
  QStyleOptionFrame option;
  option.initFrom(box);
  option.rect = box->rect();
  option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  if (box->isReadOnly()) option.state |= QStyle::State_ReadOnly;
  option.features = QStyleOptionFrame::None;
  return option;
}

// Where a line edit draws its text, as it computes it: its contents, less its text margins.
QRect lineEditContents(const QLineEdit* box, const QStyleOptionFrame& option) {
  const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
  return r.marginsRemoved(box->textMargins());
}

// The room for the text inside a line edit's contents: its margins and its caret's pixel off.
QRect lineEditTextRoom(const QRect& contents) {
  return {contents.left() + kLineEditMargin, contents.top(), contents.width() - 2 * kLineEditMargin - kCaretWidth,
          contents.height()};
}

QRect labelTextRoom(const QLabel* label) {
  const int margin = std::max(0, label->margin());
  QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
  if (label->indent() > 0) room.setLeft(room.left() + label->indent());
  return room;
}

// Whether a line edit shows `text` whole by itself: its own test for a text that needs no
// scrolling.
bool lineEditFits(const QLineEdit* box) {
  const QRect contents = lineEditContents(box, panelOption(box));
  return qRound(advance(box->font(), box->text())) + 1 <= contents.width() - 2 * kLineEditMargin;
}

// The small solid triangle that points on to what the cell does not show: columns 5, 3
// and 1 pixels high, its tip on the room's right edge.
void drawMoreMark(QPainter& painter, int right, int middle, const QColor& colour) {
  for (int i = 0; i < 3; ++i) painter.fillRect(QRect(right - 2 + i, middle - 2 + i, 1, 5 - 2 * i), colour);
}

// Draws `text` as a cell shows it within `room`, in `face`: aligned when it fits, else from
// its first character with the mark.
void drawShownText(QPainter& painter, const QWidget* cell, const QRect& room, const QFont& face, const QString& text,
                   Qt::Alignment alignment, const QColor& colour) {
  const ShownPart part = shownPart(face, text, room.width());
  const QString shown = text.left(part.characters);
  double left = room.left();
  if (!part.cut) {
    const double width = advance(face, shown);
    if (alignment & Qt::AlignRight)
      left = room.left() + room.width() - width;
    else if (alignment & Qt::AlignHCenter)
      left = room.left() + (room.width() - width) / 2;
  }
  // A whole pixel: every character then stands where a box wide enough draws it.
  const int x = static_cast<int>(std::floor(std::max<double>(left, room.left())));
  painter.setFont(face);
  painter.setPen(colour);
  // The line's box covers the font's line and every pixel of its characters: a centred line
  // is centred by it, so that a character as tall as the cell keeps its top and bottom.
  const QFontMetrics metrics(face);
  const QRect line = QRect(0, -metrics.ascent(), 1, metrics.height()).united(metrics.tightBoundingRect(shown));
  // A line edit gives an odd spare pixel to the space above, as it does when it draws itself.
  const int spare = room.height() - line.height() + (qobject_cast<const QLineEdit*>(cell) ? 1 : 0);
  int top = room.top() + spare / 2;
  if (alignment & Qt::AlignTop) top = room.top();
  if (alignment & Qt::AlignBottom) top = room.bottom() + 1 - line.height();
  painter.drawText(QPointF(x, top - line.top()), shown);
  if (part.cut) drawMoreMark(painter, room.right(), room.center().y(), colour);
}

enum class Keep { Whole, Beginning };

// Keeps one cell's text in sight: it refits the face of a number, draws the text as the
// cell shows it when the user is not typing in it, and shows the whole text on hover when
// the cell shows only its beginning.
class ShownText : public QObject {
 public:
  ShownText(QWidget* cell, Keep keep) : QObject(cell), cell_(cell), keep_(keep), design_(cell->font()) {
    setObjectName(QString::fromLatin1(kKeeperName));
    cell->installEventFilter(this);
  }

  void keepWhole() {
    if (keep_ == Keep::Whole) return;
    keep_ = Keep::Whole;
    design_ = cell_->font();
  }

  void refit() {
    if (keep_ == Keep::Whole) {
      refitting_ = true;
      const QFont face = fittingFont(design_, textOf(cell_), textRoom(cell_));
      if (cell_->font() != face) cell_->setFont(face);
      refitting_ = false;
    }
    cell_->update();
  }

  // The text room when this draws the cell itself; nullopt while the cell draws itself.
  std::optional<QRect> drawnRoom() const {
    if (auto* box = qobject_cast<QLineEdit*>(cell_)) {
      if (box->echoMode() != QLineEdit::Normal || box->text().isEmpty()) return std::nullopt;
      if (keep_ == Keep::Whole && box->hasFocus() && !box->isReadOnly()) return std::nullopt;
      if (keep_ == Keep::Beginning && (box->hasFocus() || lineEditFits(box))) return std::nullopt;
      return lineEditTextRoom(lineEditContents(box, panelOption(box)));
    }
    if (auto* label = qobject_cast<QLabel*>(cell_)) {
      const bool richText =
          label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
      if (label->text().isEmpty() || richText || label->wordWrap() || label->frameShape() != QFrame::NoFrame)
        return std::nullopt;
      return labelTextRoom(label);
    }
    return std::nullopt;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
        return paint();
      case QEvent::FontChange:
        if (refitting_) break;
        // The program's fonts reach a window after it was built: the new font is the design.
        if (keep_ == Keep::Whole) design_ = cell_->font();
        refit();
        break;
      case QEvent::Resize:
        if (!refitting_) refit();
        break;
      case QEvent::FocusIn:
      case QEvent::FocusOut:
        cell_->update();
        break;
      case QEvent::ToolTip:
        return showWhole(static_cast<QHelpEvent*>(event));
      default:
        break;
    }
    return false;
  }

 private:
  bool paint() {
    const std::optional<QRect> room = drawnRoom();
    if (!room) return false;
    QPainter painter(cell_);
    QColor colour;
    Qt::Alignment alignment;
    if (auto* box = qobject_cast<QLineEdit*>(cell_)) {
      const QStyleOptionFrame panel = panelOption(box);
      box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, box);
      painter.setClipRect(lineEditContents(box, panel));
      colour = box->palette().color(QPalette::Text);
      alignment = box->alignment();
    } else {
      colour = cell_->palette().color(cell_->foregroundRole());
      alignment = static_cast<QLabel*>(cell_)->alignment();
    }
    drawShownText(painter, cell_, *room, cell_->font(), textOf(cell_), alignment, colour);
    return true;
  }

  bool showWhole(QHelpEvent* event) {
    const std::optional<QRect> room = drawnRoom();
    if (!room || !shownPart(cell_->font(), textOf(cell_), room->width()).cut) return false;
    QString tip = textOf(cell_);
    if (!cell_->toolTip().isEmpty()) tip += u'\n' + cell_->toolTip();
    QToolTip::showText(event->globalPos(), tip, cell_);
    return true;
  }

  QWidget* cell_;
  Keep keep_;
  QFont design_;
  bool refitting_ = false;
};

ShownText* keeperOf(const QWidget* cell) {
  return cell->findChild<ShownText*>(QString::fromLatin1(kKeeperName), Qt::FindDirectChildrenOnly);
}

ShownText* keep(QWidget* cell, Keep how) {
  ShownText* keeper = keeperOf(cell);
  if (!keeper) {
    keeper = new ShownText(cell, how);
    if (auto* box = qobject_cast<QLineEdit*>(cell))
      QObject::connect(box, &QLineEdit::textChanged, keeper, [keeper] { keeper->refit(); });
  } else if (how == Keep::Whole) {
    keeper->keepWhole();
  }
  return keeper;
}

}  // namespace

QFont fittingFont(const QFont& design, const QString& text, int room) {
  if (text.isEmpty() || room <= 0 || advance(design, text) <= room) return design;
  QFont narrowest = design;
  for (int stretch = 100 - kStretchStep; stretch >= kNarrowestNumberStretch; stretch -= kStretchStep) {
    QFont narrow = design;
    narrow.setFamily(kNumberFace);
    narrow.setStretch(stretch);
    narrowest = narrow;
    if (advance(narrow, text) <= room) return narrow;
  }
  return narrowest;
}

ShownPart shownPart(const QFont& face, const QString& text, int room) {
  if (advance(face, text) <= room) return {static_cast<int>(text.size()), false};
  const QFontMetricsF metrics(face);
  const double available = room - kMoreMarkRoom;
  QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
  int shown = 0;
  while (characters.toNextBoundary() != -1) {
    const int end = static_cast<int>(characters.position());
    if (metrics.horizontalAdvance(text.left(end)) > available) break;
    shown = end;
  }
  return {shown, true};
}

int textRoom(const QWidget* cell) {
  if (const auto* box = qobject_cast<const QLineEdit*>(cell))
    return lineEditTextRoom(lineEditContents(box, panelOption(box))).width();
  if (const auto* label = qobject_cast<const QLabel*>(cell)) return labelTextRoom(label).width();
  return cell->contentsRect().width();
}

void keepTextWhole(QLineEdit* box) {
  ShownText* keeper = keep(box, Keep::Whole);
  // The digits may use the whole box: the box's own padding and the caret's pixel are
  // given back.
  box->setTextMargins(-kLineEditMargin, 0, -(kLineEditMargin + kCaretWidth), 0);
  keeper->refit();
}

void keepTextWhole(QLabel* label) { keep(label, Keep::Whole)->refit(); }

void keepTextBeginning(QLineEdit* box) { keep(box, Keep::Beginning); }

void keepTextBeginning(QLabel* label) { keep(label, Keep::Beginning)->refit(); }

void setWholeText(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
  fitWholeText(label);
}

void fitWholeText(QWidget* cell) {
  if (ShownText* keeper = keeperOf(cell)) keeper->refit();
}

void fillBox(QLineEdit* box, const QString& text) {
  // The same text again (what was typed, coming back from the model) leaves the caret alone.
  if (box->text() == text) return;
  box->setText(text);
  if (!box->hasFocus()) box->setCursorPosition(0);
}

}  // namespace ui
