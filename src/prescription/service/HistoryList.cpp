/*
 * Computes the history panel's date windows from button and typing commands, turns a window into a
 * store filter, and formats each record as a list item. HistoryList::query is the single step that
 * reads the database. It uses historyFilter, and any failure is returned as a reason instead of
 * thrown.
 */
#include "prescription/service/HistoryList.h"

#include "store/DataFile.h"
#include "text/Blank.h"
#include "text/Dates.h"

namespace prescription {
namespace {

// This reads the "to" box. When it holds a date, both boxes become that date shifted by `days`.
// Otherwise both take the "from" text. The search is left empty because `next` starts
// default-constructed.
HistoryWindow singleDay(const HistoryWindow& current, int days) {
  HistoryWindow next;
  const std::optional<QDate> to = text::readDate(current.to);
  next.from = to ? text::isoDate(to->addDays(days)) : current.from;
  next.to = next.from;
  return next;
}

HistoryWindow lastTenYears(HistoryWindow window, const QDate& today) {
  window.from = text::isoDate(today.addYears(-10));
  window.to = text::isoDate(today);
  return window;
}

}  // namespace

HistoryWindow openingWindow(const HistoryWindow& current, const QDate& today) {
  return {current.search, text::isoDate(text::oneMonthBack(today)), text::isoDate(today)};
}

HistoryWindow todaysPatients(const QDate& today) { return {QString(""), text::isoDate(today), text::isoDate(today)}; }

HistoryWindow dayBefore(const HistoryWindow& current) { return singleDay(current, -1); }

HistoryWindow dayAfter(const HistoryWindow& current) { return singleDay(current, 1); }

HistoryWindow searchTyped(const HistoryWindow& current, const QString& search, const QDate& today) {
  HistoryWindow next = current;
  next.search = search;
  // A blank search keeps the current dates.
  return text::trimBlanks(search).isEmpty() ? next : lastTenYears(next, today);
}

std::optional<HistoryWindow> patientHistory(const HistoryWindow& current, const QString& nameBox, const QDate& today) {
  if (text::trimBlanks(nameBox).isEmpty()) return std::nullopt;
  return searchTyped(current, nameBox, today);
}

std::optional<store::HistoryFilter> historyFilter(const HistoryWindow& window) {
  std::optional<QDate> from = text::readDate(window.from);
  std::optional<QDate> to = text::readDate(window.to);
  if (!from || !to) return std::nullopt;
  // Reversed boxes are swapped, so from 2020-03-05 to 2020-03-01 queries 2020-03-01 to 2020-03-05.
  if (*from > *to) std::swap(from, to);

  store::HistoryFilter filter;
  const QString trimmed = text::trimBlanks(window.search);
  // An ASCII first character, such as "zs", searches name initials. Anything else searches the
  // name. The filter still receives the untrimmed search.
  filter.column = !trimmed.isEmpty() && trimmed.front().unicode() < 0x80 ? store::HistoryFilter::Column::NameInitials
                                                                         : store::HistoryFilter::Column::Name;
  filter.contains = window.search;
  filter.from = text::isoDate(*from);
  // `before` is the day after "to", so the half-open range includes the whole last day.
  filter.before = text::isoDate(to->addDays(1));
  return filter;
}

QString historyItemText(const store::HistoryRow& row) {
  const std::optional<QDate> visit = text::readDate(row.visitDate);
  // A readable date is normalised to ISO form, and an unreadable one is shown as stored.
  const QString date = visit ? text::isoDate(*visit) : row.visitDate;
  return row.name + u'[' + row.sex + u',' + row.age + u',' + date + u']' + row.dispenseMark;
}

HistoryResult HistoryList::query(const HistoryWindow& window) const {
  HistoryResult result;
  const std::optional<store::HistoryFilter> filter = historyFilter(window);
  // With no valid filter the result is empty and has no reason, so the list simply stays blank.
  if (!filter) return result;
  try {
    main_->use([&](store::Database& db) {
      for (const store::HistoryRow& row : store::RecordsRepository(db).history(*filter))
        result.items.push_back({row.serial, historyItemText(row)});
    });
  } catch (const std::exception& failure) {
    // The failure is reported through `reason` instead of propagating to the window.
    result.reason = store::failureReason(failure);
  }
  return result;
}

}  // namespace prescription
