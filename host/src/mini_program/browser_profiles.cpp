/*
 * Finds the browser profile for a data folder, creating it on first use and handing out the same
 * one afterwards; null means the folder cannot be created or written.
 */
#include "host/src/mini_program/browser_profiles.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWebEngineQuick/QQuickWebEngineProfile>

#include <map>

namespace korvella::host::mini_program {

QQuickWebEngineProfile* profileForDataFolder(const QString& folder) {
  if (folder.isEmpty()) return QQuickWebEngineProfile::defaultProfile();
  // The map's key: "a/../b" and "b" give the same absolute path, hence one profile.
  const QString path = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
  // Two profiles on one folder would fight over its files, so each folder gets exactly one.
  static std::map<QString, QQuickWebEngineProfile*> profiles;
  if (const auto it = profiles.find(path); it != profiles.end()) return it->second;
  // A failure is not remembered, so a later call tries the folder again.
  if (!QDir().mkpath(path) || !QFileInfo(path).isDir() || !QFileInfo(path).isWritable()) return nullptr;
  // The application object owns the profile; the map only borrows the pointer.
  auto* profile = new QQuickWebEngineProfile(QCoreApplication::instance());
  profile->setStorageName(QStringLiteral("korvella-mini-program-") +
                          QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex()));
  profile->setPersistentStoragePath(path);
  profile->setCachePath(path + QStringLiteral("/cache"));
  profiles.emplace(path, profile);
  return profile;
}

}  // namespace korvella::host::mini_program
