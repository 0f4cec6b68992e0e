/*
 * Hooks handlers onto a control's events through a filter object that the control owns, so each
 * hook is deleted with its control. onEvent is the base that the other three build on. A handler
 * that returns true keeps the event from the control: onPressAndRelease takes every press and
 * release for itself, while onClick and onHover only watch.
 */
#include "ui/ControlEvents.h"

#include <QEvent>
#include <QMouseEvent>

namespace ui {
namespace {

// Watches one control's events before the control has them; lives as long as the control.
class EventHook : public QObject {
 public:
  // Parenting the hook to the control makes the hook's life end with the control's, and installing
  // the filter here means it watches from the moment it is made.
  EventHook(QWidget* control, std::function<bool(QEvent*)> handler) : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

 private:
  std::function<bool(QEvent*)> handler_;
};

}  // namespace

// The hook needs no keeping; its parent owns it. Several calls on one control stack filters, and
// Qt asks the filter installed last first.
void onEvent(QWidget* control, std::function<bool(QEvent* event)> handler) { new EventHook(control, std::move(handler)); }

void onPressAndRelease(QWidget* control, std::function<void()> down, std::function<void()> up) {
  onEvent(control, [down = std::move(down), up = std::move(up)](QEvent* event) {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      // A double click counts as another press, so down runs for the second press too and the
      // control never sees the double click.
      case QEvent::MouseButtonDblClick:
        down();
        return true;
      case QEvent::MouseButtonRelease:
        up();
        return true;
      default:
        return false;
    }
  });
}

void onClick(QWidget* control, std::function<void()> handler) {
  // A left-button release over the control, as a click is.
  onEvent(control, [control, handler = std::move(handler)](QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // A release after the pointer has left the control lies outside rect() and runs nothing;
    // returning false still lets the control handle the release.
    if (mouse->button() == Qt::LeftButton && control->rect().contains(mouse->position().toPoint())) handler();
    return false;
  });
}

void onHover(QWidget* control, std::function<void()> handler) {
  onEvent(control, [handler = std::move(handler)](QEvent* event) {
    if (event->type() == QEvent::Enter) handler();
    return false;
  });
}

}  // namespace ui
