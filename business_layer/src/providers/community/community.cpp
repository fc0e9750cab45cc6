/*
 * Presents one community as its own watchable state and carries its edits to the service and back
 * into the shared stores. The state follows the communities map, or comes from a request when the
 * key allows one and the map has no entry. A typical edit waits for the service, looks its
 * notifier up again, applies the change to the state held by then, and passes the result to the
 * communities notifier, which updates the map, the channels, the roles and the database. The guide
 * works the other way round: it changes the state at once and puts the old steps back on failure.
 */
#include "business_layer/src/providers/community/community.h"

#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community_support.h"
#include "business_layer/src/providers/community/overwrites.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::NotifierFamily<Community, CommunityKey> communityProvider{"communityProvider"};

namespace {
using models::ChannelType;
using models::CommunityStruct;
using Json = nlohmann::ordered_json;
constexpr int64_t kOfficiallyVerified = 0x40;
// Two bits that updatePrivate sets and clears together.
constexpr int64_t kPrivatePair = 0x3;

// Treats a missing key and a JSON null alike. The pointer leads into `map` and is good only while
// that object lives unchanged.
const Json* valueOf(const Json& map, const char* key) {
  auto it = map.find(key);
  return it == map.end() || it->is_null() ? nullptr : &*it;
}

// A value of another type counts as absent, but an empty string counts as present, so a save can
// blank a description.
std::optional<std::string> textOf(const Json& map, const char* key) {
  const Json* v = valueOf(map, key);
  return v && v->is_string() ? std::optional(v->get<std::string>()) : std::nullopt;
}
// Accepts a whole number or a string that starts with one: "64" gives 64, and "12abc" gives 12
// because std::stoll stops at the first other character. Text without digits or out of range
// throws, is caught, and gives none, as do fractions and booleans.
std::optional<int64_t> intOf(const Json& map, const char* key) {
  const Json* v = valueOf(map, key);
  if (!v) return std::nullopt;
  if (v->is_number_integer()) return v->get<int64_t>();
  if (v->is_string()) try {
      return std::stoll(v->get<std::string>());
    } catch (...) {
    }
  return std::nullopt;
}

// A pending new name waiting for review stays, even when the save carries another.
std::string resolveNewCommunityName(const CommunityStruct& current, const Json& changes) {
  const std::string pending = current.newCommunityName.value_or("");
  if (!pending.empty()) return pending;
  return textOf(changes, "name").value_or("");
}

provider::Container& rootOf(provider::Ref& ref) { return ref.container(); }
}  // namespace

std::string CommunityKey::toString() const {
  return "(" + communityId + ", allowRequest: " + (allowRequest ? "true" : "false") + ")";
}

// Watching the map makes this state rebuild whenever the communities change. Without an entry, a
// key with allowRequest starts a fetch and the state is empty until it answers; without
// allowRequest it stays empty.
Community::State Community::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  const CommunitiesMap& map = ref.watch(communitiesProvider);
  const CommunityStruct* entry = map.find(key_.communityId);
  if (!entry && key_.allowRequest) {
    // The lambda captures nothing and gets all it needs as arguments. The arguments are kept in
    // the coroutine's frame, whereas captures would die with the temporary lambda while the
    // request is still waiting.
    [](provider::Container* c, CommunityKey key, provider::MountedToken alive) -> QCoro::Task<> {
      try {
        const api::CommunityApi api(dal::dio());
        auto result = co_await api.getCommunityById(key.communityId);
        // The container is touched only while this build is still mounted. A refused request sets
        // the state to none; the communities map is not changed by this fetch.
        if (alive) c->notifier(communityProvider(key)).setState(result.status ? result.data : std::nullopt);
      } catch (const std::exception& e) {
        log::info(std::string("Failed to fetch the community: ") + e.what());
      }
    }(&ref.container(), key_, ref.mounted());
  }
  return entry ? State(*entry) : State();
}

// The reference leads into the present state, so callers copy what they need before they wait or
// set a new state.
const CommunityStruct& Community::required() const {
  if (!state()) throw CommunityMissingError();
  return *state();
}

