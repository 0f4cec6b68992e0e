// Built as a file of the core, this must not compile: the real dialogs under platform/qt
// belong to the window kit, though the stand-ins beside them are the core's.
#include "platform/Dialogs.h"
#include "platform/qt/QtDialogs.h"
