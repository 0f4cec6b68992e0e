// Built as a file of the store, this must not compile: a path that climbs out of its
// file's folder reaches any folder of the tree, past what the store's root shows (from a
// file of src/store/, "../prescription/..." finds an area's header beside it).
#include "store/Database.h"
#include "../../src/prescription/service/HerbalLayout.h"
