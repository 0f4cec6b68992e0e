// The widget application set up as the program sets it up: offscreen, ended by its windows
// rather than by the last one closing, and with the program's fonts ("宋体", "黑体").
#pragma once

#include "ui/Fonts.h"

#include <QApplication>

namespace bench_support {

inline void setUpAsTheProgram() {
  QApplication::setQuitOnLastWindowClosed(false);
  ui::installFontSubstitutions();
  QApplication::setFont(ui::designFont(ui::kSongTi, 9));
}

}  // namespace bench_support
