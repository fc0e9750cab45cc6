/*
 * Writes a compressed copy of a picked image to the temporary folder, stores an image in the media
 * cache under its future public address, and repairs the media of a restored draft. Compression
 * falls back to the input file on failure, while the cache and size functions throw. The upload
 * name is chosen before the upload, so whoever uploads must reuse the name that comes back with
 * the cached file. Draft repair first filters the attachments, then picks the cover from what is
 * left.
 */
#include "business_layer/src/storage/image_utils.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtGui/QGuiApplication>
#include <QtGui/QImageReader>
#include <QtGui/QPixmapCache>
#include <QtGui/QScreen>

#include <cmath>
#include <stdexcept>

#include "business_layer/src/native/media_compressor.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "business_layer/src/storage/file_uploader.h"
#include "business_layer/src/storage/video_utils.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace image_detail {

QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Matches by substring, so "video/mp4" counts; an attachment without a content type is not a video
// here.
bool isVideoAttachment(const models::AttachmentStruct& a) {
  return a.contentType && QString::fromStdString(*a.contentType).contains(QLatin1String("video"));
}

bool usableLocal(const std::optional<QString>& path) { return path && !path->isEmpty() && QFileInfo::exists(*path); }

double devicePixelRatio() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return app->devicePixelRatio();
  return 1.0;
}

}  // namespace image_detail

using namespace image_detail;

QCoro::Task<PickedFile> compressImageFile(PickedFile file, bool original) {
  try {
    const qint64 oldLength = QFileInfo(file.path).size();
    native::CompressOptions options;
    if (!original) options = native::CompressOptions{1080u, 1080u};
    QCoro::Task<QByteArray> compressing = native::MediaCompressor::compressImage(file.path, options);
    const QByteArray bytes = co_await std::move(compressing);
    const qsizetype dot = file.path.lastIndexOf('.');
    const QString target =
        QDir(QDir::tempPath()).filePath(newUuid() + "." + (dot < 0 ? QString() : file.path.mid(dot + 1)));
    QFile out(target);
    // A short write counts as a failure: the throw is caught below and the input file is returned
    // instead of a cut copy.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
      throw std::runtime_error("cannot write " + target.toStdString());
    out.close();
    // New size as a percentage of the old one: 250000 bytes from 1000000 give 25.00. A missing or
    // empty input has length 0 and would divide by zero.
    const double rate = oldLength > 0 ? double(bytes.size()) / double(oldLength) * 100.0 : 0.0;
    log::info(QStringLiteral("Compressed image from %1 to %2, compression rate: %3%, original: %4")
                  .arg(oldLength)
                  .arg(bytes.size())
                  .arg(rate, 0, 'f', 2)
                  .arg(original ? "true" : "false")
                  .toStdString());
    co_return PickedFile{target, file.mimeType, std::nullopt};
  } catch (const std::exception& e) {
    log::warning(std::string("Image compression failed, using original file. Error: ") + e.what());
  }
  co_return file;
}

QCoro::Task<PickedFile> ImageUtils::compressMedia(PickedFile file, bool original) {
  QCoro::Task<PickedFile> compressing = compressImageFile(std::move(file), original);
  co_return co_await std::move(compressing);
}

