// The image source of a picked local file: its own cache key, and the raw bytes kept for the cropper, which
// crops the file as read rather than a re-encoding of it.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHashFunctions>
#include <QtGui/QImage>

#include <stdexcept>

#include "app/utils/permissions/image_cropping.h"

namespace korvella::app::permissions {

class ImageLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PickedFileImageSource {
 public:
  struct Loaded {
    QByteArray bytes;
    QImage image;  // at scale 1.0, turned as its metadata says
  };

  PickedFileImageSource() = default;
  explicit PickedFileImageSource(PickedFile file) : file_(std::move(file)) {}
  const PickedFile& file() const { return file_; }

  bool operator==(const PickedFileImageSource& o) const { return file_.path == o.file_.path && file_.name == o.file_.name; }
  size_t hash() const { return qHashMulti(0, file_.path, file_.name); }

  // ImageLoadError whose text ends in a line "Path: " and the path.
  Loaded load() const;

 private:
  PickedFile file_;
};

// The picking flow's name for the same source.
using XFileImageProvider = PickedFileImageSource;

inline size_t qHash(const PickedFileImageSource& s, size_t seed = 0) { return s.hash() ^ seed; }

}  // namespace korvella::app::permissions
