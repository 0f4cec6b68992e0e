/*
 * Derives a goods receipt's figures from what is typed. Each input counts by its leading number,
 * so trailing text is ignored and a box without a number counts as 0.
 */
#include "purchasing/service/ReceiptBoxFigures.h"

#include "catalogue/service/CatalogueValues.h"
#include "text/Blank.h"
#include "text/Numbers.h"

namespace purchasing {

double storedNumber(const QString& stored) { return text::leadingNumber(text::trimBlanks(stored)); }

QString stockAfterReceipt(double stockBefore, const QString& quantity) {
  return text::plainNumber(stockBefore + text::leadingNumber(quantity));
}

QString receiptAmount(const QString& quantity, const QString& cost) {
  return text::format000(text::leadingNumber(quantity) * text::leadingNumber(cost));
}

std::optional<double> markupRatioOf(const QString& typed) {
  const std::optional<double> ratio = text::readLeadingNumber(text::trimBlanks(typed));
  // Rejecting 0 and negatives lets the caller show kBadRatioMessage instead of pricing at no
  // markup.
  if (!ratio || *ratio <= 0) return std::nullopt;
  return ratio;
}

std::optional<QString> receiptSellingPrice(const QString& cost, const QString& ratio) {
  const std::optional<double> factor = markupRatioOf(ratio);
  if (!factor) return std::nullopt;
  return catalogue::sellingPriceAt(text::leadingNumber(text::trimBlanks(cost)), *factor);
}

}  // namespace purchasing
