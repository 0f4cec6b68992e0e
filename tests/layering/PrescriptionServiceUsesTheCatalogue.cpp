// Built as a file of the prescription services, this must not compile: the catalogue's
// services already use the prescription's (the drug search's captions), and two areas
// never use each other.
#include "prescription/service/CatalogSearch.h"
#include "catalogue/service/CatalogueValues.h"
