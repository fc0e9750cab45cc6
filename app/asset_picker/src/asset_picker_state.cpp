/*
 * Serves a folder of pictures and videos to QML as a list model and keeps the ordered choice of
 * paths beside it. setRoot creates the library that the rest depends on, reads its albums and
 * calls loadAlbum, which puts edited pictures first and page 0 after them; loadMore appends
 * further pages. A change on disk arrives through reload, which rereads albums and rows but keeps
 * the choices whose files still exist. Changes to the choice announce both the list and the rows'
 * numbers. Editing and the camera run as coroutines that can outlast the object, so they test a
 * guarded pointer after waiting.
 */
#include "app/asset_picker/src/asset_picker_state.h"

#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

#include <algorithm>
#include <exception>

#include "app/components/image_editor/src/edit_image_shared.h"
#include "app/utils/permissions/permissions.h"
#include "business_layer/src/video/cached_video_player_controller.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "kvl_design/src/components/toast/toast.h"

namespace korvella::app::asset_picker {

QString assetPageDescription(AssetType type, int place, const QDateTime& created, int seconds, const QString& title) {
  const auto& tr = l10n::tr();
  QString kind;
  switch (type) {
    case AssetType::image: kind = tr.pickerTypeImage(); break;
    case AssetType::video: kind = tr.pickerTypeVideo(); break;
    case AssetType::audio: kind = tr.pickerTypeAudio(); break;
    case AssetType::other: kind = tr.pickerTypeOther(); break;
  }
  QString when = created.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
  // Milliseconds are dropped only when they are zero: "18:05:09.000" loses its last four
  // characters, while "18:05:09.250" stays whole.
  if (when.endsWith(QLatin1String(".000"))) when.chop(4);
  QStringList parts{kind + QString::number(place), when};
  // Both negative values, not yet read (-2) and unreadable (-1), leave the length out.
  if ((type == AssetType::video || type == AssetType::audio) && seconds >= 0)
    parts << tr.pickerDuration() + QStringLiteral(": ") + AssetPickerState::formatDuration(seconds);
  if (!title.isEmpty()) parts << title;
  return parts.join(QStringLiteral(", "));
}

AssetPickerState::AssetPickerState(QObject* parent) : QAbstractListModel(parent) {}

AssetPickerState::~AssetPickerState() = default;

int AssetPickerState::rowCount(const QModelIndex& parent) const {
  // The list is flat, so a row has no children of its own.
  return parent.isValid() ? 0 : int(assets_.size());
}

QVariant AssetPickerState::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(assets_.size())) return {};
  const LibraryAsset& a = assets_[size_t(index.row())];
  switch (role) {
    case PathRole:
      return a.id;
    case IsVideoRole:
      return a.type == AssetType::video;
    case SelectionNumberRole:
      // The number is worked out from the selection at each read and stored nowhere, so views
      // learn of a change only through selectionRowsChanged.
      return selectionNumber(a.id);
    case TitleRole:
      return a.title;
    case DurationRole:
      if (a.type != AssetType::video) return QString();
      // Opens the file only while the length is still -2. A failure is kept as -1, so an
      // unreadable video is not opened again at each repaint. The field is mutable because data()
      // is const.
      if (a.seconds < -1) a.seconds = PhotoLibrary::videoSeconds(a.id);
      return a.seconds >= 0 ? formatDuration(a.seconds) : QString();
    case DescriptionRole:
      if (a.type == AssetType::video && a.seconds < -1) a.seconds = PhotoLibrary::videoSeconds(a.id);
      return assetPageDescription(a.type, index.row() + 1, a.created, a.seconds, a.title);
  }
  return {};
}

QHash<int, QByteArray> AssetPickerState::roleNames() const {
  return {{PathRole, "path"}, {IsVideoRole, "isVideo"}, {SelectionNumberRole, "selectionNumber"}, {TitleRole, "title"}, {DurationRole, "duration"}, {DescriptionRole, "description"}};
}

