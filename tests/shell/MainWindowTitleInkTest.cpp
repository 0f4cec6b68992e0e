// The main window's title as the desktop receives it, offscreen and on the X window
// system: a font that draws a title bar has a glyph for each of its characters, so the
// title bar shows no missing-glyph box.
#include "ShellFixture.h"

#include "shell/MainWindow.h"
#include "support/TextRendering.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QWindow>

namespace {

class MainWindowTitleInk : public testing_support::ProgramFont, public testing_support::ShellFixture {};

TEST_F(MainWindowTitleInk, EveryCharacterOfTheTitleHasAGlyphInTheTitleFonts) {
  start();
  login();
  auto& form1 = window<shell::MainWindow>();
  QWindow* handle = form1.windowHandle();
  ASSERT_NE(handle, nullptr);
  // What the platform's window is given, which the desktop draws in its title bar.
  const QString title = handle->title();
  EXPECT_EQ(title, form1.windowTitle());
  EXPECT_TRUE(title.startsWith(QStringLiteral("Tavorin")) && title.contains(QStringLiteral("V12.1"))) << title.toStdString();
  // The desktop's title font, the window font and the two faces the program draws in.
  const QFont fonts[] = {QFontDatabase::systemFont(QFontDatabase::TitleFont), QApplication::font(),
                         QFont(QStringLiteral("WenQuanYi Zen Hei")), QFont(QStringLiteral("AR PL UMing CN"))};
  for (const QFont& font : fonts) {
    const QFontMetrics metrics(font);
    for (const char32_t c : title.toUcs4())
      EXPECT_TRUE(metrics.inFontUcs4(c)) << QFontInfo(font).family().toStdString() << " has no glyph for U+"
                                         << QString::number(c, 16).toUpper().toStdString();
  }
}

}  // namespace
