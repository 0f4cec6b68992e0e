// The login at clinic scale (support/ClinicScale.h): "确  定" clicked with the right
// password, to the main window drawn with the prescription window in it, its history
// list on the last month of a million records and its drug list on a catalogue of
// 100,000 drugs. Beside it, in the same run and the same way, the floor it is measured
// against: a bare window of 800 plain controls (labels and one-line boxes, each with its
// text, made as the program makes every control: named and placed in twips), shown and
// drawn.
//
// A program logs in once: its first main window pays for what Qt makes on first use
// (fonts, glyphs, styles). So each figure is taken in a process of its own, this program
// started again for one measure, with the fonts set as the program sets them; five
// processes each, their median.
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"
#include "shell/Windows.h"
#include "startup/BackgroundNameIndexFill.h"
#include "startup/Main.h"
#include "support/ClinicScale.h"
#include "support/ProgramApplication.h"
#include "support/ScriptedDialogs.h"
#include "support/StartedIn.h"
#include "support/Timing.h"
#include "ui/Controls.h"
#include "ui/Session.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using bench_support::Clock;
using bench_support::median;
using bench_support::msSince;

constexpr int kBareControls = 800;

// A window of 800 plain controls, made, shown and drawn: what any window of that many
// controls costs, whatever it reads.
double bareWindow() {
  const auto start = Clock::now();
  auto window = std::make_unique<QWidget>();
  window->resize(1040, 730);
  for (int i = 0; i < kBareControls; ++i) {
    const ui::Place place{120.0 + (i % 20) * 765, 120.0 + (i / 20) * 270, 720, 240};
    const QString name = QStringLiteral("Control%1").arg(i);
    if (i % 2)
      ui::make<QLineEdit>(window.get(), name, place, QStringLiteral("框%1").arg(i));
    else
      ui::make<QLabel>(window.get(), name, place, QStringLiteral("标签%1").arg(i));
  }
  window->show();
  QCoreApplication::sendPostedEvents();
  QImage canvas(window->size(), QImage::Format_ARGB32_Premultiplied);
  window->render(&canvas);
  return msSince(start);
}

// The program started on the clinic's folder, the login window shown.
struct AtLogin {
  AtLogin() {
    QFile::link(bench_support::clinicFolder(), QDir(dir.path()).filePath(QStringLiteral("Corvala数据库")));
    state = *startup::Main(bench_support::environmentIn(dir.path(), "BE06"), dialogs);
    // As the program does: the check of the history search's name pieces, done by now.
    startup::BackgroundNameIndexFill(state.mainDbPath).wait();
    session = std::make_unique<ui::Session>(state, dialogs);
    shell::defineWindows(*session);
    login = &static_cast<shell::LoginWindow&>(session->windows.load(QString::fromLatin1(shell::LoginWindow::kName)));
    login->Show();
    QCoreApplication::processEvents();
  }

  // The password typed as the user types it: a key every 200 ms, the window's events
  // handled meanwhile. The longest turn of the event loop meanwhile, in milliseconds: how
  // long a key may wait.
  double typePassword() {
    const QString password = shell::LoginWindow::kOriginalPassword;
    double longest = 0;
    for (qsizetype i = 1; i <= password.size(); ++i) {
      const auto pressed = Clock::now();
      while (msSince(pressed) < 200) {
        const auto turn = Clock::now();
        QCoreApplication::processEvents();
        longest = std::max(longest, msSince(turn));
      }
      login->Text1->setText(password.left(i));
    }
    return longest;
  }

  // "确  定" to the main window drawn. What the windows post for their drawing (layouts,
  // polish) is delivered; timers are not run: what they do comes after the first screen.
  double logIn() {
    login->Text1->setText(shell::LoginWindow::kOriginalPassword);
    const auto start = Clock::now();
    login->Command1->click();
    QCoreApplication::sendPostedEvents();
    QWidget& main = session->windows.get<shell::MainWindow>();
    QImage canvas(main.size(), QImage::Format_ARGB32_Premultiplied);
    main.render(&canvas);
    return msSince(start);
  }

  QTemporaryDir dir;
  testing_support::ScriptedDialogs dialogs;
  startup::AppState state;
  std::unique_ptr<ui::Session> session;
  shell::LoginWindow* login = nullptr;
};

// One measure in this process, by its name: the milliseconds it took, and for the typed
// login the longest turn of the event loop while the password was typed.
std::pair<double, double> measure(const char* what) {
  if (std::strcmp(what, "bare") == 0) return {bareWindow(), 0};
  AtLogin program;
  const double typing = std::strcmp(what, "typed") == 0 ? program.typePassword() : 0;
  return {program.logIn(), typing};
}

// The same measure in a process of its own, `times` times: the milliseconds of each, and
// the longest turn while typing.
std::vector<std::pair<double, double>> inFreshProcesses(const char* what, int times) {
  std::vector<std::pair<double, double>> ms;
  for (int i = 0; i < times; ++i) {
    QProcess one;
    // The clinic this process made or found, also when no folder was named for it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TAVORIN_BENCH_CLINIC"), bench_support::clinicFolder());
    one.setProcessEnvironment(environment);
    one.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one=%1").arg(QString::fromLatin1(what))});
    one.waitForFinished(-1);
    const QList<QByteArray> printed = one.readAllStandardOutput().trimmed().split(' ');
    bool read = printed.size() == 2;
    const double value = read ? printed[0].toDouble(&read) : 0;
    const double typing = read ? printed[1].toDouble(&read) : 0;
    if (one.exitCode() != 0 || !read) return {};
    ms.emplace_back(value, typing);
  }
  return ms;
}

std::vector<double> firsts(const std::vector<std::pair<double, double>>& pairs) {
  std::vector<double> out;
  for (const auto& p : pairs) out.push_back(p.first);
  return out;
}

// The measure: the password typed at the pace of a user, then "确  定". Beside it:
// "确  定" the moment the login window shows (no typing at all), and the bare window.
void LoginToMainWindowAtClinicScale(benchmark::State& state) {
  bench_support::ensureClinic();
  std::vector<double> logins;
  std::vector<double> typing;
  std::vector<double> atOnce;
  std::vector<double> floors;
  for (auto _ : state) {
    const auto typed = inFreshProcesses("typed", 5);
    logins = firsts(typed);
    for (const auto& t : typed) typing.push_back(t.second);
    atOnce = firsts(inFreshProcesses("at-once", 5));
    floors = firsts(inFreshProcesses("bare", 5));
    state.SetIterationTime(median(logins) / 1000.0);
  }
  if (logins.empty() || atOnce.empty() || floors.empty()) return state.SkipWithError("a measuring process failed");
  // Per process, the longest turn while typing: their median, and the longest of all.
  state.counters["typing_longest_block_ms"] = median(typing);
  state.counters["typing_longest_block_max_ms"] = *std::max_element(typing.begin(), typing.end());
  state.counters["login_ms"] = median(logins);
  state.counters["bare_window_ms"] = median(floors);
  state.counters["x_bare"] = median(logins) / median(floors);
  state.counters["at_once_ms"] = median(atOnce);
  state.counters["x_bare_at_once"] = median(atOnce) / median(floors);
}
BENCHMARK(LoginToMainWindowAtClinicScale)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench_support::setUpAsTheProgram();
  if (argc == 2 && std::strncmp(argv[1], "--one=", 6) == 0) {
    const auto [ms, typing] = measure(argv[1] + 6);
    std::printf("%.3f %.3f\n", ms, typing);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
