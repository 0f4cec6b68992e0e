// The records whose patient name starts with a text, found on the names' own index in one
// short read: what the history list's search by typed characters looks for among its rows.
#pragma once

#include "store/Database.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace store {

// The rowids of the records whose name ("0") starts with `start`, or is one of
// `wholeNames`; Latin letters compared without their case, as the column compares them.
std::vector<qint64> recordsNamedFrom(Database& db, const QString& start, const QStringList& wholeNames = {});

}  // namespace store
