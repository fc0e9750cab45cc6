/*
 * Keeps, per channel, who is in the call and whether a running call is remembered, and decides
 * from both whether a call is shown. An attendee who joins makes the channel's call remembered,
 * except in community voice channels, which rely on the activity flag of their channel record; the
 * last one to leave undoes it all. A fetcher watches the selected community and asks the service
 * for attendees that are flagged but not known. The store links give other code these answers and
 * fetches through plain functions bound to the container.
 */
#include "business_layer/src/providers/call/call_state.h"

#include <algorithm>
#include <stdexcept>

#include "boxes/src/boxes.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/call/call_state_extensions.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

using boxes::Boxes;

const provider::NotifierFamily<OfflineCallState, std::string> offlineCallStateProvider{"offlineCallStateProvider"};
const provider::NotifierFamily<CallAttendees, std::string> callAttendeesProvider{"callAttendeesProvider"};

// Restores the call from the box. The presence of an entry makes the call active, whatever id it
// holds; with the box not open, the channel starts without a call.
OfflineCall OfflineCallState::build(provider::Ref&) {
  if (!Boxes::opened || !Boxes::lastCallChannels) return {};
  const auto stored = Boxes::lastCallChannels.get(channelId_);
  if (!stored) return {};
  return {true, *stored};
}

// Without an id it takes the one stored in the call info, not the fallback to the last call
// message. The state is set even when the box is not open, but then the call is not remembered in
// the next run.
void OfflineCallState::onMeetingMessage(std::optional<std::string> messageId) {
  const std::string id = messageId ? *messageId : ref().container().read(callInfoProvider(channelId_)).messageId;
  if (Boxes::opened && Boxes::lastCallChannels) (void)Boxes::lastCallChannels.put(channelId_, id);
  setState({true, id});
}

// The entry must go too, or the next build would bring the call back.
void OfflineCallState::clear() {
  if (Boxes::opened && Boxes::lastCallChannels) (void)Boxes::lastCallChannels.remove(channelId_);
  setState({});
}

namespace {
// Null gives false, so a conversation that the channel store does not hold follows the rule for
// remembered calls.
bool isCommunityVoice(const models::ChannelStruct* c) {
  return c && c->type == models::ChannelType::voice && !c->communityId.empty();
}

// Conversations and group chats are not in the channel store.
const models::ChannelStruct* voiceRecord(provider::Container& c, const std::string& channelId) {
  const auto* held = c.read(channelsProvider).find(channelId);
  return held ? held->get() : nullptr;
}

// Makes a copy instead of changing the held record, which others may share.
models::ChannelPtr withoutCall(const models::ChannelPtr& held) {
  auto next = std::make_shared<models::ChannelStruct>(*held);
  next->mediaActive = 0;
  return next;
}
}  // namespace

CallAttendeesState CallAttendees::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  return {};
}

// Removing the old entry first keeps one entry per user: adding 1 again to [1, 2] gives [2, 1].
void CallAttendees::addMediaUsers(const api::MediaUserStruct& user) {
  State next = state();
  std::erase_if(next.users, [&](const api::MediaUserStruct& u) { return u.userId == user.userId; });
  next.users.push_back(user);
  next.joined = true;
  setState(std::move(next));
  // callShown ignores the remembered call for a community voice channel, so none is recorded
  // there.
  if (!isCommunityVoice(voiceRecord(ref().container(), channelId_)))
    ref().container().notifier(offlineCallStateProvider(channelId_)).onMeetingMessage();
}

// While others remain, just the list changes. With an empty result everything is reset, also when
// the list was empty before and the user was not in it.
void CallAttendees::removeMediaUsers(const std::string& userId) {
  State next = state();
  std::erase_if(next.users, [&](const api::MediaUserStruct& u) { return u.userId == userId; });
  if (!next.users.empty()) {
    setState(std::move(next));
    return;
  }
  setState({});
  auto& c = ref().container();
  c.notifier(offlineCallStateProvider(channelId_)).clear();
  c.notifier(callInfoProvider(channelId_)).clear();
  if (isCommunityVoice(voiceRecord(c, channelId_)))
    (void)c.notifier(channelsProvider).updateChannelWith(channelId_, withoutCall);
}

