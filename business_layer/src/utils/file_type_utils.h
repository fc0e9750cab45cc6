// MIME types of files from their names and first bytes, readable byte
// counts, and operations on a picked file.
#pragma once

#include <cstdint>
#include <optional>

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <qcoro/qcorotask.h>

namespace korvella::bl {

// A file the user picked: a path, or in-memory bytes with an empty path.
struct PickedFile {
  QString path;
  std::optional<QString> mimeType;
  std::optional<QByteArray> bytes;
};

class MimeTypeUtils {
 public:
  static bool isImage(const QString& type);  // "image/..." except SVG
  static bool isVideo(const QString& type);
  static bool isAudio(const QString& type);
  static bool isMedia(const QString& type);
  // With header bytes, our magic numbers first, then the standard ones; then
  // our extensions, then the standard extension table.
  static std::optional<QString> lookup(const QString& path, const std::optional<QByteArray>& headerBytes = {});
  static QCoro::Task<std::optional<QString>> lookupFromFile(PickedFile file);
  // The standard extension without the dot.
  static std::optional<QString> extensionFromMimeType(const std::optional<QString>& type);
};

class FileSizeUtils {
 public:
  // "1023 B", "1 KB", "10.3 KB", "5120 GB" (no unit above GB).
  static QString formatBytes(int64_t bytes);
};

namespace xfile {
QFileInfo toFile(const PickedFile& file);
bool existsSync(const PickedFile& file);
// At most 1024 bytes from the path; an in-memory file gives its first 512.
QCoro::Task<QByteArray> readHeaderBytes(PickedFile file);
}  // namespace xfile

// False for an empty path, without touching the disk.
QCoro::Task<bool> localXFileExists(PickedFile file);

}  // namespace korvella::bl
