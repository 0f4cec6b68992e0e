// Built as a file of the store, this must not compile: "%:" is "#" to the compiler, so
// the include climbs out of the store's root all the same. (The formatter would part
// "%" from ":".)
#include "store/Database.h"
// clang-format off
%:include "../../src/prescription/service/HerbalLayout.h"