QString AssetPickerState::root() const { return library_ ? library_->root() : QString(); }

void AssetPickerState::setRoot(const QString& root) {
  const QString folder = root.isEmpty() ? PhotoLibrary::defaultRoot() : root;
  // Setting the folder already in use must not throw away the selection, the edited pictures or
  // the current album.
  if (library_ && library_->root() == folder) return;
  // Replacing the library destroys the old one and with it its connection, so the former folder
  // can no longer trigger reload.
  library_ = std::make_unique<PhotoLibrary>(folder);
  connect(library_.get(), &PhotoLibrary::changed, this, &AssetPickerState::reload);
  // Paths and edited entries belong to the old folder. They go before loadAlbum runs, which would
  // otherwise put the old edited pictures on top of the new rows.
  selected_.clear();
  edited_.clear();
  album_ = 0;
  albums_ = library_->albums();
  emit albumsChanged();
  emit currentAlbumChanged();
  emit selectionChanged();
  loadAlbum();
}

QVariantList AssetPickerState::albums() const {
  QVariantList out;
  for (const AssetAlbum& a : albums_) out.push_back(QVariantMap{{"name", a.name}, {"count", a.count}});
  return out;
}

void AssetPickerState::setCurrentAlbum(int index) {
  if (index < 0 || index >= int(albums_.size()) || index == album_) return;
  album_ = index;
  emit currentAlbumChanged();
  loadAlbum();
}

// Replaces the rows with the current album's first page. With no albums the model ends up empty or
// holds just the edited pictures, and the library is not asked.
void AssetPickerState::loadAlbum() {
  beginResetModel();
  page_ = 0;
  std::vector<LibraryAsset> page =
      album_ < int(albums_.size()) ? library_->assets(albums_[size_t(album_)], 0) : std::vector<LibraryAsset>{};
  // A full page is taken to mean that more may follow. It is measured before duplicates are
  // dropped: if one of 80 files is an edited picture already on top, the count is still 80. An
  // album of exactly 80 files reports more until loadMore gets an empty page.
  hasMore_ = int(page.size()) == PhotoLibrary::kPageSize;
  assets_.clear();
  // An edited picture whose file is gone is skipped here, though its entry stays in the list.
  for (const LibraryAsset& e : edited_)
    if (QFileInfo::exists(e.id)) assets_.push_back(e);
  for (LibraryAsset& a : page) {
    const bool shown = std::any_of(edited_.begin(), edited_.end(), [&](const LibraryAsset& e) { return e.id == a.id; });
    if (!shown) assets_.push_back(std::move(a));
  }
  endResetModel();
  emit countChanged();
}

void AssetPickerState::loadMore() {
  if (!hasMore_ || !library_) return;
  std::vector<LibraryAsset> next = library_->assets(albums_[size_t(album_)], page_ + 1);
  hasMore_ = int(next.size()) == PhotoLibrary::kPageSize;
  if (!next.empty()) {
    // The page number advances only when rows arrived, so an empty answer leaves the position as
    // it was.
    ++page_;
    // The last row is inclusive: 5 new assets after 80 rows are announced as rows 80 to 84. This
    // must come before the vector changes.
    beginInsertRows({}, int(assets_.size()), int(assets_.size() + next.size()) - 1);
    assets_.insert(assets_.end(), next.begin(), next.end());
    endInsertRows();
  }
  // Sent even when no rows came, because hasMore is notified through this signal too.
  emit countChanged();
}

void AssetPickerState::reload() {
  if (!library_) return;
  // The album is remembered by its path, since its index moves when a folder appears or vanishes
  // before it. If the path is no longer listed, the first album becomes current.
  const QString current = album_ < int(albums_.size()) ? albums_[size_t(album_)].path : QString();
  albums_ = library_->albums();
  const auto it = std::find_if(albums_.begin(), albums_.end(), [&](const AssetAlbum& a) { return a.path == current; });
  album_ = it == albums_.end() ? 0 : int(it - albums_.begin());
  // Selected files that are gone leave the selection.
  selected_.erase(std::remove_if(selected_.begin(), selected_.end(), [](const QString& p) { return !QFileInfo::exists(p); }),
                  selected_.end());
  emit albumsChanged();
  emit currentAlbumChanged();
  emit selectionChanged();
  loadAlbum();
}

