#include "prescription/service/HistoryRows.h"

#include <algorithm>

namespace prescription {
namespace {

constexpr size_t kPagesKept = 16;

std::vector<HistoryItem> itemsOf(const std::vector<store::HistoryRow>& rows) {
  std::vector<HistoryItem> items;
  items.reserve(rows.size());
  for (const store::HistoryRow& row : rows) items.push_back({row.serial, historyItemText(row)});
  return items;
}

// A rowid's difference from the one before, zigzagged so that a small step either way
// takes one byte, seven bits a byte.
void appendStep(std::string& out, qint64 step) {
  quint64 zigzag = (static_cast<quint64>(step) << 1) ^ static_cast<quint64>(step >> 63);
  while (zigzag >= 0x80) {
    out.push_back(static_cast<char>(zigzag | 0x80));
    zigzag >>= 7;
  }
  out.push_back(static_cast<char>(zigzag));
}

}  // namespace

HistoryRows::HistoryRows(store::Connection main, const HistoryWindow& window)
    : main_(std::move(main)), filter_(historyFilter(window)) {
  if (!filter_) return;
  try {
    (*main_)->use([&](store::Database& db) {
      if (const auto few = store::historyIfFew(db, *filter_, kWholeRows)) {
        texts_[0].items = itemsOf(*few);
        count_ = static_cast<int>(texts_[0].items.size());
        return;
      }
      // The first page at once; the rest is counted on from its last record later.
      whole_ = false;
      const std::vector<store::HistoryKey> keys = store::historyKeys(db, *filter_, std::nullopt, kPageRows);
      add(keys);
      complete_ = static_cast<int>(keys.size()) < kPageRows;
    });
    if (!whole_ && count_ > 0) page(0);
  } catch (const std::exception&) {
    pages_.clear();
    texts_.clear();
    whole_ = true;
    count_ = 0;
    complete_ = true;
  }
}

void HistoryRows::add(const std::vector<store::HistoryKey>& keys) {
  for (const store::HistoryKey& key : keys) {
    if (pages_.empty() || pages_.back().size == kPageRows) pages_.emplace_back();
    Page& page = pages_.back();
    // The first rowid of a page is its own difference from 0.
    appendStep(page.rowids, key.rowid - (page.size > 0 ? page.lastRowid : 0));
    page.lastRowid = key.rowid;
    page.last = key.serial;
    ++page.size;
    ++count_;
  }
}

std::vector<qint64> HistoryRows::rowidsOf(int index, int from) const {
  const std::string& bytes = pages_[static_cast<size_t>(index)].rowids;
  std::vector<qint64> rowids;
  rowids.reserve(static_cast<size_t>(pages_[static_cast<size_t>(index)].size));
  qint64 rowid = 0;
  int n = 0;
  quint64 zigzag = 0;
  int shift = 0;
  for (const char c : bytes) {
    zigzag |= static_cast<quint64>(static_cast<unsigned char>(c) & 0x7f) << shift;
    if (static_cast<unsigned char>(c) & 0x80) {
      shift += 7;
      continue;
    }
    rowid += static_cast<qint64>(zigzag >> 1) ^ -static_cast<qint64>(zigzag & 1);
    if (n++ >= from) rowids.push_back(rowid);
    zigzag = 0;
    shift = 0;
  }
  return rowids;
}

bool HistoryRows::countOn(int rows) {
  if (complete_) return false;
  try {
    const QString after = pages_.back().last;
    const std::vector<store::HistoryKey> keys =
        (*main_)->use([&](store::Database& db) { return store::historyKeys(db, *filter_, after, rows); });
    add(keys);
    complete_ = static_cast<int>(keys.size()) < rows;
  } catch (const std::exception&) {
    complete_ = true;  // what is counted stays listed
  }
  return !complete_;
}

const std::vector<HistoryItem>& HistoryRows::page(int index) const {
  const auto kept = texts_.find(index);
  if (kept != texts_.end() && (whole_ || kept->second.counted == pages_[static_cast<size_t>(index)].size))
    return kept->second.items;
  Shown& shown = texts_[index];
  if (kept == texts_.end()) {
    // A few pages are kept: those read last.
    lately_.push_back(index);
    if (lately_.size() > kPagesKept) {
      texts_.erase(lately_.front());
      lately_.erase(lately_.begin());
    }
  }
  const Page& counted = pages_[static_cast<size_t>(index)];
  try {
    // The page's own records, and only while their numbers still lie between the page
    // before (or the records already shown) and its own last one: a record gone leaves the
    // page shorter, and a rowid that now holds a record of another place in the list
    // does not bring that record in twice.
    std::optional<QString> below;
    if (shown.counted > 0) below = shown.last;
    else if (index > 0) below = pages_[static_cast<size_t>(index - 1)].last;
    const std::vector<qint64> rowids = rowidsOf(index, shown.counted);
    const std::vector<HistoryItem> items = itemsOf(
        (*main_)->use([&](store::Database& db) { return store::historyRowsOf(db, rowids, counted.last, below); }));
    shown.items.insert(shown.items.end(), items.begin(), items.end());
    shown.counted = counted.size;
    shown.last = counted.last;
  } catch (const std::exception&) {
    // The page reads as far as it was read, kept as such (a locked file is not waited on
    // at every paint) until it is pushed out of the pages kept.
    shown.counted = counted.size;
    shown.last = counted.last;
  }
  return shown.items;
}

HistoryItem HistoryRows::at(int row) const {
  if (row < 0 || row >= count_) return {};
  const int index = whole_ ? 0 : row / kPageRows;
  const std::vector<HistoryItem>& items = page(index);
  const size_t at = static_cast<size_t>(whole_ ? row : row % kPageRows);
  return at < items.size() ? items[at] : HistoryItem{};
}

}  // namespace prescription
