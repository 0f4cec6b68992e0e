/*
 * Keeps a per-workstation on/off switch as the presence of an empty marker file in the local data
 * folder.
 */
#include "settings/BellMarker.h"

#include "startup/AppState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace settings {
namespace {

QString markerPath(const QString& folder) { return QDir(folder).filePath(startup::kBellMarkerFile); }

}  // namespace

bool bellMarkerExists(const QString& localDataFolder) { return QFileInfo::exists(markerPath(localDataFolder)); }

bool setBellMarker(const QString& localDataFolder, bool on) {
  const QString path = markerPath(localDataFolder);
  // Switching off succeeds when the file is already absent or is removed.
  if (!on) return !QFileInfo::exists(path) || QFile::remove(path);
  // Truncated, so that a switched-on marker is always left empty.
  QFile file(path);
  // An existing marker is truncated rather than left as it was.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.close();
  return true;
}

}  // namespace settings
