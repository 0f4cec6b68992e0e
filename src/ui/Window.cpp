/*
 * Window is an absolutely laid-out form that may sit inside a QMdiSubWindow. Its position, size,
 * showing and hiding all go through frame(), which is the sub-window when there is one and the
 * window itself otherwise, and positions are reported in twips converted from pixels.
 * setClientSize fixes the client size, lets the sub-window fit around it and, once a registry is
 * set, adjusts the maximise button. closeEvent runs Form_Unload and emits unloaded at most once.
 */
#include "ui/Window.h"

#include "ui/Controls.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

Window::Window(const QString& name, QWidget* parent) : QWidget(parent) {
  setControlName(this, name);
  // Laid out absolutely: what lies between the controls is the window's own colour.
  setAutoFillBackground(true);
}

QMdiSubWindow* Window::subWindow() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

QWidget* Window::frame() {
  if (QMdiSubWindow* sub = subWindow()) return sub;
  return this;
}

const QWidget* Window::frame() const {
  if (QMdiSubWindow* sub = subWindow()) return sub;
  return this;
}

// Measured on the frame, so inside a sub-window these include its title bar and borders.
int Window::Left() const { return twips(frame()->frameGeometry().x()); }
int Window::Top() const { return twips(frame()->frameGeometry().y()); }
int Window::Width() const { return twips(frame()->frameGeometry().width()); }
int Window::Height() const { return twips(frame()->frameGeometry().height()); }

void Window::Move(double left, double top) { frame()->move(px(left), px(top)); }

void Window::offerMaximiseOnlyIfItCanGrow() {
  QWidget* f = frame();
  const bool canGrow = minimumSize() != maximumSize();
  Qt::WindowFlags flags = f->windowFlags();
  // A frame without the customising hint has the desktop's full set of buttons.
  if (!(flags & Qt::CustomizeWindowHint)) {
    if (canGrow) return;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
             Qt::WindowCloseButtonHint;
  }
  flags.setFlag(Qt::WindowMaximizeButtonHint, canGrow);
  // setWindowFlags hides a shown widget, so it is called only when the flags really change.
  if (flags != f->windowFlags()) f->setWindowFlags(flags);
}

void Window::Show() {
  QWidget* f = frame();
  f->show();
  show();
  f->raise();
  if (QMdiSubWindow* sub = subWindow()) {
    if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
  } else {
    activateWindow();
  }
}

void Window::Hide() { frame()->hide(); }

bool Window::isShown() const { return frame()->isVisible(); }

void Window::setClientSize(double widthTwips, double heightTwips) {
  // After this the minimum equals the maximum, so the check that follows removes the maximise
  // button.
  setFixedSize(pxSize(widthTwips, heightTwips));
  if (QMdiSubWindow* sub = subWindow()) sub->adjustSize();
  if (registry_) offerMaximiseOnlyIfItCanGrow();
}

QRect Window::mainWindowTwips() const {
  const QWidget* main = registry_ ? registry_->mainWindow() : nullptr;
  if (!main) return QRect();
  const QRect g = main->frameGeometry();
  return QRect(twips(g.x()), twips(g.y()), twips(g.width()), twips(g.height()));
}

void Window::placeOnMainWindow() {
  const QRect main = mainWindowTwips();
  if (main.isNull()) return;
  // Example: main 12000 twips wide and window 6000 gives left = 3000 − 150 = 2850.
  Move((main.width() - Width()) / 2.0 - 150, (main.height() - Height()) / 2.0 - 450);
}

void Window::closeEvent(QCloseEvent* event) {
  // A window closes once, however many close requests reach it (its own close box, the
  // sub-window's, the registry).
  if (!unloading_) {
    unloading_ = true;
    Form_Unload();
    emit unloaded(this);
  }
  // Accepted on every request, including repeats after the first unload.
  event->accept();
}

}  // namespace ui
