/*
 * Keeps the state behind the sticker management page: a provider listener stores the last loaded
 * set, edit mode works on a copy of it, and the edit actions swap that copy for a changed one. The
 * rows are rebuilt from the edit copy when there is one, else from the loaded set. Saving needs
 * edit mode and uploading needs view mode, and one busy flag keeps the two from overlapping. The
 * coroutines hold a shared flag that the destructor clears, and test it before they touch the
 * model again after a wait.
 */
#include "app/pages/community_sticker/sticker_management_model.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtCore/QVariantMap>

#include "app/routes/generated/app_routes.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/storage/file_uploader.h"
#include "extensions/src/logger.h"
#include "router/src/router.h"

namespace korvella::app::community_sticker {

namespace {

// 2,097,152 bytes; the size test is a strict "greater than", so a file of exactly this size still
// passes.
constexpr qint64 kMaxFileBytes = 2 * 1024 * 1024;

std::vector<std::string> toIds(const QStringList& ids) {
  std::vector<std::string> out;
  out.reserve(size_t(ids.size()));
  for (const auto& id : ids) out.push_back(id.toStdString());
  return out;
}

}  // namespace

// ---- rows ----

QVariant StickerRows::data(const QModelIndex& index, int role) const {
  // Testing the upper bound is enough, because a valid QModelIndex has no negative row.
  if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
  const Row& r = rows_[size_t(index.row())];
  switch (role) {
    case KindRole:
      return r.kind;
    case StickerIdRole:
      return r.stickerId;
    case NameRole:
      return r.name;
    case ImageRole:
      return r.image;
    case UserIdRole:
      return r.userId;
    default:
      return {};
  }
}

QHash<int, QByteArray> StickerRows::roleNames() const {
  return {{KindRole, "kind"}, {StickerIdRole, "stickerId"}, {NameRole, "name"}, {ImageRole, "image"},
          {UserIdRole, "userId"}};
}

// Flattens the set, ungrouped section first. One ungrouped sticker and one group of two give five
// rows: title, sticker, title, sticker, sticker.
void StickerRows::show(const StickerSet& set) {
  std::vector<Row> next;
  const auto add = [&](const models::CommunitySticker& s) {
    next.push_back({QStringLiteral("sticker"), QString::fromStdString(s.stickerId), QString::fromStdString(s.name),
                    stickerImageUrl(QString::fromStdString(s.image)), QString::fromStdString(s.userId)});
  };
  next.push_back({QStringLiteral("title"), {}, l10n::tr().ungroupedEmojis(), {}, {}});
  // Only the ungrouped section gets a placeholder; an empty named group shows just its title.
  if (set.ungrouped.empty()) next.push_back({QStringLiteral("empty"), {}, {}, {}, {}});
  for (const auto& s : set.ungrouped) add(s);
  for (const auto& g : set.groups) {
    // A title row carries the group's id in stickerId, and the ungrouped title leaves it empty, so
    // read the kind before using the id.
    next.push_back({QStringLiteral("title"), QString::fromStdString(g.groupId), QString::fromStdString(g.name), {}, {}});
    for (const auto& s : g.stickers) add(s);
  }
  // At most a few hundred rows of one page: a whole reset costs less than matching them.
  beginResetModel();
  // The rows must change between the begin and end calls, as views drop their old indexes there.
  rows_ = std::move(next);
  endResetModel();
}

// ---- page ----

StickerManagementModel::StickerManagementModel(QObject* parent) : QObject(parent) {}

void StickerManagementModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  watch();
}

// Starts over for the current id. The page counts as not loaded until the provider gives a value;
// without a root container or an id nothing is listened to, and the refresh at the end still
// brings the rows in line.
void StickerManagementModel::watch() {
  subscription_ = {};
  loaded_.reset();
  if (provider::Container* c = provider::Container::root(); c && !communityId_.isEmpty())
    subscription_ = c->listen(
        bl::communityStickersProvider(communityId_.toStdString()),
        [this](const auto*, const auto& next) {
          // A failed reload keeps the last value shown.
          if (next.hasValue()) loaded_ = *next.valueOrNull();
          // In edit mode current() still returns the copy, so a new provider value can change
          // dirty() but not what the rows show.
          refresh();
        },
        true);
  refresh();
}

// The reference points into edit_, loaded_ or a static empty set, so it must not be kept across an
// assignment to either optional.
const StickerSet& StickerManagementModel::current() const {
  static const StickerSet none;
  return edit_ ? *edit_ : loaded_ ? *loaded_ : none;
}

