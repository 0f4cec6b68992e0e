// The prescription window's history list at clinic scale, on the file of 1,000,000 records
// over ten years (support/TenYearsOfRecords.h): a search typed into the name box and
// 查   询 clicked, measured through the window on its own thread, painted.
//
// For each search: the first screen (from the click to the first rows that fill the
// visible list, or the whole answer when it is shorter, drawn), the longest single block
// of the window's thread from the click until the search has ended (and after the first
// screen), the time to the whole answer, the plain query of the same window run raw (one
// statement, the list's texts read, on the window's thread) for comparison, the rows
// listed and whether the last of them reads as a record. The file is put in each state
// the list meets: its indexes complete; without the pages' order (an earlier build's file
// until a close makes it); while the name pieces are made by the first start's
// background fill. And a character typed into the list of every record, which moves it to
// the next row whose text starts with it: the longest block of the window's thread.
#include "prescription/PrescriptionWindow.h"
#include "prescription/service/HistoryList.h"
#include "shell/Windows.h"
#include "startup/BackgroundNameIndexFill.h"
#include "startup/Main.h"
#include "store/RecordNameIndex.h"
#include "support/PrivateMemory.h"
#include "support/ScriptedDialogs.h"
#include "support/StartedIn.h"
#include "support/TenYearsOfRecords.h"
#include "support/TypicalRecord.h"
#include "ui/PickList.h"
#include "ui/Session.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

double msSince(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

// Whether the list still looks for the row a typed character moves it to.
bool lookingUp(QListView* list) {
  const auto* pickList = dynamic_cast<const ui::PickList*>(list);
  return pickList && pickList->lookingUpTypedRow();
}

// The pages' order made again as a template file holds it: the index (a table made
// meanwhile cleared).
void putBackHistoryPagesIndex() {
  store::Database(bench_support::recordsMainDb())
      .exec(QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "%1" ON "档案" ("序号", "5", "0", "40"))")
                .arg(QString::fromUtf8(store::kHistoryPagesIndex)));
  store::makeHistoryPagesOrder(bench_support::recordsMainDb(), std::numeric_limits<int>::max());
}

// What one search measured.
struct Searched {
  double firstScreenMs = 0;
  double longestBlockMs = 0;       // from the click to the end of the search
  double longestAfterFirstMs = 0;  // after the first screen
  double completeMs = 0;
  double rawMs = 0;
  int listed = 0;
  bool lastRowRead = false;
};

// The program started on the generated records (its data folder is that folder) with the
// prescription window shown.
struct OpenOnRecords {
  OpenOnRecords() {
    bench_support::ensureRecords();
    QFile::link(bench_support::recordsFolder(), QDir(dir.path()).filePath(QStringLiteral("Corvala数据库")));
    state = *startup::Main(bench_support::environmentIn(dir.path(), "BE02"), dialogs);
    session = std::make_unique<ui::Session>(state, dialogs);
    shell::defineWindows(*session);
    form2 = &session->windows.get<prescription::PrescriptionWindow>();
    form2->show();
    QCoreApplication::processEvents();
    list = form2->findChild<QListView*>("List2");
    searching = form2->findChild<QLabel*>("List2Searching");
    canvas = QImage(list->size(), QImage::Format_ARGB32_Premultiplied);
  }

  // The boxes typed as the user types them (the name first: typing it sets the range).
  void type(const QString& search, const QDate& from, const QDate& to) {
    form2->findChild<QLineEdit*>("Text2")->setText(search);
    form2->findChild<QLineEdit*>("Text3")->setText(from.toString("yyyy-MM-dd"));
    form2->findChild<QLineEdit*>("Text4")->setText(to.toString("yyyy-MM-dd"));
  }
  // The search has ended: its sign is hidden (a list without the sign: its rows stayed
  // as many for 50 turns of the event loop).
  bool ended() {
    if (searching) return searching->isHidden();
    const int rows = list->model()->rowCount();
    unchanged = rows == lastRows ? unchanged + 1 : 0;
    lastRows = rows;
    return unchanged >= 50;
  }
  // The list's lowest visible row holds a row.
  bool screenFilled() const { return list->indexAt(QPoint(2, list->viewport()->height() - 2)).isValid(); }

