# Builds for the sanitizers, kept apart from the usual build and from `make test`
# (`make asan`, `make tsan`: README). TAVORIN_SANITIZER names one:
#   address   AddressSanitizer with UndefinedBehaviorSanitizer: a memory fault or undefined
#             behaviour (a cast to the wrong type, an overflow) stops the program there
#   thread    ThreadSanitizer: a data race between threads is reported, and the program
#             that had one ends with a failure
# Every target is compiled and linked with it. The test programs and the stations they
# start carry the run-time options (tests/support/SanitizerOptions.cpp, with the
# suppressions of cmake/sanitizers/), and the tests wait TAVORIN_SLOWDOWN times as long,
# since an instrumented program runs several times slower.
set(TAVORIN_SANITIZER "" CACHE STRING "Build with a sanitizer: address (with undefined) or thread; empty for none")
set_property(CACHE TAVORIN_SANITIZER PROPERTY STRINGS "" address thread)

if(TAVORIN_SANITIZER STREQUAL "address")
  set(TAVORIN_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  set(TAVORIN_SLOWDOWN 4)
elseif(TAVORIN_SANITIZER STREQUAL "thread")
  set(TAVORIN_SANITIZER_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
  set(TAVORIN_SLOWDOWN 10)
elseif(TAVORIN_SANITIZER)
  message(FATAL_ERROR "TAVORIN_SANITIZER is address, thread or empty, not ${TAVORIN_SANITIZER}")
else()
  set(TAVORIN_SANITIZER_FLAGS)
  set(TAVORIN_SLOWDOWN 1)
endif()
add_compile_options(${TAVORIN_SANITIZER_FLAGS})
add_link_options(${TAVORIN_SANITIZER_FLAGS})
# The compiler warns wrongly about instrumented code (an array bound past a check it no
# longer sees); the usual build holds the warnings, this one shows them and goes on.
if(TAVORIN_SANITIZER)
  add_compile_options(-Wno-error)
endif()
set(TAVORIN_SANITIZER_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/sanitizers)