QCoro::Task<std::pair<QString, PickedFile>> precacheImageFile(PickedFile file, QString extension) {
  // Physical pixels: 320 at a device ratio of 1.5 gives 480.
  const int target = int(ImageUtils::kMessageImageDisplaySize * devicePixelRatio());
  if (!QFileInfo::exists(file.path)) throw std::runtime_error("File does not exist: " + file.path.toStdString());
  const QString name = FileUploader::generateUniqueFilename(extension);
  const QString address = FileUploader::getFileUrl("attachments/" + name);
  FileCacheManager& cache = imageCacher();
  const FileInfo stored = cache.putFileStream(address, file.path);
  cache.putFileStream(ImageUtils::getCdnUrl(address, target, target), file.path);
  // Decoded ahead so the message shows its picture at once.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QImageReader reader(stored.file);
    const QSize size = reader.size();
    // Only the width decides: with a target of 480, 1920x1080 is decoded at 480x270, while a
    // 400x2000 picture keeps its full size.
    if (size.isValid() && size.width() > target) reader.setScaledSize(size.scaled(target, target, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    // QPixmap needs a GUI application, hence the check above; the pixmap is filed under the plain
    // address, not the resized one.
    if (!image.isNull()) QPixmapCache::insert(address, QPixmap::fromImage(image));
  }
  co_return std::make_pair(name, PickedFile{stored.file, file.mimeType, std::nullopt});
}

QString tmpFileName() {
  return QUuid::createUuid().toString(QUuid::Id128) + QString::number(QDateTime::currentMSecsSinceEpoch());
}

QString tmpPath() { return QDir(QDir(QDir::tempPath()).filePath("korvella")).filePath(tmpFileName() + ".png"); }

QCoro::Task<bool> createFolder(QString path) {
  if (QFileInfo(path).isDir()) co_return true;
  co_return QDir().mkpath(path);
}

// Height comes before width in the parameters. A side that is not finite is left out and a
// fraction is cut off: an infinite height and a width of 480.7 add only ",w_480". The "?" is
// appended as it is, so the address must not carry a query yet.
QString ImageUtils::getCdnUrl(const QString& url, double height, double width) {
  QString out = url + "?x-bce-process=image/resize,m_lfit";
  if (std::isfinite(width)) out += ",w_" + QString::number(qint64(width));
  if (std::isfinite(height)) out += ",h_" + QString::number(qint64(height));
  return out + ",limit_1/format,f_auto";
}

QCoro::Task<QSize> ImageUtils::getImageInfo(QString path) {
  QImageReader reader(path);
  // Decodes the picture instead of asking the reader for the header's size, so damage after the
  // header can be noticed too.
  const QImage image = reader.read();
  if (image.isNull())
    throw std::runtime_error("Cannot decode the image " + path.toStdString() + ": " +
                             reader.errorString().toStdString());
  co_return image.size();
}

QStringList ImageUtils::getDesktopSupportedImageExtensions() { return {"jpg", "jpeg", "png", "bmp", "gif", "webp"}; }

// Returns an element of the list rather than the given cover, so cover and attachment are one
// object. The uploaded name is tried first, then the local path, then the first attachment is
// taken.
AttachmentPtr ImageUtils::alignCover(AttachmentPtr cover, const std::vector<AttachmentPtr>& attachments) {
  if (attachments.empty()) return nullptr;
  if (cover) {
    // Empty names are skipped, since attachments not uploaded yet would match on them.
    if (!cover->uploadedFilename.empty())
      for (const auto& a : attachments)
        if (a->uploadedFilename == cover->uploadedFilename) return a;
    if (cover->localFile && !cover->localFile->isEmpty())
      for (const auto& a : attachments)
        if (a->localFile == cover->localFile) return a;
  }
  return attachments.front();
}

QCoro::Task<void> ImageUtils::restoreDraftAttachments(std::shared_ptr<models::PostModel> post) {
  if (!post->attachments || post->attachments->empty()) {
    post->attachments = std::vector<AttachmentPtr>{};
    post->cover = nullptr;
    co_return;
  }
  std::vector<AttachmentPtr> kept = co_await loadDraftMediaFile(*post->attachments);
  // Must run before the move below, which empties `kept`.
  post->cover = alignCover(post->cover, kept);
  post->attachments = std::move(kept);
}

QCoro::Task<std::vector<AttachmentPtr>> ImageUtils::loadDraftMediaFile(std::vector<AttachmentPtr> attachments) {
  std::vector<AttachmentPtr> kept;
  for (const auto& a : attachments) {
    // An uploaded attachment stays without a look at its local file; a name of blanks counts as
    // not uploaded.
    if (!QString::fromStdString(a->uploadedFilename).trimmed().isEmpty()) {
      kept.push_back(a);
      continue;
    }
    if (!usableLocal(a->localFile)) continue;
    if (isVideoAttachment(*a) && !usableLocal(a->localThumbnail)) {
      QCoro::Task<VideoInfo> reading = VideoUtils::getVideoInfoAndThumbnail(PickedFile{*a->localFile, {}, {}});
      const VideoInfo info = co_await std::move(reading);
      // Set on the shared attachment itself; when no thumbnail comes back the video is still kept.
      a->localThumbnail = info.thumbnail ? std::optional<QString>(info.thumbnail->path) : std::nullopt;
    }
    kept.push_back(a);
  }
  co_return kept;
}

}  // namespace korvella::bl
