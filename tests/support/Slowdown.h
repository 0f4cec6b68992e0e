// How many times as long a test waits for another program to finish: more than once in a
// build for a sanitizer (cmake/Sanitizers.cmake), whose programs run several times slower.
#pragma once

namespace testing_support {

#ifdef TAVORIN_SLOWDOWN
constexpr int kSlowdown = TAVORIN_SLOWDOWN;
#else
constexpr int kSlowdown = 1;
#endif

}  // namespace testing_support
