/*
 * Turns a community's channels into rows with ticks, locks and card edges, and writes the user's
 * choices to the channel preferences. A changed channel list, keyword or tick leads to rebuild(),
 * which filters and arranges the channels, looks up each tick and replaces the rows in one model
 * reset. Normally the ticks come from VisibilityDrafts and reach the preferences through save().
 * With storesAtOnce_ they are read from the preferences, and setVisible() writes each change by
 * itself. The storing coroutines can outlive the model, so they check a QPointer before touching
 * it again.
 */
#include "app/pages/community/preferences/browse_channels.h"

#include <QtCore/QPointer>

#include <exception>

#include "app/pages/community/preferences/notification_forms.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/badges/channels_show_control_util.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/community/channels.h"
#include "extensions/src/logger.h"

namespace korvella::app::community_notification {

namespace {

QCoro::Task<> storeVisibility(provider::Container& root, const std::string& channelId, bool visible) {
  co_await root.notifier(bl::userChannelPrefsProvider(channelId))
      .userUpdateFlags(models::UserChannelFlags::hideFromChannelList, visible);
  if (visible) co_return;
  // A hidden channel leaves no unread mark behind; a category has none of its own.
  const auto* channel = root.read(bl::channelsProvider).find(channelId);
  // The preference is read again after the update, so the read state is cleared only if the
  // channel is hidden at this moment. A channel missing from the store is left alone.
  if (channel && *channel && (*channel)->type != models::ChannelType::category &&
      !root.read(bl::userChannelPrefsProvider(channelId)).displayInChannelList())
    co_await root.notifier(bl::readStateProvider(channelId)).clearReadState();
}

// One after another; the first refusal ends the walk.
QCoro::Task<> storeAll(provider::Container* root, std::vector<VisibilityDrafts::Draft> changes) {
  // A refusal arrives as an exception from co_await and leaves the loop: of three changes with the
  // second refused, the first stays stored and the third is not tried.
  for (const auto& d : changes) {
    if (!root) co_return;
    co_await storeVisibility(*root, d.channelId, d.chosen);
  }
}

}  // namespace

bool VisibilityDrafts::shown(const std::string& channelId, const std::function<bool()>& storedNow) {
  // The index entry gets the position the new draft will have, which is the current size. Drafts
  // are never removed or reordered, so these positions stay valid.
  const auto [it, made] = index_.try_emplace(channelId, drafts_.size());
  if (!made) return drafts_[it->second].chosen;
  const bool stored = storedNow();
  drafts_.push_back({channelId, stored, stored});
  return stored;
}

void VisibilityDrafts::choose(const std::string& channelId, bool visible, const std::function<bool()>& storedNow) {
  // Makes the draft first if there is none, so that it remembers the stored value from before the
  // choice.
  shown(channelId, storedNow);
  drafts_[index_.at(channelId)].chosen = visible;
}

// A choice that was taken back drops out: stored true, then chosen false and true again, gives no
// change to store.
std::vector<VisibilityDrafts::Draft> VisibilityDrafts::changed() const {
  std::vector<Draft> out;
  for (const auto& d : drafts_)
    if (d.chosen != d.stored) out.push_back(d);
  return out;
}

std::vector<VisibilityRow> visibilityRows(const std::vector<models::ChannelPtr>& arranged,
                                          const std::function<bool(const models::ChannelStruct&)>& shown) {
  std::vector<VisibilityRow> out;
  // Describes the latest category row only, so the list must have each category directly ahead of
  // its own channels.
  bool followed = false;  // the current category shows all its channels
  for (const auto& c : arranged) {
    if (!c) continue;
    VisibilityRow row{c, c->type == models::ChannelType::category, shown(*c)};
    if (row.category) {
      followed = row.checked;
      row.groupFirst = true;
      // A category starts a new card, which makes the row before it the end of the previous one.
      // For a loose channel, a category and its channel, the first row is a card alone and the
      // other two form the second.
      if (!out.empty()) out.back().groupLast = true;
    } else if (!bl::isTopLevelParent(c->parentId) && followed) {
      // Only the row is ticked; the channel's own draft or stored value is untouched and shows
      // again once the category is unticked.
      row.checked = true;
      row.locked = true;
    }
    if (out.empty()) row.groupFirst = true;
    out.push_back(std::move(row));
  }
  // No category follows the final row to close its card, so that is done here.
  if (!out.empty()) out.back().groupLast = true;
  return out;
}

BrowseChannelsModel::BrowseChannelsModel(QObject* parent) : QAbstractListModel(parent) {
  typing_.setSingleShot(true);
  // Milliseconds without a further keystroke before the list is rebuilt.
  typing_.setInterval(50);
  connect(&typing_, &QTimer::timeout, this, &BrowseChannelsModel::rebuild);
}

void BrowseChannelsModel::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit communityIdChanged();
  // The old subscription ends even when the new id is empty, so the former community can no longer
  // trigger a rebuild.
  channelsWatch_ = {};
  if (auto* root = provider::Container::root(); root && !id.isEmpty())
    channelsWatch_ = root->listen(bl::communityChannelsProvider(bl::CommunityChannelsKey{id.toStdString()}),
                                  [this](const auto*, const auto&) { rebuild(); });
  // Fills the rows without waiting for a change in the channel list, and empties them when the id
  // is empty.
  rebuild();
}

void BrowseChannelsModel::openLocation(const QString& location) {
  setCommunityId(communityIdOfLocation(location));
}

