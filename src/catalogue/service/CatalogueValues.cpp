/*
 * Normalises cell texts into the forms stored in catalogue rows and computes selling prices in the
 * three-decimal form.
 */
#include "catalogue/service/CatalogueValues.h"

#include "text/Blank.h"
#include "text/BraceEscapedName.h"
#include "text/Numbers.h"

namespace catalogue {

QString withoutLineBreaks(const QString& s) {
  QString joined = s;
  // \r and \n are removed separately, so CRLF, lone CR and lone LF all vanish with nothing in
  // their place: "阿莫\r\n西林" becomes "阿莫西林".
  joined.remove(u'\r');
  joined.remove(u'\n');
  return joined;
}

QString storedName(const QString& cell) { return text::BraceEscapedName(withoutLineBreaks(text::trimBlanks(cell))); }

QString storedPrice(const QString& cell) {
  const QString trimmed = text::trimBlanks(cell);
  return trimmed.isEmpty() ? QString() : text::format000(text::leadingNumber(trimmed));
}

QString sellingPriceAt(double cost, double ratio) { return text::format000(cost * ratio); }

}  // namespace catalogue
