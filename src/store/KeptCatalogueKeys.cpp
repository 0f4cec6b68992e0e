#include "store/KeptCatalogueKeys.h"

#include "store/Catalogue.h"
#include "store/CatalogueVersion.h"

#include <limits>

namespace store {
namespace {

// Rows read in one part: a few milliseconds' worth.
constexpr int kRowsAtATime = 2000;

}  // namespace

// A read in parts: the version and the log's last change as the first part found them,
// the rows in stored order, then their list order, then their texts laid out in it.
struct KeptCatalogueKeys::Parts {
  Parts(const QString& path, CatalogueListKeys::Names names) : path(path), keys(names) {}

  QString path;
  std::optional<int64_t> version;
  std::optional<int64_t> lastChange;
  CatalogueListKeys keys;
  int64_t after = std::numeric_limits<int64_t>::min();
  bool ordered = false;
  CatalogueListKeys::Packing packing;
};

KeptCatalogueKeys::KeptCatalogueKeys(CatalogueListKeys::Names names)
    : keys_(std::make_shared<const CatalogueListKeys>(names)) {}

KeptCatalogueKeys::~KeptCatalogueKeys() = default;

void KeptCatalogueKeys::keep(CatalogueListKeys keys, std::optional<int64_t> version, std::optional<int64_t> lastChange,
                             const QString& path) {
  keys_ = std::make_shared<const CatalogueListKeys>(std::move(keys));
  version_ = version;
  lastChange_ = lastChange;
  path_ = path;
}

KeptCatalogueKeys::Keys KeptCatalogueKeys::current(Database& db, const QString& path) {
  if (parts_ && parts_->path == path) readInParts(db, path, [] { return true; });
  parts_.reset();
  Catalogue catalogue(db);
  if (version_ && path_ == path && guarded([&] { return catalogueVersion(db); }) == version_) return keys_;
  std::optional<CatalogueListRead> read;
  if (version_ && lastChange_ && path_ == path) read = catalogue.listKeysChangedSince(*keys_, *lastChange_);
  version_.reset();
  if (!read) read = catalogue.listKeys(keys_->names());
  keep(std::move(read->keys), read->version, read->lastChange, path);
  return keys_;
}

bool KeptCatalogueKeys::readInParts(Database& db, const QString& path, const std::function<bool()>& more) {
  if (!parts_) {
    if (version_ && path_ == path) return true;
    auto parts = std::make_unique<Parts>(path, keys_->names());
    parts->version = guarded([&] { return catalogueVersion(db); });
    parts->lastChange = guarded([&] { return lastCatalogueChange(db); });
    parts_ = std::move(parts);
  }
  Parts& parts = *parts_;
  try {
    Catalogue catalogue(db);
    while (!parts.ordered) {
      const int64_t last = catalogue.listKeysAfter(parts.keys, parts.after, kRowsAtATime);
      if (last == parts.after) {
        parts.keys.reorder(catalogue.listOrderRowids());
        parts.ordered = true;
      }
      parts.after = last;
      if (!more()) return false;
    }
    if (!parts.keys.packInOrder(parts.packing, more)) return false;
  } catch (const StoreError&) {
    parts_.reset();
    throw;
  }
  // A file without a version keeps nothing: every search reads it again, as `current` does.
  if (parts.version) keep(std::move(parts.keys), parts.version, parts.lastChange, path);
  parts_.reset();
  return true;
}

}  // namespace store
