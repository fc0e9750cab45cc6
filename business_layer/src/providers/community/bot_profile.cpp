/*
 * Loads a bot's profile through the open-platform client and, separately, lists the communities
 * shared with another user. The profile comes from one request and can then be patched in memory
 * by updateInstalled.
 */
#include "business_layer/src/providers/community/bot_profile.h"

#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "data_access_layer/src/api/bot_api.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<BotProfileNotifier, std::string> botProfileProvider{"botProfileProvider",
                                                                                        provider::Lifetime::keepAlive};

namespace {

QCoro::Task<std::vector<models::CommunityStruct>> mutualCommunities(provider::Ref& ref, std::string userId) {
  keepForPeriphery(ref);
  provider::Container& container = ref.container();
  const api::CommunityApi api(dal::dio());
  const std::vector<std::string> ids = co_await dal::maybeError(api.getMutualCommunities(userId));
  std::vector<models::CommunityStruct> out;
  // The answer holds only ids, so each is looked up among the held communities, in the server's
  // order: for A, B, C with B not held, the result is A, C.
  for (const auto& id : ids) {
    CommunityKey key;
    key.communityId = id;
    if (const CommunityState& held = container.read(communityProvider(key))) out.push_back(*held);
  }
  co_return out;
}

}  // namespace

const provider::FutureProviderFamily<std::vector<models::CommunityStruct>, std::string> mutualCommunitiesProvider{
    "mutualCommunitiesProvider",
    [](provider::Ref& ref, const std::string& userId) { return mutualCommunities(ref, userId); }};

QCoro::Task<models::BotProfile> BotProfileNotifier::build(provider::Ref&) {
  const api::BotApi api(dal::openApiDio());
  co_return co_await dal::maybeError(api.botProfile(botId_));
}

void BotProfileNotifier::updateInstalled(bool installed) {
  const auto& current = state();
  // While loading or after an error there is no value to copy, so the call is dropped, not queued.
  if (current.kind() != provider::AsyncValue<models::BotProfile>::Kind::data) return;
  setData(current.value().copyWith(installed));
}

}  // namespace korvella::bl
