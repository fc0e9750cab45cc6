/*
 * Shows a community's stickers as flat rows and turns the dialogs' choices into documents that go
 * back through the community stickers provider. The provider's listener leads to apply(), which
 * filters the state into shown_ and refills the rows; dialogs and sorting copies start from
 * shown_, while the edit of one sticker starts from latest(). save() and submitSticker() share
 * busy_, so neither starts while the other runs. Their detached coroutines hold a copy of alive_,
 * which the destructor sets to false, and check it after a suspension before touching the model. A
 * sorting dialog's begin call must come before its moves and its save.
 */
#include "sticker_web.h"

#include <algorithm>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>

#include "app/utils/permissions/cropper/desktop_image_crop_state.h"
#include "app/utils/permissions/image_cropping.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/storage/file_uploader.h"
#include "extensions/src/detached_task.h"
#include "extensions/src/logger.h"

namespace korvella::webpc::settings {

namespace cs = app::community_sticker;
using Group = models::CommunityStickerGroup;
using Sticker = models::CommunitySticker;

// Named, not anonymous: the unity build joins this file with its neighbours.
namespace sticker_page {

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

// Goes by the ending of the name alone, in either case ("Cat.GIF" counts); the content is not
// looked at.
bool isGif(const QString& nameOrPath) { return nameOrPath.toLower().endsWith(QLatin1String(".gif")); }

// A group made on the client has no numeric id until the service stores it.
bool storedGroup(const Group& g) { return models::communityStickerGroupIdToJson(g.groupId).has_value(); }

// Gives the first match, so of two entries with the same id the later one is never found.
std::optional<size_t> indexOf(const std::vector<Sticker>& list, const std::string& id) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].stickerId == id) return i;
  return std::nullopt;
}

}  // namespace sticker_page
using namespace sticker_page;

// The rows, the group count and latest() all rest on this filter: a group that loses its last
// sticker drops out of all three. The ungrouped list is copied even when empty.
StickerSet shownStickers(const StickerSet& state) {
  StickerSet out;
  out.ungrouped = state.ungrouped;
  for (const auto& g : state.groups)
    if (!g.stickers.empty()) out.groups.push_back(g);
  return out;
}

// Three shown groups and two ungrouped stickers give 4. This is the number held against
// kMaxGroups, so ungrouped stickers use up one place of that limit.
int stickerGroupCount(const StickerSet& shown) { return int(shown.groups.size()) + (shown.ungrouped.empty() ? 0 : 1); }

// A sticker in the ungrouped list and an id found nowhere give the same answer, so this cannot
// tell whether the sticker exists.
std::string stickerGroupIdOf(const StickerSet& set, const std::string& stickerId) {
  for (const auto& g : set.groups)
    if (indexOf(g.stickers, stickerId)) return g.groupId;
  return bl::kUngroupedStickerGroupId;
}

// Works on a copy, so the caller's set is untouched whatever the outcome. `set` is filled only
// together with the status ok; an unknown sticker or an unknown target group gives invalid.
UpdatedStickers buildUpdatedStickerState(const StickerSet& set, const std::string& stickerId, const std::string& name,
                                         const std::string& targetGroupId) {
  StickerSet out = set;
  // Points into `out`, not into `set`, because the list found here is the one changed below.
  std::vector<Sticker>* from = nullptr;
  std::string fromGroup = bl::kUngroupedStickerGroupId;
  if (indexOf(out.ungrouped, stickerId)) {
    from = &out.ungrouped;
  } else {
    for (auto& g : out.groups)
      if (indexOf(g.stickers, stickerId)) {
        from = &g.stickers;
        fromGroup = g.groupId;
        break;
      }
  }
  if (!from) return {std::nullopt, UpdateStickerStatus::invalid};
  const size_t at = *indexOf(*from, stickerId);
  Sticker updated = (*from)[at];
  updated.name = name;
  // Checked before the size limit: a rename within a full group adds nothing and must go through.
  if (fromGroup == targetGroupId) {
    (*from)[at] = std::move(updated);
    return {std::move(out), UpdateStickerStatus::ok};
  }
  std::vector<Sticker>* into = nullptr;
  if (targetGroupId == bl::kUngroupedStickerGroupId) {
    into = &out.ungrouped;
  } else {
    for (auto& g : out.groups)
      if (g.groupId == targetGroupId) into = &g.stickers;
    if (!into) return {std::nullopt, UpdateStickerStatus::invalid};
    // Only named groups reach this check; nothing has been erased yet, so a refusal loses no
    // sticker.
    if (into->size() >= cs::kMaxStickersPerGroup) return {std::nullopt, UpdateStickerStatus::targetGroupFull};
  }
  // `from` and `into` are different lists here, as the same-group case has returned, so the erase
  // leaves `into` intact. The index is capped at the target's size: a sticker from index 3 moved
  // into a list of 2 goes to min(3, 2) = 2, the end, while in a list of 10 it goes to index 3.
  from->erase(from->begin() + std::ptrdiff_t(at));
  into->insert(into->begin() + std::ptrdiff_t(std::min(at, into->size())), std::move(updated));
  return {std::move(out), UpdateStickerStatus::ok};
}

