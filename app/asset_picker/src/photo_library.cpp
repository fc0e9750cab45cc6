/*
 * Presents a folder as a photo library by reading the disk afresh at each call: albums() counts
 * files per folder, and assets() scans, sorts and cuts one page out. Kinds are judged by file
 * extension alone. A video's length is a separate read that walks the file's boxes to the movie
 * header, so listing a folder opens no video. The constructor watches the folders and passes a
 * change on as a signal, leaving it to the owner to read again.
 */
#include "app/asset_picker/src/photo_library.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <algorithm>

namespace korvella::app::asset_picker {

namespace {

// Shared by the whole process; empty means that no folder has been set.
QString& configuredRoot() {
  static QString root;
  return root;
}

}  // namespace

PhotoLibrary::PhotoLibrary(QString root, QObject* parent) : QObject(parent), root_(std::move(root)) {
  if (QFileInfo(root_).isDir()) {
    watcher_.addPath(root_);
    // Directory watches do not reach into subfolders, so the subfolder albums are added one by
    // one. The entry for the whole library is skipped because the root is watched already.
    for (const AssetAlbum& a : albums())
      if (!a.all) watcher_.addPath(a.path);
  }
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &PhotoLibrary::changed);
}

QString PhotoLibrary::defaultRoot() {
  if (!configuredRoot().isEmpty()) return configuredRoot();
  return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

void PhotoLibrary::setDefaultRoot(const QString& root) { configuredRoot() = root; }

AssetType PhotoLibrary::typeOf(const QString& path) {
  static const QStringList images{"jpg", "jpeg", "png", "bmp", "gif", "webp", "heic"};
  static const QStringList videos{"mp4", "mov", "m4v", "webm", "mkv"};
  static const QStringList audio{"mp3", "m4a", "aac", "wav", "ogg"};
  // Lower case makes "B.JPG" a picture too. A name without an extension falls through to other.
  const QString ext = QFileInfo(path).suffix().toLower();
  if (images.contains(ext)) return AssetType::image;
  if (videos.contains(ext)) return AssetType::video;
  if (audio.contains(ext)) return AssetType::audio;
  return AssetType::other;
}

namespace {

// Reads a big-endian number: the bytes 00 00 03 E8 give 1000. The caller must have checked that
// the bytes are there.
quint64 readBig(const QByteArray& bytes, int at, int width) {
  quint64 v = 0;
  for (int i = 0; i < width; ++i) v = (v << 8) | quint8(bytes[at + i]);
  return v;
}

// Walks the boxes between `from` and `to` for one of the given type; its payload's offset and size.
bool findBox(QFile& file, qint64 from, qint64 to, const char* type, qint64* payload, qint64* size) {
  for (qint64 at = from; at + 8 <= to;) {
    if (!file.seek(at)) return false;
    const QByteArray head = file.read(16);
    if (head.size() < 8) return false;
    // A box starts with a 4-byte length, which includes the header, and a 4-byte type. A length of
    // 1 means that the real one follows in 8 more bytes; 0 means that the box runs to the end of
    // the range.
    qint64 length = qint64(readBig(head, 0, 4));
    qint64 header = 8;
    if (length == 1 && head.size() >= 16) {
      length = qint64(readBig(head, 8, 8));
      header = 16;
    } else if (length == 0) {
      length = to - at;
    }
    // A length shorter than the header would lead the walk into the middle of a box. A 64-bit
    // length with its top bit set turns negative here and would lead it backwards.
    if (length < header) return false;
    if (head.mid(4, 4) == type) {
      *payload = at + header;
      *size = length - header;
      return true;
    }
    at += length;
  }
  return false;
}

}  // namespace

int PhotoLibrary::videoSeconds(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  qint64 moov = 0, moovSize = 0, mvhd = 0, mvhdSize = 0;
  if (!findBox(file, 0, file.size(), "moov", &moov, &moovSize)) return -1;
  if (!findBox(file, moov, moov + moovSize, "mvhd", &mvhd, &mvhdSize) || !file.seek(mvhd)) return -1;
  // 32 bytes reach the end of the duration in the longer layout.
  const QByteArray h = file.read(std::min<qint64>(mvhdSize, 32));
  if (h.isEmpty()) return -1;
  // Version 1 headers carry 64-bit times.
  const bool wide = h[0] == 1;
  if (h.size() < (wide ? 32 : 20)) return -1;
  // After 4 bytes of version and flags come two times, of 4 or 8 bytes. That puts the scale at 4 +
  // 2 * 4 = 12 or 4 + 2 * 8 = 20, with the duration right behind it.
  const quint64 scale = readBig(h, wide ? 20 : 12, 4);
  const quint64 duration = readBig(h, wide ? 24 : 16, wide ? 8 : 4);
  // Whole seconds, rounded down: a duration of 65900 at 1000 units a second gives 65. A scale of
  // zero counts as unreadable.
  return scale > 0 ? int(duration / scale) : -1;
}

std::vector<LibraryAsset> PhotoLibrary::scan(const QString& dir, bool recursive) const {
  std::vector<LibraryAsset> out;
  QDirIterator it(dir, QDir::Files | QDir::Readable,
                  recursive ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
  while (it.hasNext()) {
    const QString path = it.next();
    const AssetType type = typeOf(path);
    // The picker asks for pictures and videos only.
    if (type != AssetType::image && type != AssetType::video) continue;
    const QFileInfo info = it.fileInfo();
    out.push_back({info.absoluteFilePath(), type, info.lastModified(), info.fileName()});
  }
  std::sort(out.begin(), out.end(), [](const LibraryAsset& a, const LibraryAsset& b) {
    // Equal times are ordered by path. As each page comes from a new scan, a stable order is what
    // makes consecutive pages fit together.
    return a.created != b.created ? a.created > b.created : a.id < b.id;
  });
  return out;
}

std::vector<AssetAlbum> PhotoLibrary::albums() const {
  std::vector<AssetAlbum> out;
  if (!QFileInfo(root_).isDir()) return out;
  // This count takes in every level, while a subfolder counts just the files directly inside it. A
  // picture two folders down therefore shows in the whole library alone.
  const int all = int(scan(root_, true).size());
  if (all > 0) out.push_back({root_, QStringLiteral("Recent"), all, true});
  const QStringList subs = QDir(root_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : subs) {
    const QString path = QDir(root_).filePath(name);
    const int count = int(scan(path, false).size());
    if (count > 0) out.push_back({path, name, count, false});
  }
  return out;
}

std::vector<LibraryAsset> PhotoLibrary::assets(const AssetAlbum& album, int page, int pageSize) const {
  std::vector<LibraryAsset> every = scan(album.path, album.all);
  // With 85 files, page 1 covers 80 to 85; page 2 starts at 160 and comes back empty. A negative
  // page reads as the first.
  const size_t from = size_t(std::max(0, page) * pageSize);
  if (from >= every.size()) return {};
  const size_t to = std::min(every.size(), from + size_t(pageSize));
  return {std::make_move_iterator(every.begin() + long(from)), std::make_move_iterator(every.begin() + long(to))};
}

QString PhotoLibrary::saveImage(const QImage& image, const QString& baseName) {
  if (image.isNull() || !QDir().mkpath(root_)) return {};
  // The base name is ours, but never let it leave the library folder.
  const QString safe = QFileInfo(baseName).fileName();
  QString path = QDir(root_).filePath(safe + QStringLiteral(".png"));
  // An existing file is not overwritten: when a.png is there, a_1.png is tried, then a_2.png.
  for (int n = 1; QFileInfo::exists(path); ++n) path = QDir(root_).filePath(safe + QStringLiteral("_%1.png").arg(n));
  return image.save(path, "PNG") ? path : QString();
}

}  // namespace korvella::app::asset_picker
