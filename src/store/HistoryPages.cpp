#include "store/HistoryPages.h"

#include "store/DataFile.h"
#include "store/HistoryPagesOrder.h"
#include "store/RecordNameIndex.h"
#include "store/ShortSteps.h"
#include "store/TextMatch.h"

#include <sqlite3.h>

#include <SQLiteCpp/Transaction.h>

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <unordered_map>

namespace store {
namespace {

constexpr const char* kVisitDateIndex = "档案_就诊日期";
// The narrow indexes of the names and of their initials keys, each with the visit date.
constexpr const char* kNameHistoryIndex = "档案_姓名日期";
constexpr const char* kInitialsHistoryIndex = "档案_拼音日期";

QString nameColumn(const HistoryFilter& filter) {
  return filter.column == HistoryFilter::Column::NameInitials ? QStringLiteral("40") : QStringLiteral("0");
}

constexpr const char* kTimeUpFunction = "tavorin_time_up";

QString quotedIndex(const char* index) { return QStringLiteral(R"( INDEXED BY "%1")").arg(QString::fromUtf8(index)); }

// The filter's test of a record, numbered parameters: ?1 and ?2 the visit dates, ?3 the
// searched text. A text without ASCII letters is found byte for byte, as the search's
// own test finds it, by SQLite's instr, which costs a walk of a million records less.
// `of` names the table whose columns it reads ("t." for t), none when the statement reads
// one table.
QString filterTest(const HistoryFilter& filter, const QString& of = {}) {
  QString test = QStringLiteral(R"(%1"5" >= ?1 AND %1"5" < ?2)").arg(of);
  if (filter.contains.isEmpty()) return test;
  const bool letters =
      std::any_of(filter.contains.begin(), filter.contains.end(), [](QChar c) { return c.unicode() < 0x80 && c.isLetter(); });
  if (letters)
    return test + QStringLiteral(R"( AND %1(%3"%2", ?3))").arg(QString::fromUtf8(kContainsFunction), nameColumn(filter), of);
  return test + QStringLiteral(R"( AND instr(%2"%1", ?3) > 0)").arg(nameColumn(filter), of);
}

// The time-up function, asked of one row in 32 (by its rowid, so no other function is
// called for the rest), of the value `value`.
QString timeUp(const QString& value) {
  return QStringLiteral(R"((rowid % 32 = 0 AND %1(%2)))").arg(QString::fromUtf8(kTimeUpFunction), value);
}

void bindFilter(SQLite::Statement& query, const HistoryFilter& filter) {
  bindText(query, 1, filter.from);
  bindText(query, 2, filter.before);
  if (!filter.contains.isEmpty()) bindText(query, 3, filter.contains);
}

// As SQLite's NOCASE compares: ASCII letters without case, byte by byte, then the shorter
// first.
int compareNoCase(const QByteArray& a, const QByteArray& b) {
  const int n = static_cast<int>(std::min(a.size(), b.size()));
  const int c = sqlite3_strnicmp(a.constData(), b.constData(), n);
  return c != 0 ? c : static_cast<int>(a.size() - b.size());
}

}  // namespace

// tavorin_time_up(value): 0 until the slice's time is up, then 1 for the row the walk is
// to stop at, which it passes without taking; asked of one row in 32. A walk of an index
// whose values repeat (a name) goes on to the end of the value it was at when the time
// was up, and stops at the next: the next slice starts at that value, and each slice gets
// past at least one value, however many records share it.
struct HistoryWalks::TimeUp {
  Clock::time_point until;
  bool wholeRuns = false;
  bool passed = false;
  bool fired = false;
  std::optional<QByteArray> run;  // the value whose records are walked to the end
  // Asked of every row by a walk that cannot pick one in 32 by its rowid, it looks at
  // the clock only every `every` calls until the time is up.
  int every = 1;
  unsigned calls = 0;

  void start(Clock::time_point deadline, bool runs) {
    until = deadline;
    wholeRuns = runs;
    passed = false;
    fired = false;
    run.reset();
    every = 1;
    calls = 0;
  }

  // Whether the walk stops at a row of this value (null: none); the row is not taken.
  bool stopAt(const char* value, int bytes) {
    if (!passed && Clock::now() < until) return false;
    passed = true;
    if (!wholeRuns) return fired = true;
    if (!value) return false;  // no value to start the next slice at: on to the first that has one
    if (!run) {
      run = QByteArray(value, bytes);
      return false;
    }
    // Equal as the column's collation (NOCASE) compares.
    fired = bytes != run->size() || sqlite3_strnicmp(value, run->constData(), bytes) != 0;
    return fired;
  }

