/*
 * Converts between the stored template rows and OverlayTemplate, and reads and saves those rows
 * through the store. Positions stay typed strings reduced to their leading number; position()
 * turns them into surface units with kOverlayUnit. Reading and saving catch exceptions and return
 * the store's failure reason instead, empty on success.
 */
#include "printing/service/OverlayTemplate.h"

#include "store/DataFile.h"
#include "text/Numbers.h"

#include <cmath>

namespace printing {
namespace {

// Only the leading number of the typed text is kept, rewritten by plainNumber, so any text after
// it is dropped.
QString normalisedNumber(const QString& typed) { return text::plainNumber(text::leadingNumber(typed)); }

}  // namespace

// The captions are indexed like the template items.
const std::array<QString, kOverlayItemCount> kOverlayCaptions = {
    QStringLiteral("姓名"),      QStringLiteral("性别"),         QStringLiteral("年龄"),     QStringLiteral("科别"),
    QStringLiteral("住址|电话"), QStringLiteral("日期"),         QStringLiteral("诊断"),     QStringLiteral("医师"),
    QStringLiteral("配药"),      QStringLiteral("药费"),         QStringLiteral("复核"),     QStringLiteral("联系电话"),
    QStringLiteral("病历号"),    QStringLiteral("过敏史"),       QStringLiteral("费别"),     QStringLiteral("其他收费"),
    QStringLiteral("合计"),      QStringLiteral("中药剂数用法"), QStringLiteral("处方正文"), QStringLiteral("年"),
    QStringLiteral("月"),        QStringLiteral("日"),           QStringLiteral("女(打钩)"), QStringLiteral("男(打钩)"),
};

// Each item index from 0 to 23 appears exactly once.
const std::array<int, kOverlayItemCount> kOverlayRowOrder = {0,  1,  2, 23, 22, 5, 19, 20, 21, 4,  6,  11,
                                                             14, 12, 3, 13, 7,  8, 10, 9,  15, 16, 17, 18};

QPointF OverlayItemBoxes::position() const {
  return QPointF(text::leadingNumber(x) * kOverlayUnit, text::leadingNumber(y) * kOverlayUnit);
}

OverlayTemplate overlayTemplateFromRows(const std::vector<store::OverlayTemplateRow>& rows) {
  OverlayTemplate overlay;
  // Rows beyond the item count are ignored; items without a row, and fields a row lacks, keep
  // their defaults.
  for (std::size_t i = 0; i < rows.size() && i < overlay.size(); ++i) {
    const store::OverlayTemplateRow& row = rows[i];
    OverlayItemBoxes& item = overlay[i];
    // The stored value is rounded, so "1" and "0.6" tick an item; "1.5" rounds to 2 and does not.
    if (row.printed) item.ticked = std::nearbyint(text::leadingNumber(*row.printed)) == 1;
    if (row.x) item.x = normalisedNumber(*row.x);
    if (row.y) item.y = normalisedNumber(*row.y);
  }
  return overlay;
}

std::vector<store::OverlayTemplateRow> overlayRowsFromTemplate(const OverlayTemplate& overlay) {
  std::vector<store::OverlayTemplateRow> rows;
  rows.reserve(overlay.size());
  for (const OverlayItemBoxes& item : overlay)
    rows.push_back({item.ticked ? QStringLiteral("1") : QStringLiteral("0"), normalisedNumber(item.x),
                    normalisedNumber(item.y)});
  return rows;
}

OverlayRead readOverlayTemplate(const QString& inventoryDbPath) {
  try {
    // On success the reason is left empty.
    return {overlayTemplateFromRows(store::readOverlayTemplateRows(inventoryDbPath, kOverlayItemCount)), {}};
  } catch (const std::exception& e) {
    return {std::nullopt, store::failureReason(e)};
  }
}

// An empty string means the rows were replaced.
QString saveOverlayTemplate(const QString& inventoryDbPath, const OverlayTemplate& overlay) {
  try {
    store::replaceOverlayTemplateRows(inventoryDbPath, overlayRowsFromTemplate(overlay));
    return {};
  } catch (const std::exception& e) {
    return store::failureReason(e);
  }
}

}  // namespace printing
