// Built as a file of the store, this must not compile: a comment before the "#" is a
// blank to the compiler, so the line still includes by climbing folders.
#include "store/Database.h"
/* the layout of the herbs */ #include "../../src/prescription/service/HerbalLayout.h"
