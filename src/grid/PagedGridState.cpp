/*
 * Holds the records a paged grid shows, together with its current page, selection and unsaved
 * marks. Records come either from a vector given to setRecords or from a RecordSource, which is
 * read three pages at a time into cache_. The first write to a source record copies it into held_,
 * and reads look in held_ before the cache. Indices at or past recordCount_ address tail_, the
 * blank records used by BlankTail. Row numbers are counted from the top of the page and map to
 * indices through first_; reloading or paging clears the selection.
 */
#include "grid/PagedGridState.h"

#include "grid/GridLayout.h"

#include <algorithm>
#include <stdexcept>

namespace grid {

// The layout reads config_ after it has been moved in, so the page's row count comes from the
// stored configuration.
PagedGridState::PagedGridState(GridConfig config) : config_(std::move(config)), rows_(GridLayout(config_).pageRows()) {}

void PagedGridState::setRecords(std::vector<Record> records, const QString& blankFill) {
  source_.reset();
  cache_.clear();
  held_.clear();
  records_ = std::move(records);
  recordCount_ = static_cast<int>(records_.size());
  if (config_.fieldCount > 0)
    for (Record& r : records_) r.fields.resize(static_cast<size_t>(config_.fieldCount));
  setBlankTail(blankFill);
}

void PagedGridState::setSource(std::unique_ptr<RecordSource> source, const QString& blankFill) {
  records_.clear();
  cache_.clear();
  held_.clear();
  source_ = std::move(source);
  // A negative count from the source is treated as no records.
  recordCount_ = source_ ? std::max(0, source_->count()) : 0;
  setBlankTail(blankFill);
}

void PagedGridState::setBlankTail(const QString& blankFill) {
  tail_.clear();
  if (config_.bar == BarRule::BlankTail) {
    Record blank;
    blank.fields.assign(static_cast<size_t>(config_.fieldCount), blankFill);
    // Holds one blank record per page row, each with fieldCount copies of blankFill.
    tail_.assign(static_cast<size_t>(rows_), blank);
  }
  // The old page position and selection referred to the previous records, so both are reset.
  first_ = 0;
  clearSelection();
}

const Record& PagedGridState::record(int index) const {
  // Beyond the tail, tail_.at throws. Without a source, a negative index becomes a huge size_t and
  // records_.at throws as well.
  if (index >= recordCount_) return tail_.at(static_cast<size_t>(index - recordCount_));
  if (!source_) return records_.at(static_cast<size_t>(index));
  if (index < 0) throw std::out_of_range("record index");
  const auto held = held_.find(index);
  // An edited copy in held_ takes precedence over the cached read.
  return held != held_.end() ? held->second : fromSource(index);
}

// Reads the page around `index` when it is not at hand: the page before and the page
// after come along, so that paging a row at a time reads again only once a page.
const Record& PagedGridState::fromSource(int index) const {
  // On a miss, the read starts one page before index. For example, with rows_ 10, index 25 and 20
  // records: the read starts at 15 and wants min(30, 5) = 5 records. A returned reference stays
  // valid only until the next miss or until cache_ is cleared.
  if (index < cacheFirst_ || index >= cacheFirst_ + static_cast<int>(cache_.size())) {
    cacheFirst_ = std::max(0, index - rows_);
    const int wanted = std::min(3 * rows_, recordCount_ - cacheFirst_);
    cache_ = source_->fetch(cacheFirst_, wanted);
    // Whatever the source could not hand over is kept as an unreadable record.
    cache_.resize(static_cast<size_t>(wanted), Record{{}, {}, true});
    if (config_.fieldCount > 0)
      for (Record& r : cache_) r.fields.resize(static_cast<size_t>(config_.fieldCount));
  }
  return cache_[static_cast<size_t>(index - cacheFirst_)];
}

Record& PagedGridState::writable(int index) {
  if (index >= recordCount_) return tail_.at(static_cast<size_t>(index - recordCount_));
  if (!source_) return records_.at(static_cast<size_t>(index));
  auto held = held_.find(index);
  // The record is copied into held_ on its first write, so the edit survives later cache reloads.
  if (held == held_.end()) held = held_.emplace(index, fromSource(index)).first;
  return held->second;
}

template <class Visit>
void PagedGridState::forEachHeld(Visit&& visit) const {
  // With a source, only held records are visited; untouched records are never fetched.
  if (source_) {
    for (const auto& [index, r] : held_) visit(index, r);
  } else {
    for (int i = 0; i < recordCount_; ++i) visit(i, records_[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < static_cast<int>(tail_.size()); ++i) visit(recordCount_ + i, tail_[static_cast<size_t>(i)]);
}

// Turns columns into records: the record count is the longest list, and shorter lists give empty
// strings.
std::vector<Record> PagedGridState::fromCollections(const std::vector<QStringList>& collections) {
  qsizetype count = 0;
  for (const QStringList& c : collections) count = std::max(count, c.size());
  std::vector<Record> records(static_cast<size_t>(count));
  for (qsizetype n = 0; n < count; ++n) {
    for (const QStringList& c : collections) records[n].fields.push_back(n < c.size() ? c[n] : QString());
  }
  return records;
}

bool PagedGridState::barEnabled() const {
  switch (config_.bar) {
    case BarRule::BlankTail:
      return true;
    case BarRule::RecordsOnly:
      // Scrolling is enabled only when the records overflow one page.
      return recordCount_ > rows_;
    case BarRule::NotPaged:
      return false;
  }
  return false;
}

int PagedGridState::barMax() const {
  if (!barEnabled()) return 0;
  // The largest first_ that still fills a page. For example, a model size of 25 with 10 rows gives
  // 15.
  return std::max(0, modelSize() - rows_);
}

void PagedGridState::showPage(int value) {
  first_ = std::clamp(value, 0, barMax());
  // Records that could not be read are asked for again.
  if (std::any_of(cache_.begin(), cache_.end(), [](const Record& r) { return r.unreadable; })) cache_.clear();
  // Row numbers now point at other records, so the selection is dropped.
  clearSelection();
}

int PagedGridState::recordAt(int row) const {
  if (row < 0 || row >= rows_) return -1;
  const int index = first_ + row;
  // Rows past the end of the model show nothing and return −1.
  return index < modelSize() ? index : -1;
}

QString PagedGridState::cellText(int row, int column) const {
  const int index = recordAt(row);
  if (index < 0 || column < 0 || column >= config_.columnCount()) return {};
  const Column& c = config_.columns[column];
  // A column with no field always shows empty text; c.shows, when set, converts the stored text
  // for display.
  if (c.field < 0) return {};
  const QString& stored = record(index).fields.at(static_cast<size_t>(c.field));
  return c.shows ? c.shows(stored) : stored;
}

bool PagedGridState::rowReadable(int row) const {
  const int index = recordAt(row);
  // A row with no record counts as readable.
  return index < 0 || !record(index).unreadable;
}

bool PagedGridState::setCellText(int row, int column, const QString& text) {
  const int index = recordAt(row);
  if (index < 0 || column < 0 || column >= config_.columnCount()) return false;
  const int field = config_.columns[column].field;
  // Edits to an unreadable record, or to a column with no field, are refused and return false.
  if (field < 0 || record(index).unreadable) return false;
  writable(index).fields.at(static_cast<size_t>(field)) = text;
  return true;
}

void PagedGridState::select(int row) {
  if (row < 0 || row >= rows_) return;
  switch (config_.selection) {
    case SelectionRule::None:
      return;
    case SelectionRule::Row:
      highlightedRow_ = row;
      selectedRow_ = row;
      return;
    case SelectionRule::HighlightOnly:
      highlightedRow_ = row;
      return;
    case SelectionRule::RecordKey: {
      highlightedRow_ = row;
      // A row without a record is highlighted but selects nothing.
      const int index = recordAt(row);
      selectedRow_ = index < 0 ? -1 : row;
      // The key is empty when the row has no record or when no key field is configured.
      selectedKey_ = index < 0 || config_.keyField < 0 ? QString() : record(index).fields.at(config_.keyField);
      return;
    }
  }
}

void PagedGridState::highlight(int row) {
  if (row >= 0 && row < rows_) highlightedRow_ = row;
}

void PagedGridState::clearSelection() {
  selectedRow_ = -1;
  highlightedRow_ = -1;
  selectedKey_.clear();
}

QString PagedGridState::selectedKey() const { return selectedRow_ < 0 ? QString() : selectedKey_; }

QColor PagedGridState::rowColor(int row) const {
  // Order of precedence: highlight or selection, then the unsaved colour, then stripes.
  if (row == highlightedRow_ || row == selectedRow_) return kHighlightColor;
  const int index = recordAt(row);
  if (index >= 0 && !record(index).saveFailure.isEmpty()) return kUnsavedColor;
  return stripeColor(row);
}

PagedGridState::AddTarget PagedGridState::addTarget() const {
  const int max = barMax();
  // For example, a barMax of 7 gives {5, 2}, and a barMax of 1 gives {0, 1}.
  if (max == 0) return {0, 0};
  if (max == 1) return {0, 1};
  return {max - 2, 2};
}

// For example, a first_ of 0 before deletion stays 0, and one above barMax + 1 lands on barMax.
int PagedGridState::firstVisibleAfterDelete(int before) const { return std::clamp(before - 1, 0, barMax()); }

void PagedGridState::markUnsaved(int row, const QString& reason) {
  const int index = recordAt(row);
  if (index >= 0) markRecordUnsaved(index, reason);
}

void PagedGridState::markSaved(int row) {
  const int index = recordAt(row);
  if (index >= 0) markRecordSaved(index);
}

void PagedGridState::markRecordUnsaved(int index, const QString& reason) {
  // A record that could not be read holds nothing of the user's to save.
  if (index < 0 || index >= modelSize() || record(index).unreadable) return;
  // An empty reason is replaced by a fixed text, so the mark is never empty and still counts as
  // set.
  writable(index).saveFailure = reason.isEmpty() ? QStringLiteral("原因不明") : reason;
}

void PagedGridState::markRecordSaved(int index) {
  // Returning before writable keeps unmarked source records out of held_.
  if (index < 0 || index >= modelSize() || record(index).saveFailure.isEmpty()) return;
  writable(index).saveFailure.clear();
}

void PagedGridState::markRecordStored(int index) {
  if (index < 0 || index >= modelSize() || record(index).unreadable) return;
  Record& written = writable(index);
  // Records the current fields as what was stored and clears any earlier failure.
  written.stored = written.fields;
  written.saveFailure.clear();
}

QString PagedGridState::rowStatus(int row) const {
  const int index = recordAt(row);
  if (index < 0 || record(index).saveFailure.isEmpty()) return {};
  return unsavedStatus(record(index).saveFailure);
}

QString PagedGridState::unsavedStatus(const QString& reason) {
  static const QString kUnsaved = QStringLiteral("未保存");
  // A reason that already ends in the unsaved word is returned unchanged; otherwise the word and a
  // full-width colon are put in front of it.
  return reason.endsWith(kUnsaved) ? reason : kUnsaved + u'：' + reason;
}

int PagedGridState::unsavedCount() const { return static_cast<int>(unsavedRecords().size()); }

std::vector<int> PagedGridState::unsavedRecords() const {
  std::vector<int> marked;
  // Marks set through this class always go through writable, so held_ and tail_ carry all of them
  // when a source is used.
  forEachHeld([&](int index, const Record& r) {
    if (!r.saveFailure.isEmpty()) marked.push_back(index);
  });
  return marked;
}

}  // namespace grid
