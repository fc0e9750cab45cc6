// The cache AppImage looks addresses up in and stores its downloads in, so that a look-up can find them.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace korvella::design {

class ImageCache {
 public:
  virtual ~ImageCache() = default;
  // The file of an entry kept under the address, if any.
  virtual std::optional<QString> lookup(const QString& address) = 0;
  // Keeps a download under its address; the file it was written to.
  virtual std::optional<QString> store(const QString& address, const QByteArray& bytes) = 0;
};

}  // namespace korvella::design
