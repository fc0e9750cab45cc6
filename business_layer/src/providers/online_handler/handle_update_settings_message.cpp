/*
 * Applies the settings in three steps: the community order, one channel's flags, then the
 * claimed-role flag. Only the first step can wait, while it adds communities the list lacks, so
 * the other two run after those fetches. State is reached through the container taken at the
 * start, and the mounted token is tested after each wait.
 */
#include "business_layer/src/providers/online_handler/handle_update_settings_message.h"

#include <string>
#include <vector>

#include "business_layer/proto_gen/user.pb.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/preferences/user_community_prefs.h"
#include "business_layer/src/quest/quest_utils.h"

namespace korvella::bl {

// `payload` is a reference read across the waits, so the caller has to keep it alive until the
// task ends.
QCoro::Task<> handleUpdateSettingsMessage(provider::Ref& ref, const user::UpdateSettingsMessage& payload) {
  provider::Container& c = ref.container();
  const provider::MountedToken mounted = ref.mounted();

  if (!payload.community_sorted().empty()) {
    std::vector<std::vector<std::string>> order;
    for (const auto& group : payload.community_sorted()) {
      std::vector<std::string>& ids = order.emplace_back();
      for (int64_t raw : group.community_id()) {
        std::string id = event_conv::idText(raw);
        // The id enters the order before the check below, so held and newly fetched communities
        // alike keep the places the event gave them.
        ids.push_back(id);
        if (c.read(communitiesProvider).contains(id)) continue;
        auto fetch = c.notifier(communitiesProvider).addCommunity(std::move(id));
        const std::optional<models::CommunityStruct> added = co_await std::move(fetch);
        if (!mounted) co_return;
        if (added && QuestUtils::guideApplies(*added)) QuestUtils::addCommunityGuide(added->communityId);
      }
    }
    // The grouping is kept: [[5, 8], [3]] arrives as two inner lists.
    c.notifier(communitiesProvider).updateCommunities(order);
  }

  if (!payload.has_communities()) co_return;
  const auto& community = payload.communities();
  if (community.has_channel_override() && community.channel_override().has_channel_id()) {
    const auto& override = community.channel_override();
    auto& prefs = c.notifier(userChannelPrefsProvider(event_conv::idText(override.channel_id())));
    // Starting from the current preferences keeps those other than the flags as they are.
    models::UserChannelPrefs next = prefs.current();
    if (override.has_flags()) next.flags = override.flags();
    prefs.set(std::move(next));
  }
  if (community.has_claimed_role()) {
    const bool claimed = community.claimed_role();
    c.notifier(userCommunityPrefsProvider(event_conv::idText(community.community_id())))
        .updateCommunityPrefs([claimed](const UserCommunityPrefsState& held) {
          UserCommunityPrefsState next = held;
          next.claimedRole = claimed;
          return next;
        });
  }
}

}  // namespace korvella::bl