// Tells the two kinds of group apart by their stickers, not by the form of the id. submitSticker()
// passes the groups of latest(), which each hold a sticker, followed by those made in the dialog,
// which hold none. So a chosen dialog group "Cats" yields only the name "Cats", and a group with
// stickers only its id. An id that is not among the options yields the same empty payload as the
// ungrouped choice.
AddStickerGroupPayload addStickerGroupPayload(const std::string& chosen, const std::vector<Group>& options) {
  if (chosen == bl::kUngroupedStickerGroupId) return {};
  for (const auto& g : options)
    if (g.groupId == chosen) {
      if (!g.stickers.empty()) return {g.groupId, std::nullopt};
      return {std::nullopt, g.name};
    }
  return {};
}

// The first reason that applies wins: an empty name is reported before a malformed one, and the
// limit comes last. The name must arrive trimmed, since a name of blanks would otherwise pass the
// empty check.
QString stickerGroupNameRefusal(const QString& trimmed, int groupCount) {
  const auto& t = l10n::tr();
  if (trimmed.isEmpty()) return t.swpEnterName();
  if (!bl::isValidStickerGroupName(trimmed)) return t.csmBadGroupName();
  if (groupCount >= int(cs::kMaxGroups)) return t.csmGroupsLimit();
  return {};
}

// ---- rows ----

QVariant StickerWebRows::data(const QModelIndex& index, int role) const {
  // A valid index has a row of zero or more, so the cast to size_t cannot wrap.
  if (!index.isValid() || size_t(index.row()) >= rows_.size()) return {};
  const Row& r = rows_[size_t(index.row())];
  switch (role) {
    case KindRole: return r.kind;
    case IdRole: return r.id;
    case NameRole: return r.name;
    case ImageRole: return r.image;
    case UserIdRole: return r.userId;
    case CountRole: return r.count;
    // Taken from the position and not stored in the row, so it holds for whatever list was last
    // put in.
    case FirstRole: return index.row() == 0;
    default: return {};
  }
}

// These names are what the QML delegates bind to; renaming one here breaks them without a compile
// error. The row's id goes out as "rowId" because `id` has a meaning of its own in QML.
QHash<int, QByteArray> StickerWebRows::roleNames() const {
  return {{KindRole, "kind"},     {IdRole, "rowId"},    {NameRole, "name"}, {ImageRole, "image"},
          {UserIdRole, "userId"}, {CountRole, "count"}, {FirstRole, "first"}};
}

