// One picker's state: the library's albums, the current album's assets (paged), the ordered selection of at
// most nine pictures and videos, and the original-image flag. The inline strip, the album page and the preview
// all work on one instance, so a choice made in one shows in the others.
#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QPointF>
#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/asset_picker/src/photo_library.h"

namespace korvella::app::asset_picker {

// The pixel size to ask a thumbnail at: the asset's own when it fits the box, else the size that covers the
// box at the asset's aspect ratio.
QSize fixThumbnailSize(QSize asset, QSize box);

// What a screen reader says for a preview page that is not a picture: its kind and 1-based place, when it was
// made, its length (audio and video, when known) and its title, joined by ", ".
QString assetPageDescription(AssetType type, int place, const QDateTime& created, int seconds, const QString& title);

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
  // The image editor is open on one of the assets.
  Q_PROPERTY(bool editing READ editing NOTIFY editingChanged FINAL)
 public:
  // Opens the image editor on a file and answers with the edited file, or nothing when it was left.
  using ImageEditing = std::function<QCoro::Task<std::optional<QString>>(QString file)>;
  // Stands in for the image editor's route (tests); unset: the route.
  static ImageEditing& imageEditing();

  static constexpr int kMaxCount = 9;
  enum Role { PathRole = Qt::UserRole + 1, IsVideoRole, SelectionNumberRole, TitleRole, DurationRole, DescriptionRole };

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
  // The preview's "Edit": the edited picture joins the library and comes in first, selected (see edited).
  Q_INVOKABLE void edit(const QString& path);
  bool editing() const { return editing_; }
  // The camera action: asks for the camera, then the microphone; cameraAllowed once both are granted. A
  // refusal is explained by the permission dialog.
  Q_INVOKABLE void requestCamera();
  // Where the camera's viewfinder sits clear of the bars: 56 past the safe-area inset on the side the device's
  // top points to (a Qt::ScreenOrientation; anything else reads as portrait).
  Q_INVOKABLE static QPointF previewOffset(int orientation, qreal top, qreal left, qreal bottom, qreal right);
  // A player of a library video for the preview's page, which initialises and disposes of it.
  Q_INVOKABLE QObject* videoPlayer(const QString& path);

 signals:
  void albumsChanged();
  void currentAlbumChanged();
  void selectionChanged();
  void isOriginalChanged();
  void countChanged();
  void editingChanged();
  // An edited picture is now at this row, selected.
  void edited(int row);
  void cameraAllowed();

 private:
  void loadAlbum();
  void selectionRowsChanged();
  QCoro::Task<> editAsync(QString path);
  QCoro::Task<> requestCameraAsync();
  // The editor's file as an asset of the library: itself when it lies there, else a copy saved into it.
  QString takeIntoLibrary(const QString& file);
  void setEditing(bool on);
  std::unique_ptr<PhotoLibrary> library_;
  std::vector<AssetAlbum> albums_;
  std::vector<LibraryAsset> assets_;
  // Edited pictures stay first in every album until the library changes root.
  std::vector<LibraryAsset> edited_;
  QStringList selected_;
  int album_ = 0;
  int page_ = 0;
  bool hasMore_ = false;
  bool original_ = false;
  bool editing_ = false;
};

}  // namespace korvella::app::asset_picker
