// What the catalogue grid does with typed cells: replacements, brackets, pick lists,
// Enter's walk, the proposed selling price, and keys for new rows.
#include "catalogue/service/CatalogueCategories.h"
#include "catalogue/service/CatalogueRow.h"
#include "catalogue/service/CellEditing.h"
#include "catalogue/service/RowKeys.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace catalogue;

// Each case types text into one column and gives what the grid keeps: the usual dose turns * into
// × and 。 into a plain full stop, the prices and stock turn only 。, and the name, usage and drawer
// keep both as typed.
TEST(CellEditing, EachColumnReplacesOnlyItsCharacters) {
  const struct {
    int column;
    const char* typed;
    const char* shown;
  } cases[] = {
      {kUsualDoseField, "10mg*12片。", "10mg×12片."},
      {kSellingPriceField, "12。5", "12.5"},
      {kPurchasePriceField, "2。5*", "2.5*"},
      {kStockField, "3。0", "3.0"},
      {kNameField, "维生素C。*", "维生素C。*"},
      {kUsageField, "每日3次。", "每日3次。"},
      {kDrawerField, "A。1", "A。1"},
  };
  for (const auto& c : cases) EXPECT_EQ(replacedInColumn(c.column, c.typed), QString::fromUtf8(c.shown)) << c.typed;
  // Full-width and ASCII parentheses both become square brackets, so "（0.25g）(胶囊)" ends as
  // "[0.25g][胶囊]".
  EXPECT_EQ(nameWithBrackets("阿莫西林（0.25g）(胶囊)"), "阿莫西林[0.25g][胶囊]");
}

TEST(CellEditing, NewRowCategoryAndPickListsFollowTheButton) {
  // The all-western button gives the bare 西成药, while button 0 gives its own category 抗生素 instead.
  EXPECT_EQ(newRowCategory(kAllWesternButton), "西成药");
  EXPECT_EQ(newRowCategory(0), "抗生素");
  EXPECT_EQ(newRowCategory(kHerbalButton), "中药");
  EXPECT_EQ(newRowCategory(kFeeButton), "收费项目");

  EXPECT_EQ(unitChoices(kHerbalButton), (QStringList{"g", "枚", "条", "个", "袋", "对"}));
  // The western list holds 13 units, and button 3 gets the same list as the all-western button;
  // the herbal list is the six units above.
  EXPECT_EQ(unitChoices(kAllWesternButton).size(), 13);
  EXPECT_EQ(unitChoices(3), unitChoices(kAllWesternButton));
  // Under the fee and usage buttons there are no units and no pick list in the unit, usage or
  // category columns.
  for (int button : {kFeeButton, kUsageButton}) {
    EXPECT_TRUE(unitChoices(button).isEmpty());
    EXPECT_EQ(pickListFor(kUnitField, button), PickList::None);
    EXPECT_EQ(pickListFor(kUsageField, button), PickList::None);
    EXPECT_EQ(pickListFor(kCategoryField, button), PickList::None);
  }
  EXPECT_EQ(pickListFor(kUnitField, kHerbalButton), PickList::Unit);
  // Under the herbal button the unit column has a pick list but the category column does not.
  EXPECT_EQ(pickListFor(kCategoryField, kHerbalButton), PickList::None);
  EXPECT_EQ(pickListFor(kUsageField, 0), PickList::Usage);
  EXPECT_EQ(pickListFor(kCategoryField, kAllWesternButton), PickList::Category);
  EXPECT_EQ(pickListFor(kNameField, 0), PickList::None);

  // The palette holds 22 entries, two of them empty strings.
  EXPECT_EQ(paletteWords().size(), 22);
  EXPECT_EQ(paletteWords().count(QString()), 2);
  EXPECT_EQ(usagePhrases().size(), 10);
}