// Works on a copy and takes over only the keys that are present with a usable type; the rest keeps
// its current value.
CommunityStruct Community::applyChanges(const CommunityStruct& current, const Json& changes) {
  CommunityStruct next = current;
  if (auto v = textOf(changes, "description")) next.description = *v;
  if (auto v = textOf(changes, "icon")) next.icon = *v;
  if (auto v = textOf(changes, "banner_image")) next.bannerImage = *v;
  if (auto v = textOf(changes, "welcome_channel")) next.welcomeChannel = *v;
  if (const Json* v = valueOf(changes, "send_random_welcome_msg"); v && v->is_boolean()) next.sendRandomWelcomeMsg = v->get<bool>();
  if (auto v = intOf(changes, "flags")) next.flags = *v;
  if (auto v = intOf(changes, "onboarding_steps")) next.onboardingSteps = *v;
  // Here presence alone decides, so an explicit null clears the code, while a missing key leaves
  // it.
  if (changes.contains("exclusive_code")) next.exclusiveCode = textOf(changes, "exclusive_code");
  // The value is in seconds and Qt wants milliseconds: 3600 becomes 3600000. Zero, a negative
  // number, null or unreadable text clears the time.
  if (changes.contains("claim_role")) {
    const int64_t seconds = intOf(changes, "claim_role").value_or(0);
    next.claimRole = seconds > 0 ? std::optional(QDateTime::fromMSecsSinceEpoch(seconds * 1000)) : std::nullopt;
  }
  // The flags before the change decide. With 0x41 the test gives 0x40, so a requested name is kept
  // as pending; with 0x01 it gives 0 and a pending name is dropped.
  if (current.flags.value_or(0) & kOfficiallyVerified) {
    const std::string name = resolveNewCommunityName(current, changes);
    next.newCommunityName = name.empty() ? std::nullopt : std::optional(name);
  } else {
    next.newCommunityName.reset();
  }
  return next;
}

// The id, the container and the key are taken before the wait, because this notifier may be
// replaced while the service answers.
QCoro::Task<> Community::userUpdateCommunity(Json changes) {
  const std::string id = required().communityId;
  provider::Container& c = rootOf(ref());
  const CommunityKey key = key_;
  const api::CommunityApi api(dal::dio());
  // Throws on refusal, so nothing local changes unless the service took the save.
  co_await community_detail::toastErrorAck(api.updateCommunity(id, changes));
  auto& self = c.notifier(communityProvider(key));
  if (!self.state()) {
    self.setState(std::nullopt);
    co_return;
  }
  // Applied to the state of this moment, not the one from before the request, so an update that
  // came in meanwhile is not overwritten.
  CommunityStruct next = applyChanges(*self.state(), changes);
  self.setState(next);
  co_await c.notifier(communitiesProvider).updateCommunityInfo(std::move(next));
}

// Failures do not reach the caller: a finished task does not mean that the flag was changed.
QCoro::Task<> Community::updateCommunityFlags(bool on, models::CommunityFlags member) {
  const std::optional<int64_t> flags = state() ? state()->flags : std::nullopt;
  try {
    Json changes;
    changes["flags"] = models::communityFlagsSwitch(member, flags, on);
    co_await userUpdateCommunity(std::move(changes));
  } catch (const std::exception&) {
    // The toast was the only trace.
  }
}

QCoro::Task<> Community::updatePrivate(bool on) {
  const int64_t flags = state() ? state()->flags.value_or(0) : 0;
  try {
    Json changes;
    // Both bits move together and the others stay. From 0x44, switching on gives 0x47, and
    // switching off again gives 0x44.
    changes["flags"] = on ? (flags | kPrivatePair) : (flags & ~kPrivatePair);
    co_await userUpdateCommunity(std::move(changes));
  } catch (const std::exception&) {
  }
}

QCoro::Task<> Community::updateExclusiveCode(std::string code) {
  // Spaces at the ends go and letters become lower case: "  AbC " is sent as "abc". Unlike the
  // flag switches, a failure here reaches the caller.
  const std::string normalised = QString::fromStdString(code).trimmed().toLower().toStdString();
  Json changes;
  changes["exclusive_code"] = normalised;
  co_await userUpdateCommunity(std::move(changes));
}

