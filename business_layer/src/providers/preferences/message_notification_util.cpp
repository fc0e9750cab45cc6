/*
 * Resolves mute state and notification level by reading the preference stores from the narrowest
 * scope to the widest: channel, category, community. A mute at any one of these scopes is enough,
 * whereas for the level the first scope that has one decides. Both paths share the category
 * look-up and keep no state of their own, so each call reflects what the stores hold at that
 * moment.
 */
#include "business_layer/src/providers/preferences/message_notification_util.h"

#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/store_links.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {

namespace {
// The comparison is strict, so a mute ending exactly at `now` is over. Without an end time the
// result is false, whatever the duration says.
bool endsLater(const std::optional<models::MutePrefs>& mute, const QDateTime& now) {
  return mute && mute->endTime && *mute->endTime > now;
}

// The category of a channel the channel list holds (the helpers' look-up).
std::optional<std::string> categoryOf(const std::string& channelId) {
  const models::ChannelPtr channel = channelOf(channelId);
  // An unlisted channel yields no category, and callers go straight on to the community.
  if (!channel) return std::nullopt;
  return channel->parentId;
}
}  // namespace

bool MessageNotificationUtil::isMuted(provider::Container& reader, const std::optional<std::string>& communityId,
                                      const std::string& channelId) {
  // Taken once, so every scope is compared with the same moment.
  const QDateTime now = models::SystemTime::instance().now();
  // Direct messages use the mute's own isMuted rather than endsLater, so the two paths can judge
  // the same record differently.
  if (!communityId) return UserPrefsSelector::dmMute(reader.read(userPrefsProvider), channelId).isMuted(now);
  if (endsLater(reader.read(userChannelPrefsProvider(channelId)).mute, now)) return true;
  if (auto category = categoryOf(channelId);
      category && endsLater(reader.read(userChannelPrefsProvider(*category)).mute, now))
    return true;
  return endsLater(reader.read(userCommunityPrefsProvider(*communityId)).communityMute, now);
}

models::NotificationSettingType MessageNotificationUtil::getFinalNotificationSettings(provider::Container& reader,
                                                                                      const std::string& communityId,
                                                                                      const std::string& channelId) {
  // Any stored level ends the search, whichever value it has.
  if (auto own = reader.read(userChannelPrefsProvider(channelId)).notification) return *own;
  if (auto category = categoryOf(channelId))
    if (auto level = reader.read(userChannelPrefsProvider(*category)).notification) return *level;
  return reader.read(userCommunityPrefsProvider(communityId)).communityNotification;
}

}  // namespace korvella::bl
