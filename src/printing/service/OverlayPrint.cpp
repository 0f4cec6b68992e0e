/*
 * Prints a prescription onto a preprinted form: each template item holds a typed position and a
 * tick, and printItem moves to the item and prints only when it is ticked. printOverlay takes the
 * record's field values, the sex ticks, the date split into year, month and day, the herbal dose
 * line and the body. drawOverlayPreview walks the same items with fixed sample values for the
 * layout preview. Both functions finish in the body font taken from the settings.
 */
#include "printing/service/OverlayPrint.h"

#include "text/Blank.h"

namespace printing {
namespace {

const QString kTick = QStringLiteral("√");
const QString kMale = QStringLiteral("男");
const QString kFemale = QStringLiteral("女");

void moveTo(PrintSurface& surface, const OverlayItemBoxes& item) {
  // The item's typed x and y become surface units through position(), each multiplied by
  // kOverlayUnit.
  const QPointF at = item.position();
  surface.setCurrentX(at.x());
  surface.setCurrentY(at.y());
}

// Moves to the item and prints the text when the item is ticked.
void printItem(PrintSurface& surface, const OverlayItemBoxes& item, const QString& text) {
  moveTo(surface, item);
  // The position moves even for an unticked item; only the printing depends on the tick.
  if (item.ticked) surface.print(text);
}

void printSexTicks(PrintSurface& surface, const OverlayTemplate& overlay, const QString& sex) {
  // A tick is printed only when the sex is exactly one of the two strings; any other value leaves
  // both boxes empty, and each box still obeys its own tick.
  if (sex == kMale) printItem(surface, overlay[kOverlayMaleTick], kTick);
  if (sex == kFemale) printItem(surface, overlay[kOverlayFemaleTick], kTick);
}

void useBodyFont(PrintSurface& surface, const PrintSettings& settings, int fallbackSize) {
  surface.setFontName(settings.bodyFace);
  surface.setFontBold(false);
  surface.setFontSize(bodyFontSize(settings.bodySize, fallbackSize));
}

}  // namespace

void printOverlay(PrintSurface& surface, const OverlayRecord& record, const OverlayTemplate& overlay,
                  const PrintSettings& settings) {
  // Only the size is set; the face and bold carry over from the surface's earlier state.
  surface.setFontSize(kOverlayFieldSize);
  // The first kOverlayFieldCount items match the record's fields index for index.
  for (int i = 0; i < kOverlayFieldCount; ++i) printItem(surface, overlay[i], record.fields[i]);
  printSexTicks(surface, overlay, record.fields[kOverlaySex]);

  // The visit date "yyyy-mm-dd": the year, then the two characters from the sixth on,
  // then the last two.
  const QString date = text::trimBlanks(record.fields[kOverlayDate]);
  // For "2019-12-12" this gives "2019", "12" and "12". A shorter date gives shorter or empty
  // pieces, since left, mid and right cut only what is there.
  printItem(surface, overlay[kOverlayYear], date.left(4));
  printItem(surface, overlay[kOverlayMonth], date.mid(5, 2));
  printItem(surface, overlay[kOverlayDay], date.right(2));

  // A western prescription has no dose count to print, whatever the hidden box holds.
  if (record.herbal)
    printItem(surface, overlay[kOverlayDoseLine],
              QStringLiteral("共 ") + record.doseCount + QStringLiteral(" 剂 ") + record.usage);

  // The body is printed whether or not its item is ticked.
  useBodyFont(surface, settings, kDefaultBodySize);
  const OverlayItemBoxes& body = overlay[kOverlayBody];
  moveTo(surface, body);
  // The body lines start at the body item's x.
  printBodyLines(surface, sheetBodyLines(record.body), body.position().x(), record.herbal);
}

// The samples follow the field order, one for each of the kOverlayFieldCount items.
const std::array<QString, kOverlayFieldCount> kPreviewSample = {
    QStringLiteral("林晓东"),     QStringLiteral("男"),         QStringLiteral("25岁"), QStringLiteral("内科"),
    QStringLiteral("青石路18号"), QStringLiteral("2019-12-12"), QStringLiteral("肺炎"), QStringLiteral("周明"),
    QStringLiteral("陈芳"),       QStringLiteral("100.00"),     QStringLiteral("王丽"), QStringLiteral("13800001234"),
    QStringLiteral("1234567"),    QStringLiteral("青霉素"),     QStringLiteral("自费"), QStringLiteral("20.00"),
    QStringLiteral("120.00"),
};

void drawOverlayPreview(PrintSurface& surface, const OverlayTemplate& overlay, const QString& sexOnScreen,
                        const QString& usageOnScreen, const PrintSettings& settings, const QString& boxFace) {
  surface.setFontName(boxFace);
  surface.setFontBold(false);
  surface.setFontSize(10);
  for (int i = 0; i < kOverlayFieldCount; ++i) printItem(surface, overlay[i], kPreviewSample[i]);
  // The preview ticks the sex shown on screen, and it prints the dose line whether or not the
  // prescription is herbal.
  printSexTicks(surface, overlay, sexOnScreen);
  printItem(surface, overlay[kOverlayYear], QStringLiteral("2019"));
  printItem(surface, overlay[kOverlayMonth], QStringLiteral("12"));
  printItem(surface, overlay[kOverlayDay], QStringLiteral("12"));
  printItem(surface, overlay[kOverlayDoseLine], QStringLiteral("共 7 剂 ") + usageOnScreen);

  useBodyFont(surface, settings, kDefaultPreviewBodySize);
  const OverlayItemBoxes& body = overlay[kOverlayBody];
  moveTo(surface, body);
  surface.print(QStringLiteral("阿奇霉素分散片; 0.25; g×12粒"), Then::StayOnLine);
  surface.setCurrentX(body.position().x());
  // The second line is 350 lower than the body item, in the surface's current unit.
  surface.setCurrentY(body.position().y() + 350);
  surface.print(QStringLiteral("    用法：2粒 每日3次 口服"), Then::StayOnLine);
}

}  // namespace printing