// Shows the new steps at once while the request is on its way. It throws when no community is
// loaded.
void Community::updateCommunityGuide(Json changes) {
  const CommunityStruct& current = required();
  // Copied out now, because `current` refers to the state that is replaced below, and the undo
  // needs the value from before.
  const int64_t previousSteps = current.onboardingSteps;
  provider::Container& c = rootOf(ref());
  // Sent without a toast. Whatever keeps the service from taking it (a refusal, a lost connection) puts the
  // previous steps back, so the next change sends the value again.
  [](provider::Container* c, CommunityKey key, Json changes, int64_t previous) -> QCoro::Task<> {
    const std::weak_ptr<bool> alive = c->aliveToken();
    bool failed = false;
    try {
      const api::CommunityApi api(dal::dio());
      auto result = co_await api.updateCommunity(key.communityId, changes);
      failed = !result.status;
    } catch (const dal::HttpBusinessError&) {
      failed = true;
    } catch (const std::exception& e) {
      log::info(std::string("Failed to save the guide: ") + e.what());
      failed = true;
    }
    // Ends here when the save went through, or when the container is gone and the pointer may no
    // longer be used.
    if (!failed || alive.expired()) co_return;
    auto& self = c->notifier(communityProvider(key));
    if (!self.state()) co_return;
    models::CommunityChanges steps;
    steps.onboardingSteps = previous;
    // Only the steps go back, and onto the state held now, so other edits made during the request
    // survive.
    CommunityStruct restored = self.state()->copyWith(steps);
    self.setState(restored);
    community_detail::startDetached(c->notifier(communitiesProvider).updateCommunityInfo(std::move(restored)),
                                    "Failed to store the community");
  }(&c, key_, changes, previousSteps);
  if (!state()) return;
  CommunityStruct next = *state();
  // The whole change is sent, but the steps are the one value taken over locally.
  if (auto steps = intOf(changes, "onboarding_steps")) next.onboardingSteps = *steps;
  setState(next);
  community_detail::startDetached(c.notifier(communitiesProvider).updateCommunityInfo(std::move(next)),
                                  "Failed to store the community");
}

// Without a loaded community nothing is sent. The list is copied into the request and moved into
// the state only after the service has accepted it.
QCoro::Task<> Community::updateGuestVisibleChannels(std::vector<std::string> channelIds) {
  if (!state()) co_return;
  provider::Container& c = rootOf(ref());
  const CommunityKey key = key_;
  const api::CommunityApi api(dal::dio());
  models::UpdateGuestVisibleChannelsRequest body;
  body.guestVisibleChannels = channelIds;
  co_await community_detail::toastErrorAck(api.updateGuestVisibleChannels(key.communityId, body));
  auto& self = c.notifier(communityProvider(key));
  if (!self.state()) co_return;
  CommunityStruct next = *self.state();
  next.guestVisibleChannels = std::move(channelIds);
  self.setState(next);
  co_await c.notifier(communitiesProvider).updateCommunityInfo(std::move(next));
}

QCoro::Task<> Community::refreshDetails() {
  provider::Container& c = rootOf(ref());
  const CommunityKey key = key_;
  const api::CommunityApi api(dal::dio());
  // A failure throws before any state is touched. On success the fetched record replaces the held
  // one entirely, here and in the map.
  CommunityStruct fetched = co_await toastError(api.getCommunityById(key.communityId));
  c.notifier(communityProvider(key)).setState(fetched);
  co_await c.notifier(communitiesProvider).updateCommunityInfo(std::move(fetched));
}

// For a change that needs no request. The function gets the held record and returns the new one;
// it is not called when there is none.
void Community::updateCommunity(const std::function<CommunityStruct(const CommunityStruct&)>& change) {
  if (!state()) return;
  CommunityStruct next = change(*state());
  setState(next);
  community_detail::startDetached(ref().container().notifier(communitiesProvider).updateCommunityInfo(std::move(next)),
                                  "Failed to store the community");
}

void Community::updateCommunityOwner(const std::string& ownerId) {
  if (!state()) return;
  CommunityStruct next = state()->copyWith({.ownerId = ownerId});
  setState(next);
  // Goes straight to the row, so the channels and roles, which an owner change does not affect,
  // are not sent through their stores again.
  community_detail::startDetached(ref().container().notifier(communitiesProvider).insertCommunity(std::move(next)),
                                  "Failed to store the community");
}

// Changes this state alone, with no request and no storing. An empty `until` lifts the mute.
void Community::muteMemberLocal(std::optional<QDateTime> until) {
  if (!state()) return;
  CommunityStruct next = *state();
  if (next.member) next.member->communicationDisableExpire = until;
  setState(std::move(next));
}

