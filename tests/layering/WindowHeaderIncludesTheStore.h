// A window's header, compiled alone as the build compiles every header: this must not
// compile, a window's header names no store header either.
#pragma once

#include "catalogue/service/CatalogueRow.h"
#include "store/Catalogue.h"
