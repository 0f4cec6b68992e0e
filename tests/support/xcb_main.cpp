// Test program over the windows as the X window system draws them: it starts its own
// virtual X server (Xvfb) on a display number the server picks as free, so that test
// programs running side by side never share one, and runs the tests on the xcb platform
// against it. Where no X server can be started every test is skipped, saying why.
#include <QApplication>

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>

namespace {

// A virtual X server for the life of the program.
class VirtualScreen {
 public:
  VirtualScreen() {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      failure_ = "no pipe for the display number";
      return;
    }
    pid_ = fork();
    if (pid_ < 0) {
      failure_ = "fork failed";
      return;
    }
    if (pid_ == 0) {
      // The server ends with the tests, also when they are killed.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(pipeEnds[0]);
      const int quiet = open("/dev/null", O_WRONLY);
      if (quiet >= 0) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
      }
      const std::string fd = std::to_string(pipeEnds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-dpi", "96", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(pipeEnds[1]);
    // The server writes its display number once it listens.
    std::string number;
    pollfd reading{pipeEnds[0], POLLIN, 0};
    char c = 0;
    while (poll(&reading, 1, 20000) > 0 && read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    if (number.empty()) {
      failure_ = "Xvfb did not start (is the package xvfb installed?)";
      stop();
      return;
    }
    display_ = ":" + number;
  }
  ~VirtualScreen() { stop(); }

  bool started() const { return !display_.empty(); }
  const std::string& display() const { return display_; }
  const std::string& failure() const { return failure_; }

 private:
  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string display_;
  std::string failure_;
};

// Skips every test, saying why, in the words CTest takes for a skipped test.
class NoScreen : public ::testing::Environment {
 public:
  explicit NoScreen(std::string why) : why_(std::move(why)) {}
  void SetUp() override {
    std::printf("[  SKIPPED ] no X server: %s\n", why_.c_str());
    std::fflush(stdout);
    GTEST_SKIP() << "no X server: " << why_;
  }

 private:
  std::string why_;
};

bool onlyListing(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (onlyListing(argc, argv)) return RUN_ALL_TESTS();
  VirtualScreen screen;
  if (screen.started()) {
    setenv("DISPLAY", screen.display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::AddGlobalTestEnvironment(new NoScreen(screen.failure()));
  }
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  return result;
}
