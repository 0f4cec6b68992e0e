// Driving a window as a person does: a control is found by its name and reached only
// when a person could reach it, shown and enabled.
#pragma once

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace testing_support {

// The control of `window` named `name`; a control that is missing, hidden in its window
// or disabled fails the test (a missing one returns null).
template <class C = QWidget>
C* reachable(const QObject& window, const QString& name) {
  C* control = window.findChild<C*>(name);
  if (!control) {
    ADD_FAILURE() << "no control " << name.toStdString();
    return nullptr;
  }
  EXPECT_TRUE(control->isVisibleTo(control->window())) << name.toStdString() << " is hidden";
  EXPECT_TRUE(control->isEnabled()) << name.toStdString() << " is disabled";
  return control;
}

// A left click in the middle of the named control of `window`.
inline void click(const QObject& window, const QString& name) {
  if (QWidget* control = reachable(window, name)) QTest::mouseClick(control, Qt::LeftButton);
}

// A double click at `pos` as the system delivers one: a click, then the double-click
// press and its release (QTest's own double click sends the middle event alone).
inline void doubleClick(QWidget* widget, QPoint pos) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
  QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
  QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

// A double click on row `row` of a list, where a person picks it.
inline void doubleClickRow(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  ASSERT_NE(item, nullptr) << "no row " << row;
  doubleClick(list->viewport(), list->visualItemRect(item).center());
}

// The middle of one part of a scroll bar as its style draws it: an arrow
// (QStyle::SC_ScrollBarAddLine, SC_ScrollBarSubLine), the groove beyond the thumb
// (SC_ScrollBarAddPage) or the thumb (SC_ScrollBarSlider).
inline QPoint scrollBarPart(const QScrollBar* bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  option.initFrom(bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar->orientation();
  if (bar->orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  option.minimum = bar->minimum();
  option.maximum = bar->maximum();
  option.sliderPosition = bar->sliderPosition();
  option.sliderValue = bar->value();
  option.singleStep = bar->singleStep();
  option.pageStep = bar->pageStep();
  option.upsideDown = bar->invertedAppearance();
  return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// A click on the close box of a child window's title bar, where a person closes it.
inline void clickCloseBox(QMdiSubWindow* frame) {
  QStyleOptionTitleBar bar;
  bar.initFrom(frame);
  bar.titleBarFlags = frame->windowFlags();
  bar.titleBarState = frame->windowState();
  bar.subControls = QStyle::SC_All;
  bar.rect = QRect(0, 0, frame->width(), frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, frame));
  const QRect closeBox = frame->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, frame);
  ASSERT_TRUE(closeBox.isValid());
  // The title bar acts on the control under the pointer; the move goes to the frame itself,
  // which may stand partly outside the screen.
  const QPoint at = closeBox.center();
  QMouseEvent move(QEvent::MouseMove, at, frame->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(frame, &move);
  QTest::mouseClick(frame, Qt::LeftButton, {}, at);
}

}  // namespace testing_support
