// The order of prescription numbers: the store's comparison against SQLite's own order of
// the numbers' unique index on a real main file, over ASCII, Chinese and supplementary-plane
// numbers, with and without case.
#include "prescription/service/RecordsFixture.h"
#include "store/HistoryPages.h"

#include <SQLiteCpp/Statement.h>

#include <algorithm>

namespace {

using testing_support::u16;

class NumberOrderTest : public testing_support::RecordsTest {};

TEST_F(NumberOrderTest, NumbersCompareAsTheirIndexOrdersThem) {
  const QStringList numbers = {
      "20240305101500AB", "20240305101500AC",
      "20240305101500A",   // the shorter first
      "20240305101500a_",  // '_' lies between 'Z' and 'a' in bytes, before both without case
      "20240305101500Z",   // 'Z' before 'a' in bytes, after it without case
      "20240305101500b", "2024030510150099",
      u16(u"20240305101500王"),  // Chinese: three bytes
      u16(u"20240305101500伟A"),
      u16(u"20240305101500\U00020000"),  // supplementary plane: four bytes, two UTF-16 units
      u16(u"20240305101500\U0001F600"),
      // U+E000-U+FFFF: three bytes, after the supplementary plane's lead units in UTF-16,
      // before its four-byte forms in UTF-8.
      u16(u"20240305101500\uE000"), u16(u"20240305101500\uFF21"), u16(u"20240305101500\uFFFD"),
      u16(u"2024030510150\uFF21"),  // one character shorter
  };
  // Each stored as a record's number under the numbers' unique index, then read back in
  // the order SQLite gives them.
  {
    store::Database db(mainDb);
    SQLite::Statement add(db.sql(), R"(INSERT INTO "档案" ("序号", "0", "5") VALUES (?, '王伟', '2024-03-05'))");
    for (const QString& number : numbers) {
      add.reset();
      store::bindText(add, 1, number);
      add.exec();
    }
  }
  const QStringList indexed = values(R"(SELECT "序号" FROM "档案" INDEXED BY "档案_ID号" ORDER BY "序号")");
  ASSERT_EQ(indexed.size(), numbers.size());

  QStringList sorted = numbers;
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return store::compareNumbers(a, b) < 0; });
  EXPECT_EQ(sorted.join(u' ').toStdString(), indexed.join(u' ').toStdString());
  for (qsizetype i = 0; i < indexed.size(); ++i)
    for (qsizetype j = 0; j < indexed.size(); ++j) {
      const int order = store::compareNumbers(indexed[i], indexed[j]);
      EXPECT_EQ(order < 0, i < j) << indexed[i].toStdString() << " against " << indexed[j].toStdString();
      EXPECT_EQ(order == 0, i == j) << indexed[i].toStdString() << " against " << indexed[j].toStdString();
    }

  // The same number with its letters in the other case is the number the index holds.
  for (const QString& number : indexed) {
    QString other = number;
    for (QChar& c : other)
      if (c.unicode() < 0x80 && c.isLetter()) c = c.isUpper() ? c.toLower() : c.toUpper();
    SCOPED_TRACE(other.toStdString());
    EXPECT_EQ(store::compareNumbers(other, number), 0);
    EXPECT_EQ(values(R"(SELECT "序号" FROM "档案" WHERE "序号" = ?)", {other}), QStringList{number});
  }
}

}  // namespace
