// Focus and keys for any control: a handler that runs once the control has taken the
// focus, after the control's own handling (so that a caret it places stands), and one
// that sees each key pressed in the control before the control does and may discard it.
#pragma once

#include <QWidget>

#include <functional>
#include <vector>

class QAbstractItemView;

namespace ui {

void onGotFocus(QWidget* control, std::function<void()> handler);

// The Tab key walks the controls in this order, first to last.
void setTabChain(const std::vector<QWidget*>& controls);

// A cell without a frame of its own (a flat box in a grid) shows that it has the keyboard
// focus by a tint of the selection colour over it, whether it takes typing or not: a box
// that takes none shows no caret, and an empty one nothing else.
void showFocus(QWidget* cell);

// `handler` gets the key code (Qt::Key) and returns true when the key is to be discarded.
void onKeyDown(QWidget* control, std::function<bool(int key)> handler);

// A pick from a list: a double click on an item, or Enter, which goes no further; other
// keys move the selection as usual. The list takes the focus on a left press on a row only (see
// takeFocusOnLeftPressOnly).
void onPick(QAbstractItemView* list, std::function<void()> pick);
// Only a left press (or a double click) on one of the list's rows, Tab or Shift+Tab puts
// the keyboard focus into it. A press on its scroll bars or below its last row, and a right
// or middle press, leave the focus in the box the user was typing in, so the next key goes
// on into that box and never moves the list's row.
void takeFocusOnLeftPressOnly(QAbstractItemView* list);
// Moves the focus into the list, onto its first row (the Down key from a box into the list
// that suggests its phrases).
void enterList(QAbstractItemView* list);

}  // namespace ui
