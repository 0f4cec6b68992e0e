// The catalogue's list keys kept between searches: read in full once, then, whenever the
// catalogue's version has moved, brought up to date from the change log by reading again
// only the rows it names. A keystroke then reads one number from the file while nothing
// changed, and sees a change from any workstation at once. What one read gave stays as it
// was for whoever holds it: a list made from it keeps the rows it showed after a later
// read brought the keys up to date.
#pragma once

#include "store/CatalogueListKeys.h"
#include "store/Database.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace store {

class KeptCatalogueKeys {
 public:
  using Keys = std::shared_ptr<const CatalogueListKeys>;

  explicit KeptCatalogueKeys(CatalogueListKeys::Names names = CatalogueListKeys::Names::Left);
  ~KeptCatalogueKeys();

  // The keys as the file at `path`, open as `db`, holds them now. Throws StoreError with
  // the reason when the file cannot be read; what was kept is then read in full next time.
  // A read in parts not yet ended is ended first.
  Keys current(Database& db, const QString& path);

  // Reads the keys of the file at `path` in parts, before they are asked for, while
  // `more()` says so: each part a statement of its own, so that the file is never held
  // for long. True once nothing is left to read: the keys are kept, or were already. A
  // change made between the parts is read from the change log by the next `current`, as
  // after any read, since the keys count as read at the state the first part found.
  // Throws StoreError with the reason when the file cannot be read; what was read in
  // parts is then let go.
  bool readInParts(Database& db, const QString& path, const std::function<bool()>& more);

 private:
  struct Parts;
  void keep(CatalogueListKeys keys, std::optional<int64_t> version, std::optional<int64_t> lastChange, const QString& path);

  QString path_;
  std::optional<int64_t> version_;     // of keys_; nullopt when nothing is kept
  std::optional<int64_t> lastChange_;  // the change log's entry keys_ were read at
  Keys keys_;
  std::unique_ptr<Parts> parts_;  // a read in parts under way
};

}  // namespace store