// Tells the service and changes no local state. The loaded community supplies the id, so without
// one this throws before any request; unMuteMember takes the id from the key instead.
QCoro::Task<> Community::muteMember(std::string userId, Json body) {
  const std::string id = required().communityId;
  const api::CommunityApi api(dal::dio());
  co_await community_detail::toastErrorAck(api.muteMember(id, userId, body));
}

QCoro::Task<> Community::unMuteMember(std::string userId) {
  const api::CommunityApi api(dal::dio());
  co_await community_detail::toastErrorAck(api.unMuteMember(key_.communityId, userId));
}

QCoro::Task<models::ChannelPtr> Community::createChannel(Json body, bool select) {
  const std::string id = required().communityId;
  provider::Container& c = rootOf(ref());
  const CommunityKey key = key_;
  Json request;
  request["community_id"] = id;
  // The body is laid over the community id, so a "community_id" in the body would replace the one
  // set above.
  for (const auto& [k, v] : body.items()) request[k] = v;
  const api::ChannelApi api(dal::dio());
  models::ChannelPtr channel = co_await toastError(api.createChannel(request));
  // The overwrites go in first, then the channel, and the selection comes last, so that whoever
  // reacts to the selection finds the channel and its overwrites in place.
  c.notifier(overwritesProvider(channel->channelId)).updateOverwrites(channel->overwrites);
  co_await c.notifier(communityProvider(key)).addChannel(channel);
  const auto t = channel->type;
  // Voice, category, link and forum channels are created but not opened, even when `select` is
  // true.
  if (select && t != ChannelType::voice && t != ChannelType::category && t != ChannelType::link &&
      t != ChannelType::forum)
  {
    CommunityAndChannel selection;
    selection.channelId = QString::fromStdString(channel->channelId);
    selection.communityId = QString::fromStdString(id);
    selectedCommunityAndChannel().setValue(selection);
  }
  co_return channel;
}

QCoro::Task<> Community::addChannel(models::ChannelPtr channel) {
  CommunityStruct next = required();
  provider::Container& c = rootOf(ref());
  const CommunityKey key = key_;
  next.channels.push_back(channel);
  setState(next);
  co_await c.notifier(channelsProvider).updateChannel(channel);
  // Read again after the wait, since another change may have set a newer state. Writing `next`
  // blindly would put the older one back into the map; it serves only when the state is gone. The
  // map update is silent, as watchers of this community were told by setState.
  const auto& now = c.notifier(communityProvider(key)).state();
  c.notifier(communitiesProvider).updateCommunity(now ? *now : next);
}

QCoro::Task<> Community::copyChannel(Json body) {
  const std::string channelId = textOf(body, "channel_id").value_or("");
  // Read before the wait, because the state may be empty or replaced once the copy is made.
  const std::optional<std::string> communityId =
      state() ? std::optional(state()->communityId) : std::nullopt;
  const api::ChannelApi api(dal::dio());
  models::ChannelPtr copy = co_await toastError(api.copyChannel(channelId, body));
  // Only a text or announcement copy is opened; for other types the selection stays where it is.
  if (copy->type == ChannelType::text || copy->type == ChannelType::announcement) {
    CommunityAndChannel selection;
    selection.channelId = QString::fromStdString(copy->channelId);
    if (communityId) selection.communityId = QString::fromStdString(*communityId);
    selectedCommunityAndChannel().setValue(selection);
  }
}

QCoro::Task<> Community::deleteChannel(std::string communityId, std::string channelId) {
  provider::Container& c = rootOf(ref());
  const CommunityKey key = key_;
  // The children are released before the category goes, so they are not left pointing at a parent
  // that no longer exists. For a channel that is no one's parent this step finds nothing.
  updateAllChannels(channelId);
  co_await c.notifier(channelsProvider).delete_(channelId);
  if (const auto& update = storeLinks().updateCommunityChannels) update(communityId);
  c.notifier(communityProvider(key)).notifyListeners();
}

void Community::updateAllChannels(const std::string& categoryId) {
  auto& channels = ref().container().notifier(channelsProvider);
  // Collected first and changed afterwards: updateChannel may alter the very map the loop above
  // walks through, which would upset the iteration.
  std::vector<models::ChannelPtr> children;
  for (const auto& [id, channel] : ref().container().read(channelsProvider))
    if (channel->parentId == categoryId) children.push_back(channel);
  for (const auto& child : children)
    community_detail::startDetached(channels.updateChannel(child->copyWith({.parentId = std::string("0")})),
                                    "Failed to store the channel");
}

