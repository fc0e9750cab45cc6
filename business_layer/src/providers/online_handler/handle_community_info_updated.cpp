#include "business_layer/src/providers/online_handler/handle_community_info_updated.h"

#include <memory>

#include "business_layer/proto_gen/community.pb.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"
#include "business_layer/src/quest/quest_utils.h"

namespace korvella::bl {

void handleCommunityInfoUpdated(provider::Ref& ref, const community::UpdateCommunityMessage& payload) {
  const std::string communityId = event_conv::idText(payload.community_id());
  auto& store = ref.notifier(communityProvider(event_conv::communityKey(communityId)));
  if (!ref.read(communityProvider(event_conv::communityKey(communityId)))) throw CommunityMissingError();
  store.updateCommunity([&payload](const models::CommunityStruct& held) {
    models::CommunityStruct next = held;
    if (payload.has_name()) next.name = payload.name();
    if (payload.has_icon()) next.icon = payload.icon();
    if (payload.has_description()) next.description = payload.description();
    if (payload.has_banner_image()) next.bannerImage = payload.banner_image();
    if (payload.has_new_community_name()) next.newCommunityName = payload.new_community_name();
    if (payload.has_owner_id()) next.ownerId = event_conv::idText(payload.owner_id());
    if (payload.has_invite_pause()) next.invitePause = event_conv::secondsToTime(payload.invite_pause());
    if (payload.has_flags()) next.flags = payload.flags();
    if (payload.has_onboarding_steps()) next.onboardingSteps = payload.onboarding_steps();
    if (payload.has_claim_role()) {
      if (payload.claim_role() > 0)
        next.claimRole = event_conv::secondsToTime(payload.claim_role());
      else
        next.claimRole.reset();
    }
    return next;
  });
  if (payload.has_owner_id()) store.updateCommunityOwner(event_conv::idText(payload.owner_id()));
  if (payload.has_onboarding_steps()) QuestUtils::updateCommunityGuideQuest(communityId, payload.onboarding_steps());
}

}  // namespace korvella::bl
