#include "prescription/service/HistoryRows.h"

#include "platform/FreedMemory.h"
#include "store/DataFile.h"

#include <algorithm>
#include <chrono>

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

HistoryRows::HistoryRows(store::Connection main, const HistoryWindow& window, const HistorySearch::Limits& limits)
    : main_(std::move(main)) {
  const std::optional<store::HistoryFilter> filter = historyFilter(window);
  if (!filter) return;
  search_ = std::make_unique<HistorySearch>((*main_)->path(), *filter, limits);
  // A list of a few candidates is shown whole; a walk, with its first rows when it finds
  // them in a moment. The rest comes as the list counts on.
  using namespace std::chrono;
  const auto began = steady_clock::now();
  while (search_) {
    const bool walking = search_->walking();
    const auto left =
        milliseconds(walking ? kFirstRowsWaitMs : kFewRowsWaitMs) - duration_cast<milliseconds>(steady_clock::now() - began);
    if ((walking && count_ >= kFirstRows) || left.count() <= 0) break;
    countOn(walking ? kPageRows - count_ : kPageRows, static_cast<int>(left.count()));
  }
  if (count_ > 0) page(0);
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

std::vector<qint64> HistoryRows::rowidsIn(const Page& page, int from) {
  const std::string& bytes = page.rowids;
  std::vector<qint64> rowids;
  rowids.reserve(static_cast<size_t>(page.size));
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

bool HistoryRows::countOn(int rows, int waitMs) {
  if (!search_) return false;
  // A search that walks wakes the wait when rows come, not at once because it walks.
  if (waitMs > 0) search_->wait(waitMs, search_->walking());
  const std::vector<store::HistoryKey> keys = search_->take(rows);
  add(keys);
  if (static_cast<int>(keys.size()) < rows && search_->finished()) {
    failure_ = search_->failure();
    // Its threads and connections go, and what they held, with the keys it handed over,
    // goes back to the system when they were few.
    search_.reset();
    if (count_ <= kGivenBackAtMost) platform::returnFreedMemory();
  }
  return search_ != nullptr;
}

const std::vector<HistoryItem>& HistoryRows::page(int index) const {
  const auto kept = texts_.find(index);
  if (kept != texts_.end() && kept->second.counted == pages_[static_cast<size_t>(index)].size) return kept->second.items;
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
    if (shown.counted > 0)
      below = shown.last;
    else if (index > 0)
      below = pages_[static_cast<size_t>(index - 1)].last;
    const std::vector<qint64> rowids = rowidsOf(index, shown.counted);
    const std::vector<HistoryItem> items =
        itemsOf((*main_)->use([&](store::Database& db) { return store::historyRowsOf(db, rowids, counted.last, below); }));
    shown.items.insert(shown.items.end(), items.begin(), items.end());
    shown.counted = counted.size;
    shown.last = counted.last;
  } catch (const std::exception& error) {
    // The page reads as far as it was read, kept as such (a locked file is not waited on
    // at every paint) until it is pushed out of the pages kept; its empty rows say why.
    shown.counted = counted.size;
    shown.last = counted.last;
    if (shown.failure.isEmpty()) shown.failure = store::failureReason(error);
  }
  return shown.items;
}

HistoryItem HistoryRows::at(int row) const {
  if (row < 0 || row >= count_) return {};
  const std::vector<HistoryItem>& items = page(row / kPageRows);
  const size_t at = static_cast<size_t>(row % kPageRows);
  return at < items.size() ? items[at] : HistoryItem{};
}

QString HistoryRows::unreadable(int row) const {
  if (row < 0 || row >= count_) return {};
  const std::vector<HistoryItem>& items = page(row / kPageRows);
  if (static_cast<size_t>(row % kPageRows) < items.size()) return {};
  return texts_.at(row / kPageRows).failure;
}

}  // namespace prescription
