/*
 * Reads the suggestion lists offered while typing: patients whose 序号 contains the typed text,
 * phrases of one list, and symptoms. Each lookup binds a pattern from containsPattern and uses a
 * backslash as the LIKE escape, and rows come back in rowid order. ensureSuggestionIndexes creates
 * the index on 患者信息."序号" that the patient lookup's inner query scans.
 */
#include "store/Suggestions.h"

#include "store/LikePattern.h"
#include "text/Blank.h"

namespace store {
namespace {

// A null QString from columnText becomes nullopt, while an empty but non-null text stays a value.
std::optional<QString> optionalColumn(const SQLite::Statement& query, int index) {
  QString value = columnText(query, index);
  if (value.isNull()) return std::nullopt;
  return value;
}

// Blanks are trimmed before reading, so " 1980 " gives 1980, while "1980x" or a missing value
// gives nullopt.
std::optional<int> wholeNumber(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  bool ok = false;
  const int value = text::trimBlanks(*text).toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

QStringList firstColumn(SQLite::Statement& query) {
  QStringList values;
  while (query.executeStep()) values << columnText(query, 0);
  return values;
}

}  // namespace

// Column 2 (年龄) holds a birth year, and the age is derived from it: with currentYear 2024 and a
// stored 1980, age is 44 and item reads "<name>[44岁]". Rows whose year is not a whole number are
// skipped. A missing name leaves the item starting with "[".
std::vector<PatientSuggestion> patientSuggestions(Database& db, const QString& typed, int currentYear) {
  // The keys are matched in their index, much smaller than the rows; only the rows found
  // are read.
  SQLite::Statement query(db.sql(), R"(SELECT "姓名", "性别", "年龄", "费别", "医疗证号", "住址", "电话", "过敏史"
      FROM "患者信息" WHERE rowid IN (SELECT rowid FROM "患者信息" WHERE "序号" LIKE ? ESCAPE '\') ORDER BY rowid)");
  bindText(query, 1, containsPattern(typed));
  std::vector<PatientSuggestion> patients;
  while (query.executeStep()) {
    const std::optional<int> birthYear = wholeNumber(optionalColumn(query, 2));
    if (!birthYear) continue;
    PatientSuggestion patient;
    patient.age = currentYear - *birthYear;
    patient.name = optionalColumn(query, 0);
    patient.sex = optionalColumn(query, 1);
    patient.feeCategory = optionalColumn(query, 3);
    patient.insuranceNumber = optionalColumn(query, 4);
    patient.address = optionalColumn(query, 5);
    patient.phone = optionalColumn(query, 6);
    patient.allergy = optionalColumn(query, 7);
    patient.item = patient.name.value_or(QString()) + u'[' + QString::number(patient.age) + QStringLiteral("岁]");
    patients.push_back(std::move(patient));
  }
  return patients;
}

// The list's name is matched in the 拼音 column and the text in 名称, and 序号 is returned, matching the
// way ShippedRows fills "诊断".
QStringList phraseSuggestions(Database& db, const QString& list, const QString& contains) {
  SQLite::Statement query(db.sql(),
                          R"(SELECT "序号" FROM "诊断" WHERE "拼音" = ? AND "名称" LIKE ? ESCAPE '\' ORDER BY rowid)");
  bindText(query, 1, list);
  bindText(query, 2, containsPattern(contains));
  return firstColumn(query);
}

// The match is on 序号 (the symptom key) and 名称 is returned.
QStringList symptomSuggestions(Database& db, const QString& contains) {
  SQLite::Statement query(db.sql(), R"(SELECT "名称" FROM "地址" WHERE "序号" LIKE ? ESCAPE '\' ORDER BY rowid)");
  bindText(query, 1, containsPattern(contains));
  return firstColumn(query);
}

void ensureSuggestionIndexes(Database& db) {
  // IF NOT EXISTS lets this run on every start without error.
  db.exec(R"(CREATE INDEX IF NOT EXISTS "患者信息_序号" ON "患者信息" ("序号");)");
}

}  // namespace store
