#include "app/asset_picker/src/asset_picker_state.h"

#include <QtCore/QFileInfo>

#include <algorithm>

namespace korvella::app::asset_picker {

AssetPickerState::AssetPickerState(QObject* parent) : QAbstractListModel(parent) {}

AssetPickerState::~AssetPickerState() = default;

int AssetPickerState::rowCount(const QModelIndex& parent) const {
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
      return selectionNumber(a.id);
    case TitleRole:
      return a.title;
    case DurationRole:
      if (a.type != AssetType::video) return QString();
      if (a.seconds < -1) a.seconds = PhotoLibrary::videoSeconds(a.id);
      return a.seconds >= 0 ? formatDuration(a.seconds) : QString();
  }
  return {};
}

QHash<int, QByteArray> AssetPickerState::roleNames() const {
  return {{PathRole, "path"}, {IsVideoRole, "isVideo"}, {SelectionNumberRole, "selectionNumber"}, {TitleRole, "title"}, {DurationRole, "duration"}};
}

QString AssetPickerState::root() const { return library_ ? library_->root() : QString(); }

void AssetPickerState::setRoot(const QString& root) {
  const QString folder = root.isEmpty() ? PhotoLibrary::defaultRoot() : root;
  if (library_ && library_->root() == folder) return;
  library_ = std::make_unique<PhotoLibrary>(folder);
  connect(library_.get(), &PhotoLibrary::changed, this, &AssetPickerState::reload);
  selected_.clear();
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

void AssetPickerState::loadAlbum() {
  beginResetModel();
  page_ = 0;
  assets_ = album_ < int(albums_.size()) ? library_->assets(albums_[size_t(album_)], 0) : std::vector<LibraryAsset>{};
  hasMore_ = int(assets_.size()) == PhotoLibrary::kPageSize;
  endResetModel();
  emit countChanged();
}

void AssetPickerState::loadMore() {
  if (!hasMore_ || !library_) return;
  std::vector<LibraryAsset> next = library_->assets(albums_[size_t(album_)], page_ + 1);
  hasMore_ = int(next.size()) == PhotoLibrary::kPageSize;
  if (!next.empty()) {
    ++page_;
    beginInsertRows({}, int(assets_.size()), int(assets_.size() + next.size()) - 1);
    assets_.insert(assets_.end(), next.begin(), next.end());
    endInsertRows();
  }
  emit countChanged();
}

void AssetPickerState::reload() {
  if (!library_) return;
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

bool AssetPickerState::toggle(const QString& path) {
  if (selected_.contains(path)) {
    unselect(path);
    return true;
  }
  return select(path);
}

bool AssetPickerState::select(const QString& path) {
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

int AssetPickerState::selectionNumber(const QString& path) const { return int(selected_.indexOf(path)) + 1; }

QString AssetPickerState::confirmText(const QString& label) const {
  return selected_.isEmpty() ? label : QStringLiteral("%1(%2)").arg(label).arg(selected_.size());
}

bool AssetPickerState::isVideo(const QString& path) { return PhotoLibrary::typeOf(path) == AssetType::video; }

QString AssetPickerState::formatDuration(int seconds) {
  const int s = std::max(0, seconds);
  return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QSize fixThumbnailSize(QSize asset, QSize box) {
  const double w = asset.width(), h = asset.height();
  if (h <= 0 || box.height() <= 0 || (w <= box.width() && h <= box.height())) return asset;
  const double r = w / h;
  if (r > double(box.width()) / box.height()) return {int(r * box.height()), box.height()};
  return {box.width(), int(box.width() / r)};
}

}  // namespace korvella::app::asset_picker
