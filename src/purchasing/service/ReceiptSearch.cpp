#include "purchasing/service/ReceiptSearch.h"

#include "store/Catalogue.h"
#include "store/DataFile.h"
#include "text/BraceEscapedName.h"

namespace purchasing {
namespace {

QString fromUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

void ReceiptSearch::find(const QString& mainPath, const QString& typed, const QString& category) {
  clear();
  store::Database db = store::openExisting(mainPath);
  keys_ = kept_->current(db, mainPath);
  places_ = keys_->matchingPlaces(category, typed);
}

void ReceiptSearch::offer(const QString& mainPath, const QString& typed, const QString& category) {
  try {
    find(mainPath, typed, category);
  } catch (const store::StoreError&) {
    places_.clear();  // the list stays empty; nothing is lost
  }
}

bool ReceiptSearch::readAhead(const QString& mainPath) {
  const auto until = std::chrono::steady_clock::now() + kReadAheadPart;
  try {
    if (!reading_) reading_ = store::openExisting(mainPath, store::Database::Mode::ReadOnly);
    if (!kept_->readInParts(*reading_, mainPath, [until] { return std::chrono::steady_clock::now() < until; })) return false;
  } catch (const store::StoreError&) {
    // The search reads again and tells it.
  }
  reading_.reset();
  return true;
}

QString ReceiptSearch::shownName(int line) const {
  return text::BracketedName(fromUtf8(keys_->name(places_[static_cast<size_t>(line)])));
}

PickOutcome ReceiptSearch::pick(const QString& mainPath, int line) const {
  const uint32_t place = places_[static_cast<size_t>(line)];
  // The rowid alone could name another drug: one added after the shown one was deleted may
  // be given its rowid. The row counts as the one shown only while it holds its name and
  // category.
  try {
    return store::guarded([&] {
      store::Database db = store::openExisting(mainPath, store::Database::Mode::ReadOnly);
      const std::optional<store::ReceiptCandidate> row =
          store::Catalogue(db).receiptCandidate(keys_->rowid(place), fromUtf8(keys_->name(place)),
                                                fromUtf8(keys_->category(place)));
      if (!row) return PickOutcome{};
      return PickOutcome{CatalogueMatch{text::BracketedName(row->name), row->unit, row->price, row->cost, row->stock}, {}};
    });
  } catch (const store::StoreError& e) {
    return PickOutcome{std::nullopt, e.reason()};
  }
}

}  // namespace purchasing
