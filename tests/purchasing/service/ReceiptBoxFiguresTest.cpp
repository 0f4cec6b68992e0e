// The goods receipt's figures as they follow what is typed: the stock after the receipt,
// its amount, and the selling price from the markup ratio.
#include "purchasing/service/ReceiptBoxFigures.h"

#include <gtest/gtest.h>

namespace {

using namespace purchasing;

TEST(ReceiptBoxFigures, StockAfterIsTheStoredStockPlusTheQuantityInPlainForm) {
  const struct {
    const char* stored;
    const char* quantity;
    const char* after;
  } cases[] = {
      {"7", "10.50", "17.5"},  {"", "10", "10"},                         // a blank stock reads 0
      {" 12 ", "3", "15"},     {"abc", "2", "2"},     {"-3", "5", "2"},  // stock keeps its sign
      {"7", "-2", "5"},                                                  // so does the quantity, read as any stored number
      {"7", "十盒", "7"},                                                // no number: nothing added
      {"7", "", "7"},          {"0.1", "0.2", "0.3"},                    // no binary residue
      {"2.5盒", "1e3", "3.5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(stockAfterReceipt(storedNumber(c.stored), c.quantity), c.after) << c.stored << " + " << c.quantity;
}

TEST(ReceiptBoxFigures, AmountIsQuantityTimesPurchasePriceInThreeDecimals) {
  const struct {
    const char* quantity;
    const char* cost;
    const char* amount;
  } cases[] = {
      {"10", "1.5", "15.000"},  {"3盒", "2元", "6.000"}, {" 2", " 1.25", "2.500"},
      {"1", "1.0005", "1.001"},                                                 // half away from zero on the decimal form
      {"", "1.5", "0.000"},     {"10", "", "0.000"},     {"-0", "5", "0.000"},  // never "-0.000"
      {"-2", "1.5", "-3.000"},
  };
  for (const auto& c : cases) EXPECT_EQ(receiptAmount(c.quantity, c.cost), c.amount) << c.quantity << " x " << c.cost;
}

// Only a ratio above 0 prices; the refused ones give no price and leave the shared ratio
// as it was.
TEST(ReceiptBoxFigures, SellingPriceIsCostTimesARatioAboveZero) {
  const struct {
    const char* cost;
    const char* ratio;
    std::optional<QString> price;
  } cases[] = {
      {"1.5", "1.25", QString("1.875")}, {" 4元", "1.5", QString("6.000")},
      {"2", " 1.5 ", QString("3.000")},  {"2", "1.5倍", QString("3.000")},
      {"1.0005", "1", QString("1.001")}, {"", "1.25", QString("0.000")},  // a blank purchase price is 0
      {"abc", "2", QString("0.000")},    {"2", "", std::nullopt},
      {"2", "0", std::nullopt},          {"2", "0.000", std::nullopt},
      {"2", "-1.25", std::nullopt},      {"2", "abc", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(receiptSellingPrice(c.cost, c.ratio), c.price) << c.cost << " x " << c.ratio;
    EXPECT_EQ(markupRatioOf(c.ratio).has_value(), c.price.has_value()) << c.ratio;
  }
  EXPECT_EQ(markupRatioOf(" 1.5倍"), 1.5);
}

}  // namespace
