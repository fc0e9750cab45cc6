#include "business_layer/src/providers/community/community_member_count.h"

#include <exception>

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierFamily<CommunityMemberCount, std::string> communityMemberCountProvider{
    "communityMemberCountProvider"};

namespace {

QCoro::Task<> storeCount(std::string communityId, int64_t count) {
  if (!boxes::Boxes::communityCounts) co_return;
  co_await boxes::Boxes::communityCounts.put(communityId, count);
}

}  // namespace

int64_t storedCommunityCount(const std::string& communityId) {
  if (!boxes::Boxes::communityCounts) return 0;
  try {
    return boxes::Boxes::communityCounts.get(communityId, 0);
  } catch (const std::exception& e) {
    log::info(std::string("community count unreadable: ") + e.what());
    return 0;
  }
}

int64_t CommunityMemberCount::build(provider::Ref& ref) {
  fetchCommunityCounts(ref);
  keepForPeriphery(ref);
  return storedCommunityCount(communityId_);
}

QCoro::Task<> CommunityMemberCount::saveCommunityCounts(std::string communityId, int64_t count) {
  const provider::MountedToken token = ref().mounted();
  if (token) setState(count);
  co_await storeCount(std::move(communityId), count);
}

void CommunityMemberCount::fetchCommunityCounts(provider::Ref& ref) {
  // A disposed or rebuilt provider still stores the answer, but sets no state.
  [](CommunityMemberCount* self, std::string communityId, provider::MountedToken token) -> QCoro::Task<> {
    try {
      const api::CommunityApi api(dal::dio());
      const dal::HttpResult<int64_t> result = co_await api.getCommunityMemberCount(communityId);
      // A refusal is a failure, not a count of 0: the stored count stays.
      if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
      const int64_t count = result.data.value_or(0);
      if (token) {
        co_await self->saveCommunityCounts(communityId, count);
      } else {
        co_await storeCount(communityId, count);
      }
    } catch (const std::exception& e) {
      log::info("fetching the member count of " + communityId + " failed: " + e.what());
    }
  }(this, communityId_, ref.mounted());
}

}  // namespace korvella::bl