// The one place where rows_ changes. The swap has to sit between the begin and end calls, or
// attached views would keep indexes into the old list.
void StickerWebRows::reset(std::vector<Row> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

namespace sticker_page {

QString imageOf(const Sticker& s) { return cs::stickerImageUrl(fromStd(s.image)); }

}  // namespace sticker_page

// The ungrouped stickers come first and get a heading only when there are any. Their heading has
// an empty count, as no "/50" limit applies to that list.
void StickerWebRows::showPage(const StickerSet& shown) {
  std::vector<Row> next;
  const auto add = [&](const Sticker& s) {
    next.push_back({QStringLiteral("sticker"), fromStd(s.stickerId), fromStd(s.name), imageOf(s), fromStd(s.userId), {}});
  };
  if (!shown.ungrouped.empty()) {
    next.push_back({QStringLiteral("heading"), QString::fromLatin1(bl::kUngroupedStickerGroupId),
                    l10n::tr().ungroupedEmojis(), {}, {}, {}});
    for (const auto& s : shown.ungrouped) add(s);
  }
  for (const auto& g : shown.groups) {
    next.push_back({QStringLiteral("heading"), fromStd(g.groupId), fromStd(g.name), {}, {},
                    QString::number(g.stickers.size()) + QStringLiteral("/50")});
    for (const auto& s : g.stickers) add(s);
  }
  reset(std::move(next));
}

// Makes one row per item in the same order, so row i is always item i. moveSortRow() depends on
// this when it passes the view's row numbers straight on to the item list.
void StickerWebRows::showSortItems(const cs::SortItems& items) {
  std::vector<Row> next;
  next.reserve(items.size());
  for (const auto& i : items)
    next.push_back(i.header ? Row{QStringLiteral("heading"), fromStd(i.group.groupId), fromStd(i.group.name), {}, {}, {}}
                            : Row{QStringLiteral("sticker"), fromStd(i.sticker.stickerId), fromStd(i.sticker.name),
                                  imageOf(i.sticker), fromStd(i.sticker.userId), {}});
  reset(std::move(next));
}

// ---- the page ----

StickerManagementWebModel::StickerManagementWebModel(QObject* parent) : QObject(parent) {}

void StickerManagementWebModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  // Set before watch(), because canManage has `changed` as its notifier and apply() emits that at
  // the end. An empty id never gets the permission and skips the computation.
  canManage_ = !id.isEmpty() && bl::PermissionX::hasPermission(
                                    bl::Permission::manageStickers,
                                    bl::PermissionCalculator::computeCommunityPermission(id.toStdString()));
  emit communityIdChanged();
  watch();
}

void StickerManagementWebModel::watch() {
  // The old subscription is dropped before the early return, so that clearing the id also ends the
  // updates for the previous community.
  subscription_ = {};
  provider::Container* c = provider::Container::root();
  if (!c || communityId_.isEmpty()) return;
  subscription_ = c->listen(
      bl::communityStickersProvider(communityId_.toStdString()), [this](const auto*, const auto&) { apply(); }, true);
  // Fills the page at once from the provider's present state instead of waiting for its next
  // change.
  apply();
}

void StickerManagementWebModel::apply() {
  provider::Container* c = provider::Container::root();
  if (!c) return;
  const auto& value = c->read(bl::communityStickersProvider(communityId_.toStdString()));
  // A reload shows only the spinner, never the lists it is about to replace.
  status_ = value.isLoading() ? QStringLiteral("loading")
            : value.hasError() ? QStringLiteral("error")
                               : QStringLiteral("data");
  // An error that still carries a value shows that value's stickers, with the status "error";
  // loading gives an empty set even if an earlier value exists.
  const StickerSet state = value.isLoading() || !value.hasValue() ? StickerSet{} : *value.valueOrNull();
  // Taken from the unfiltered state: a single group without stickers makes this true while shown_
  // and the group count stay empty.
  hasStickers_ = !state.ungrouped.empty() || !state.groups.empty();
  shown_ = shownStickers(state);
  rows_.showPage(shown_);
  emit changed();
}

// Reads the provider again instead of using what the page last showed. Unlike apply(), it accepts
// a value while a reload is running, when shown_ is empty. Without a container or a value it falls
// back to shown_. Groups without stickers are filtered out here too.
StickerSet StickerManagementWebModel::latest() const {
  provider::Container* c = provider::Container::root();
  if (!c) return shown_;
  const auto& value = c->read(bl::communityStickersProvider(communityId_.toStdString()));
  return value.hasValue() ? shownStickers(*value.valueOrNull()) : shown_;
}

void StickerManagementWebModel::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit busyChanged();
}

// Only marks the provider's state as stale; what the provider then reports reaches the page
// through the listener set in watch().
void StickerManagementWebModel::reload() {
  if (provider::Container* c = provider::Container::root(); c && !communityId_.isEmpty())
    c->invalidate(bl::communityStickersProvider(communityId_.toStdString()));
}

void StickerManagementWebModel::pickFile() {
  if (!canManage_ || busy_ || status_ != QLatin1String("data")) return;
  // The lambda captures nothing and takes everything as parameters: a coroutine copies its
  // parameters into its own frame, while captures would die with the temporary lambda at the first
  // suspension.
  korvella::runDetached([](StickerManagementWebModel* self, std::shared_ptr<bool> alive) -> QCoro::Task<> {
    std::optional<app::permissions::PickedFile> picked;
    if (auto& pick = app::permissions::croppingPorts().pickImage) picked = co_await pick();
    // The user may have left the page while the picker was open, so alive comes first. A cancelled
    // picker and an unset picker port both end here without a message.
    if (!*alive || !picked) co_return;
    // The limit is inclusive: a file of exactly 2 * 1024 * 1024 = 2097152 bytes passes, one byte
    // more is refused.
    if (QFileInfo(picked->path).size() > kMaxStickerFileBytes) {
      emit self->warning(l10n::tr().csmFileTooLarge());
      co_return;
    }
    // The picker's name decides whether it is a GIF; the path is consulted only when the name is
    // empty.
    emit self->filePicked(picked->path, isGif(picked->name.isEmpty() ? picked->path : picked->name));
  }(this, alive_));
}

