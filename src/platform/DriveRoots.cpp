/*
 * Gives the drive roots: system() sets c to the home folder, and hostDataFolder builds a host's
 * data path under sharesRoot.
 */
#include "platform/DriveRoots.h"

#include <QDir>

namespace platform {

DriveRoots DriveRoots::system() {
  DriveRoots roots;
  roots.c = QDir::homePath();
  return roots;
}

QString DriveRoots::hostDataFolder(const QString& hostName) const {
  // Names that could step outside sharesRoot give an empty path.
  if (hostName.isEmpty() || hostName == u"." || hostName == u".." || hostName.contains(u'/') || hostName.contains(u'\\') ||
      hostName.contains(QChar(0)))
    return QString();
  return QDir(sharesRoot).filePath(hostName + u'/' + kDataFolderName);
}

}  // namespace platform
