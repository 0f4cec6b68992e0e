/*
 * Builds the shared services from the start-up state and fetches the default printer's name only
 * when it is first requested.
 */
#include "startup/SharedServices.h"

namespace startup {

SharedServices::SharedServices(const AppState& state, std::function<QString()> defaultPrinter)
    : strokes_(state.strokeCodeTable), askDefaultPrinter_(std::move(defaultPrinter)), markupRatio_(state.markupRatio) {}

const QString& SharedServices::defaultPrinterName() {
  // The name is cached after the first call, even an empty one, so the asker runs at most once;
  // with no asker the name is "".
  if (!defaultPrinter_) defaultPrinter_ = askDefaultPrinter_ ? askDefaultPrinter_() : QString();
  return *defaultPrinter_;
}

}  // namespace startup
