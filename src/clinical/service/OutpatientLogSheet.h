// The outpatient log as a spreadsheet: the title in D1, the captions in row 2, one visit
// per row from row 3. Every value is a text cell, so dates and telephone numbers stay
// as written.
#pragma once

#include "clinical/service/OutpatientLog.h"
#include "spreadsheet/Workbook.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace clinical {

spreadsheet::Workbook outpatientLogWorkbook(const std::vector<LogRecord>& records);

// The most visits one log sheet takes: the title and the captions stand above them.
inline constexpr int kLogSheetMostRecords = spreadsheet::kMaxRows - 2;

// Why `records` visits cannot be exported, empty when one sheet takes them all.
QString logSheetRefusal(std::size_t records);

}  // namespace clinical
