/*
 * Helpers for doing long database work in short steps: a stop flag that interrupts running
 * statements, a batch size that follows the measured time, and the clearing of a table one run of
 * rows at a time. A caller repeats clearRun until it returns false, each call a short delete, and
 * adapt can size the next run from how long the last one took.
 */
#include "store/ShortSteps.h"

#include <QStringList>

#include <sqlite3.h>

namespace store::short_steps {
namespace {

bool schemaHolds(SQLite::Database& db, const char* type, const char* name) {
  SQLite::Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?");
  query.bind(1, type);
  query.bind(2, name);
  return query.executeStep();
}

// SQLite calls this every 1000 virtual machine steps; a nonzero result interrupts the running
// statement.
int stopRequested(void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0; }

}  // namespace

void stopWhen(SQLite::Database& db, const std::atomic<bool>* stop) {
  if (stop) sqlite3_progress_handler(db.getHandle(), 1000, stopRequested, const_cast<std::atomic<bool>*>(stop));
}

// Example with a 100 ms target: 40 ms doubles 500 to 1000, 250 ms halves it to 250, and anything
// from 50 to 200 ms leaves it unchanged. Doubling stops at 1 << 20 and halving at 50.
void adapt(int& size, double elapsedMs, int targetMs) {
  if (elapsedMs < targetMs / 2.0)
    size = std::min(size * 2, 1 << 20);
  else if (elapsedMs > targetMs * 2.0)
    size = std::max(size / 2, 50);
}

bool clearRun(SQLite::Database& db, const QString& table, const QString& key, int rows) {
  // key is a comma-separated column list, so "a, b" gives 2 and needs two placeholders in the row
  // comparison.
  const int columns = int(key.count(u',')) + 1;
  SQLite::Statement end(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?").arg(key, table).toStdString());
  // For rows = 500 this reads the 500th key (OFFSET 499); no row means fewer remain.
  end.bind(1, rows - 1);
  if (!end.executeStep()) {
    // What is left is small enough to go at once.
    end.reset();
    db.exec(QStringLiteral("DROP TABLE %1").arg(table).toStdString());
    return false;
  }
  // Removes every row whose key is at most that key: the first `rows` rows, or more when keys
  // repeat.
  SQLite::Statement remove(db, QStringLiteral("DELETE FROM %1 WHERE (%2) <= (%3)")
                                   .arg(table, key, QStringList(columns, QStringLiteral("?")).join(u','))
                                   .toStdString());
  // Bound as stored, whatever their storage class.
  for (int i = 0; i < columns; ++i) {
    const SQLite::Column value = end.getColumn(i);
    switch (value.getType()) {
      case SQLITE_INTEGER:
        remove.bind(i + 1, value.getInt64());
        break;
      case SQLITE_FLOAT:
        remove.bind(i + 1, value.getDouble());
        break;
      case SQLITE_BLOB:
        remove.bind(i + 1, value.getBlob(), value.getBytes());
        break;
      case SQLITE_NULL:
        remove.bind(i + 1);
        break;
      default:
        remove.bind(i + 1, value.getString());
    }
  }
  end.reset();
  remove.exec();
  return true;
}

bool tableExists(SQLite::Database& db, const char* name) { return schemaHolds(db, "table", name); }
bool indexExists(SQLite::Database& db, const char* name) { return schemaHolds(db, "index", name); }

}  // namespace store::short_steps
