#include "business_layer/src/providers/call/call_state_extensions.h"

#include <algorithm>
#include <vector>

#include "business_layer/src/providers/badges/channels_show_control_util.h"
#include "business_layer/src/providers/community/channels.h"

namespace korvella::bl {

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

bool CallStateExtensions::isInCall(const std::string& channelId, provider::Ref&) {
  return ChannelsShowControlUtil::isInCall && ChannelsShowControlUtil::isInCall(channelId);
}

bool CallStateExtensions::isCommunityInCall(const std::string& communityId, provider::Ref& ref) {
  const std::vector<std::string> voice =
      ref.watch(provider::select(channelsProvider, [communityId](const ChannelsMap& channels) {
        std::vector<std::string> ids;
        for (const auto& [id, channel] : channels)
          if (channel && channel->communityId == communityId && channel->type == models::ChannelType::voice)
            ids.push_back(id);
        std::sort(ids.begin(), ids.end());
        return ids;
      }));
  return std::any_of(voice.begin(), voice.end(), [&](const std::string& id) { return isInCall(id, ref); });
}

}  // namespace korvella::bl
