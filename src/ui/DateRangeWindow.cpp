/*
 * Holds what the date-range report windows share. The constructor sets the name, title and client
 * size and records how the dates open. A subclass calls makeFrame before makeDateBoxes and
 * makeCategoryBox, because both put their controls in Frame1. Form_Load writes into Text3 and
 * Text4, so makeDateBoxes must have run before the window loads.
 */
#include "ui/DateRangeWindow.h"

#include "text/Dates.h"
#include "ui/ComboBoxes.h"
#include "ui/SpacedText.h"

#include <QDate>

namespace ui {

DateRangeWindow::DateRangeWindow(const char* name, const QString& title, double clientWidth, double clientHeight,
                                 Opening opening)
    : Window(QString::fromLatin1(name)), opening_(opening) {
  setWindowTitle(title);
  setClientSize(clientWidth, clientHeight);
}

void DateRangeWindow::Form_Load() {
  placeOnMainWindow();
  const QDate today = QDate::currentDate();
  // With LastMonth the first date is text::oneMonthBack(today); with Today both boxes show today's
  // date, a one-day range.
  Text3->setText(text::isoDate(opening_ == Opening::LastMonth ? text::oneMonthBack(today) : today));
  Text4->setText(text::isoDate(today));
}

void DateRangeWindow::makeGrid(grid::GridConfig config) { grid = new PagedGrid(std::move(config), this); }

void DateRangeWindow::makeFrame(const Place& place, const QString& caption) {
  Frame1 = make<QGroupBox>(this, "Frame1", place, caption);
}

std::pair<QLabel*, QLabel*> DateRangeWindow::makeDateBoxes(const Captioned& from, const Captioned& to) {
  QLabel* captions[2] = {};
  // Pointers to the members let the loop assign Text3 and Text4 in place: index 0 is "from" and
  // index 1 is "to".
  QLineEdit** boxes[2] = {&Text3, &Text4};
  const Captioned* specs[2] = {&from, &to};
  for (int i = 0; i < 2; ++i) {
    *boxes[i] = make<QLineEdit>(Frame1, i == 0 ? "Text3" : "Text4", specs[i]->boxPlace);
    captions[i] = make<QLabel>(Frame1, specs[i]->captionName, specs[i]->captionPlace, specs[i]->caption);
    setCaption(captions[i], *boxes[i]);
  }
  return {captions[0], captions[1]};
}

QLabel* DateRangeWindow::makeCategoryBox(const Captioned& category, const QStringList& items) {
  Combo1 = make<QComboBox>(Frame1, "Combo1", category.boxPlace);
  takeTextAsTyped(Combo1);
  spaceListRows(Combo1);
  Combo1->addItems(items);
  // setEditText shows the text whether or not it is among the items, and since takeTextAsTyped
  // removed the completer, nothing rewrites it.
  Combo1->setEditText(QStringLiteral("西成药"));
  QLabel* caption = make<QLabel>(Frame1, category.captionName, category.captionPlace, category.caption);
  setCaption(caption, Combo1);
  return caption;
}

QLineEdit* DateRangeWindow::makeExportPathBox(const char* name) {
  // The box is hidden, so its fixed place never shows; it starts with the text "Text1".
  auto* box = make<QLineEdit>(this, name, {0, 0, 100, 100}, QStringLiteral("Text1"));
  box->hide();
  return box;
}

}  // namespace ui