void BrowseChannelsModel::setKeyword(const QString& keyword) {
  if (keyword == keyword_) return;
  keyword_ = keyword;
  emit keywordChanged();
  // Starting a running timer restarts it, so several quick keystrokes end in one rebuild with the
  // last keyword.
  typing_.start();
}

void BrowseChannelsModel::search(const QString& keyword) {
  if (keyword != keyword_) {
    keyword_ = keyword;
    emit keywordChanged();
  }
  // A pending timer would only repeat the rebuild done here. That rebuild runs even for an
  // unchanged keyword, since the one set by setKeyword() may not be drawn yet.
  typing_.stop();
  rebuild();
}

bool BrowseChannelsModel::storedVisible(const std::string& channelId) const {
  auto* root = provider::Container::root();
  // Without a container a channel counts as visible.
  return !root || root->read(bl::userChannelPrefsProvider(channelId)).displayInChannelList();
}

void BrowseChannelsModel::rebuild() {
  auto* root = provider::Container::root();
  std::vector<models::ChannelPtr> all;
  if (root && !communityId_.isEmpty())
    all = root->read(bl::communityChannelsProvider(bl::CommunityChannelsKey{communityId_.toStdString()}));
  // Every channel of the dialog has its draft from its first showing on.
  for (const auto& c : all)
    if (c && !storesAtOnce_) drafts_.shown(c->channelId, [&] { return storedVisible(c->channelId); });
  std::vector<models::ChannelPtr> arranged;
  if (root) {
    // The drafts above were made from the unfiltered list, so a channel hidden by the keyword
    // still has the stored value of its first appearance to compare with.
    const auto filtered = keyword_.isEmpty() ? all : bl::ChannelsShowControlUtil::filterBySearchKeyword(
                                                         all, keyword_.toStdString());
    bl::ChannelsShowControlUtil util;
    bl::DealReorderOptions options;
    options.isForBrowseFunction = true;
    provider::Ref reader(*root, nullptr);
    arranged = util.dealReorderOriginalData(filtered, reader, options);
  }
  // The rows are built completely before the reset begins, as the function calls back into the
  // drafts or preferences and views should not meet a half-filled model.
  auto rows = visibilityRows(arranged, [this](const models::ChannelStruct& c) {
    if (storesAtOnce_) return storedVisible(c.channelId);
    return drafts_.shown(c.channelId, [&] { return storedVisible(c.channelId); });
  });
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
  emit countChanged();
}

void BrowseChannelsModel::setVisible(const QString& channelId, bool visible) {
  const std::string id = channelId.toStdString();
  if (storesAtOnce_) {
    storeOne(id, visible);
    return;
  }
  // The whole list is rebuilt afterwards because a tick on a category also changes the ticks and
  // locks of the channels under it.
  drafts_.choose(id, visible, [&] { return storedVisible(id); });
  rebuild();
}

QCoro::Task<> BrowseChannelsModel::storeOne(std::string channelId, bool visible) {
  QPointer<BrowseChannelsModel> self(this);
  auto* root = provider::Container::root();
  if (!root) co_return;
  // A QCoro task starts running when it is called, not when it is awaited, so the update is
  // already under way when the rows are rebuilt below.
  auto stored = storeVisibility(*root, channelId, visible);
  // The preferences hold the new value already; the row shows it while the service answers.
  rebuild();
  const QString failure = co_await storeFailure(std::move(stored), "channel visibility not saved");
  // The page may have been closed during the wait, so the pointer is tested before any member is
  // used.
  if (!self || failure.isEmpty()) co_return;
  // The preferences have put the stored value back.
  rebuild();
  toastFailure(failure);
  emit failed(failure);
}

void BrowseChannelsModel::save() {
  // A second press during a running save is ignored; store() clears the mark when the walk has
  // ended, whether it succeeded or not.
  if (saving_) return;
  saving_ = true;
  emit savingChanged();
  store(drafts_.changed());
}

QCoro::Task<> BrowseChannelsModel::store(std::vector<VisibilityDrafts::Draft> changes) {
  QPointer<BrowseChannelsModel> self(this);
  auto* root = provider::Container::root();
  // An empty text means success. With no changed drafts the walk has nothing to do and the save
  // still ends in saved().
  const QString failure = co_await storeFailure(storeAll(root, std::move(changes)), "channel visibility not saved");
  if (!self) co_return;
  saving_ = false;
  emit savingChanged();
  if (failure.isEmpty()) {
    emit saved();
    co_return;
  }
  toastFailure(failure);
  emit failed(failure);
}

QVariant BrowseChannelsModel::data(const QModelIndex& index, int role) const {
  // Rows past the end can be asked for by a view that has not caught up with a reset; they give an
  // empty value.
  if (!index.isValid() || index.row() >= count()) return {};
  const auto& r = rows_[size_t(index.row())];
  switch (role) {
    case ChannelIdRole: return QString::fromStdString(r.channel->channelId);
    case NameRole: return QString::fromStdString(r.channel->name);
    case TypeRole: return int(r.channel->type);
    case CategoryRole: return r.category;
    case CheckedRole: return r.checked;
    case LockedRole: return r.locked;
    case GroupFirstRole: return r.groupFirst;
    case GroupLastRole: return r.groupLast;
    default: return {};
  }
}

QHash<int, QByteArray> BrowseChannelsModel::roleNames() const {
  return {{ChannelIdRole, "channelId"}, {NameRole, "name"},       {TypeRole, "type"},
          {CategoryRole, "category"},   {CheckedRole, "checked"}, {LockedRole, "locked"},
          {GroupFirstRole, "groupFirst"}, {GroupLastRole, "groupLast"}};
}

}  // namespace korvella::app::community_notification
