// The sanitizers' run-time options, built into every test program and station when the
// tests are built with a sanitizer (TAVORIN_SANITIZER), so a program started by hand runs
// as under CTest; ASAN_OPTIONS and the like in the environment still come after them.
#define TAVORIN_SANITIZER_HOOK                                                                                     \
  extern "C" __attribute__((no_sanitize("address", "thread", "undefined"))) __attribute__((visibility("default"))) \
  __attribute__((used)) const char*

// A local used after its function returned is caught too; undefined behaviour is told with
// the calls that led to it.
TAVORIN_SANITIZER_HOOK __asan_default_options() { return "detect_stack_use_after_return=1"; }
TAVORIN_SANITIZER_HOOK __ubsan_default_options() { return "print_stacktrace=1"; }
// Qt's own allocations that live as long as the program are not the tests' leaks.
TAVORIN_SANITIZER_HOOK __lsan_default_options() {
  return "suppressions=" TAVORIN_SANITIZER_SUPPRESSIONS "/leaks.supp:print_suppressions=0";
}
// A test that starts another workstation's program while its own threads run (the history
// list beside a writer) forks then: the child goes on to start that program.
TAVORIN_SANITIZER_HOOK __tsan_default_options() {
  return "die_after_fork=0:second_deadlock_stack=1:suppressions=" TAVORIN_SANITIZER_SUPPRESSIONS
         "/threads.supp:print_suppressions=0";
}
