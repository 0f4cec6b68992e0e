// Built as a file of the store, this must not compile: the file it includes beside it,
// whose name does not end in .h, climbs out of the store's root.
#include "store/Database.h"
#include "HerbalRows.inl"