  static void call(sqlite3_context* context, int, sqlite3_value** arguments) {
    auto& t = *static_cast<TimeUp*>(sqlite3_user_data(context));
    if (!t.passed && t.every > 1 && ++t.calls % t.every != 0) {
      sqlite3_result_int(context, 0);
      return;
    }
    const bool null = sqlite3_value_type(arguments[0]) == SQLITE_NULL;
    const auto* text = null ? nullptr : reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    sqlite3_result_int(context, t.stopAt(text, null ? 0 : sqlite3_value_bytes(arguments[0])) ? 1 : 0);
  }
};

HistoryWalks::HistoryWalks(Database& db) : db_(db), timeUp_(std::make_unique<TimeUp>()) {
  registerContainsFunction(db.sql());
  sqlite3* handle = db.sql().getHandle();
  const int result = sqlite3_create_function_v2(handle, kTimeUpFunction, 1, SQLITE_UTF8, timeUp_.get(), &TimeUp::call,
                                                nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) throw SQLite::Exception(handle, result);
  const HistoryPagesReady pages = historyPagesReady(db);
  pagesOrder_ = pages.index || pages.tableComplete;
  numbersIndex_ = short_steps::indexExists(db.sql(), kNumberIndex);
  nameIndex_ = short_steps::indexExists(db.sql(), kNameHistoryIndex);
  initialsIndex_ = short_steps::indexExists(db.sql(), kInitialsHistoryIndex);
}

HistoryWalks::~HistoryWalks() {
  sqlite3_create_function_v2(db_.sql().getHandle(), kTimeUpFunction, 1, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr,
                             nullptr);
}

void HistoryWalks::keepFewPages() { db_.exec(QStringLiteral("PRAGMA cache_size = -64")); }

bool HistoryWalks::nameOrder(const HistoryFilter& filter) const {
  if (filter.contains.isEmpty()) return false;
  return filter.column == HistoryFilter::Column::NameInitials ? initialsIndex_ : nameIndex_;
}

HistoryWalkSlice HistoryWalks::ordered(const HistoryFilter& filter, const std::optional<QString>& after,
                                       Clock::time_point until) {
  // What the file holds of the list's order is read in the walk's own snapshot: the pages'
  // table may be made further, started again or replaced by the index between two slices.
  SQLite::Transaction snapshot(db_.sql(), SQLite::TransactionBehavior::DEFERRED);
  const HistoryPagesReady ready = historyPagesReady(db_);
  HistoryWalkSlice slice;
  timeUp_->start(until, false);
  const auto later = [&](const QString& number) { return after ? QStringLiteral(" AND %1 < ?4").arg(number) : QString(); };
  // Each walk gives the record's rowid, its number and whether it is the filter's: a row
  // that is not is the one the time was up at.
  const auto run = [&](const QString& text) {
    SQLite::Statement query(db_.sql(), text.toStdString());
    bindFilter(query, filter);
    if (after) bindText(query, 4, *after);
    while (query.executeStep()) {
      const QString serial = columnText(query, 1);
      slice.resume = serial;
      if (query.getColumn(2).getInt() == 0) return false;
      slice.found.push_back({query.getColumn(0).getInt64(), serial});
      // Records found one after another: the clock is looked at among them too.
      if (timeUp_->stopAt(nullptr, 0)) return false;
    }
    slice.resume.reset();
    return true;
  };
  // Along the numbers of the records themselves, on `hint`, where `bound` holds; each
  // record is read (the function is asked of one in 32). Left to the planner, a file
  // without an index of the list's order would sort the whole date range first.
  const auto records = [&](const QString& hint, const QString& bound) {
    const QString number = QStringLiteral(R"("序号")");
    return run(QStringLiteral(R"(SELECT rowid, "序号", %1 AS hit FROM "档案"%2 WHERE "序号" IS NOT NULL%3%4)"
                              R"( AND (hit OR %5) ORDER BY "序号" DESC)")
                   .arg(filterTest(filter), hint, bound, later(number), timeUp(number)));
  };
  if (ready.index) {
    records(quotedIndex(kHistoryPagesIndex), QString());
  } else if (ready.tableComplete || ready.tablePart) {
    // The pages' table, from which a record is read only when it is listed; where it is
    // only part made, for the numbers it covers, and along the numbers below them.
    const QString number = QStringLiteral(R"(t."序号")");
    const QString covered = ready.tablePart ? QStringLiteral(" AND ") + historyPagesCovered(number) : QString();
    timeUp_->every = 32;
    const bool ended =
        run(QStringLiteral(R"(SELECT r.rowid, t."序号", %1 AS hit FROM "%2" AS t)"
                           R"( CROSS JOIN "档案" AS r%3 ON r."序号" = t."序号" WHERE 1%4%5)"
                           R"( AND (hit OR %6(%7)) ORDER BY t."序号" DESC)")
                .arg(filterTest(filter, QStringLiteral("t.")), QString::fromUtf8(kHistoryPagesTable),
                     quotedIndex(kNumberIndex), covered, later(number), QString::fromUtf8(kTimeUpFunction), number));
    timeUp_->every = 1;
    if (ended && ready.tablePart)
      records(quotedIndex(kNumberIndex), QStringLiteral(" AND ") + historyPagesUncovered(QStringLiteral(R"("序号")")));
  } else {
    records(numbersIndex_ ? quotedIndex(kNumberIndex) : QString(), QString());
  }
  snapshot.commit();
  return slice;
}

HistoryWalkSlice HistoryWalks::byName(const HistoryFilter& filter, const std::optional<QString>& from,
                                      const std::optional<QString>& below, Clock::time_point until) {
  const QString column = nameColumn(filter);
  const char* index = filter.column == HistoryFilter::Column::NameInitials ? kInitialsHistoryIndex : kNameHistoryIndex;
  QString start;
  if (from) start = QStringLiteral(R"( AND "%1" >= ?5)").arg(column);
  if (below) start += QStringLiteral(R"( AND "%1" < ?6)").arg(column);
  const QString text =
      QStringLiteral(R"(SELECT rowid, "序号", "%1" FROM "档案"%2 WHERE "%1" IS NOT NULL%3)"
                     R"( AND (%4 AND "序号" IS NOT NULL OR %5))")
          .arg(column, quotedIndex(index), start, filterTest(filter), timeUp(QStringLiteral(R"("%1")").arg(column)));
  SQLite::Statement query(db_.sql(), text.toStdString());
  bindFilter(query, filter);
  if (from) bindText(query, 5, *from);
  if (below) bindText(query, 6, *below);
  HistoryWalkSlice slice;
  timeUp_->start(until, true);
  while (query.executeStep()) {
    const SQLite::Column value = query.getColumn(2);
    // The first record of a value not yet walked, passed by the test or found: the next
    // slice starts at it.
    if (timeUp_->fired || timeUp_->stopAt(value.isNull() ? nullptr : value.getText(), value.getBytes())) {
      slice.resume = columnText(query, 2);
      return slice;
    }
    slice.found.push_back({query.getColumn(0).getInt64(), columnText(query, 1)});
  }
  return slice;
}

std::vector<QString> HistoryWalks::nameBounds(const HistoryFilter& filter, int parts) {
  if (parts < 2) return {};
  // The values of records spread evenly over the rowids.
  const qint64 highest = db_.sql().execAndGet(R"(SELECT coalesce(max(rowid), 0) FROM "档案")").getInt64();
  const int samples = 32 * parts;
  QByteArray list = "[";
  for (int i = 1; i <= samples; ++i) list += QByteArray::number(highest * i / (samples + 1)) + ',';
  list.back() = ']';
  SQLite::Statement query(db_.sql(),
                          QStringLiteral(R"(SELECT "%1" FROM "档案" WHERE rowid IN (SELECT value FROM json_each(?)))"
                                         R"( AND "%1" IS NOT NULL)")
                              .arg(nameColumn(filter))
                              .toStdString());
  query.bind(1, list.constData(), static_cast<int>(list.size()));
  std::vector<QByteArray> values;
  while (query.executeStep()) values.emplace_back(query.getColumn(0).getText(), query.getColumn(0).getBytes());
  std::sort(values.begin(), values.end(), [](const QByteArray& a, const QByteArray& b) { return compareNoCase(a, b) < 0; });
  std::vector<QString> bounds;
  for (int p = 1; p < parts && !values.empty(); ++p) {
    const QByteArray& value = values[values.size() * static_cast<size_t>(p) / static_cast<size_t>(parts)];
    if (bounds.empty() || compareNoCase(bounds.back().toUtf8(), value) < 0) bounds.push_back(QString::fromUtf8(value));
  }
  return bounds;
}

std::optional<std::vector<qint64>> HistoryWalks::candidates(const HistoryFilter& filter, int mostNamed, int mostDated) {
  const auto read = [&](const QString& sql, const std::vector<QString>& values, int limit) {
    SQLite::Statement query(db_.sql(), (sql + QStringLiteral(" LIMIT ?")).toStdString());
    int p = 1;
    for (const QString& value : values) bindText(query, p++, value);
    query.bind(p, limit + 1);
    std::vector<qint64> rowids;
    while (query.executeStep()) rowids.push_back(query.getColumn(0).getInt64());
    if (static_cast<int>(rowids.size()) > limit) return std::optional<std::vector<qint64>>();
    std::sort(rowids.begin(), rowids.end());
    return std::optional<std::vector<qint64>>(std::move(rowids));
  };
  std::optional<std::vector<qint64>> named;
  if (!filter.contains.isEmpty() && recordNameIndexReady(db_)) {
    const IndexedColumn column =
        filter.column == HistoryFilter::Column::NameInitials ? IndexedColumn::NameInitials : IndexedColumn::Name;
    try {
      if (candidatesAtMost(db_, column, filter.contains, mostNamed)) {
        const CandidateQuery pieces = candidateQuery(column, filter.contains);
        named = read(pieces.sql, pieces.texts, mostNamed);
      }
    } catch (const SQLite::Exception&) {
      named.reset();  // pieces that cannot be read: the walks answer as well
    }
  }
  // The visit days' records, when fewer than the name's.
  std::optional<std::vector<qint64>> dated;
  if (short_steps::indexExists(db_.sql(), kVisitDateIndex)) {
    dated = read(QStringLiteral(R"(SELECT rowid FROM "档案"%1 WHERE "5" >= ? AND "5" < ?)").arg(quotedIndex(kVisitDateIndex)),
                 {filter.from, filter.before}, named ? std::min(mostDated, static_cast<int>(named->size())) : mostDated);
  }
  if (named && dated) {
    std::vector<qint64> both;
    std::set_intersection(named->begin(), named->end(), dated->begin(), dated->end(), std::back_inserter(both));
    return both;
  }
  return named ? named : dated;
}

std::vector<HistoryKey> HistoryWalks::matching(const HistoryFilter& filter, const std::vector<qint64>& rowids) {
  if (rowids.empty()) return {};
  const QString text = QStringLiteral(R"(SELECT rowid, "序号" FROM "档案" WHERE rowid IN (SELECT value FROM json_each(?5)))"
                                      R"( AND "序号" IS NOT NULL AND %1)")
                           .arg(filterTest(filter));
  QByteArray list = "[";
  for (const qint64 rowid : rowids) list += QByteArray::number(rowid) + ',';
  list.back() = ']';
  SQLite::Statement query(db_.sql(), text.toStdString());
  bindFilter(query, filter);
  query.bind(5, list.constData(), static_cast<int>(list.size()));
  std::vector<HistoryKey> keys;
  while (query.executeStep()) keys.push_back({query.getColumn(0).getInt64(), columnText(query, 1)});
  return keys;
}

int compareNumbers(const QString& a, const QString& b) { return compareNoCase(a.toUtf8(), b.toUtf8()); }

void sortNewestFirst(std::vector<HistoryKey>& keys) {
  std::vector<std::pair<QByteArray, size_t>> order;
  order.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) order.emplace_back(keys[i].serial.toUtf8(), i);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return compareNoCase(a.first, b.first) > 0; });
  std::vector<HistoryKey> sorted;
  sorted.reserve(keys.size());
  for (const auto& [serial, i] : order) sorted.push_back(std::move(keys[i]));
  keys = std::move(sorted);
}

