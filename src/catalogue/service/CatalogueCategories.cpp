/*
 * Maps the catalogue window's category buttons to captions and to the category text kept in rows.
 * Buttons from 0 up to the number of western sub-categories take their captions from the
 * prescription search's caption table, so both windows file a drug alike. A western row is stored
 * as kWesternPrefix plus its sub-category: storedCategory adds the prefix under a western button
 * and shownCategory strips it for display.
 */
#include "catalogue/service/CatalogueCategories.h"

#include "prescription/service/CatalogSearch.h"

namespace catalogue {

const QString kWesternPrefix = QStringLiteral("西成药·");

const QStringList& westernSubcategories() {
  // The captions of the prescription window's western buttons, copied from there so that
  // both windows always file a drug under the same sub-category.
  static const QStringList captions = [] {
    QStringList list;
    // The loop runs to kLastDrugCategory inclusive, so the list holds kLastDrugCategory + 1
    // captions; button indexes below that count are sub-category buttons.
    for (int i = 0; i <= prescription::kLastDrugCategory; ++i) list.append(prescription::kCategoryCaptions[i]);
    return list;
  }();
  return captions;
}

QString buttonCaption(int button) {
  // The range check comes first, so a named button constant is only matched by the switch when it
  // lies outside the sub-category range.
  if (button >= 0 && button < westernSubcategories().size()) return westernSubcategories()[button];
  switch (button) {
    case kFeeButton:
      return QStringLiteral("收费项目");
    case kUsageButton:
      return QStringLiteral("用法");
    case kHerbalButton:
      return QStringLiteral("中药");
    case kAllWesternButton:
      return QStringLiteral("全部西药");
    default:
      return {};
  }
}

bool isWesternButton(int button) {
  return (button >= 0 && button < westernSubcategories().size()) || button == kAllWesternButton;
}

QString categoryPrefix(int button) {
  // 全部西药 gives the bare western root, which begins every western sub-category's stored category.
  if (button == kAllWesternButton) return QStringLiteral("西成药");
  if (isWesternButton(button)) return kWesternPrefix + buttonCaption(button);
  return buttonCaption(button);
}

QString shownCategory(const QString& storedCategory) {
  QString shown = storedCategory;
  // remove drops every occurrence of the prefix, not only a leading one: "西成药·抗生素" shows as "抗生素".
  return shown.remove(kWesternPrefix);
}

QString storedCategory(const QString& cell, int button) { return isWesternButton(button) ? kWesternPrefix + cell : cell; }

}  // namespace catalogue
