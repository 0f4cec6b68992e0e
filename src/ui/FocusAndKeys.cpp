#include "ui/FocusAndKeys.h"

#include "ui/ControlEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace ui {

void onGotFocus(QWidget* control, std::function<void()> handler) {
  // The application tells of a new focus after the control has had its focus-in event: a
  // line box selects its whole text there when it is reached by the Tab key.
  auto* hook = new QObject(control);
  QObject::connect(qApp, &QApplication::focusChanged, hook, [control, handler = std::move(handler)](QWidget*, QWidget* now) {
    if (now == control) handler();
  });
}

void setTabChain(const std::vector<QWidget*>& controls) {
  for (size_t i = 1; i < controls.size(); ++i) QWidget::setTabOrder(controls[i - 1], controls[i]);
}

namespace {

constexpr int kTintAlpha = 72;

// What a cell shows while it has the focus: a child drawn over the cell, which takes no
// focus and lets the mouse through to the cell.
class FocusTint : public QWidget {
 public:
  explicit FocusTint(QWidget* cell) : QWidget(cell), cell_(cell) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    cell->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        setGeometry(cell_->rect());
        raise();
        show();
        break;
      case QEvent::FocusOut:
        hide();
        break;
      case QEvent::Resize:
        setGeometry(cell_->rect());
        break;
      default:
        break;
    }
    return false;
  }

  // The selection colour, thin enough that the cell's text reads through it as before: a
  // line of a frame would cover a digit that stands at the cell's edge.
  void paintEvent(QPaintEvent*) override {
    QColor tint = cell_->palette().color(QPalette::Highlight);
    tint.setAlpha(kTintAlpha);
    QPainter(this).fillRect(rect(), tint);
  }

 private:
  QWidget* cell_;
};

}  // namespace

void showFocus(QWidget* cell) {
  auto* tint = new FocusTint(cell);
  if (cell->hasFocus()) {
    tint->setGeometry(cell->rect());
    tint->show();
  }
}

void onKeyDown(QWidget* control, std::function<bool(int key)> handler) {
  onEvent(control, [handler = std::move(handler)](QEvent* event) {
    return event->type() == QEvent::KeyPress && handler(static_cast<QKeyEvent*>(event)->key());
  });
}

void enterList(QAbstractItemView* list) {
  list->setFocus(Qt::OtherFocusReason);
  list->setCurrentIndex(list->model()->index(0, 0));
}

void takeFocusOnLeftPressOnly(QAbstractItemView* list) {
  const Qt::FocusPolicy policy = list->focusPolicy();
  if (!(policy & Qt::ClickFocus)) return;
  // Qt gives the focus to a control that takes it by click before the control sees the
  // press, whichever the button; without that the list takes it itself, on a left press on
  // one of its rows. The scroll bars take none, and neither does the part of the rows' area
  // below the last row: scrolling to look, or a press beside the rows, chooses nothing.
  list->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy & ~Qt::ClickFocus));
  onEvent(list->viewport(), [list](QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A drag with the left button held from beside the rows onto one of them chooses it.
    const bool left =
        type == QEvent::MouseMove ? (mouse->buttons() & Qt::LeftButton) != 0 : mouse->button() == Qt::LeftButton;
    if (left && !list->hasFocus() && list->indexAt(mouse->position().toPoint()).isValid())
      list->setFocus(Qt::MouseFocusReason);
    return false;
  });
}

void onPick(QAbstractItemView* list, std::function<void()> pick) {
  takeFocusOnLeftPressOnly(list);
  QObject::connect(list, &QAbstractItemView::doubleClicked, list, [pick] { pick(); });
  onKeyDown(list, [pick](int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    pick();
    return true;
  });
}

}  // namespace ui
