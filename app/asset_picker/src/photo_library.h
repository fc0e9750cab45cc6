// The device's photo library over a folder: albums are the folder (every item) and its subfolders, assets the
// pictures and videos in them, newest first, read a page at a time.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <vector>

namespace korvella::app::asset_picker {

enum class AssetType { other, image, video, audio };

struct LibraryAsset {
  QString id;  // the file's absolute path
  AssetType type = AssetType::other;
  QDateTime created;
  QString title;
  mutable int seconds = -2;  // a video's length, read when first shown; -1: unreadable
};

struct AssetAlbum {
  QString path;
  QString name;
  int count = 0;
  bool all = false;  // the whole library
};

class PhotoLibrary : public QObject {
  Q_OBJECT
 public:
  static constexpr int kPageSize = 80;

  explicit PhotoLibrary(QString root, QObject* parent = nullptr);
  // The library folder: the one set, else the user's Pictures folder.
  static QString defaultRoot();
  static void setDefaultRoot(const QString& root);

  const QString& root() const { return root_; }
  static AssetType typeOf(const QString& path);
  // A video's length in whole seconds from its movie header; -1 when it cannot be read.
  static int videoSeconds(const QString& path);
  // The whole library first, then each subfolder that holds anything.
  std::vector<AssetAlbum> albums() const;
  std::vector<LibraryAsset> assets(const AssetAlbum& album, int page, int pageSize = kPageSize) const;
  // Writes the image into the library as a PNG; its path, empty when it could not be written.
  QString saveImage(const QImage& image, const QString& baseName);

 signals:
  void changed();

 private:
  std::vector<LibraryAsset> scan(const QString& dir, bool recursive) const;
  QString root_;
  QFileSystemWatcher watcher_;
};

}  // namespace korvella::app::asset_picker
