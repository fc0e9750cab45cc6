#include "business_layer/src/providers/online_handler/handle_community_nickname_changed.h"

#include "business_layer/proto_gen/community.pb.h"
#include "business_layer/src/providers/community/community_support.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"

namespace korvella::bl {

void handleCommunityNicknameChanged(provider::Ref& ref, const community::UpdateCommunityNicknameMessage& payload) {
  CommunityUserKey key;
  key.userId = event_conv::idText(payload.user_id());
  key.communityId = event_conv::idText(payload.community_id());
  community_detail::startDetached(
      ref.notifier(communityUserProvider(key))
          .updateFields([nickname = payload.nickname()](const models::CommunityUserStruct& held) {
            models::CommunityUserStruct next = held;
            next.nickname = nickname;
            return CommunityUserState(std::move(next));
          }),
      "Failed to store the nickname");
}

}  // namespace korvella::bl