void AssetPickerState::setIsOriginal(bool on) {
  if (on == original_) return;
  original_ = on;
  emit isOriginalChanged();
}

// The answer tells whether the request was carried out, not whether the asset is now selected:
// unselecting gives true as well.
bool AssetPickerState::toggle(const QString& path) {
  if (selected_.contains(path)) {
    unselect(path);
    return true;
  }
  return select(path);
}

bool AssetPickerState::select(const QString& path) {
  // Tested before the limit, so asking again for one of nine selected assets succeeds instead of
  // being refused.
  if (selected_.contains(path)) return true;
  if (maxReached()) return false;
  const AssetType type = PhotoLibrary::typeOf(path);
  if (type != AssetType::image && type != AssetType::video) return false;
  selected_.push_back(path);
  selectionRowsChanged();
  return true;
}

void AssetPickerState::unselect(const QString& path) {
  if (!selected_.removeOne(path)) return;
  selectionRowsChanged();
}

void AssetPickerState::clearSelection() {
  if (selected_.isEmpty()) return;
  selected_.clear();
  selectionRowsChanged();
}

void AssetPickerState::selectionRowsChanged() {
  emit selectionChanged();
  // The numbers of the others move too.
  if (!assets_.empty()) emit dataChanged(index(0), index(int(assets_.size()) - 1), {SelectionNumberRole});
}

// indexOf gives -1 for a path that is not selected, which becomes 0 here.
int AssetPickerState::selectionNumber(const QString& path) const { return int(selected_.indexOf(path)) + 1; }

QString AssetPickerState::confirmText(const QString& label) const {
  return selected_.isEmpty() ? label : QStringLiteral("%1(%2)").arg(label).arg(selected_.size());
}

bool AssetPickerState::isVideo(const QString& path) { return PhotoLibrary::typeOf(path) == AssetType::video; }

