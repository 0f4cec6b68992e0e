// Included by the file beside it: an include that climbs folders, in a file whose name
// ends in .inl.
#include "../../../src/prescription/service/HerbalLayout.h"
