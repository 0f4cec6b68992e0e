// Names put in order by their sort keys come in the order the name collation gives.
#include "store/NameOrder.h"

#include "store/Database.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

#include <QCollator>
#include <QStringDecoder>

#include <algorithm>
#include <random>

namespace {

TEST(NameOrder, SortKeysOrderNamesAsTheCollationDoes) {
  const QStringList names = {"黄芪",     "0.9%氯化钠注射液", "阿莫西林胶囊", "Vc片",       "vc",
                             "当归",     "当归尾",           "白术",         "维生素B1片", "维生素B12片",
                             "维生素b1", "10%葡萄糖",        "甘草",         "2型糖尿病",  "阿司匹林"};
  testing_support::TempFolder folder;
  // A fresh file in a temporary folder, so no earlier rows affect the order.
  store::Database db(QDir(folder.path()).filePath("names.dat"), store::Database::Mode::Create);
  db.exec(QStringLiteral("CREATE TABLE t (name TEXT)"));
  for (const QString& name : names) {
    SQLite::Statement insert(db.sql(), "INSERT INTO t VALUES (?)");
    store::bindText(insert, 1, name);
    insert.exec();
  }
  // rowid breaks ties in insertion order. This matches std::stable_sort below, which keeps equal
  // names in their input order, so names the collation counts as equal line up in both lists.
  SQLite::Statement q(db.sql(), std::string("SELECT name FROM t ORDER BY name COLLATE ") + store::kNameCollation + ", rowid");
  QStringList byCollation;
  while (q.executeStep()) byCollation << store::columnText(q, 0);

  QStringList byKeys = names;
  std::stable_sort(byKeys.begin(), byKeys.end(),
                   [](const QString& a, const QString& b) { return store::NameSortKey(a) < store::NameSortKey(b); });
  EXPECT_EQ(byKeys, byCollation);
  // The name starting with a digit must come first, ahead of both the Latin and the Chinese names.
  EXPECT_EQ(byCollation.first(), "0.9%氯化钠注射液") << "digits and Latin letters before Chinese";
  // 白 (bai) before 当 (dang) shows the Chinese names sorted by pinyin.
  EXPECT_LT(byCollation.indexOf("白术"), byCollation.indexOf("当归")) << "pinyin order";
}

// The collation reads the stored bytes as QString::fromUtf8 would: a byte order mark
// kept, a bad byte as U+FFFD; the same bytes are equal.
TEST(NameOrder, CollationComparesTheStoredBytesAsTheirText) {
  // Raw bytes, some of them not valid UTF-8. The repeated names check that the same bytes compare
  // equal, and the empty string checks an empty name.
  const std::vector<std::string> names = {"当归", "\xEF\xBB\xBF当归", "当\xFF归", "当\xFF", "当归", "a\xC3",
                                          "A",    "甘草12",           "甘草12",   "甘草2",  "",     "\xF0\xA0\x80\x80",
                                          "黄芪"};
  testing_support::TempFolder folder;
  store::Database db(QDir(folder.path()).filePath("names.dat"), store::Database::Mode::Create);
  db.exec(QStringLiteral("CREATE TABLE t (name TEXT)"));
  for (const std::string& name : names) {
    SQLite::Statement insert(db.sql(), "INSERT INTO t VALUES (?)");
    // The std::string is bound as it is, so exactly these bytes are stored, invalid ones included.
    insert.bind(1, name);
    insert.exec();
  }
  SQLite::Statement q(db.sql(),
                      std::string("SELECT rowid FROM t ORDER BY name COLLATE ") + store::kNameCollation + ", rowid");
  std::vector<size_t> byCollation;
  while (q.executeStep()) byCollation.push_back(size_t(q.getColumn(0).getInt64()) - 1);

  std::vector<size_t> byText(names.size());
  for (size_t i = 0; i < names.size(); ++i) byText[i] = i;
  // This is the expected order: each name decoded as text and compared by compareNames. The sort
  // is stable so that ties keep index order, as the rowid does at 217.
  std::stable_sort(byText.begin(), byText.end(), [&](size_t a, size_t b) {
    return store::compareNames(QString::fromUtf8(names[a]), QString::fromUtf8(names[b])) < 0;
  });
  EXPECT_EQ(byCollation, byText);
}

// The stored bytes as Qt's UTF-8 decoder reads them: a leading byte order mark kept as a
// character, each bad byte as U+FFFD.
QString decodedByQt(const std::string& bytes) {
  // Stateless makes each decode stand alone: a sequence cut off at the end is not held over for a
  // later call, so it comes out as U+FFFD.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
  return decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

// The name order as it is defined: the name decoded as above, cut into runs of ASCII and
// of other characters, ASCII before the rest, each pair of runs compared by the zh_CN
// collator.
int definedOrder(const std::string& left, const std::string& right) {
  const QString a = decodedByQt(left);
  const QString b = decodedByQt(right);
  // Tested per UTF-16 unit. Surrogates lie far above 0x80, so a character outside the BMP counts
  // as non-ASCII.
  const auto ascii = [](QChar c) { return c.unicode() < 0x80; };
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    // Where runs of different kinds meet at the same position, ASCII goes first. For example, "a当"
    // against "当a" gives -1 at the first character.
    if (ascii(a[i]) != ascii(b[j])) return ascii(a[i]) ? -1 : 1;
    qsizetype endA = i;
    while (endA < a.size() && ascii(a[endA]) == ascii(a[i])) ++endA;
    qsizetype endB = j;
    while (endB < b.size() && ascii(b[endB]) == ascii(b[j])) ++endB;
    // Only unequal runs decide the order. Runs the collator finds equal pass on to the next pair.
    if (const int order = store::nameCollator()->compare(a.mid(i, endA - i), b.mid(j, endB - j))) return order;
    i = endA;
    j = endB;
  }
  // When one name runs out, the longer one goes after. For example, "当归" against "当归a": both first
  // runs are equal, a ends at i = 2 while j = 2 < 3, so the result is -1.
  return i < a.size() ? 1 : j < b.size() ? -1 : 0;
}

// Reduces any comparison result to -1, 0 or 1, so comparators that return different magnitudes can
// still be compared.
int sign(int v) { return (v > 0) - (v < 0); }

// Names drawn from pieces that test every turn of the comparison: Chinese (common,
// polyphonic, traditional, rare non-BMP), Latin letters in both cases and with accents,
// digits, punctuation, blanks of several kinds, combining marks, full-width forms, a
// byte order mark, noncharacters, and byte sequences that are not UTF-8 at all.
std::vector<std::string> variedNames() {
  const std::vector<std::string> pieces = {"黄芪",
                                           "当归",
                                           "川芎",
                                           "白芍",
                                           "熟地",
                                           "长",
                                           "重",
                                           "行",
                                           "乐",
                                           "藥",
                                           "甘草",
                                           "\xF0\xA0\x80\x80",
                                           "\xF0\x9F\x92\x8A",
                                           "a",
                                           "A",
                                           "b",
                                           "B",
                                           "z",
                                           "Z",
                                           "vc",
                                           "Vc",
                                           "VC",
                                           "é",
                                           "e\xCC\x81",
                                           "ā",
                                           "ü",
                                           "0",
                                           "1",
                                           "2",
                                           "9",
                                           "10",
                                           "12",
                                           "0.9",
                                           "%",
                                           "-",
                                           "_",
                                           ".",
                                           "(",
                                           "（",
                                           "）",
                                           "·",
                                           " ",
                                           "\t",
                                           "\xE3\x80\x80",
                                           "\xC2\xA0",
                                           "ｍｇ",
                                           "Ａ",
                                           "１",
                                           "\xEF\xBB\xBF",
                                           "\xEF\xBF\xBE",
                                           "\xEF\xB7\x90",
                                           "\xFF",
                                           "\xC3",
                                           "\xE5\xBD",
                                           "\xC0\x80",
                                           "\xED\xA0\x80",
                                           "\xF4\x90\x80\x80",
                                           "\x80",
                                           "\x01"};
  // Fixed names come first. The empty name and the repeated one make sure equal inputs are among
  // the pairs.
  std::vector<std::string> names = {"",
                                    "当归",
                                    "当归",
                                    "Vc片",
                                    "vc片",
                                    "维生素B1片",
                                    "维生素B12片",
                                    "维生素b1",
                                    "0.9%氯化钠注射液",
                                    "10%葡萄糖",
                                    "2型糖尿病",
                                    "阿莫西林胶囊",
                                    "阿司匹林"};
  // A fixed seed draws the same names each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(1, 6);
  // 500 random names, plus 100 longer neighbours (n % 5 == 0) and 72 changed ones (n % 7 == 0).
  // With the 13 fixed names that makes 685 names and 469,225 ordered pairs.
  for (int n = 0; n < 500; ++n) {
    std::string name;
    for (int k = length(random); k > 0; --k) name += pieces[piece(random)];
    names.push_back(name);
    // Near neighbours: the same name with one more piece, and its first piece changed.
    if (n % 5 == 0) names.push_back(name + pieces[piece(random)]);
    // substr drops the first two bytes, not the first piece. This can cut a multi-byte sequence,
    // so the neighbour may not be valid UTF-8. min keeps substr in range for a one-byte name,
    // which leaves only the new piece.
    if (n % 7 == 0) names.push_back(pieces[piece(random)] + name.substr(std::min(name.size(), size_t(2))));
  }
  return names;
}

// Every ordered pair is checked, each name against itself too.
TEST(NameOrder, StoredBytesCompareAsTheDefinedOrderForEveryPair) {
  const std::vector<std::string> names = variedNames();
  int mismatches = 0;
  for (const std::string& a : names) {
    for (const std::string& b : names) {
      const int expected = sign(definedOrder(a, b));
      const int actual = sign(store::compareNameBytes(a, b));
      // All mismatches are counted, but only the first ten are reported, so a broken comparison
      // does not flood the output.
      if (expected != actual && ++mismatches <= 10)
        ADD_FAILURE() << '"' << a << "\" vs \"" << b << "\": " << actual << " instead of " << expected;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
