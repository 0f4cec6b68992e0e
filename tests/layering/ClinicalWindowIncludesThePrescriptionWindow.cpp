// Built as a file of the clinical windows, this must not compile: one area's window
// talks to another's through the links and the registry, never through its header.
#include "clinical/service/TemplateTexts.h"
#include "prescription/PrescriptionWindow.h"
