// Built as a file of the windows, this must not compile: a window reads and writes the
// data files through its area's services, never through the store itself.
#include "catalogue/service/CatalogueRow.h"
#include "store/Catalogue.h"