// Hands the record to the channel store and tells this community's watchers at once, without
// waiting for it to be stored.
void Community::updateChannel(models::ChannelPtr channel) {
  community_detail::startDetached(ref().container().notifier(channelsProvider).updateChannel(std::move(channel)),
                                  "Failed to store the channel");
  notifyListeners();
}

models::ChannelPtr Community::applyChannelInfo(const models::ChannelPtr& channel, const Json& changes) {
  models::ChannelStruct::Changes c;
  int64_t flags = channel->flags;
  // The announcement switch touches the lowest bit: flags 4 become 5 when on, and 5 becomes 4 when
  // off. An explicit "flags" value is read afterwards and wins, so 2 gives 2 whatever the switch
  // says.
  if (const Json* v = valueOf(changes, "is_announcement"); v && v->is_boolean()) flags = v->get<bool>() ? (flags | 1) : (flags & ~int64_t{1});
  if (auto v = intOf(changes, "flags")) flags = *v;
  c.flags = flags;
  c.name = textOf(changes, "name");
  c.description = textOf(changes, "description");
  c.parentId = textOf(changes, "parent_id");
  if (auto v = intOf(changes, "rate_limit_per_user")) c.rateLimitPerUser = Nullable<int64_t>(*v);
  if (auto v = textOf(changes, "link")) c.link = Nullable<std::string>(*v);
  // A channel that has media properties gets just its bitrate and user limit changed; one without
  // them has a set built from the changes.
  if (channel->mediaProperties) {
    c.mediaProperties = Nullable<models::MediaProperties>(
        channel->mediaProperties->copyWith({intOf(changes, "bitrate"), intOf(changes, "user_limit")}));
  } else {
    c.mediaProperties = Nullable<models::MediaProperties>(models::MediaProperties::fromJson(changes));
  }
  return channel->copyWith(c);
}

void Community::updateChannelInfo(const models::ChannelPtr& channel, const Json& changes) {
  community_detail::startDetached(
      ref().container().notifier(channelsProvider).updateChannel(applyChannelInfo(channel, changes)),
      "Failed to store the channel");
  notifyListeners();
}

// Gives the next position, one past the highest of the same kind. Text channels at 0 and 3 with a
// link at 5 give 6, and a voice channel at 9 is not counted. Any code other than voice or category
// is treated as the text group.
int64_t Community::maxChannelPosition(int kindCode) const {
  const auto& community = required();
  auto kindMatches = [kindCode](ChannelType t) {
    if (kindCode == static_cast<int>(ChannelType::voice)) return t == ChannelType::voice;
    if (kindCode == static_cast<int>(ChannelType::category)) return t == ChannelType::category;
    // Link channels sit among the text channels, so a new one must not take a position already held there.
    return t == ChannelType::text || t == ChannelType::forum || t == ChannelType::announcement || t == ChannelType::link;
  };
  bool any = false;
  int64_t highest = 0;
  for (const auto& channel : community.channels) {
    if (!kindMatches(channel->type)) continue;
    any = true;
    highest = std::max(highest, channel->position);
  }
  // `any` tells an empty group, which starts at 0, from one whose highest position is 0, where the
  // next is 1.
  return any ? highest + 1 : 0;
}

// Sends the new positions and leaves the local channels as they are.
QCoro::Task<> Community::communitiesBatchPosition(Json body) {
  const std::string id = required().communityId;
  const api::ChannelApi api(dal::dio());
  co_await community_detail::toastErrorAck(api.communitiesBatchPosition(id, body));
}

QCoro::Task<std::vector<models::RoleTemplateStruct>> Community::communityTemplates() {
  const api::CommunityApi api(dal::dio());
  co_return co_await toastError(api.communityTemplates());
}

void Community::clearVisitorData() {
  if (!state()) return;
  // A copy, so the loop does not depend on the state while the clean-ups run. It also keeps the
  // channel records alive that `id` refers to.
  const auto channels = state()->channels;
  provider::Container& c = ref().container();
  for (const auto& channel : channels) {
    const std::string& id = channel->channelId;
    if (channel->type == ChannelType::text || channel->type == ChannelType::announcement)
      storeLinks().runChannelCleanups(id);  // the loaded messages
    // Done for every channel type, whereas the message clean-up above concerns text and
    // announcement channels.
    forgetConversationState(c, id);
  }
}

}  // namespace korvella::bl
