/*
 * Reads the picked file into memory once and decodes the image from those same bytes, so both
 * parts of the result match; a failed open or decode throws ImageLoadError with the path.
 */
#include "app/utils/permissions/picked_file_image_source.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImageReader>

namespace korvella::app::permissions {

PickedFileImageSource::Loaded PickedFileImageSource::load() const {
  const auto fail = [this](const QString& reason) {
    return ImageLoadError((reason + QStringLiteral("\nPath: ") + file_.path).toStdString());
  };
  QFile file(file_.path);
  if (!file.open(QIODevice::ReadOnly)) throw fail(file.errorString());
  Loaded out;
  out.bytes = file.readAll();
  QBuffer buffer(&out.bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Must precede read(), or the image keeps its stored, unturned sides.
  reader.setAutoTransform(true);
  out.image = reader.read();
  if (out.image.isNull()) throw fail(reader.errorString());
  return out;
}

}  // namespace korvella::app::permissions
