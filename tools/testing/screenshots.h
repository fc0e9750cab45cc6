// Where screen tests put their pictures: the folder the test command names in KORVELLA_SCREENSHOTS, else a
// "screenshots" folder in the temporary folder.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QString>

namespace korvella::testing {

inline QString screenshotPath(const QString& name) {
  QString dir = qEnvironmentVariable("KORVELLA_SCREENSHOTS");
  if (dir.isEmpty()) dir = QDir::tempPath() + QStringLiteral("/screenshots");
  QDir().mkpath(dir);
  return QDir(dir).filePath(name);
}

}  // namespace korvella::testing