std::vector<HistoryRow> historyRowsOf(Database& db, const std::vector<qint64>& rowids, const QString& lowest,
                                      const std::optional<QString>& below) {
  if (rowids.empty()) return {};
  // The number's own collation compares the bounds, as the walk that found the records did.
  QString text = QStringLiteral(R"(SELECT rowid, "序号", "0", "1", "2", "5", "发药" FROM "档案" WHERE rowid IN (%1))"
                                R"( AND "序号" >= ?)")
                     .arg(QStringList(static_cast<qsizetype>(rowids.size()), QStringLiteral("?")).join(u','));
  if (below) text += QStringLiteral(R"( AND "序号" < ?)");
  SQLite::Statement query(db.sql(), text.toStdString());
  int p = 1;
  for (const qint64 rowid : rowids) query.bind(p++, static_cast<int64_t>(rowid));
  bindText(query, p++, lowest);
  if (below) bindText(query, p, *below);
  std::unordered_map<qint64, HistoryRow> found;
  while (query.executeStep()) {
    found.emplace(query.getColumn(0).getInt64(),
                  HistoryRow{columnText(query, 1), columnText(query, 2), columnText(query, 3), columnText(query, 4),
                             columnText(query, 5), columnText(query, 6)});
  }
  std::vector<HistoryRow> rows;
  rows.reserve(found.size());
  for (const qint64 rowid : rowids) {
    const auto it = found.find(rowid);
    if (it == found.end()) continue;
    // A rowid counted twice (its record deleted and the rowid given to a new one) is
    // listed once.
    rows.push_back(std::move(it->second));
    found.erase(it);
  }
  return rows;
}

}  // namespace store
