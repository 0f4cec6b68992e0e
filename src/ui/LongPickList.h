// A pick list of rows of one height, however many: row r lies r rows below the first, so
// the list places, paints and scrolls its rows by arithmetic. A plain list view lays out
// every row again whenever rows are added or the list is filled anew (a tenth of a second
// at a million rows); this one takes the same short time at any length. It scrolls a row
// at a time, as the plain list does, and its rows are as wide as the list or as the row
// size its model gives, whichever is wider. It may show a note in a strip below its rows,
// inside its frame, where the note hides no row.
#pragma once

#include "ui/PickList.h"

namespace ui {

class LongPickList : public PickList {
 public:
  using PickList::PickList;

  QRect visualRect(const QModelIndex& index) const override;
  QModelIndex indexAt(const QPoint& point) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  void doItemsLayout() override;

  // Shows `note` (a child of the list) in a strip below the rows, as high as the note
  // needs; nullptr takes the strip away. The rows stay where they are.
  void setNoteBelow(QWidget* note);

 protected:
  int horizontalOffset() const override;
  int verticalOffset() const override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  QSize viewportSizeHint() const override;

 private:
  int rows() const;
  // The size of every row: the last row's, as the list's delegate gives it.
  QSize rowSize() const;
  // How many rows the list shows whole.
  int rowsShown() const;
  QModelIndex rowIndex(int row) const;
  void placeNote();
  int noteHeight() const;

  QWidget* note_ = nullptr;
};

}  // namespace ui