QString AssetPickerState::formatDuration(int seconds) {
  // A negative length reads as "00:00".
  const int s = std::max(0, seconds);
  return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QPointF AssetPickerState::previewOffset(int orientation, qreal top, qreal left, qreal bottom, qreal right) {
  constexpr qreal kBar = 56;
  switch (orientation) {
    case Qt::LandscapeOrientation: return {left + kBar, 0};
    case Qt::InvertedPortraitOrientation: return {0, -(bottom + kBar)};
    case Qt::InvertedLandscapeOrientation: return {-(right + kBar), 0};
    default: return {0, top + kBar};
  }
}

// One hook shared by all pickers of the process, empty until someone assigns it.
AssetPickerState::ImageEditing& AssetPickerState::imageEditing() {
  static ImageEditing editing;
  return editing;
}

void AssetPickerState::setEditing(bool on) {
  if (on == editing_) return;
  editing_ = on;
  emit editingChanged();
}

void AssetPickerState::edit(const QString& path) { editAsync(path); }

// The path is taken by value because the coroutine goes on after edit() has returned, when the
// caller's reference may be gone.
QCoro::Task<> AssetPickerState::editAsync(QString path) {
  // The editing flag keeps a second editor from opening while one is still being awaited.
  if (editing_ || !library_ || PhotoLibrary::typeOf(path) != AssetType::image) co_return;
  // The edited picture joins the selection, so a full one leaves no room for it.
  if (maxReached()) {
    design::Toast::instance()->warning(l10n::tr().pickerMaxNineFiles());
    co_return;
  }
  if (!QFileInfo(path).isFile()) {
    design::Toast::instance()->error(l10n::tr().failedToOpenFile());
    co_return;
  }
  // Becomes null if the picker is destroyed while the editor is open.
  QPointer<AssetPickerState> self(this);
  setEditing(true);
  std::optional<QString> result;
  try {
    // Starting the editor and awaiting it both sit inside the try, so an exception from either
    // ends like leaving without a result, and the editing flag is still cleared below.
    QCoro::Task<std::optional<QString>> editing =
        imageEditing() ? imageEditing()(path) : image_editor::editOfferedPicture(path);
    result = co_await std::move(editing);
  } catch (const std::exception&) {
    result.reset();
  }
  // No member may be touched before this test.
  if (!self) co_return;
  setEditing(false);
  if (!result || result->isEmpty()) co_return;
  const QString asset = takeIntoLibrary(*result);
  if (asset.isEmpty()) {
    design::Toast::instance()->error(l10n::tr().failedToOpenFile());
    co_return;
  }
  LibraryAsset entry{asset, AssetType::image, QFileInfo(asset).lastModified(), QFileInfo(asset).completeBaseName()};
  // Kept apart from the rows so that the next loadAlbum, for instance after the watcher notices
  // the saved file, puts the picture first again.
  edited_.insert(edited_.begin(), entry);
  // The file may already have a row, when the editor's result lies inside the library. That row is
  // removed first, so the path does not appear twice.
  const auto old = std::find_if(assets_.begin(), assets_.end(), [&](const LibraryAsset& a) { return a.id == asset; });
  if (old != assets_.end()) {
    const int row = int(old - assets_.begin());
    beginRemoveRows({}, row, row);
    assets_.erase(old);
    endRemoveRows();
  }
  beginInsertRows({}, 0, 0);
  assets_.insert(assets_.begin(), entry);
  endInsertRows();
  emit countChanged();
  // Selecting comes after the insertion, so the number change covers the new row, and before
  // edited(0), so listeners find row 0 in place.
  select(asset);
  emit edited(0);
}

QObject* AssetPickerState::videoPlayer(const QString& path) {
  if (PhotoLibrary::typeOf(path) != AssetType::video || !QFileInfo(path).isFile()) return nullptr;
  return bl::CachedVideoPlayerController::file(path, this);
}

void AssetPickerState::requestCamera() { requestCameraAsync(); }

QCoro::Task<> AssetPickerState::requestCameraAsync() {
  using permissions::Permission;
  using permissions::SystemPermissionAction;
  QPointer<AssetPickerState> self(this);
  // The order matters: a refused camera ends the coroutine before the microphone is asked for.
  for (Permission p : {Permission::camera, Permission::microphone}) {
    const bool granted = co_await SystemPermissionAction::checkSystemPermission(p);
    if (!self || !granted) co_return;
  }
  emit self->cameraAllowed();
}

// Compares canonical paths, so symbolic links do not hide that a file lies inside the library. The
// slash after the root keeps "/pics2/a.png" from passing as a file of "/pics". A file from
// elsewhere is decoded and saved as PNG; a missing or undecodable one gives an empty path.
QString AssetPickerState::takeIntoLibrary(const QString& file) {
  const QString canonical = QFileInfo(file).canonicalFilePath();
  const QString root = QFileInfo(library_->root()).canonicalFilePath();
  if (canonical.isEmpty()) return {};
  if (!root.isEmpty() && canonical.startsWith(root + QLatin1Char('/'))) return canonical;
  return library_->saveImage(QImage(canonical), QFileInfo(canonical).completeBaseName());
}

QSize fixThumbnailSize(QSize asset, QSize box) {
  const double w = asset.width(), h = asset.height();
  if (h <= 0 || box.height() <= 0 || (w <= box.width() && h <= box.height())) return asset;
  const double r = w / h;
  // An asset wider in shape than the box takes the box's height and overflows sideways; otherwise
  // it takes the width and overflows downwards. For a box of 100 x 100, 400 x 200 becomes 200 x
  // 100.
  if (r > double(box.width()) / box.height()) return {int(r * box.height()), box.height()};
  return {box.width(), int(box.width() / r)};
}

}  // namespace korvella::app::asset_picker
