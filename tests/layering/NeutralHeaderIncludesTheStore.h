// A header of the neutral layer that no file of that layer includes; compiled alone as
// the build compiles every header, this must not compile: the store stands above it.
#pragma once

#include "text/Blank.h"
#include "store/Database.h"