  // 查   询 clicked, then the window's event loop run until the search has ended, the list
  // painted whenever its rows changed.
  Searched search(const QString& text, const QDate& from = bench_support::kFirstDay,
                  const QDate& to = bench_support::kLastDay) {
    type(text, from, to);
    unchanged = 0;
    lastRows = -1;
    Searched s;
    QElapsedTimer clock;
    bool first = false;
    const auto block = [&](auto&& work) {
      QElapsedTimer b;
      b.start();
      work();
      const double ms = msSince(b);
      s.longestBlockMs = std::max(s.longestBlockMs, ms);
      if (first) s.longestAfterFirstMs = std::max(s.longestAfterFirstMs, ms);
    };
    clock.start();
    block([&] {
      form2->findChild<QPushButton*>("Command7")->click();
      list->doItemsLayout();
    });
    int painted = -1;
    for (;;) {
      const int rows = list->model()->rowCount();
      const bool over = ended();
      if (rows != painted || over) {
        block([&] { list->render(&canvas); });
        painted = rows;
      }
      if (!first && (screenFilled() || over)) {
        s.firstScreenMs = msSince(clock);
        first = true;
      }
      if (over) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      block([&] { QCoreApplication::processEvents(); });
    }
    s.completeMs = msSince(clock);
    const QAbstractItemModel* model = list->model();
    s.listed = model->rowCount();
    list->scrollToBottom();
    list->render(&canvas);
    s.lastRowRead = s.listed > 0 && !model->index(s.listed - 1, 0).data().toString().isEmpty();
    return s;
  }

  // The same window's plain query, raw: one statement, every row's text.
  static double raw(const QString& text, const QDate& from = bench_support::kFirstDay,
                    const QDate& to = bench_support::kLastDay) {
    QElapsedTimer clock;
    clock.start();
    const prescription::HistoryResult result = prescription::HistoryList(bench_support::recordsMainDb())
                                                   .query({text, from.toString("yyyy-MM-dd"), to.toString("yyyy-MM-dd")});
    benchmark::DoNotOptimize(result.items.size());
    return msSince(clock);
  }