// Naming a row fills only its blank cells: the button's category everywhere, the usual
// dose and unit only under 中药.
TEST(CellEditing, NamingARowFillsItsBlankCellsByTheButton) {
  // An empty optional means the cell is left as it is, not filled.
  const auto none = std::optional<QString>();
  const struct {
    int button;
    const char* category;
    const char* dose;
    const char* unit;
    std::optional<QString> categoryFill, doseFill, unitFill;
  } cases[] = {
      {kHerbalButton, "", "", "", QString("中药"), QString("10"), QString("g")},
      {kHerbalButton, "  ", " ", "  ", QString("中药"), QString("10"), QString("g")},
      {kHerbalButton, "中药", "15", "枚", none, none, none},
      {kHerbalButton, "", "15", "", QString("中药"), none, QString("g")},
      {kAllWesternButton, "", "", "", QString("西成药"), none, none},
      {0, "", "", "", QString("抗生素"), none, none},
      {0, "西成药·其他", "", "", none, none, none},
      {kFeeButton, "", "", "", QString("收费项目"), none, none},
  };
  // Cells holding only spaces count as blank, as the second case shows; a herbal row with dose 15
  // and the rest blank gets 中药 and g but keeps its dose.
  for (const auto& c : cases) {
    const NamedRowFill fill = namedRowFill(c.button, c.category, c.dose, c.unit);
    EXPECT_EQ(fill.category, c.categoryFill) << c.button << c.category;
    EXPECT_EQ(fill.usualDose, c.doseFill) << c.button << c.dose;
    EXPECT_EQ(fill.unit, c.unitFill) << c.button << c.unit;
  }
}

TEST(CellEditing, EnterWalksTheRowInScreenOrderAndStopsAtTheDrawer) {
  QList<int> walk;
  // enterTarget is followed from the name column until it returns a negative number, so the walk
  // ends after the drawer column.
  for (int column = kNameField; column >= 0; column = enterTarget(column)) walk << column;
  EXPECT_EQ(walk, (QList<int>{kNameField, kUsualDoseField, kUnitField, kUsageField, kInitialsField, kCategoryField,
                              kPurchasePriceField, kSellingPriceField, kStockField, kDrawerField}));
  EXPECT_EQ(enterTarget(kKeyField), -1);
}

// From cost 2.5 and ratio 1.25 the proposal is 2.5 × 1.25 = 3.125; from " 4元" only the leading 4
// is read, giving "6.000" with ratio 1.5; a price of 3 blocks the proposal, as do a missing or
// unreadable cost or ratio and a zero ratio.
TEST(CellEditing, SellingPriceIsProposedOnlyOverAPriceThatReadsZero) {
  const struct {
    const char* cost;
    const char* ratio;
    const char* price;
    std::optional<QString> proposed;
  } cases[] = {
      {"2.5", "1.25", "", QString("3.125")},
      {"2.5", "1.25", "0", QString("3.125")},
      {"2.5", "1.25", "abc", QString("3.125")},
      {" 4元", "1.5", "0.000", QString("6.000")},
      {"2.5", "1.25", "3", std::nullopt},
      {"", "1.25", "", std::nullopt},
      {"2.5", "", "", std::nullopt},
      {"2.5", "abc", "", std::nullopt},
      {"2.5", "0", "", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(proposedSellingPrice(c.cost, c.ratio, c.price), c.proposed) << c.cost << c.ratio << c.price;
}

TEST(RowKeys, KeysOfOneSecondDifferAndPassOverTakenOnes) {
  const QDateTime second(QDate(2024, 3, 5), QTime(9, 8, 7));
  // The clock always returns the same second, so the five keys differ only by what next adds after
  // the time and workstation code.
  RowKeys keys(QStringLiteral("AB12"), [&] { return second; });
  QSet<QString> issued;
  for (int i = 0; i < 5; ++i) issued.insert(keys.next({}));
  EXPECT_EQ(issued.size(), 5);
  for (const QString& key : issued) {
    // 240305090807 is that second as year, month, day, hour, minute and second in two digits each,
    // followed by the code AB12.
    EXPECT_TRUE(key.startsWith("240305090807AB12")) << key.toStdString();
    EXPECT_GE(key.size(), 12);
  }
  // A key that the table holds (another run in the same second) is passed over.
  RowKeys again(QStringLiteral("AB12"), [&] { return second; });
  // The predicate reports keys the table already holds, and next passes over every one of them.
  const QString key = again.next([&](const QString& k) { return issued.contains(k); });
  EXPECT_FALSE(issued.contains(key));
  // Another workstation in the same second gets other keys.
  RowKeys other(QStringLiteral("CD34"), [&] { return second; });
  // With an empty predicate, the other code CD34 alone keeps its key out of the first set.
  EXPECT_FALSE(issued.contains(other.next({})));
}

}  // namespace
