// The workload statistics window over ten years of records of real length (the clinic's
// data folder, support/ClinicScale.h): "统 计" clicked, to the result line drawn. Beside
// it, in the same run, the bare statement that counts and sums the same records on a
// connection of its own, the floor the window is measured against; and both again with
// the main file out of the system's cache (its pages dropped, as after a restart).
#include "reports/WorkloadWindow.h"
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"
#include "shell/Windows.h"
#include "startup/BackgroundNameIndexFill.h"
#include "startup/Main.h"
#include "store/Database.h"
#include "support/ClinicScale.h"
#include "support/ScriptedDialogs.h"
#include "support/StartedIn.h"
#include "support/Timing.h"
#include "text/Dates.h"
#include "ui/Session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

using bench_support::Clock;
using bench_support::median;
using bench_support::msSince;

// Drops the pages of the file from the system's cache (those of this file alone).
void dropFromCache(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return;
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  ::close(fd);
}

// The program started on the clinic's folder and logged in, the workload window opened
// from the main window's menu on the ten years up to today.
struct OpenWorkload {
  OpenWorkload() {
    bench_support::ensureClinic();
    QFile::link(bench_support::clinicFolder(), QDir(dir.path()).filePath(QStringLiteral("Corvala数据库")));
    state = *startup::Main(bench_support::environmentIn(dir.path(), "BE05"), dialogs);
    startup::BackgroundNameIndexFill(state.mainDbPath).wait();
    session = std::make_unique<ui::Session>(state, dialogs);
    shell::defineWindows(*session);
    auto& login = static_cast<shell::LoginWindow&>(session->windows.load(QString::fromLatin1(shell::LoginWindow::kName)));
    login.Show();
    login.Text1->setText(shell::LoginWindow::kOriginalPassword);
    login.Command1_Click();
    QCoreApplication::processEvents();
    session->windows.get<shell::MainWindow>().choose(QStringLiteral("业务统计"));
    QCoreApplication::processEvents();
    form = session->windows.findAs<reports::WorkloadWindow>();
    const QDate today = QDate::currentDate();
    first = text::isoDate(today.addYears(-10).addDays(1));
    last = text::isoDate(today);
    form->Text3->setText(first);
    form->Text4->setText(last);
    canvas = QImage(form->size(), QImage::Format_ARGB32_Premultiplied);
  }

  // "统 计" to the result line drawn.
  double click() {
    const auto start = Clock::now();
    form->Command1->click();
    form->render(&canvas);
    return msSince(start);
  }

  // The same count and sum as one bare statement over the same index.
  double raw() {
    const auto start = Clock::now();
    store::Database db(state.mainDbPath, store::Database::Mode::ReadOnly);
    SQLite::Statement q(db.sql(), R"(SELECT count(*), sum("16") FROM "档案" WHERE "5" >= ? AND "5" < ?)");
    q.bind(1, first.toStdString());
    q.bind(2, text::isoDate(QDate::currentDate().addDays(1)).toStdString());
    q.executeStep();
    benchmark::DoNotOptimize(q.getColumn(0).getInt64());
    return msSince(start);
  }

  QTemporaryDir dir;
  testing_support::ScriptedDialogs dialogs;
  startup::AppState state;
  std::unique_ptr<ui::Session> session;
  reports::WorkloadWindow* form = nullptr;
  QString first;
  QString last;
  QImage canvas;
};

void WorkloadTenYearsRealRecords(benchmark::State& state) {
  OpenWorkload open;
  dropFromCache(open.state.mainDbPath);
  const double coldClick = open.click();
  dropFromCache(open.state.mainDbPath);
  const double coldRaw = open.raw();
  std::vector<double> raws;
  std::vector<double> clicks;
  for (auto _ : state) {
    state.PauseTiming();
    raws.push_back(open.raw());
    state.ResumeTiming();
    clicks.push_back(open.click());
  }
  state.counters["cold_click_ms"] = coldClick;
  state.counters["cold_raw_ms"] = coldRaw;
  state.counters["click_ms"] = median(clicks);
  state.counters["raw_query_ms"] = median(raws);
  state.counters["x_raw"] = median(clicks) / median(raws);
  state.counters["records"] =
      open.form->Label4->text().section(QStringLiteral("："), 1).section(QStringLiteral("张"), 0, 0).toDouble();
  if (!open.dialogs.messages.isEmpty()) state.SkipWithError("a message was shown");
}
BENCHMARK(WorkloadTenYearsRealRecords)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
