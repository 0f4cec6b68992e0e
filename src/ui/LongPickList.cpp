#include "ui/LongPickList.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>

namespace ui {

int LongPickList::rows() const { return model() ? model()->rowCount(rootIndex()) : 0; }

QModelIndex LongPickList::rowIndex(int row) const {
  return row >= 0 && row < rows() ? model()->index(row, modelColumn(), rootIndex()) : QModelIndex();
}

QSize LongPickList::rowSize() const {
  if (rows() == 0) return {};
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // The last row's, as a plain list of uniform rows measures them.
  const QModelIndex last = rowIndex(rows() - 1);
  const QSize size = itemDelegateForIndex(last)->sizeHint(option, last);
  return {size.width(), std::max(1, size.height() + spacing())};
}

int LongPickList::rowsShown() const {
  const int height = rowSize().height();
  return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

int LongPickList::horizontalOffset() const { return horizontalScrollBar()->value(); }

int LongPickList::verticalOffset() const { return verticalScrollBar()->value() * rowSize().height(); }

QRect LongPickList::visualRect(const QModelIndex& index) const {
  if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn()) return {};
  const QSize size = rowSize();
  const int width = std::max(size.width(), viewport()->width() - 2 * spacing());
  return QRect(spacing() - horizontalOffset(), spacing() + index.row() * size.height() - verticalOffset(), width,
               size.height() - spacing());
}

QModelIndex LongPickList::indexAt(const QPoint& point) const {
  const int height = rowSize().height();
  if (height <= 0 || point.y() < 0) return {};
  const QModelIndex index = rowIndex(verticalScrollBar()->value() + point.y() / height);
  return index.isValid() && visualRect(index).contains(point) ? index : QModelIndex();
}

void LongPickList::scrollTo(const QModelIndex& index, ScrollHint hint) {
  if (!index.isValid() || index.parent() != rootIndex()) return;
  // Rows added since are placed first, so that the bar reaches the row.
  executeDelayedItemsLayout();
  const int row = index.row();
  const int first = verticalScrollBar()->value();
  const int shown = rowsShown();
  int top = first;
  switch (hint) {
    case PositionAtTop:
      top = row;
      break;
    case PositionAtBottom:
      top = row - shown + 1;
      break;
    case PositionAtCenter:
      top = row - shown / 2;
      break;
    case EnsureVisible:
      if (row < first)
        top = row;
      else if (row >= first + shown)
        top = row - shown + 1;
      break;
  }
  verticalScrollBar()->setValue(top);
  // Rows start at the list's left edge: a row brought into view is shown from its start.
  if (hint == EnsureVisible && horizontalScrollBar()->value() > 0 && visualRect(index).left() < 0)
    horizontalScrollBar()->setValue(0);
}

void LongPickList::doItemsLayout() { QAbstractItemView::doItemsLayout(); }

void LongPickList::setNoteBelow(QWidget* note) {
  if (note_ && note_ != note) note_->hide();
  note_ = note;
  setViewportMargins(0, 0, 0, note_ ? noteHeight() : 0);
  placeNote();
}

int LongPickList::noteHeight() const {
  // At least as tall as a row: the rows' height holds their glyphs, those of a face that
  // stands in for the list's own included, where the note's own measure may not. A note
  // that wraps its lines gets the height of all of them at the width it has beside the
  // downward bar, which the rows may bring, and the room a row gives its glyphs besides.
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const int row = itemDelegate()->sizeHint(option, QModelIndex()).height() + spacing();
  if (!note_->hasHeightForWidth()) return std::max(note_->sizeHint().height(), row);
  const int narrowest = contentsRect().width() - verticalScrollBar()->sizeHint().width();
  const int room = std::max(0, row - note_->fontMetrics().height());
  return std::max(note_->heightForWidth(narrowest) + room, row);
}

void LongPickList::placeNote() {
  if (!note_) return;
  const QRect rows = viewport()->geometry();
  note_->setGeometry(rows.left(), rows.bottom() + 1, rows.width(), noteHeight());
  note_->show();
  note_->raise();
}

void LongPickList::updateGeometries() {
  const int count = rows();
  if (count == 0 || geometry().isEmpty()) {
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
  } else {
    // As a plain list sets its bars: sideways by the pixel, one step the row's width;
    // downwards by the row, one page the rows shown whole.
    const QSize size = rowSize();
    const QSize contents(size.width() + 2 * spacing(), count * size.height() + spacing());
    horizontalScrollBar()->setSingleStep(size.width() + spacing());
    horizontalScrollBar()->setPageStep(viewport()->width());
    // With both bars as needed, the sideways bar is left out when the rows fit beside the
    // other bar, so that the two do not show and hide each other in turn.
    const bool bothAsNeeded =
        verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
    const QSize area = contentsRect().size();
    const bool downwards = contents.height() > area.height();
    const bool sideways = contents.width() > area.width() - (downwards ? verticalScrollBar()->width() : 0);
    horizontalScrollBar()->setRange(0, bothAsNeeded && !sideways ? 0 : contents.width() - viewport()->width());
    const int shown = contents.height() <= viewport()->height() ? count + 1 : viewport()->height() / size.height();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setRange(0, std::max(0, count - shown));
  }
  QAbstractItemView::updateGeometries();
  // The bars shown or hidden, and the rows' area sized, now rather than at the next turn
  // of the event loop, as a plain list does.
  QEvent layout(QEvent::LayoutRequest);
  QCoreApplication::sendEvent(this, &layout);
  placeNote();
}

void LongPickList::scrollContentsBy(int, int) { viewport()->update(); }

QModelIndex LongPickList::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
  executeDelayedItemsLayout();
  const int count = rows();
  if (count == 0) return {};
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return rowIndex(0);
  const int row = current.row();
  const int page = std::max(1, rowsShown() - 1);
  switch (action) {
    case MoveUp:
    case MovePrevious:
      return rowIndex(std::max(0, row - 1));
    case MoveDown:
    case MoveNext:
      return rowIndex(std::min(count - 1, row + 1));
    case MovePageUp:
      return rowIndex(std::max(0, row - page));
    case MovePageDown:
      return rowIndex(std::min(count - 1, row + page));
    case MoveHome:
      return rowIndex(0);
    case MoveEnd:
      return rowIndex(count - 1);
    case MoveLeft:
    case MoveRight:
      break;
  }
  return current;
}

