// Small declarations the call engine and its neighbours share: the audio
// route record of the device manager, the ringtone's route, the text form of
// a media tip's action, and whether a channel or a community has a running call.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>

#include "business_layer/src/models/push_notification.h"
#include "chime_bridge/models/chime_models.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using chime::ChimeAudioDeviceType;

// The output route in use, whether an external device (wired or Bluetooth)
// is connected, and the route the user chose by hand.
struct AudioDeviceState {
  ChimeAudioDeviceType audioDeviceType = ChimeAudioDeviceType::builtInSpeaker;
  bool hasOutputDevice = false;
  std::optional<ChimeAudioDeviceType> userManualOverride;

  // The override is given as a function, so that it can be cleared to none;
  // omitted, it is kept.
  AudioDeviceState copyWith(
      std::optional<ChimeAudioDeviceType> audioDeviceType = std::nullopt, std::optional<bool> hasOutputDevice = std::nullopt,
      std::function<std::optional<ChimeAudioDeviceType>()> userManualOverride = {}) const;
  bool operator==(const AudioDeviceState&) const = default;
};

// Where ringtones play: incoming calls on the speaker, the ring-back as its caller asks.
enum class RingtoneBaseRoute { speaker, earpiece };
std::string toString(RingtoneBaseRoute route);  // "RingtoneBaseRoute.speaker"

std::string toString(models::MediaTipAction action);  // "MediaTipAction.expiresSoon"

struct CallStateExtensions {
  // Whether a call runs in the channel; watches the channel record, its
  // attendees and (outside community voice channels) its remembered call.
  static bool isInCall(const std::string& channelId, provider::Ref& ref);
  // The same rule read once, for code outside a provider's build.
  static bool isInCallNow(const std::string& channelId, provider::Container& container);
  // Attendees or a remembered call, read once (for stores that refresh their
  // group chats' calls).
  static bool isDmInCall(const std::string& channelId, provider::Ref& ref);
  // Watches the community's channels, so the answer follows them; true when
  // one of its voice channels is in a call.
  static bool isCommunityInCall(const std::string& communityId, provider::Ref& ref);
  // The same rule read once for every community, in one pass over the channels (the home rail's form).
  static std::unordered_set<std::string> communitiesInCallNow(provider::Container& container);
};

}  // namespace korvella::bl
