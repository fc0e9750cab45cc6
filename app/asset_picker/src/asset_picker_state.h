// One picker's state: the library's albums, the current album's assets (paged), the ordered selection of at
// most nine pictures and videos, and the original-image flag. The inline strip, the album page and the preview
// all work on one instance, so a choice made in one shows in the others.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <memory>
#include <vector>

#include "app/asset_picker/src/photo_library.h"

namespace korvella::app::asset_picker {

// The pixel size to ask a thumbnail at: the asset's own when it fits the box, else the size that covers the
// box at the asset's aspect ratio.
QSize fixThumbnailSize(QSize asset, QSize box);

class AssetPickerState : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  // The library folder; unset: the default one. Setting it reloads the albums and clears the selection.
  Q_PROPERTY(QString root READ root WRITE setRoot NOTIFY albumsChanged FINAL)
  // [{name, count}] of the albums that hold anything, the whole library first.
  Q_PROPERTY(QVariantList albums READ albums NOTIFY albumsChanged FINAL)
  Q_PROPERTY(int currentAlbum READ currentAlbum WRITE setCurrentAlbum NOTIFY currentAlbumChanged FINAL)
  Q_PROPERTY(QStringList selected READ selected NOTIFY selectionChanged FINAL)
  Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged FINAL)
  Q_PROPERTY(bool maxReached READ maxReached NOTIFY selectionChanged FINAL)
  Q_PROPERTY(int maxCount READ maxCount CONSTANT FINAL)
  Q_PROPERTY(bool isOriginal READ isOriginal WRITE setIsOriginal NOTIFY isOriginalChanged FINAL)
  Q_PROPERTY(bool hasMore READ hasMore NOTIFY countChanged FINAL)
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)
 public:
  static constexpr int kMaxCount = 9;
  enum Role { PathRole = Qt::UserRole + 1, IsVideoRole, SelectionNumberRole, TitleRole, DurationRole };

  explicit AssetPickerState(QObject* parent = nullptr);
  ~AssetPickerState() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  QString root() const;
  void setRoot(const QString& root);
  QVariantList albums() const;
  int currentAlbum() const { return album_; }
  void setCurrentAlbum(int index);
  QStringList selected() const { return selected_; }
  int selectedCount() const { return int(selected_.size()); }
  bool maxReached() const { return selected_.size() >= kMaxCount; }
  int maxCount() const { return kMaxCount; }
  bool isOriginal() const { return original_; }
  void setIsOriginal(bool on);
  bool hasMore() const { return hasMore_; }

  // Selects or unselects the asset; false when it would be a tenth.
  Q_INVOKABLE bool toggle(const QString& path);
  Q_INVOKABLE bool select(const QString& path);
  Q_INVOKABLE void unselect(const QString& path);
  // 1-based place in the selection, 0 when not selected.
  Q_INVOKABLE int selectionNumber(const QString& path) const;
  Q_INVOKABLE void clearSelection();
  // The confirm button: the label, with the count in brackets once anything is selected.
  Q_INVOKABLE QString confirmText(const QString& label) const;
  Q_INVOKABLE static bool isVideo(const QString& path);
  Q_INVOKABLE void loadMore();
  // Rereads the albums and the current album (after a capture or a change on disk).
  Q_INVOKABLE void reload();
  // A video's length as minutes and seconds, each at least two digits: 65 reads "01:05", 3700 "61:40".
  Q_INVOKABLE static QString formatDuration(int seconds);

 signals:
  void albumsChanged();
  void currentAlbumChanged();
  void selectionChanged();
  void isOriginalChanged();
  void countChanged();

 private:
  void loadAlbum();
  void selectionRowsChanged();
  std::unique_ptr<PhotoLibrary> library_;
  std::vector<AssetAlbum> albums_;
  std::vector<LibraryAsset> assets_;
  QStringList selected_;
  int album_ = 0;
  int page_ = 0;
  bool hasMore_ = false;
  bool original_ = false;
};

}  // namespace korvella::app::asset_picker
