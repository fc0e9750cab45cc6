/*
 * Turns a text into a loadable address: web text passes through, while a local path counts only if
 * its resolved form is an existing file under a given root.
 */
#include "app/components/media/src/load_image.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include "business_layer/src/storage/file_cache_manager.h"

namespace korvella::components {

QUrl loadImageSource(const QString& text, const QStringList& roots) {
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(QLatin1String("http"))) return QUrl(trimmed);
  const QString path = trimmed.startsWith(QLatin1String("file:")) ? QUrl(trimmed).toLocalFile() : trimmed;
  if (path.isEmpty() || !QDir::isAbsolutePath(path)) return {};
  // Empty when the file does not exist.
  const QString real = QFileInfo(path).canonicalFilePath();
  if (real.isEmpty() || !QFileInfo(real).isFile()) return {};
  for (const QString& root : roots) {
    const QString base = QFileInfo(root).canonicalFilePath();
    // The added slash keeps sibling folders out: root /tmp/app does not match /tmp/app2/x.png.
    if (!base.isEmpty() && real.startsWith(base + QLatin1Char('/'))) return QUrl::fromLocalFile(real);
  }
  return {};
}

QStringList loadImageRoots() {
  return {bl::CacheStore::root(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
          QStandardPaths::writableLocation(QStandardPaths::TempLocation),
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

}  // namespace korvella::components
