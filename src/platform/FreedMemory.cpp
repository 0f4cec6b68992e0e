#include "platform/FreedMemory.h"

#include <cstdlib>  // the C library's own headers tell which library it is

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

void returnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace platform
