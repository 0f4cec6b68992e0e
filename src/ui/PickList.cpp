#include "ui/PickList.h"

#include "ui/FocusAndKeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui {

PickList::PickList(QWidget* parent) : QListView(parent) { takeFocusOnLeftPressOnly(this); }

template <class Handle>
void PickList::pickAfter(Handle&& handle) {
  const QPersistentModelIndex before = currentIndex();
  handle();
  const QModelIndex now = currentIndex();
  if (now.isValid() && now != before && picked_) picked_(now.row());
}

void PickList::mousePressEvent(QMouseEvent* event) {
  dropTypedLookUps();
  // Only the left button picks; the others leave the row and the selection as they are.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  const QModelIndex pressed = indexAt(event->position().toPoint());
  QListView::mousePressEvent(event);
  // A click on the row that is already current takes it again.
  if (pressed.isValid() && pressed == currentIndex() && picked_) picked_(pressed.row());
}

void PickList::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) {
    QListView::mouseMoveEvent(event);
    return;
  }
  pickAfter([&] { QListView::mouseMoveEvent(event); });
}

void PickList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  QListView::mouseReleaseEvent(event);
}

void PickList::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  // The list hands a second press on another row to mousePressEvent, which picks it.
  QListView::mouseDoubleClickEvent(event);
}

void PickList::keyPressEvent(QKeyEvent* event) {
  keyLookedUp_ = false;
  pickAfter([&] { QListView::keyPressEvent(event); });
  // A key that moved the list some other way comes after what was typed before it.
  const int key = event->key();
  const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
                        key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
  if (!keyLookedUp_ && !modifier) dropTypedLookUps();
}

void PickList::keyboardSearch(const QString& search) {
  if (!lookUp_) {
    QListView::keyboardSearch(search);
    return;
  }
  keyLookedUp_ = true;
  if (!model() || model()->rowCount(rootIndex()) == 0 || model()->columnCount(rootIndex()) == 0) return;
  // As a list gathers what is typed: a key within the input interval of the key before adds
  // to its text, any other starts it anew.
  const bool goesOn =
      !search.isEmpty() && typedClock_.isValid() && typedClock_.elapsed() <= QApplication::keyboardInputInterval();
  typedClock_.start();
  typedKeys_.push_back({search, goesOn});
  if (awaited_ == 0) lookUpNextTyped();
}

void PickList::lookUpNextTyped() {
  while (awaited_ == 0 && !typedKeys_.empty()) {
    const TypedKey key = typedKeys_.front();
    typedKeys_.pop_front();
    const int rows = model()->rowCount(rootIndex());
    if (rows == 0) continue;
    // A text started anew is looked for from the row after the current one; a text typed
    // on, from the current row itself, but one of a single key typed again and again from
    // the row after it.
    const QModelIndex current = currentIndex();
    int from = current.isValid() ? current.row() : 0;
    bool next = false;
    if (key.goesOn) {
      typed_ += key.text;
    } else {
      typed_ = key.text;
      next = current.isValid();
    }
    if (typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size()) next = true;
    if (next) from = from < rows - 1 ? from + 1 : 0;
    await(++tickets_);
    rowsLookedUp_ = rows;
    const int ticket = awaited_;
    lookUp_(typed_, from, [this, ticket](int row) { typedRowFound(ticket, row); });
  }
}

void PickList::typedRowFound(int ticket, int row) {
  if (ticket != awaited_) return;
  await(0);
  if (row >= 0 && row < model()->rowCount(rootIndex()))
    pickAfter([&] { setCurrentIndex(model()->index(row, modelColumn(), rootIndex())); });
  lookUpNextTyped();
}

void PickList::dropTypedLookUps() {
  await(0);
  typedKeys_.clear();
}

void PickList::await(int ticket) {
  if ((awaited_ != 0) != (ticket != 0)) {
    if (ticket != 0)
      qApp->installEventFilter(this);
    else
      qApp->removeEventFilter(this);
  }
  awaited_ = ticket;
}

bool PickList::eventFilter(QObject* watched, QEvent* event) {
  // A press on another control (a toolbar button that takes no focus, say) or a shortcut is
  // the user's next step: a row found after it would load over what that step did.
  const QEvent::Type type = event->type();
  if (awaited_ != 0 && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::Shortcut ||
                        type == QEvent::NonClientAreaMouseButtonPress))
    dropTypedLookUps();
  return QListView::eventFilter(watched, event);
}

void PickList::reset() {
  dropTypedLookUps();
  QListView::reset();
}

void PickList::rowsInserted(const QModelIndex& parent, int start, int end) {
  // Rows added after those looked among leave the rows found where they are.
  if (awaited_ != 0 && start < rowsLookedUp_) dropTypedLookUps();
  QListView::rowsInserted(parent, start, end);
}

void PickList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  dropTypedLookUps();
  QListView::rowsAboutToBeRemoved(parent, start, end);
}

void PickList::focusOutEvent(QFocusEvent* event) {
  // The user went on elsewhere: a row found now would load over what is typed there.
  dropTypedLookUps();
  QListView::focusOutEvent(event);
}

void PickList::focusInEvent(QFocusEvent* event) {
  // Taking the focus, the list makes its first row current when none is. That row is no
  // pick: framed as current it would stand for a record the window does not show.
  const bool hadCurrent = currentIndex().isValid();
  QListView::focusInEvent(event);
  if (!hadCurrent && currentIndex().isValid()) selectionModel()->clearCurrentIndex();
}

}  // namespace ui