// Edit mode counts as content even after the last sticker is removed. In view mode a single group
// is enough, with or without stickers in it.
bool StickerManagementModel::hasContent() const {
  return editMode() || !current().ungrouped.empty() || !current().groups.empty();
}

void StickerManagementModel::refresh() {
  rows_.show(current());
  emit changed();
}

void StickerManagementModel::setEdit(std::optional<StickerSet> edit) {
  edit_ = std::move(edit);
  refresh();
}

void StickerManagementModel::setSelection(QStringList ids) {
  if (ids == selection_) return;
  selection_ = std::move(ids);
  emit selectionChanged();
}

void StickerManagementModel::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit busyChanged();
}

void StickerManagementModel::enterEditMode() {
  // Without a loaded set the empty fallback of current() would become the copy, and save() could
  // then send it.
  if (!loaded_ || edit_) return;
  setEdit(current());
}

void StickerManagementModel::discardEdits() {
  setSelection({});
  setEdit(std::nullopt);
}

void StickerManagementModel::setSelected(const QString& stickerId, bool selected) {
  if (!edit_) return;
  QStringList next = selection_;
  if (selected && !next.contains(stickerId)) {
    // At the limit a further id is ignored without a message; deselecting still works.
    if (selectionFull()) return;
    next.push_back(stickerId);
  } else if (!selected) {
    next.removeAll(stickerId);
  }
  setSelection(std::move(next));
}

void StickerManagementModel::rename(const QString& stickerId, const QString& name) {
  if (!edit_) return;
  // Only the copy changes; the rows keep the field's own text.
  edit_ = renameSticker(*edit_, stickerId.toStdString(), name.toStdString());
  // Needed although the rows are not rebuilt, since a new name can flip dirty(). The next
  // refresh() brings the name into the rows.
  emit changed();
}

void StickerManagementModel::remove(const QString& stickerId) {
  if (!edit_) return;
  QStringList next = selection_;
  next.removeAll(stickerId);
  // The id leaves the selection too, or a later joinGroup() or createGroup() would pass on a
  // sticker that is gone.
  setSelection(std::move(next));
  setEdit(deleteSticker(*edit_, stickerId.toStdString()));
}

QVariantList StickerManagementModel::groupChoices() const {
  QVariantList out;
  for (const auto& g : current().groups)
    out.push_back(QVariantMap{{QStringLiteral("groupId"), QString::fromStdString(g.groupId)},
                              {QStringLiteral("name"), QString::fromStdString(g.name)},
                              {QStringLiteral("count"), int(g.stickers.size())}});
  return out;
}

QString StickerManagementModel::joinGroup(const QString& groupId) {
  if (!edit_) return {};
  std::optional<StickerSet> next = moveToGroup(*edit_, toIds(selection_), groupId.toStdString());
  // Copy and selection are still untouched here, so the user can deselect some stickers and try
  // again.
  if (!next) return l10n::tr().csmGroupLimit();
  setSelection({});
  setEdit(std::move(next));
  return {};
}

QString StickerManagementModel::checkNewGroup() const {
  // The same limit that createGroup() tests; outside edit mode it judges the loaded set.
  return canCreateGroup(current()) ? QString() : l10n::tr().csmGroupsLimit();
}

QString StickerManagementModel::createGroup(const QString& name) {
  if (!edit_) return {};
  if (!bl::isValidStickerGroupName(name)) return l10n::tr().csmBadGroupName();
  if (!canCreateGroup(*edit_)) return l10n::tr().csmGroupsLimit();
  // A local id only: the saved form leaves out ids that are not integers, so the service gives its own.
  const std::string id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  // The namespace is spelled out because the plain name would find this member function and not
  // the free one.
  StickerSet next = community_sticker::createGroup(*edit_, communityId_.toStdString(), name.toStdString(),
                                                   toIds(selection_), id);
  setSelection({});
  setEdit(std::move(next));
  return {};
}

void StickerManagementModel::sortGroups(const QStringList& ids) {
  if (!edit_) return;
  setEdit(reorderGroups(*edit_, toIds(ids)));
}

