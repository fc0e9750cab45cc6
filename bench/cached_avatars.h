// Avatars as a first visit leaves them, for the list benchmarks whose rows show people: one picture, kept in the
// media cache under each user's avatar key, and the same picture as a file for the bare rows beside them.
#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <memory>
#include <string>

#include "business_layer/src/storage/file_cache_manager.h"
#include "kvl_design/src/components/image/app_image.h"
#include "kvl_design/src/components/image/app_image_address.h"
#include "kvl_design/src/components/image/media_image_cache.h"

namespace korvella::bench {

class CachedAvatars {
 public:
  // Installs the media cache every AppImage reads, in a folder of this run.
  CachedAvatars() {
    bl::CacheStore::setRoot(dir_.path());
    cache_ = std::make_unique<design::MediaImageCache>(bl::imageCacher());
    design::AppImage::setImageCacher(cache_.get());
    design::AppImage::setCdnUrl(QString::fromLatin1(kBase));
    QImage image(96, 96, QImage::Format_ARGB32);
    image.fill(QColor(0x4F9DDE));
    QBuffer buffer(&bytes_);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QFile file(dir_.filePath(QStringLiteral("avatar.png")));
    file.open(QIODevice::WriteOnly);
    file.write(bytes_);
  }

  // The avatar key to put in the user's record; its picture is kept as the file service stored it.
  std::string keyFor(const std::string& userId) {
    const std::string key = "images/avatar/" + userId + ".png";
    design::ImageAddressInput in;
    in.url = QString::fromStdString(key);
    in.origin = true;
    cache_->store(*design::image_address::derive(in, 1, QString::fromLatin1(kBase), {}), bytes_);
    return key;
  }

  // The same picture for a bare Image.
  QString fileUrl() const { return QUrl::fromLocalFile(dir_.filePath(QStringLiteral("avatar.png"))).toString(); }

 private:
  static constexpr const char* kBase = "http://127.0.0.1:9/";
  QTemporaryDir dir_;
  QByteArray bytes_;
  std::unique_ptr<design::MediaImageCache> cache_;
};

}  // namespace korvella::bench
