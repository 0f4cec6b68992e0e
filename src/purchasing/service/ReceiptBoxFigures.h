// The figures of a goods receipt that follow from what is typed: the stock after it, its
// amount, and the selling price that "计算售价" derives with the markup ratio.
#pragma once

#include <QString>

#include <optional>

namespace purchasing {

inline const QString kBadRatioMessage = QStringLiteral("请输入大于0的利润率！");

// The number a stored stock, price or quantity text stands for: its leading number once
// blanks are trimmed, 0 for a blank or a text that does not begin with a number.
double storedNumber(const QString& stored);

// The stock after the receipt: `stockBefore` plus the quantity's leading number (0 when it
// has none), in its shortest plain form: what 库存 shows and the catalogue keeps.
QString stockAfterReceipt(double stockBefore, const QString& quantity);

// The receipt's amount (金额): the leading numbers of quantity and purchase price
// multiplied, "0.000".
QString receiptAmount(const QString& quantity, const QString& cost);

// The markup ratio a typed ratio gives: its leading number when that is above 0; nullopt
// for a blank, a text without a leading number, 0 or below.
std::optional<double> markupRatioOf(const QString& typed);

// The selling price (售价) of the purchase price at the typed ratio, as the catalogue
// prices it; nullopt when markupRatioOf refuses the ratio.
std::optional<QString> receiptSellingPrice(const QString& cost, const QString& ratio);

}  // namespace purchasing
