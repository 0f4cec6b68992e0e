/*
 * Prints one sheet snapshot onto a PrintSurface: titles, field captions and texts, ruled lines and
 * field underlines, then the dose count, the usage line and the wrapped body text. printSheet
 * first hides the parts of hidden fields, then sets orientation and a scale origin from the
 * margins before drawing anything. The text and line helpers set the font or draw width before
 * they check visibility, so a hidden item still changes the surface's state for whatever is
 * printed next. Body lines are printed one below another, each a fixed gap below the surface's
 * current Y.
 */
#include "printing/service/SheetPrint.h"

#include "text/Blank.h"
#include "text/TextWrap.h"

namespace printing {
namespace {

// Also used as the top origin in both orientations; the margin is subtracted from it, so a
// 200-twip margin gives a scale origin of 367.
constexpr double kPortraitOrigin = 567;       // 10 mm
constexpr double kLandscapeOrigin = -7654.5;  // 135 mm the other way
// Added after scaling by kSheetScale, so this value and kUsageDrop are in surface units, not sheet
// units.
constexpr double kSingleDigitShift = 60;      // a one-character dose count stands centred
constexpr double kUsageDrop = 30;
// Added before each body line, so even the first line prints one gap below body.top.
constexpr double kHerbalBodyGap = 220;
constexpr double kBodyGap = 120;

void useFontOf(PrintSurface& surface, const SheetText& control) {
  surface.setFontName(control.face);
  surface.setFontBold(control.bold);
  // The surface size is always kSheetFontIncrease larger than the control's own size.
  surface.setFontSize(control.size + kSheetFontIncrease);
}

// A text at its scaled position (container offset added), printed when it is visible.
// The font is set whether or not it is printed.
void printText(PrintSurface& surface, const SheetText& control, double offsetX = 0, double offsetY = 0) {
  useFontOf(surface, control);
  surface.setCurrentX((control.left + offsetX) * kSheetScale);
  surface.setCurrentY((control.top + offsetY) * kSheetScale);
  if (control.visible) surface.print(control.text);
}

void printLine(PrintSurface& surface, const SheetLine& line, double offsetX = 0, double offsetY = 0) {
  surface.setDrawWidth(line.width);
  // The draw width is set even when the line is hidden.
  if (!line.visible) return;
  surface.line((line.x1 + offsetX) * kSheetScale, (line.y1 + offsetY) * kSheetScale, (line.x2 + offsetX) * kSheetScale,
               (line.y2 + offsetY) * kSheetScale);
}

}  // namespace

// Changes the caller's snapshot. Only fields whose own flag is false are touched, and the printing
// loops then skip their caption, text and underline.
void hideFieldsOfHiddenPanels(SheetSnapshot& sheet) {
  for (SheetField& field : sheet.fields) {
    if (field.visible) continue;
    field.caption.visible = false;
    field.text.visible = false;
    field.underline.visible = false;
  }
}

QStringList sheetBodyLines(const SheetBody& body) {
  QFont font(body.face);
  font.setPointSizeF(body.size);
  // Widths are measured with the body's own face and size.
  return text::WrapTextToLines(body.text, font, body.wrapWidth, body.entryEnds);
}

void printBodyLines(PrintSurface& surface, const QStringList& lines, double left, bool herbal) {
  for (const QString& line : lines) {
    // X goes back to left for every line, while Y grows from wherever the cursor stands, so the
    // caller must place Y first.
    surface.setCurrentX(left);
    surface.setCurrentY(surface.currentY() + (herbal ? kHerbalBodyGap : kBodyGap));
    surface.print(line);
  }
}

void printSheet(PrintSurface& surface, SheetSnapshot& sheet, const PrintSettings& settings) {
  hideFieldsOfHiddenPanels(sheet);

  const double top = marginTwips(settings.sheetTop);
  const double left = marginTwips(settings.sheetLeft);
  surface.setOrientation(settings.portrait ? Orientation::Portrait : Orientation::Landscape);
  surface.setScaleLeft(settings.portrait ? kPortraitOrigin - left : kLandscapeOrigin - left);
  surface.setScaleTop(kPortraitOrigin - top);

  // Field parts are offset by their field's position, while titles and rules use sheet coordinates
  // as they are.
  for (const SheetText& title : sheet.titles) printText(surface, title);
  for (const SheetField& field : sheet.fields) printText(surface, field.caption, field.left, field.top);
  for (const SheetField& field : sheet.fields) printText(surface, field.text, field.left, field.top);
  for (const SheetLine& rule : sheet.rules) printLine(surface, rule);
  for (const SheetField& field : sheet.fields) printLine(surface, field.underline, field.left, field.top);

  // The dose count is printed without its blanks; a single character is moved right to
  // stand in the middle of the gap in "共   剂".
  SheetText dose = sheet.doseCount;
  dose.text = text::trimBlanks(dose.text);
  useFontOf(surface, dose);
  // A dose of " 3 " trims to "3", one character, so X gets 60 extra; "12" gets no shift.
  surface.setCurrentX(dose.left * kSheetScale + (dose.text.size() == 1 ? kSingleDigitShift : 0));
  surface.setCurrentY(dose.top * kSheetScale);
  if (dose.visible) surface.print(dose.text);

  useFontOf(surface, sheet.usage);
  surface.setCurrentX(sheet.usage.left * kSheetScale);
  surface.setCurrentY(sheet.usage.top * kSheetScale + kUsageDrop);
  if (sheet.usage.visible) surface.print(sheet.usage.text);

  // Bold is cleared explicitly because the usage line's bold setting would otherwise carry over.
  surface.setFontName(settings.bodyFace);
  surface.setFontBold(false);
  surface.setFontSize(bodyFontSize(settings.bodySize, kDefaultBodySize));
  surface.setCurrentX(sheet.body.left * kSheetScale);
  surface.setCurrentY(sheet.body.top * kSheetScale);
  // The left edge is passed already scaled, because printBodyLines sets X in surface units.
  printBodyLines(surface, sheetBodyLines(sheet.body), sheet.body.left * kSheetScale, sheet.herbal());
}

}  // namespace printing
