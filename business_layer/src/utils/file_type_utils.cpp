/*
 * Works out a file's MIME type, sorts types into media kinds and formats sizes for display.
 * lookupFromFile trusts a type already on the picked file; otherwise it reads the first bytes
 * through xfile::readHeaderBytes and passes them to lookup. There content is tried before the
 * name: first the extra rows, then Qt's MIME database, then the extension. A missing answer is
 * nullopt, not a generic type.
 */
#include "business_layer/src/utils/file_type_utils.h"

#include <algorithm>
#include <array>

#include <QtCore/QFileInfo>
#include <QtCore/QMimeDatabase>
#include <QtCore/QRegularExpression>

namespace korvella::bl {
namespace {

struct Magic {
  QByteArray bytes;
  QByteArray mask;  // empty: every byte must match
  const char* type;
};

// Rows the standard tables lack, tried before them.
const std::array<Magic, 2>& extraMagic() {
  // The four zero mask bytes let the size field before "ftyp" hold any value. The explicit length
  // of 12 is needed because the literals contain NULs, at which the plain constructor would stop.
  static const std::array<Magic, 2> rows{{
      {QByteArray("\0\0\0\0ftypqt  ", 12), QByteArray("\0\0\0\0\xff\xff\xff\xff\xff\xff\xff\xff", 12),
       "video/quicktime"},
      {QByteArray("BM"), {}, "image/bmp"},
  }};
  return rows;
}

bool matches(const Magic& m, const QByteArray& header) {
  // A header shorter than the pattern cannot match, and this check also keeps the indexing below
  // in bounds.
  if (header.size() < m.bytes.size()) return false;
  for (qsizetype i = 0; i < m.bytes.size(); ++i) {
    const auto mask = m.mask.isEmpty() ? char(0xff) : m.mask[i];
    if ((header[i] & mask) != (m.bytes[i] & mask)) return false;
  }
  return true;
}

const QMimeDatabase& database() {
  static const QMimeDatabase db;
  return db;
}

}  // namespace

bool MimeTypeUtils::isImage(const QString& type) {
  // SVG types such as "image/svg+xml" do not count as images, so isMedia is false for them as
  // well.
  return type.startsWith(QLatin1String("image/")) && !type.contains(QLatin1String("svg"));
}
bool MimeTypeUtils::isVideo(const QString& type) { return type.startsWith(QLatin1String("video/")); }
bool MimeTypeUtils::isAudio(const QString& type) { return type.startsWith(QLatin1String("audio/")); }
bool MimeTypeUtils::isMedia(const QString& type) { return isImage(type) || isVideo(type); }

std::optional<QString> MimeTypeUtils::lookup(const QString& path, const std::optional<QByteArray>& headerBytes) {
  if (headerBytes && !headerBytes->isEmpty()) {
    for (const auto& m : extraMagic())
      if (matches(m, *headerBytes)) return QString::fromLatin1(m.type);
    // Only a real magic match counts: not the fallback, not the text guess.
    const QMimeType t = database().mimeTypeForData(*headerBytes);
    // Plain text is set aside because it is guessed from the look of the bytes; the extension then
    // gets its chance to name something more exact.
    if (t.isValid() && !t.isDefault() && t.name() != QLatin1String("text/plain")) return t.name();
  }
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("dib")) return QStringLiteral("image/bmp");
  if (suffix.isEmpty()) return std::nullopt;
  // MatchExtension looks at the name alone, so the path need not exist.
  const QMimeType t = database().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
  if (!t.isValid() || t.isDefault()) return std::nullopt;
  return t.name();
}

QCoro::Task<std::optional<QString>> MimeTypeUtils::lookupFromFile(PickedFile file) {
  if (file.mimeType) co_return file.mimeType;
  const QByteArray header = co_await xfile::readHeaderBytes(file);
  co_return lookup(file.path, header);
}

std::optional<QString> MimeTypeUtils::extensionFromMimeType(const std::optional<QString>& type) {
  if (!type) return std::nullopt;
  const QMimeType t = database().mimeTypeForName(*type);
  if (!t.isValid() || t.preferredSuffix().isEmpty()) return std::nullopt;
  // The suffix comes without a dot, for example "png" for "image/png".
  return t.preferredSuffix();
}

// Steps are of 1024 and GB is the last unit, so 2048 GB stays in GB. Two decimals are made and
// then trimmed: 1536 gives "1.50" and so "1.5 KB", while 1024 gives "1.00" and so "1 KB".
QString FileSizeUtils::formatBytes(int64_t n) {
  if (n < 1024) return QString::number(n) + QLatin1String(" B");
  const auto trimmed = [](double x) {
    QString s = QString::number(x, 'f', 2);
    static const QRegularExpression trailing(QStringLiteral("\\.?0+$"));
    // Without a decimal point the pattern would eat significant zeros, turning "100" into "1".
    if (s.contains(QLatin1Char('.'))) {
      const auto m = trailing.match(s);
      if (m.hasMatch()) s.remove(m.capturedStart(), m.capturedLength());
    }
    return s;
  };
  double x = double(n) / 1024;
  if (x < 1024) return trimmed(x) + QLatin1String(" KB");
  x /= 1024;
  if (x < 1024) return trimmed(x) + QLatin1String(" MB");
  return trimmed(x / 1024) + QLatin1String(" GB");
}

namespace xfile {

QFileInfo toFile(const PickedFile& file) { return QFileInfo(file.path); }

bool existsSync(const PickedFile& file) { return !file.path.isEmpty() && QFile::exists(file.path); }

QCoro::Task<QByteArray> readHeaderBytes(PickedFile file) {
  // A file without a path is read from its in-memory bytes. An empty result, here or when opening
  // fails, makes lookup fall back to the extension.
  if (file.path.isEmpty()) co_return file.bytes ? file.bytes->left(512) : QByteArray();
  QFile f(file.path);
  if (!f.open(QIODevice::ReadOnly)) co_return QByteArray();
  QByteArray header = f.read(std::min<qint64>(f.size(), 1024));
  f.close();
  co_return header;
}

}  // namespace xfile

QCoro::Task<bool> localXFileExists(PickedFile file) {
  if (file.path.isEmpty()) co_return false;
  co_return QFile::exists(file.path);
}

}  // namespace korvella::bl
