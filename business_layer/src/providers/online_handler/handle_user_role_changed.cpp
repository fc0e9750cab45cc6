/*
 * Replays role changes on a copy of the signed-in user's role list and writes the result back
 * once, however many items the event has.
 */
#include "business_layer/src/providers/online_handler/handle_user_role_changed.h"

#include <algorithm>
#include <string>
#include <vector>

#include "business_layer/proto_gen/role.pb.h"
#include "business_layer/src/providers/community/community_user.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"

namespace korvella::bl {

void handleUserRoleChanged(provider::Ref& ref, const role::UserRoleChangeMessage& payload) {
  CommunityUserKey key;
  key.userId = loggedInUserId();
  key.communityId = event_conv::idText(payload.community_id());
  auto& member = ref.notifier(communityUserProvider(key));
  std::vector<std::string> roles;  // a set in insertion order
  // Repeated ids collapse to their first place, so A, B, A becomes A, B. The erase below takes out
  // a single entry and relies on this to remove a role completely.
  for (auto& id : member.getUserRoles())
    if (std::find(roles.begin(), roles.end(), id) == roles.end()) roles.push_back(std::move(id));
  // Adding a role already present or deleting an absent one changes nothing, so the same event
  // applied twice leaves the same roles.
  for (const auto& change : payload.role()) {
    const std::string roleId = event_conv::idText(change.role_id());
    const auto at = std::find(roles.begin(), roles.end(), roleId);
    if (change.action() == role::UserRoleChangeMessage::DEL) {
      if (at != roles.end()) roles.erase(at);
    } else if (at == roles.end()) {
      roles.push_back(roleId);
    }
  }
  member.setUserRoles(std::move(roles));
}

}  // namespace korvella::bl