// A call while another save runs, or without the permission, is dropped and not queued. `build`
// may return nothing to call the save off; busy_ is then cleared without anything being sent.
void StickerManagementWebModel::save(std::function<std::optional<StickerSet>(const StickerSet&)> build) {
  provider::Container* c = provider::Container::root();
  if (!c || busy_ || !canManage_) return;
  setBusy(true);
  korvella::runDetached([](StickerManagementWebModel* self, std::shared_ptr<bool> alive, provider::Container* c,
                           std::function<std::optional<StickerSet>(const StickerSet&)> build) -> QCoro::Task<> {
    const std::optional<StickerSet> doc = build(self->latest());
    if (doc) {
      // The failure is caught here so that the coroutine still reaches the line that clears busy_;
      // otherwise the page would refuse further saves.
      try {
        co_await c->notifier(bl::communityStickersProvider(self->communityId_.toStdString()))
            .updateStickers(doc->groups, doc->ungrouped);
      } catch (const std::exception& e) {
        // The provider's toast has told the user; the state is as it was.
        log::warning(std::string("Failed to save stickers: ") + e.what());
      }
    }
    if (*alive) self->setBusy(false);
  }(this, alive_, c, std::move(build)));
}

void StickerManagementWebModel::deleteSticker(const QString& stickerId) {
  const std::string id = stickerId.toStdString();
  // The id is captured by value because the function is moved into the coroutine and may outlive
  // this call.
  save([id](const StickerSet& now) { return cs::deleteSticker(now, id); });
}

// Reads shown_ and changes nothing. For an id that is no longer shown the map has no "name" and no
// "image", and "groupId" is the ungrouped one.
QVariantMap StickerManagementWebModel::openStickerDialog(const QString& stickerId) const {
  const auto& t = l10n::tr();
  const std::string id = stickerId.toStdString();
  // The ungrouped entry is always present and first, so the default "groupId" has a matching
  // choice even when there are no groups.
  QVariantList groups{QVariantMap{{QStringLiteral("label"), t.ungroupedEmojis()},
                                  {QStringLiteral("value"), QString::fromLatin1(bl::kUngroupedStickerGroupId)}}};
  for (const auto& g : shown_.groups)
    groups.push_back(QVariantMap{{QStringLiteral("label"), fromStd(g.name)}, {QStringLiteral("value"), fromStd(g.groupId)}});
  QVariantMap out{{QStringLiteral("isEdit"), !stickerId.isEmpty()},
                  {QStringLiteral("groupId"), fromStd(stickerGroupIdOf(shown_, id))},
                  {QStringLiteral("groups"), groups},
                  {QStringLiteral("canCreateGroup"), groupCount() < int(cs::kMaxGroups)}};
  if (stickerId.isEmpty()) {
    provider::Container* c = provider::Container::root();
    try {
      if (c) out.insert(QStringLiteral("name"), c->notifier(bl::communityStickersProvider(communityId_.toStdString()))
                                                    .buildDefaultName());
    } catch (const std::exception&) {
      // Not loaded: the field starts empty.
    }
    out.insert(QStringLiteral("groupId"), QString::fromLatin1(bl::kUngroupedStickerGroupId));
    return out;
  }
  const auto find = [&](const std::vector<Sticker>& list) {
    if (auto at = indexOf(list, id)) {
      out.insert(QStringLiteral("name"), fromStd(list[*at].name));
      out.insert(QStringLiteral("image"), imageOf(list[*at]));
    }
  };
  find(shown_.ungrouped);
  for (const auto& g : shown_.groups) find(g.stickers);
  return out;
}

