/*
 * Feeds the saved stickers to a QML grid behind an add tile, and runs the user's changes to them
 * as coroutines. A listener on the provider replaces the whole list through show(), so a change
 * reaches the grid that way and not by editing list_ here. Adding, moving and removing share
 * busy_, which lets one of them run at a time. Each holds a copy of alive_ and checks it after
 * waiting, since the model may be destroyed meanwhile.
 */
#include "app/pages/my_stickers_page/my_stickers_model.h"

#include "app/pages/community_sticker/sticker_edit.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "extensions/src/logger.h"

namespace korvella::app::my_stickers {

// The prefixes are matched with case, and an empty string has none of them, so it counts as
// uploading.
bool isUploadingSticker(const QString& image) {
  return !image.startsWith(QLatin1String("http://")) && !image.startsWith(QLatin1String("https://")) &&
         !image.startsWith(QLatin1String("attachments"));
}

MyStickersModel::MyStickersModel(QObject* parent) : QAbstractListModel(parent) {
  // Without a root container the model stays empty and loaded() stays false.
  if (provider::Container* c = provider::Container::root())
    subscription_ = c->listen(
        bl::myStickersProvider,
        [this](const auto*, const auto& next) {
          // A state without a value leaves the stickers already shown in place.
          if (!next.hasValue()) return;
          // Set before show(), whose changed signal also announces this property.
          loaded_ = true;
          show(*next.valueOrNull());
        },
        true);
}

QVariant MyStickersModel::data(const QModelIndex& index, int role) const {
  // The bound is > and not >= because of the add tile: with 3 stickers, rows 0 to 3 are valid.
  if (!index.isValid() || index.row() < 0 || size_t(index.row()) > list_.size()) return {};
  if (index.row() == 0) {
    if (role == AddTileRole) return true;
    if (role == UploadingRole) return false;
    return QString();
  }
  const models::MySticker& s = list_[size_t(index.row() - 1)];
  const QString image = QString::fromStdString(s.image);
  switch (role) {
    case StickerIdRole:
      return QString::fromStdString(s.stickerId);
    case ImageRole:
      // A local path is not turned into a URL; the delegate gets an empty image and relies on the
      // uploading role.
      return isUploadingSticker(image) ? QString() : community_sticker::stickerImageUrl(image);
    case UploadingRole:
      return isUploadingSticker(image);
    case AddTileRole:
      return false;
    default:
      return {};
  }
}

QHash<int, QByteArray> MyStickersModel::roleNames() const {
  return {{StickerIdRole, "stickerId"}, {ImageRole, "image"}, {UploadingRole, "uploading"}, {AddTileRole, "addTile"}};
}

void MyStickersModel::show(const bl::MyStickerList& list) {
  // A grid of at most 200 cells: a reset is cheaper than matching them.
  beginResetModel();
  list_ = list;
  endResetModel();
  emit changed();
}

void MyStickersModel::setEditMode(bool on) {
  if (on == editMode_) return;
  editMode_ = on;
  // Cleared before the signal, so that a listener never sees a selection outside edit mode.
  if (!on) selection_.clear();
  emit changed();
}

void MyStickersModel::setBusy(bool busy) {
  busy_ = busy;
  emit changed();
}

void MyStickersModel::toggle(const QString& stickerId) {
  if (!editMode_) return;
  QStringList next = selection_;
  // A second tap removes the sticker, and a third puts it at the end, not back in its old place.
  if (!next.removeOne(stickerId)) next.push_back(stickerId);
  selection_ = std::move(next);
  emit changed();
}

void MyStickersModel::addSticker() {
  provider::Container* c = provider::Container::root();
  if (!c || editMode_ || busy_) return;
  setBusy(true);
  // The lambda captures nothing: parameters are copied into the coroutine's frame, while captures
  // would die with the temporary lambda at the first suspension.
  [](MyStickersModel* self, std::shared_ptr<bool> alive, provider::Container* c) -> QCoro::Task<> {
    QString failure;
    bool added = false;
    try {
      // A cancelled picker gives no file, so the run ends with neither a success nor a failure
      // message.
      if (auto picked = co_await community_sticker::pickStickerFile()) {
        co_await c->notifier(bl::myStickersProvider).addSticker(std::move(*picked));
        added = true;
      }
    } catch (const bl::UserFacingError& e) {
      failure = QString::fromUtf8(e.what());
    } catch (const std::exception& e) {
      // Only logged: failure stays empty, so no failed signal follows.
      log::warning(std::string("Failed to add a saved sticker: ") + e.what());
    }
    // Nothing of self may be touched before this check.
    if (!*alive) co_return;
    self->setBusy(false);
    if (added) emit self->succeeded(l10n::tr().stickerUploadedSuccessfully());
    if (!failure.isEmpty()) emit self->failed(failure);
  }(this, alive_, c);
}

QCoro::Task<> MyStickersModel::runOnSelection(bool toTop) {
  provider::Container* c = provider::Container::root();
  if (!c || busy_ || selection_.isEmpty()) co_return;
  // Copied in choice order before the first wait, so later taps do not alter the request.
  std::vector<std::string> ids;
  for (const auto& id : selection_) ids.push_back(id.toStdString());
  auto alive = alive_;
  setBusy(true);
  bool done = false;
  try {
    bl::MyStickers& mine = c->notifier(bl::myStickersProvider);
    if (toTop)
      co_await mine.moveToTop(std::move(ids));
    else
      co_await mine.removeEmojis(std::move(ids));
    done = true;
  } catch (const std::exception& e) {
    // The notifier's toast has told the user; the selection stays.
    log::warning(std::string("Saved stickers not changed: ") + e.what());
  }
  if (!*alive) co_return;
  // Cleared before setBusy(), so that its one changed signal covers both. Edit mode stays on.
  if (done) selection_.clear();
  setBusy(false);
}

void MyStickersModel::moveToTop() { runOnSelection(true); }
void MyStickersModel::removeSelected() { runOnSelection(false); }

}  // namespace korvella::app::my_stickers
