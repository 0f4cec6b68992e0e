// Private memory (RssAnon) of the program at clinic scale (support/ClinicScale.h) around
// one use of the catalogue window: logged in, the main window and the prescription window
// open; then "药物维护(Y)" chosen from the menu, the window drawn on its list of every
// western drug of the 100,000, and closed by its close box. What the program holds before
// the window opens, with it open, and after it is closed. A program of its own: the one
// measurement of its process, so no other run before it leaves memory behind. Fonts are
// set as the program sets them.
#include "catalogue/CatalogueWindow.h"
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"
#include "shell/Windows.h"
#include "startup/BackgroundNameIndexFill.h"
#include "startup/Main.h"
#include "support/ClinicScale.h"
#include "support/PrivateMemory.h"
#include "support/ProgramApplication.h"
#include "support/ScriptedDialogs.h"
#include "support/StartedIn.h"
#include "ui/Session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// The window's thread left to do what it has to: a second of turns of the event loop, the
// windows drawn into their backing store and deferred deletions done.
void settle() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

void CatalogueWindowMemoryAfterClose(benchmark::State& state) {
  bench_support::ensureClinic();
  for (auto _ : state) {
    QTemporaryDir dir;
    QFile::link(bench_support::clinicFolder(), QDir(dir.path()).filePath(QStringLiteral("Corvala数据库")));
    testing_support::ScriptedDialogs dialogs;
    startup::AppState started = *startup::Main(bench_support::environmentIn(dir.path(), "BE07"), dialogs);
    // As the program does: the check of the history search's name pieces, done by now.
    startup::BackgroundNameIndexFill(started.mainDbPath).wait();
    auto session = std::make_unique<ui::Session>(started, dialogs);
    shell::defineWindows(*session);
    auto& login = static_cast<shell::LoginWindow&>(session->windows.load(QString::fromLatin1(shell::LoginWindow::kName)));
    login.Show();
    settle();
    login.Text1->setText(shell::LoginWindow::kOriginalPassword);
    login.Command1_Click();
    settle();
    const double before = bench_support::privateMegabytes();

    auto& main = session->windows.get<shell::MainWindow>();
    main.choose(QStringLiteral("药物维护"));
    auto* form3 = session->windows.findAs<catalogue::CatalogueWindow>();
    if (!form3) return state.SkipWithError("the catalogue window did not open");
    settle();
    const double open = bench_support::privateMegabytes();

    // Its close box: the sub-window it stands in is closed.
    form3->parentWidget()->close();
    settle();
    const double after = bench_support::privateMegabytes();
    if (session->windows.findAs<catalogue::CatalogueWindow>()) return state.SkipWithError("the window stayed open");
    state.counters["before_MiB"] = before;
    state.counters["open_MiB"] = open;
    state.counters["after_MiB"] = after;
    state.counters["held_after_close_MiB"] = after - before;
  }
}
BENCHMARK(CatalogueWindowMemoryAfterClose)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench_support::setUpAsTheProgram();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
