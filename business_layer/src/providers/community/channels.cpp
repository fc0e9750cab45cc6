/*
 * Keeps the map of channels by id, filled at start from preloaded rows and changed by publishing
 * an edited copy of the whole map. An update of one channel writes the database, then the map,
 * then the channel's overwrite store, while a bulk update changes memory only. Deletion also
 * clears the state other stores hold for the conversation. The callbacks installed at the end let
 * other code reach these stores through the root container.
 */
#include "business_layer/src/providers/community/channels.h"

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/community_privacy.h"
#include "business_layer/src/providers/community/community_support.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/channels_dao.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::NotifierProvider<Channels> channelsProvider{"channelsProvider"};

namespace {
using models::ChannelType;

// This filters the preloaded rows alone: a link channel that arrives later through an update is
// put in the map unchecked.
bool keptAtStartUp(const models::ChannelStruct& c) {
  if (DizuzuravEdarozizX::isMobileBrowser())
    return c.type != ChannelType::voice && c.type != ChannelType::link && c.type != ChannelType::forum &&
           c.type != ChannelType::announcement && !c.isNotice();
  return c.type != ChannelType::link;
}
}  // namespace

// The second loop walks the filtered map, so a channel dropped by keptAtStartUp gets no overwrite
// store here. The read is made for its effect of building the store, and its result is ignored.
Channels::State Channels::build(provider::Ref& ref) {
  State map;
  map.reserve(db::Preloader::channels.size());
  for (const auto& c : db::Preloader::channels)
    if (keptAtStartUp(*c)) map.put(c->channelId, c);
  // A channel with stored overwrites has its overwrite store from now on; the others build theirs, empty,
  // on first use, so a large account does not hold a node for every channel.
  for (const auto& [id, c] : map)
    if (const auto* stored = db::Preloader::channelOverwrites.find(id); stored && !stored->empty())
      ref.read(overwritesProvider(id));
  return map;
}

QCoro::Task<> Channels::updateChannels(std::vector<models::ChannelPtr> channels) {
  State next = state();  // shares the held entries until the first put
  for (const auto& c : channels) next.put(c->channelId, c);
  setState(std::move(next));
  auto& container = ref().container();
  // Merging none changes nothing, and a store built later starts from the same stored overwrites.
  for (const auto& c : channels)
    if (!c->overwrites.empty()) container.notifier(overwritesProvider(c->channelId)).updateOverwrites(c->overwrites);
  co_return;
}

QCoro::Task<> Channels::updateChannel(models::ChannelPtr channel) {
  // A channel equal to the held one ends the call before the database write, and its overwrites
  // are not passed on either.
  if (const auto* held = state().find(channel->channelId); held && *held == channel) co_return;
  auto& container = ref().container();
  co_await db::currentDatabase().channelsDao().insertChannel(channel);
  // The map is read again after the write, because other channels may have changed while this call
  // was suspended. A copy taken before the await would undo them: a channel B added during the
  // write of A would vanish.
  State next = container.read(channelsProvider);
  next.put(channel->channelId, channel);
  container.notifier(channelsProvider).setState(std::move(next));
  container.notifier(overwritesProvider(channel->channelId)).updateOverwrites(channel->overwrites);
}

QCoro::Task<> Channels::updateChannelWith(std::string channelId,
                                          std::function<models::ChannelPtr(const models::ChannelPtr&)> change) {
  const auto* held = state().find(channelId);
  if (!held) co_return;
  // The held pointer leads into the current map, so it is used before anything is awaited. If
  // change returns the pointer it was given, updateChannel stops without a write.
  co_await updateChannel(change(*held));
}