// Only the name check answers directly. The created group comes later through `groupCreated`, so
// an empty return means "not refused" and not "created".
QString StickerManagementWebModel::createGroup(const QString& name) {
  const QString trimmed = name.trimmed();
  if (QString refused = stickerGroupNameRefusal(trimmed, groupCount()); !refused.isEmpty()) return refused;
  provider::Container* c = provider::Container::root();
  if (!c) return {};
  // Community id and name are passed as copies, so the request stays with the community it was
  // made for even if the page moves to another one meanwhile.
  korvella::runDetached([](StickerManagementWebModel* self, std::shared_ptr<bool> alive, provider::Container* c,
                           std::string community, std::string name) -> QCoro::Task<> {
    const Group made = co_await c->notifier(bl::communityStickersProvider(community)).createGroup(name);
    if (*alive) emit self->groupCreated(fromStd(made.groupId), fromStd(made.name));
  }(this, alive_, c, communityId_.toStdString(), trimmed.toStdString()));
  return {};
}

void StickerManagementWebModel::submitSticker(const QVariantMap& form,
                                              app::permissions::DesktopImageCropperViewController* cropper) {
  const auto& t = l10n::tr();
  provider::Container* c = provider::Container::root();
  if (!c || busy_ || !canManage_) return;
  const QString name = form.value(QStringLiteral("name")).toString().trimmed();
  if (name.isEmpty()) {
    emit warning(t.swpEnterName());
    emit stickerSubmitted(false);
    return;
  }
  // These groups are built without stickers. Both later steps rely on that:
  // addStickerGroupPayload() names them by name, and the edit path drops those that stay empty.
  std::vector<Group> made;
  for (const auto& v : form.value(QStringLiteral("newGroups")).toList()) {
    const QVariantMap m = v.toMap();
    Group g;
    g.groupId = m.value(QStringLiteral("groupId")).toString().toStdString();
    g.communityId = communityId_.toStdString();
    g.name = m.value(QStringLiteral("name")).toString().toStdString();
    made.push_back(std::move(g));
  }
  const std::string stickerId = form.value(QStringLiteral("stickerId")).toString().toStdString();
  const std::string groupId = form.value(QStringLiteral("groupId")).toString().toStdString();
  const QString filePath = form.value(QStringLiteral("filePath")).toString();
  setBusy(true);
  // The cropper belongs to the dialog's side and may be destroyed during the work; QPointer then
  // turns null, where a raw pointer would dangle.
  korvella::runDetached([](StickerManagementWebModel* self, std::shared_ptr<bool> alive, provider::Container* c,
                           QPointer<app::permissions::DesktopImageCropperViewController> cropper,
                           std::vector<Group> made, std::string stickerId, std::string groupId, std::string name,
                           QString filePath) -> QCoro::Task<> {
    const auto& t = l10n::tr();
    auto& notifier = c->notifier(bl::communityStickersProvider(self->communityId_.toStdString()));
    bool ok = false;
    try {
      if (!stickerId.empty()) {
        // The document is the state as it is now, with the one sticker changed.
        StickerSet now = self->latest();
        // The new groups must be in the set before the lookup, or choosing one of them as the
        // target would count as invalid.
        now.groups.insert(now.groups.end(), made.begin(), made.end());
        UpdatedStickers next = buildUpdatedStickerState(now, stickerId, name, groupId);
        if (next.status == UpdateStickerStatus::targetGroupFull) emit self->warning(t.csmGroupLimit());
        // Without a set nothing is sent and ok stays false, so the dialog is told of the failure
        // at the end.
        if (next.set) {
          // Groups made here that got no sticker are nowhere else: they are not sent.
          std::erase_if(next.set->groups, [](const Group& g) { return g.stickers.empty() && !storedGroup(g); });
          co_await notifier.updateStickers(next.set->groups, next.set->ungrouped);
          ok = true;
        }
      } else {
        std::optional<QByteArray> bytes;
        // A GIF is sent with its bytes as they are on disk and never passes through the cropper;
        // other images go up as the cropper's result.
        if (isGif(filePath)) {
          QFile file(filePath);
          if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
        } else if (self->cropOverride_) {
          bytes = co_await self->cropOverride_();
        } else if (cropper) {
          bytes = co_await cropper->crop();
        }
        if (!*alive) co_return;
        // An unreadable file, a crop without a result and an empty result all end in this one
        // warning, and nothing is uploaded.
        if (!bytes || bytes->isEmpty()) {
          emit self->warning(t.swpSelectImage());
        } else {
          const QString key = co_await bl::UriFutureX::removeCdnPrefix(
              bl::FileUploader::uploadBytes(std::move(*bytes), bl::UploadPath::attachment));
          if (!*alive) co_return;
          // Read after the upload, not before it, so that groups which changed in the meantime are
          // matched in their present state.
          std::vector<Group> options = self->latest().groups;
          options.insert(options.end(), made.begin(), made.end());
          const AddStickerGroupPayload target = addStickerGroupPayload(groupId, options);
          co_await notifier.addSticker(key.toStdString(), target.groupId, target.groupName, name);
          ok = true;
        }
      }
    } catch (const std::exception& e) {
      // Refusals have had the provider's toast; the dialog stays open.
      log::warning(std::string("Failed to save the sticker: ") + e.what());
    }
    if (!*alive) co_return;
    // busy_ is cleared before the signal, so a handler of `stickerSubmitted` can start the next
    // save at once. This line is reached after a caught failure too, which keeps the page usable.
    self->setBusy(false);
    if (ok) self->reload();
    emit self->stickerSubmitted(ok);
  }(this, alive_, c, cropper, std::move(made), stickerId, groupId, name.toStdString(), filePath));
}

