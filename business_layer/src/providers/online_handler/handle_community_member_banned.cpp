#include "business_layer/src/providers/online_handler/handle_community_member_banned.h"

#include "business_layer/proto_gen/community.pb.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"
#include "business_layer/src/providers/online_handler/hangup_helpers.h"

namespace korvella::bl {

void handleUserLeaveCommunity(provider::Ref& ref, const community::JoinCommunityMessage& payload) {
  if (event_conv::idText(payload.user_id()) != loggedInUserId()) return;
  const std::string communityId = event_conv::idText(payload.community_id());
  // Decided first: leaving takes the community's channels out of the channel
  // map, and the hang-up rule finds the call's channel there.
  hangUpIfInCommunity(ref, communityId);
  ref.notifier(communitiesProvider).leave(communityId);
  GlobalEventDeleteChannel event;
  event.communityId = communityId;
  event.byUser = false;
  GlobalEvents::instance().fire(std::move(event));
}

void handleDissolveCommunityMessage(provider::Ref& ref, const community::DissolveCommunityMessage& payload) {
  const std::string communityId = event_conv::idText(payload.community_id());
  ref.notifier(communitiesProvider).disbandLocal(communityId);
  hangUpIfInCommunity(ref, communityId);
}

}  // namespace korvella::bl