void StickerManagementModel::openSort(const QString& kind) {
  router::Router* router = utils::rootRouter();
  if (!router || !edit_) return;
  // The lambda captures nothing and takes all it needs as parameters: those are copied into the
  // coroutine's frame, while captures would die with the closure at the end of this statement,
  // with the coroutine still suspended.
  [](StickerManagementModel* self, std::shared_ptr<bool> alive, router::Router* router, QString id, QString kind,
     StickerSet copy) -> QCoro::Task<> {
    if (kind == QLatin1String("groups")) {
      routes::CommunityStickerGroupSortRoute route{id, {}};
      for (auto g : copy.groups) {
        // The group page answers with ids alone, so the stickers stay behind and sortGroups()
        // works from the edit copy.
        g.stickers.clear();
        route.extra.push_back(std::move(g));
      }
      const std::optional<QVariant> result = co_await route.push(*router);
      if (*alive && result && result->canConvert<QStringList>()) self->sortGroups(result->toStringList());
    } else {
      const routes::CommunityStickerSortRoute route{id, {copy.groups, copy.ungrouped}};
      const std::optional<QVariant> result = co_await route.push(*router);
      // Edit mode may have ended while the sort page was open, and setEdit() would switch it on
      // again. The other branch gets this test from sortGroups().
      if (*alive && self->edit_ && result && result->canConvert<routes::CommunityStickerSortParams>()) {
        const auto sorted = result->value<routes::CommunityStickerSortParams>();
        self->setEdit(StickerSet{sorted.groups, sorted.ungrouped});
      }
    }
  }(this, alive_, router, communityId_, kind, *edit_);
}

void StickerManagementModel::save() {
  provider::Container* c = provider::Container::root();
  if (!c || !edit_ || busy_) return;
  setBusy(true);
  [](StickerManagementModel* self, std::shared_ptr<bool> alive, provider::Container* c, std::string id,
     StickerSet copy) -> QCoro::Task<> {
    bool saved = false;
    try {
      co_await c->notifier(bl::communityStickersProvider(id)).updateStickers(copy.groups, copy.ungrouped);
      saved = true;
    } catch (const std::exception& e) {
      // The provider's toast has told the user; the copy stays for another try.
      log::warning(std::string("Failed to save stickers: ") + e.what());
    }
    // The model may have been destroyed during the wait, so this test comes before any use of
    // self.
    if (!*alive) co_return;
    self->setBusy(false);
    if (saved) self->discardEdits();
  }(this, alive_, c, communityId_.toStdString(), *edit_);
}

void StickerManagementModel::pickAndUpload() {
  provider::Container* c = provider::Container::root();
  if (!c || edit_ || busy_ || !loaded_) return;
  // Tested before the picker opens, so the user is not asked for a file that would be refused.
  // Only ungrouped stickers count here.
  if (loaded_->ungrouped.size() >= kMaxStickersPerGroup) {
    emit warning(l10n::tr().csmGroupLimit());
    return;
  }
  // Raised before the picker opens, so a second one cannot start meanwhile. Every way out below
  // that finds the model alive has to lower it again.
  setBusy(true);
  [](StickerManagementModel* self, std::shared_ptr<bool> alive, provider::Container* c,
     std::string id) -> QCoro::Task<> {
    std::optional<bl::PickedFile> picked;
    try {
      picked = co_await pickStickerFile();
    } catch (const std::exception& e) {
      log::warning(std::string("Failed to upload sticker: ") + e.what());
    }
    if (!*alive) co_return;
    // Empty both when the picker gave no file and when it threw; neither raises a warning here.
    if (!picked) {
      self->setBusy(false);
      co_return;
    }
    if (QFileInfo(picked->path).size() > kMaxFileBytes) {
      self->setBusy(false);
      emit self->warning(l10n::tr().csmFileTooLarge());
      co_return;
    }
    bool done = false;
    try {
      // Both waits use only the container and the id, so the flag is tested once, after the block.
      // A throw in either leaves `done` false and `uploaded` is not emitted.
      const QString key = co_await bl::UriFutureX::removeCdnPrefix(
          bl::FileUploader::uploadXFile(std::move(*picked), bl::UploadPath::attachment));
      co_await c->notifier(bl::communityStickersProvider(id)).addSticker(key.toStdString());
      done = true;
    } catch (const std::exception& e) {
      log::warning(std::string("Failed to upload sticker: ") + e.what());
    }
    if (!*alive) co_return;
    self->setBusy(false);
    if (done) emit self->uploaded();
  }(this, alive_, c, communityId_.toStdString());
}

QString StickerManagementModel::routeCommunityId() const {
  router::Router* router = utils::rootRouter();
  if (!router) return {};
  // For a path "/emoji/42" the parts are "emoji" and "42", and "42" is returned. A path that ends
  // at "emoji" gives an empty string, and doubled or trailing slashes make no difference.
  const QStringList parts = QUrl(router->currentLocation()).path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
  const qsizetype at = parts.indexOf(QStringLiteral("emoji"));
  return at >= 0 && at + 1 < parts.size() ? parts[at + 1] : QString();
}

}  // namespace korvella::app::community_sticker
