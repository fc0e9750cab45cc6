// Whether a message of a channel may notify: the mute and notification level
// of the channel, its category and its community, or of a direct-message
// conversation, read from the preference stores of `reader`.
#pragma once

#include <optional>
#include <string>

#include "data_access_layer/src/models/preference_records.h"
#include "provider/src/provider.h"

namespace korvella::bl {

class MessageNotificationUtil {
 public:
  // No community: the conversation's direct-message mute. Otherwise a mute
  // of the channel, its category or the community whose end time lies after
  // the server-aligned now.
  static bool isMuted(provider::Container& reader, const std::optional<std::string>& communityId,
                      const std::string& channelId);
  // The channel's own level, else its category's, else the community's.
  static models::NotificationSettingType getFinalNotificationSettings(provider::Container& reader,
                                                                      const std::string& communityId,
                                                                      const std::string& channelId);
};

}  // namespace korvella::bl