// Adds the answered users one by one, each as its own state change; a held user who is absent from
// a non-empty answer stays. An empty answer resets the attendees and the channel's activity flag,
// but not the remembered call or the call info. On failure the held attendees stay.
QCoro::Task<> CallAttendees::fetchMediaUsers() {
  auto alive = ref().mounted();
  const api::ChannelApi api(dal::dio());
  const std::string channelId = channelId_;
  try {
    auto asking = api.mediaUsers(channelId);
    auto result = co_await std::move(asking);
    if (!alive) co_return;
    // Thrown so that a refusal ends in the same log line as a connection error.
    if (!result.status)
      throw std::runtime_error(result.message.toStdString() + " (" + std::to_string(result.code) + ")");
    const std::vector<api::MediaUserStruct> users = result.data.value_or(std::vector<api::MediaUserStruct>{});
    if (!users.empty()) {
      for (const auto& user : users) addMediaUsers(user);
      co_return;
    }
    // Nobody is in the call any more: the channel stops showing one.
    clear();
    QCoro::Task<> updating = ref().container().notifier(channelsProvider).updateChannelWith(channelId, withoutCall);
    co_await std::move(updating);
  } catch (const std::exception& e) {
    log::warning("[VoiceChannelCallFetcher] fetchMediaUsers failed: " + channelId + ", " + e.what());
  }
}

// A community voice channel without attendees is shown when its flag is 1; an unset flag counts as
// 0, and a remembered call does not help. With a null channel and no attendees, the remembered
// call decides.
bool callShown(const models::ChannelStruct* channel, bool hasAttendees, bool remembered) {
  if (hasAttendees) return true;
  if (isCommunityVoice(channel)) return channel->mediaActive.value_or(0) == 1;
  return remembered;
}

namespace {
std::optional<std::string> selectedCommunityId() {
  const auto& id = selectedCommunityAndChannel().value().communityId;
  return id ? std::optional(id->toStdString()) : std::nullopt;
}
}  // namespace

const provider::NotifierProvider<VoiceChannelCallFetcher> voiceChannelCallFetcherProvider{
    "voiceChannelCallFetcherProvider"};

// The number has no meaning; building the notifier is what installs the two listeners.
int VoiceChannelCallFetcher::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  lastCommunityId_ = selectedCommunityId();
  const auto alive = ref.mounted();
  const auto listener = selectedCommunityAndChannel().addListener([this, alive] {
    if (!alive) return;
    auto next = selectedCommunityId();
    if (next == lastCommunityId_) return;  // only the channel changed
    // Noted even before the communities are loaded. No fetch happens then, since the load event
    // fetches for whatever is selected at that time.
    lastCommunityId_ = std::move(next);
    if (communitiesLoaded_) fetchForCurrentCommunity();
  });
  auto loaded = GlobalEvents::instance().listen<GlobalEventCommunitiesLoaded>([this, alive](const auto&) {
    if (!alive) return;
    communitiesLoaded_ = true;
    fetchForCurrentCommunity();
  });
  // Both callbacks hold this notifier's address, so they must be taken off when it is disposed.
  ref.onDispose([listener, loaded]() mutable {
    loaded.cancel();
    selectedCommunityAndChannel().removeListener(listener);
  });
  return 0;
}

// No selection, an empty one, "dm" and "explore" are not communities and fetch nothing.
void VoiceChannelCallFetcher::fetchForCurrentCommunity() {
  const auto selected = selectedCommunityAndChannel().value().communityId;
  if (!selected || selected->isEmpty() || *selected == QLatin1String("dm") || *selected == QLatin1String("explore"))
    return;
  const std::string communityId = selected->toStdString();
  auto& c = ref().container();
  // Ids are gathered first because a fetch can update the channel store that this loop walks. Of
  // two flagged voice channels, one with a known attendee and one without, just the second is
  // fetched.
  std::vector<std::string> due;
  for (const auto& [id, channel] : c.read(channelsProvider))
    if (channel && channel->communityId == communityId && channel->type == models::ChannelType::voice &&
        channel->mediaActive.value_or(0) == 1 && c.read(callAttendeesProvider(id)).users.empty())
      due.push_back(id);
  for (const auto& id : due) (void)c.notifier(callAttendeesProvider(id)).fetchMediaUsers();
}

// The slots keep a reference to the container, so it must outlive their use.
void installCallStateLinks(provider::Container& container) {
  auto& links = storeLinks();
  links.isDmInCall = [&container](const std::string& channelId) {
    // isDmInCall reads without watching, so this Ref needs no owner to rebuild.
    provider::Ref reading(container, nullptr);
    return CallStateExtensions::isDmInCall(channelId, reading);
  };
  links.isInCall = [&container](const std::string& channelId) {
    return CallStateExtensions::isInCallNow(channelId, container);
  };
  auto fetch = [&container](const std::string& channelId) {
    (void)container.notifier(callAttendeesProvider(channelId)).fetchMediaUsers();
  };
  links.fetchMediaUsers = fetch;
  // Takes its own copy of fetch, as the local one is gone once this function returns.
  links.fetchMediaUsersIfNoAttendees = [&container, fetch](const std::string& channelId) {
    if (container.read(callAttendeesProvider(channelId)).users.empty()) fetch(channelId);
  };
}

}  // namespace korvella::bl
