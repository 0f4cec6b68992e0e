// How many candidates a name search has, told from the pieces' own counts before any
// candidate is read: the search then reads a few of them at once, and walks for many.
#include "prescription/service/RecordsFixture.h"
#include "stations/HistoryWriterStation.h"
#include "store/RecordNameIndex.h"

namespace {

using namespace testing_support::history_writer;
using testing_support::u16;

class HistoryCandidatesTest : public testing_support::RecordsTest {};

TEST_F(HistoryCandidatesTest, ManyAreToldFromFewByThePiecesAlone) {
  // 6000 records, each name a tenth of them: 王伟, 王芳, 吴敏, 李强, 汪伟, 张三, 万方, 赵王氏,
  // Wang, 欧阳伟 (initials keys such as 王伟-ww, Wang-wang).
  {
    store::Database db(mainDb);
    addRecords(db, 0, 6000);
  }
  struct Case {
    store::IndexedColumn column;
    QString search;
    int most;
    bool atMost;
  };
  const Case cases[] = {
      {store::IndexedColumn::Name, u16(u"王"), 1800, true},  // 王伟, 王芳, 赵王氏
      {store::IndexedColumn::Name, u16(u"王"), 1799, false},
      {store::IndexedColumn::Name, u16(u"王伟"), 600, true},
      {store::IndexedColumn::Name, u16(u"王伟"), 599, false},
      {store::IndexedColumn::Name, u16(u"欧阳伟"), 600, true},  // its rarest piece
      {store::IndexedColumn::Name, u16(u"鑫"), 0, true},
      {store::IndexedColumn::NameInitials, "v", 0, true},
      // The pieces that start with w or W, counted once each: two of 王伟-ww, 汪伟-ww and
      // Wang-wang (ww and w, Wa and wa), one of the five other keys with a w.
      {store::IndexedColumn::NameInitials, "W", 6600, true},
      {store::IndexedColumn::NameInitials, "w", 6599, false},
  };
  store::Database db(mainDb, store::Database::Mode::ReadOnly);
  ASSERT_TRUE(store::recordNameIndexReady(db));
  for (const Case& c : cases) {
    SCOPED_TRACE((c.search + ' ' + QString::number(c.most)).toStdString());
    EXPECT_EQ(store::candidatesAtMost(db, c.column, c.search, c.most), c.atMost);
  }
}

}  // namespace