void LongPickList::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  const int height = rowSize().height();
  QItemSelection selection;
  if (height > 0 && rows() > 0) {
    const QRect area = rect.normalized();
    const int first = verticalScrollBar()->value();
    const int top = std::clamp(first + area.top() / height, 0, rows() - 1);
    const int bottom = std::clamp(first + area.bottom() / height, 0, rows() - 1);
    if (area.bottom() >= 0 && area.top() < viewport()->height() && top <= bottom)
      selection.select(rowIndex(top), rowIndex(bottom));
  }
  selectionModel()->select(selection, command);
}

QSize LongPickList::viewportSizeHint() const {
  const QSize size = rowSize();
  return {size.width() + 2 * spacing(), rows() * size.height() + spacing()};
}

void LongPickList::paintEvent(QPaintEvent* event) {
  const int height = rowSize().height();
  if (height <= 0) return;
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QStyle::State state = option.state;
  const bool enabled = (state & QStyle::State_Enabled) != 0;
  const QModelIndex current = currentIndex();
  const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
  const QModelIndex hover = viewport()->underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())) : QModelIndex();
  const QRect area = event->rect();
  const int first = verticalScrollBar()->value();
  const int last = std::min(rows() - 1, first + std::max(0, area.bottom()) / height);
  for (int row = first + std::max(0, area.top()) / height; row <= last; ++row) {
    const QModelIndex index = rowIndex(row);
    option.rect = visualRect(index);
    option.state = state;
    if (selectionModel() && selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (enabled) {
      const bool rowEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
      if (!rowEnabled) option.state &= ~QStyle::State_Enabled;
      option.palette.setCurrentColorGroup(rowEnabled ? QPalette::Normal : QPalette::Disabled);
    }
    if (focus && index == current) option.state |= QStyle::State_HasFocus;
    option.state.setFlag(QStyle::State_MouseOver, index == hover);
    if (alternatingRowColors()) option.features.setFlag(QStyleOptionViewItem::Alternate, row % 2 != 0);
    itemDelegateForIndex(index)->paint(&painter, option, index);
  }
}

}  // namespace ui