// ---- sorting ----

bool StickerManagementWebModel::beginStickerSort() {
  if (!canManage_) return false;
  sortItems_ = cs::sortItemsOf(shown_, communityId_.toStdString(), l10n::tr().ungroupedEmojis().toStdString());
  // The keys of the untouched list are the baseline of sortChanged(). They compare order rather
  // than count moves, so a sticker dragged away and back again leaves nothing to save.
  sortKeys_ = cs::sortKeysOf(sortItems_);
  sortRows_.showSortItems(sortItems_);
  emit sortChangedChanged();
  return true;
}

QString StickerManagementWebModel::moveSortRow(int from, int to) {
  switch (cs::moveSortItem(sortItems_, from, to)) {
    case cs::SortMove::groupFull:
      return l10n::tr().csmGroupLimit();
    case cs::SortMove::moved:
      sortRows_.showSortItems(sortItems_);
      emit sortChangedChanged();
      return {};
    case cs::SortMove::ignored:
      // The view may have moved its row already: show the list as it stands.
      sortRows_.showSortItems(sortItems_);
      return {};
  }
  return {};
}

void StickerManagementWebModel::saveStickerSort() {
  // An unchanged order sends nothing and leaves busy_ alone.
  if (!sortChanged()) return;
  StickerSet sorted = cs::stateFromSortItems(sortItems_);
  save([sorted](const StickerSet&) { return sorted; });
}

// groupIds_ holds only the order; the names are looked up in shown_ on each read, and an id
// without a shown group gives no entry.
QVariantList StickerManagementWebModel::groupOrder() const {
  QVariantList out;
  for (const auto& id : groupIds_)
    for (const auto& g : shown_.groups)
      if (g.groupId == id)
        out.push_back(QVariantMap{{QStringLiteral("groupId"), fromStd(id)}, {QStringLiteral("name"), fromStd(g.name)}});
  return out;
}

bool StickerManagementWebModel::beginGroupSort() {
  if (!canManage_) return false;
  groupIds_.clear();
  for (const auto& g : shown_.groups) groupIds_.push_back(g.groupId);
  // Kept as the baseline for groupOrderChangedFlag(); it must be copied after the list is filled
  // and is not touched by moves.
  initialGroupIds_ = groupIds_;
  emit groupOrderChanged();
  return true;
}

// `to` is the index the group has after the move, not a gap before a row. With a, b, c, d a move
// from 0 to 2 first leaves b, c, d and then inserts at 2, giving b, c, a, d. Since `to` is below
// the old size, it is at most the end of the shortened list, so the insert stays in range.
void StickerManagementWebModel::moveGroup(int from, int to) {
  if (from < 0 || to < 0 || size_t(from) >= groupIds_.size() || size_t(to) >= groupIds_.size() || from == to) return;
  std::string id = groupIds_[size_t(from)];
  groupIds_.erase(groupIds_.begin() + from);
  groupIds_.insert(groupIds_.begin() + to, std::move(id));
  emit groupOrderChanged();
}

void StickerManagementWebModel::saveGroupSort() {
  if (!groupOrderChangedFlag()) return;
  // Only the ids are captured; the order is applied to the state as save() finds it, so the
  // stickers in the groups come from there and not from the time the dialog opened.
  save([ids = groupIds_](const StickerSet& now) { return cs::reorderGroups(now, ids); });
}

}  // namespace korvella::webpc::settings
