/*
 * Answers whether a channel or a community has a running call, once for code that must follow
 * changes and once for code that asks a single time. Both forms of the channel question run
 * through inCallBy, which gathers the facts and leaves the decision to callShown; the community
 * questions build on the channel ones. The rest copies the audio device state and turns enum
 * values into text.
 */
#include "business_layer/src/providers/call/call_state_extensions.h"

#include <algorithm>
#include <vector>

#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/community/channels.h"

namespace korvella::bl {

// The override comes as a function so that keeping and clearing it can be told apart: no function
// keeps the current choice, a function that answers nullopt clears it, and one that answers a type
// sets it.
AudioDeviceState AudioDeviceState::copyWith(std::optional<ChimeAudioDeviceType> type, std::optional<bool> hasOutput,
                                            std::function<std::optional<ChimeAudioDeviceType>()> override_) const {
  AudioDeviceState next = *this;
  if (type) next.audioDeviceType = *type;
  if (hasOutput) next.hasOutputDevice = *hasOutput;
  if (override_) next.userManualOverride = override_();
  return next;
}

std::string toString(RingtoneBaseRoute route) {
  return route == RingtoneBaseRoute::speaker ? "RingtoneBaseRoute.speaker" : "RingtoneBaseRoute.earpiece";
}

std::string toString(models::MediaTipAction action) {
  switch (action) {
    case models::MediaTipAction::expired:
      return "MediaTipAction.expired";
    case models::MediaTipAction::expiresSoon:
      return "MediaTipAction.expiresSoon";
    case models::MediaTipAction::closed:
      break;
  }
  return "MediaTipAction.closed";
}

namespace {
// One rule for the watching and the reading form: `get` answers the channel
// record, whether attendees are known, and the remembered call.
template <class Get>
bool inCallBy(const std::string& channelId, Get&& get) {
  // The id is captured by value, since a watched selection can outlive this call.
  const models::ChannelPtr channel = get(provider::select(channelsProvider, [channelId](const ChannelsMap& m) {
    const auto* held = m.find(channelId);
    return held ? *held : models::ChannelPtr();
  }));
  // Reduced to a yes or no, so one attendee and five give the same answer to a watcher.
  const bool attendees = get(provider::select(callAttendeesProvider(channelId),
                                              [](const CallAttendeesState& s) { return !s.users.empty(); }));
  const bool communityVoice =
      channel && channel->type == models::ChannelType::voice && !channel->communityId.empty();
  // For a community voice channel the remembered call is neither read nor watched, because
  // callShown would not use it.
  const bool remembered = !communityVoice && get(provider::select(offlineCallStateProvider(channelId),
                                                                  [](const OfflineCall& s) { return s.active; }));
  return callShown(channel.get(), attendees, remembered);
}
}  // namespace

bool CallStateExtensions::isInCall(const std::string& channelId, provider::Ref& ref) {
  return inCallBy(channelId, [&ref](const auto& selection) { return ref.watch(selection); });
}

// Reads the provider and applies the selection's projection by hand, so nothing is subscribed.
bool CallStateExtensions::isInCallNow(const std::string& channelId, provider::Container& container) {
  return inCallBy(channelId, [&container](const auto& selection) {
    return selection.project(container.read(selection.instance));
  });
}

// Leaves out the channel store and applies the rule callShown has for a channel without a record:
// attendees or a remembered call.
bool CallStateExtensions::isDmInCall(const std::string& channelId, provider::Ref& ref) {
  return !ref.read(callAttendeesProvider(channelId)).users.empty() ||
         ref.read(offlineCallStateProvider(channelId)).active;
}

// Watches the community's voice channels as a list of ids, then each channel's call.
bool CallStateExtensions::isCommunityInCall(const std::string& communityId, provider::Ref& ref) {
  const std::vector<std::string> voice =
      ref.watch(provider::select(channelsProvider, [communityId](const ChannelsMap& channels) {
        std::vector<std::string> ids;
        for (const auto& [id, channel] : channels)
          if (channel && channel->communityId == communityId && channel->type == models::ChannelType::voice)
            ids.push_back(id);
        // Sorted so that the same channels give an equal list in whatever order the map is walked.
        std::sort(ids.begin(), ids.end());
        return ids;
      }));
  // Stops at the first channel in a call: with a, b, c and a call in b, c is not watched. Once the
  // call in b ends, a new run goes on to c.
  return std::any_of(voice.begin(), voice.end(), [&](const std::string& id) { return isInCall(id, ref); });
}

// Once a community is in the result, its other channels are skipped: with calls in two of its
// voice channels, the second is not checked.
std::unordered_set<std::string> CallStateExtensions::communitiesInCallNow(provider::Container& container) {
  std::unordered_set<std::string> out;
  for (const auto& [id, channel] : container.read(channelsProvider))
    if (channel && channel->type == models::ChannelType::voice && !channel->communityId.empty() &&
        !out.contains(channel->communityId) && isInCallNow(id, container))
      out.insert(channel->communityId);
  return out;
}

}  // namespace korvella::bl
