// The purchase ledger as drawn: its dates read whole, every digit of them, and so do its
// expiry dates and numbers, whose digits stay apart however narrow their cells.
#include "../shell/ShellFixture.h"

#include "purchasing/PurchaseLedgerWindow.h"
#include "store/Database.h"
#include "support/DrawnText.h"
#include "support/TextRendering.h"
#include "text/Dates.h"

#include <QDate>
#include <QLabel>
#include <QMdiSubWindow>

namespace {

using purchasing::PurchaseLedgerWindow;

class PurchaseLedgerInk : public testing_support::ProgramFont, public testing_support::ShellFixture {};

TEST_F(PurchaseLedgerInk, TheDatesAndNumbersOfAReceiptReadWhole) {
  start();
  login();
  const QString today = text::isoDate(QDate::currentDate());
  // Today's receipts with the widest dates and figures the columns show.
  store::Database(state.stockDbPath)
      .exec(QStringLiteral(R"(DELETE FROM "进货管理";
        INSERT INTO "进货管理" ("日期", "品名", "单位", "数量", "库存", "进价", "售价", "供货单位", "生产厂家", "批号",
                                "有效期至", "备注", "分类", "序号")
        VALUES ('%1', '注射用头孢曲松钠', '支', '12345.5', '99999.9', '888.888', '1111.11', '国药控股湖北有限公司',
                '上海罗氏制药有限公司', 'B20261208', '2028-12-31', '99998.550', '西成药', '20261211101010');)")
                .arg(today));
  triggerMenu(QStringLiteral("进货明细管理"));
  PurchaseLedgerWindow* ledger = loaded<PurchaseLedgerWindow>();
  ASSERT_NE(ledger, nullptr);
  ledger->subWindow()->show();
  ASSERT_EQ(ledger->Label1->text(), QStringLiteral("记录数：1"));
  auto* date = qobject_cast<QLabel*>(ledger->grid->cell(0, 0));
  ASSERT_EQ(date->text(), today);
  EXPECT_TRUE(testing_support::drawsWhole(date));
  // 数量, 库存, 售价, 进价, 金额, 批号 and 有效期至 read whole in their narrow cells too.
  for (int column : {3, 4, 5, 6, 9, 10, 11}) {
    auto* cell = qobject_cast<QLabel*>(ledger->grid->cell(0, column));
    EXPECT_TRUE(testing_support::drawsWhole(cell)) << column << " " << cell->text().toStdString();
    EXPECT_TRUE(testing_support::digitsStandApart(cell, date->font())) << column << " " << cell->text().toStdString();
  }
}

}  // namespace
