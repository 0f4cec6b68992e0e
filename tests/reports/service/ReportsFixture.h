// Main and inventory files made from the templates in a temporary folder, with helpers
// that add prescriptions and sales lines.
#pragma once

#include "startup/AppState.h"
#include "startup/TemplateFiles.h"
#include "store/Database.h"
#include "store/QueryIndexes.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace testing_support {

// Each test gets its own temporary folder holding a main file and an inventory file made from the
// templates. Every helper opens its own store::Database by path and drops it on return, so a
// report function that opens the same path afterwards sees the added rows.
class ReportsTest : public ::testing::Test {
 protected:
  ReportsTest() {
    // This runs before the index steps, since those open the two files at the paths built just
    // below.
    startup::writeMissingTemplates(folder.path());
    mainDb = QDir(folder.path()).filePath(startup::kMainDbFile);
    stockDb = QDir(folder.path()).filePath(startup::kStockDbFile);
    // Both databases are locals of the constructor, so they are destroyed before any test opens
    // the files again.
    store::Database main(mainDb);
    store::ensureMainIndexes(main);
    store::Database stock(stockDb);
    store::ensureStockIndexes(stock);
  }

  void addPrescription(const QString& serial, const QString& date, const QString& total) {
    store::Database main(mainDb);
    // Only the serial, the fixed name in "0", the date in "5" and the total in "16" are set. Every
    // other column is left to whatever the template gives it.
    SQLite::Statement q(main.sql(), R"(INSERT INTO "档案" ("序号", "0", "5", "16") VALUES (?, '张三', ?, ?))");
    store::bindText(q, 1, serial);
    store::bindText(q, 2, date);
    store::bindText(q, 3, total);
    q.exec();
  }

  // The first eight fields are filled by position from the tests' braced lists: serial, name,
  // quantity, unit, amount, profit, category, date. The last four have defaults, so the tests can
  // leave them out.
  struct Line {
    QString serial, name, quantity, unit, amount, profit, category, date;
    QString patient = QStringLiteral("李四"), physician = QStringLiteral("王医师");
    QString price = QStringLiteral("1.5"), cost = QStringLiteral("1");
  };
  void addLine(const Line& l) {
    store::Database stock(stockDb);
    SQLite::Statement q(stock.sql(),
                        R"(INSERT INTO "销售管理" ("ID号", "名称", "数量", "单位", "单价", "金额", "进价", "分类",)"
                        R"( "日期", "医师", "利润", "患者") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?))");
    // The pointer list must follow the column list, not the field order: price goes to "单价" before
    // amount goes to "金额". Placeholders count from 1.
    int i = 1;
    for (const QString* v : {&l.serial, &l.name, &l.quantity, &l.unit, &l.price, &l.amount, &l.cost, &l.category, &l.date,
                             &l.physician, &l.profit, &l.patient})
      store::bindText(q, i++, *v);
    q.exec();
  }

  // The folder lives as long as the fixture, so both files stay for the whole test.
  TempFolder folder;
  QString mainDb;
  QString stockDb;
};

}  // namespace testing_support
