/*
 * Supplies the adjustable keep-alive, 300 seconds at first, and the link that invalidates a
 * community's member count.
 */
#include "business_layer/src/providers/community/periphery_support.h"

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/community/community_member_count.h"
#include "business_layer/src/providers/store_links.h"

namespace korvella::bl {

// Returned by reference, so an assigned duration applies to later keepForPeriphery() calls.
std::chrono::milliseconds& peripheryKeepAlive() {
  static std::chrono::milliseconds duration = std::chrono::seconds(300);
  return duration;
}

void keepForPeriphery(provider::Ref& ref) { cacheFor(ref, peripheryKeepAlive()); }

void installCommunityPeripheryLinks() {
  storeLinks().invalidateMemberCount = [](const std::string& communityId) {
    // The root is looked up on each call; without one, nothing happens.
    if (auto* root = provider::Container::root()) root->invalidate(communityMemberCountProvider(communityId));
  };
}

}  // namespace korvella::bl
