#include "prescription/service/HistoryKeyboardSearch.h"

#include "store/Database.h"
#include "store/HistoryPages.h"
#include "store/RecordsByName.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace prescription {

// How the search is stopped: its flag, seen between pages and by its waits for a lock, and
// the statement it runs, interrupted.
struct HistoryKeyboardSearch::Stop {
  std::atomic<bool> flag{false};
  std::mutex mutex;
  sqlite3* reading = nullptr;  // the search's connection while it is open, under `mutex`

  void stop() {
    const std::lock_guard lock(mutex);
    flag = true;
    if (reading) sqlite3_interrupt(reading);
  }
  void open(sqlite3* handle) {
    const std::lock_guard lock(mutex);
    reading = handle;
    if (flag) sqlite3_interrupt(handle);
  }
  void close() {
    const std::lock_guard lock(mutex);
    reading = nullptr;
  }
};

HistoryKeyboardSearch::HistoryKeyboardSearch(const HistoryRows& rows, int count, const QString& text, int from,
                                             std::function<void(int row)> found)
    : stop_(std::make_unique<Stop>()) {
  // What the thread reads: the list's pages as counted now (the list counts on meanwhile)
  // and the texts of those it keeps, which it shows.
  Counted counted;
  counted.count = std::min(count, rows.count_);
  if (rows.main_ && counted.count > 0 && from >= 0 && from < counted.count && !text.isEmpty()) {
    counted.mainDbPath = (*rows.main_)->path();
    const auto pages = static_cast<size_t>((counted.count + HistoryRows::kPageRows - 1) / HistoryRows::kPageRows);
    counted.pages.assign(rows.pages_.begin(), rows.pages_.begin() + static_cast<std::ptrdiff_t>(pages));
    for (const auto& [page, shown] : rows.texts_)
      if (static_cast<size_t>(page) < pages) counted.kept.emplace(page, shown);
  }
  thread_ = std::thread([stop = stop_.get(), counted = std::move(counted), text, from, found = std::move(found)] {
    const int row = counted.pages.empty() ? -1 : look(counted, text, from, *stop);
    if (!stop->flag) found(row);
  });
}

HistoryKeyboardSearch::~HistoryKeyboardSearch() {
  stop_->stop();
  thread_.join();
}

int HistoryKeyboardSearch::look(const Counted& rows, const QString& text, int from, Stop& stop) {
  try {
    store::Database db(rows.mainDbPath, store::Database::Mode::ReadOnly, &stop.flag);
    stop.open(db.sql().getHandle());
    struct Closed {
      Stop& stop;
      ~Closed() { stop.close(); }
    } closed{stop};

    // A row's text is its record's name, then "[" and the sex, the age and the day: the
    // names that can start the typed text are those that start with it, and those that are
    // the part of it before one of its "[".
    QStringList wholeNames;
    for (qsizetype i = 1; i < text.size(); ++i)
      if (text.at(i) == u'[') wholeNames << text.left(i);
    const std::vector<qint64> named = store::recordsNamedFrom(db, text, wholeNames);
    const std::unordered_set<qint64> candidates(named.begin(), named.end());

    // A page's texts as the list shows them: those it keeps, read on where the page was
    // counted on since; a page it does not keep, read whole, unless none of its records is
    // named (a record gone since it was counted closes its page up, and the texts after it
    // move up a row, so the page's records, not their places, tell).
    const auto texts = [&](int page) {
      const HistoryRows::Page& counted = rows.pages[static_cast<size_t>(page)];
      std::vector<HistoryItem> items;
      std::optional<QString> below;
      int read = 0;
      if (const auto kept = rows.kept.find(page); kept != rows.kept.end()) {
        items = kept->second.items;
        read = kept->second.counted;
        below = kept->second.last;
      } else if (page > 0) {
        below = rows.pages[static_cast<size_t>(page - 1)].last;
      }
      if (read < counted.size) {
        const std::vector<qint64> rowids = HistoryRows::rowidsIn(counted, read);
        if (std::any_of(rowids.begin(), rowids.end(), [&](qint64 rowid) { return candidates.count(rowid) > 0; }))
          for (const store::HistoryRow& row : store::historyRowsOf(db, rowids, counted.last, below))
            items.push_back({row.serial, historyItemText(row)});
      }
      return items;
    };
    // The rows [first, end) in turn, a page at a time.
    const int pageRows = HistoryRows::kPageRows;
    const auto lookIn = [&](int first, int end) {
      for (int page = first / pageRows; page * pageRows < end; ++page) {
        if (stop.flag) return -1;
        const std::vector<HistoryItem> shown = texts(page);
        const int top = page * pageRows;
        const int last = std::min(end, top + static_cast<int>(shown.size()));
        for (int row = std::max(first, top); row < last; ++row)
          if (shown[static_cast<size_t>(row - top)].text.startsWith(text, Qt::CaseInsensitive)) return row;
      }
      return -1;
    };
    const int row = lookIn(from, rows.count);
    return row >= 0 ? row : lookIn(0, from);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace prescription