  QTemporaryDir dir;
  testing_support::ScriptedDialogs dialogs;
  startup::AppState state;
  std::unique_ptr<ui::Session> session;
  prescription::PrescriptionWindow* form2 = nullptr;
  QListView* list = nullptr;
  QLabel* searching = nullptr;
  QImage canvas;
  int unchanged = 0;
  int lastRows = -1;
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A search run a few times: its figures, each the median of the runs, as counters named
// after `key` (the first screen also as the benchmark's own time when `timed`).
struct Runs {
  std::vector<Searched> runs;
  void report(benchmark::State& state, const std::string& key) const {
    const auto each = [&](auto field) {
      std::vector<double> values;
      for (const Searched& s : runs) values.push_back(field(s));
      return median(values);
    };
    const std::string prefix = key.empty() ? std::string() : key + "_";
    state.counters[prefix + "first_screen_ms"] = each([](const Searched& s) { return s.firstScreenMs; });
    state.counters[prefix + "longest_block_ms"] = each([](const Searched& s) { return s.longestBlockMs; });
    state.counters[prefix + "longest_block_after_first_ms"] = each([](const Searched& s) { return s.longestAfterFirstMs; });
    state.counters[prefix + "complete_ms"] = each([](const Searched& s) { return s.completeMs; });
    state.counters[prefix + "raw_ms"] = each([](const Searched& s) { return s.rawMs; });
    state.counters[prefix + "complete_vs_raw"] =
        each([](const Searched& s) { return s.completeMs / std::max(1e-3, s.rawMs); });
    state.counters[prefix + "listed"] = each([](const Searched& s) { return double(s.listed); });
    state.counters[prefix + "last_row_read"] = each([](const Searched& s) { return s.lastRowRead ? 1.0 : 0.0; });
  }
};

// One timed search per iteration; the memory the list holds after the last; then the
// plain query of the same window, raw, as many times.
void searchOverTenYears(benchmark::State& state, const QString& text) {
  OpenOnRecords open;
  const double before = bench_support::privateMegabytes();
  Runs runs;
  for (auto _ : state) {
    const Searched s = open.search(text);
    state.SetIterationTime(s.firstScreenMs / 1000.0);
    runs.runs.push_back(s);
  }
  state.counters["held_MiB"] = bench_support::privateMegabytes() - before;
  for (Searched& s : runs.runs) s.rawMs = OpenOnRecords::raw(text);
  runs.report(state, "");
}

// "w": the initials of 167,650 records.
void HistorySearchOneLetter(benchmark::State& state) { searchOverTenYears(state, QStringLiteral("w")); }
BENCHMARK(HistorySearchOneLetter)
    ->Arg(bench_support::kRecords)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// "王": the names of 10,000 records.
void HistorySearchOneCharacter(benchmark::State& state) { searchOverTenYears(state, QStringLiteral("王")); }
BENCHMARK(HistorySearchOneCharacter)
    ->Arg(bench_support::kRecords)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Nothing typed: every record of the ten years.
void HistorySearchEmpty(benchmark::State& state) { searchOverTenYears(state, QString("")); }
BENCHMARK(HistorySearchEmpty)->Arg(bench_support::kRecords)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// Several searches, each run `times` times in turn, each after its raw query.
std::map<std::string, Runs> runSearches(OpenOnRecords& open, const std::vector<std::pair<std::string, QString>>& which,
                                        int times) {
  std::map<std::string, Runs> all;
  for (int t = 0; t < times; ++t) {
    for (const auto& [key, text] : which) {
      const double rawMs = OpenOnRecords::raw(text);
      Searched s = open.search(text);
      s.rawMs = rawMs;
      all[key].runs.push_back(s);
    }
  }
  return all;
}

// The largest, over the searches, of the median of one figure of each search's runs.
template <class Field>
double largestMedian(const std::map<std::string, Runs>& all, Field field) {
  double largest = 0;
  for (const auto& [key, runs] : all) {
    std::vector<double> values;
    for (const Searched& s : runs.runs) values.push_back(field(s));
    largest = std::max(largest, median(values));
  }
  return largest;
}

// Their figures as counters by key; the slowest of their first screens (each the median
// of its runs) as the benchmark's time.
void searches(benchmark::State& state, OpenOnRecords& open, const std::vector<std::pair<std::string, QString>>& which,
              int times) {
  std::map<std::string, Runs> all;
  for (auto _ : state) {
    all = runSearches(open, which, times);
    state.SetIterationTime(largestMedian(all, [](const Searched& s) { return s.firstScreenMs; }) / 1000.0);
  }
  for (const auto& [key, runs] : all) runs.report(state, key);
}

// Sparse searches with every index there: "v" (the initials of a few records) and "鑫"
// (no record's name).
void HistorySearchSparse(benchmark::State& state) {
  OpenOnRecords open;
  searches(state, open, {{"v", QStringLiteral("v")}, {"xin", QStringLiteral("鑫")}}, 3);
}
BENCHMARK(HistorySearchSparse)->Arg(bench_support::kRecords)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The list counting on after its first screen, for "王" and "wf": the longest block of the
// window's thread then (each the median of three runs; the benchmark's time the longer).
void HistoryCountingLongestBlock(benchmark::State& state) {
  OpenOnRecords open;
  std::map<std::string, Runs> all;
  for (auto _ : state) {
    all = runSearches(open, {{"wang", QStringLiteral("王")}, {"wf", QStringLiteral("wf")}}, 3);
    const double longest = largestMedian(all, [](const Searched& s) { return s.longestAfterFirstMs; });
    state.SetIterationTime(longest / 1000.0);
    state.counters["longest_block_ms"] = longest;
  }
  for (const auto& [key, runs] : all) runs.report(state, key);
}
BENCHMARK(HistoryCountingLongestBlock)
    ->Arg(bench_support::kRecords)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The file as an earlier build leaves it until a close makes the pages' order: without it
// (the name pieces made). Put back afterwards.
void HistorySearchWithoutPagesIndex(benchmark::State& state) {
  OpenOnRecords open;
  bench_support::dropHistoryPagesOrder();
  searches(state, open, {{"wang", QStringLiteral("王")}, {"v", QStringLiteral("v")}, {"wf", QStringLiteral("wf")}}, 3);
  putBackHistoryPagesIndex();
}
BENCHMARK(HistorySearchWithoutPagesIndex)
    ->Arg(bench_support::kRecords)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The first start of this build on an earlier build's file: neither the pages' order nor
// the name pieces, which the background fill makes meanwhile. Searched at once, while it
// runs: a patient's full name, one month of every patient, and "王". The fill is waited
// for afterwards, and the pages' order put back.
void HistorySearchWhileFilling(benchmark::State& state) {
  bench_support::ensureRecords();
  for (auto _ : state) {
    bench_support::dropHistoryPagesOrder();
    bench_support::dropRecordNameIndex();
    OpenOnRecords open;
    const QString fullName = bench_support::patientName(1234);
    const QDate monthFrom = bench_support::kLastDay.addMonths(-1).addDays(1);
    QElapsedTimer clock;
    clock.start();
    startup::BackgroundNameIndexFill fill(bench_support::recordsMainDb());
    // Each search right after the plain query of the same window, raw, both while the
    // fill runs.
    std::map<std::string, Searched> found;
    const auto searchWhileFilling = [&](const std::string& key, const QString& text, const QDate& from) {
      const double rawMs = OpenOnRecords::raw(text, from, bench_support::kLastDay);
      found[key] = open.search(text, from, bench_support::kLastDay);
      found[key].rawMs = rawMs;
    };
    searchWhileFilling("full_name", fullName, bench_support::kFirstDay);
    searchWhileFilling("month", QString(""), monthFrom);
    searchWhileFilling("wang", QStringLiteral("王"), bench_support::kFirstDay);
    const double searchedMs = msSince(clock);
    {
      store::Database db(bench_support::recordsMainDb(), store::Database::Mode::ReadOnly);
      state.counters["pieces_ready_while_searching"] = store::recordNameIndexReady(db) ? 1 : 0;
    }
    fill.wait();
    state.counters["searched_s"] = searchedMs / 1000.0;
    state.counters["fill_done_s"] = msSince(clock) / 1000.0;
    double slowest = 0;
    for (const auto& [key, s] : found) {
      state.counters[key + "_first_screen_ms"] = s.firstScreenMs;
      state.counters[key + "_longest_block_ms"] = s.longestBlockMs;
      state.counters[key + "_longest_block_after_first_ms"] = s.longestAfterFirstMs;
      state.counters[key + "_complete_ms"] = s.completeMs;
      state.counters[key + "_raw_ms"] = s.rawMs;
      state.counters[key + "_complete_vs_raw"] = s.completeMs / std::max(1e-3, s.rawMs);
      state.counters[key + "_listed"] = s.listed;
      slowest = std::max(slowest, s.firstScreenMs);
    }
    state.SetIterationTime(slowest / 1000.0);
    putBackHistoryPagesIndex();
  }
}
BENCHMARK(HistorySearchWhileFilling)
    ->Arg(bench_support::kRecords)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A record whose name no other record's starts with, at the end of the list of every
// record (the first of the ten years, numbered before every other), there while it lives.
struct RecordAtTheEnd {
  static constexpr const char* kName = "鑫淼";
  const QString serial = text::timestampText(QDateTime(bench_support::kFirstDay, QTime(7, 0))) + QStringLiteral("3F9A");
  RecordAtTheEnd() {
    takeAway();
    store::Database db(bench_support::recordsMainDb());
    SQLite::Statement insert(db.sql(), bench_support::kInsertRecord);
    bench_support::insertRecord(insert,
                                bench_support::typedRecord(serial, QString::fromUtf8(kName), bench_support::kFirstDay, 6),
                                QString(""));
  }
  ~RecordAtTheEnd() { takeAway(); }
  void takeAway() const {
    store::Database db(bench_support::recordsMainDb());
    SQLite::Statement remove(db.sql(), R"(DELETE FROM "档案" WHERE "序号" = ?)");
    store::bindText(remove, 1, serial);
    remove.exec();
  }
};

// The history list of every record of the ten years, its first row clicked (its record
// loaded), then a character typed into it: one that starts no listed name ("Q"), and one
// that starts only the name of the last row ("鑫"). For each: the longest block of the
// window's thread from the key until the list has its answer, the time to that answer
// and the row it then stands on (the last row, or the first where none starts with it).
void HistoryKeyboardSearchMiss(benchmark::State& state) {
  bench_support::ensureRecords();
  const RecordAtTheEnd far;
  OpenOnRecords open;
  QListView* list = open.list;
  const Searched listed = open.search(QString(""));
  state.counters["rows"] = listed.listed;
  const struct {
    const char* key;
    QString typed;
  } typings[] = {{"miss", QStringLiteral("Q")}, {"far", QString::fromUtf8("鑫")}};
  for (auto _ : state) {
    double slowest = 0;
    for (const auto& typing : typings) {
      list->scrollToTop();
      QCoreApplication::processEvents();
      const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
      for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, first, list->viewport()->mapToGlobal(first), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &click);
      }
      QCoreApplication::processEvents();
      // Typed apart, as two searches: a key within the input interval of the one before
      // would add to its text.
      std::this_thread::sleep_for(std::chrono::milliseconds(QApplication::keyboardInputInterval() + 100));
      double longest = 0;
      const auto block = [&](auto&& work) {
        QElapsedTimer b;
        b.start();
        work();
        longest = std::max(longest, msSince(b));
      };
      QElapsedTimer clock;
      clock.start();
      block([&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typing.typed);
        QApplication::sendEvent(list, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, typing.typed);
        QApplication::sendEvent(list, &release);
      });
      // The answer is in when the list has moved, or when it looks no longer.
      const auto answered = [&] { return list->currentIndex().row() != 0 || !lookingUp(list); };
      while (!answered() && clock.elapsed() < 60000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        block([&] { QCoreApplication::processEvents(); });
      }
      const double answerMs = msSince(clock);
      block([&] { list->render(&open.canvas); });
      const std::string key = typing.key;
      state.counters[key + "_longest_block_ms"] = longest;
      state.counters[key + "_answer_ms"] = answerMs;
      state.counters[key + "_row"] = list->currentIndex().row();
      slowest = std::max(slowest, longest);
    }
    state.SetIterationTime(slowest / 1000.0);
  }
}
BENCHMARK(HistoryKeyboardSearchMiss)
    ->Arg(bench_support::kRecords)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
