// A list whose row is taken only when the user moves to it: a left click on a row, a
// drag with the left button held, or a key that moves the current row (the arrows,
// Home/End, PgUp/PgDn, a typed letter). A right or middle press changes nothing, and the
// current row that Qt sets by itself (when the list takes the focus or is filled again)
// is no pick. A right or middle press takes no keyboard focus either: the next key goes on
// into the box the user was typing in.
#pragma once

#include <QElapsedTimer>
#include <QListView>

#include <deque>
#include <functional>

namespace ui {

class PickList : public QListView {
 public:
  // The list takes the keyboard focus on a left press on a row only, or by Tab.
  explicit PickList(QWidget* parent = nullptr);

  // `handler` gets the row the user moved to (or clicked again).
  void onPicked(std::function<void(int row)> handler) { picked_ = std::move(handler); }

  // A list whose rows' texts are slow to read (read from the file a page at a time) has
  // the row that typed characters move it to looked up elsewhere, so that the window's
  // thread waits for no row's text: `lookUp(text, from, found)` looks for the first row
  // from `from` on, round the list, whose text starts with `text` (case ignored), and has
  // `found(row)` called on the list's thread (-1 when none does). The list then moves there
  // as the key would have moved it, which is the user's move, unless the user did
  // something else meanwhile (another key, a press on the list or anywhere else in the
  // program, a shortcut, the focus taken away) or the list was filled anew: the answer then
  // comes to nothing. Characters typed while an answer is awaited are looked up after it,
  // in turn, as the list would have taken them one by one.
  using TypedRowLookUp = std::function<void(const QString& text, int from, std::function<void(int row)> found)>;
  void lookUpTypedRows(TypedRowLookUp lookUp) { lookUp_ = std::move(lookUp); }
  // Whether the row that typed characters move the list to is being looked up.
  bool lookingUpTypedRow() const { return awaited_ != 0; }

  void keyboardSearch(const QString& search) override;
  void reset() override;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
  // While an answer is awaited: a press or a shortcut anywhere in the program.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs the list's own handling of an event and tells the pick when it moved the row.
  template <class Handle>
  void pickAfter(Handle&& handle);

  // The next typed key's look-up, when no answer is awaited.
  void lookUpNextTyped();
  void typedRowFound(int ticket, int row);
  // What was typed is sought no longer.
  void dropTypedLookUps();
  // Sets the look-up whose answer is awaited (0: none), watching the program's presses
  // and shortcuts only while one is.
  void await(int ticket);

  std::function<void(int row)> picked_;

  struct TypedKey {
    QString text;
    bool goesOn;  // typed within the input interval of the key before: adds to its text
  };
  TypedRowLookUp lookUp_;
  std::deque<TypedKey> typedKeys_;  // typed while an answer is awaited
  QString typed_;                   // the text typed so far, as the list gathers it
  QElapsedTimer typedClock_;
  int tickets_ = 0;
  int awaited_ = 0;           // the look-up whose answer is awaited; 0 when none
  int rowsLookedUp_ = 0;      // the rows there were when it started
  bool keyLookedUp_ = false;  // the key being handled was looked up
};

}  // namespace ui