QCoro::Task<> Channels::delete_(std::string channelId) {
  // The type has to be read before the erase, as it decides below whether messages are deleted.
  // For an unknown id it stays empty: the message step is skipped, but the row and the
  // conversation state are still removed.
  std::optional<ChannelType> type;
  if (const auto* held = state().find(channelId)) type = (*held)->type;
  State next = state();
  next.erase(channelId);
  setState(std::move(next));
  auto& database = db::currentDatabase();
  database.channelsDao().deleteChannel(channelId);
  if (type == ChannelType::text || type == ChannelType::announcement) {
    community_detail::startDetached(database.messageDao().deleteChannel(channelId), "Failed to delete messages");
    storeLinks().runChannelCleanups(channelId);  // loaded messages and pins
    if (boxes::Boxes::opened && boxes::Boxes::noticePublishTip)
      community_detail::startDetached(boxes::Boxes::noticePublishTip.remove(channelId),
                                      "Failed to forget the publish tip");
  }
  forgetConversationState(ref().container(), channelId);
  co_return;
}

QCoro::Task<> Channels::updateSharePreemption(std::string channelId, bool allow) {
  const auto* held = state().find(channelId);
  if (!held) co_return;
  // A copy of the pointer keeps the old channel alive across the awaits below, during which the
  // map entry it came from may be replaced.
  const models::ChannelPtr previous = *held;
  // The flag disables takeover, so the argument is inverted: allow = true passes false for it.
  const int64_t flags = models::channelWithFlag(previous->flags, models::ChannelFlag::shareTakeoverDisabled, !allow);
  auto& container = ref().container();
  const api::ChannelApi api(dal::dio());
  api::Json body;
  body["channel_id"] = channelId;
  body["flags"] = flags;
  // The server is asked first. If this throws, the map, the database and the community keep the
  // old flags.
  co_await community_detail::toastErrorAck(api.updateChannel(previous->communityId, body));
  models::ChannelStruct::Changes changes;
  changes.flags = flags;
  co_await container.notifier(channelsProvider).updateChannel(previous->copyWith(changes));
  api::Json info;
  info["flags"] = flags;
  CommunityKey key;
  key.communityId = previous->communityId;
  // The community is told separately, with the old channel and just the changed field.
  container.notifier(communityProvider(key)).updateChannelInfo(previous, info);
}

// Needs no entry in the channel map, so delete_ can call it after the erase.
void forgetConversationState(provider::Container& c, const std::string& channelId) {
  LastMessageId::remove(channelId);
  c.notifier(lastMessageProvider(channelId)).remove();
  c.notifier(readStateProvider(channelId)).remove();
}

// Callbacks that need a container look up the root on each call instead of capturing one, so they
// follow a change of root and do nothing while there is none.
void installChannelLink() {
  storeLinks().invalidateGroupMemberPrivacy = [](const std::string& channelId) {
    if (auto* root = provider::Container::root())
      root->invalidate(communityUserPrivateProvider(CommunityContextKey{std::nullopt, channelId}));
  };
  // A null result means either that there is no root container or that the channel is not in the
  // map.
  storeLinks().channelOf = [](const std::string& channelId) -> models::ChannelPtr {
    auto* root = provider::Container::root();
    if (!root) return nullptr;
    const auto* held = root->read(channelsProvider).find(channelId);
    return held ? *held : nullptr;
  };
  storeLinks().inCommunityList = [](const std::string& communityId) {
    return inCommunityList(QString::fromStdString(communityId));
  };
  storeLinks().setMemberRolesFromMessage = [](const std::string& communityId, const std::string& userId,
                                              const std::vector<std::string>& roles,
                                              const std::optional<std::string>& nickname) {
    auto* root = provider::Container::root();
    if (!root) return;
    CommunityUserKey key;
    key.userId = userId;
    key.communityId = communityId;
    auto& member = root->notifier(communityUserProvider(key));
    member.setUserRoles(roles);
    // An absent nickname leaves the stored one alone, while the roles are set on each call, even
    // from an empty list.
    if (nickname) member.setCommunityNickname(nickname);
  };
}

}  // namespace korvella::bl
