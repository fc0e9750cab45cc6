#include "business_layer/src/providers/user/user_profile_content.h"

#include <chrono>

#include "business_layer/src/providers/cache_for.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/api/wallet_api.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

std::string UserProfilePostsKey::toString() const {
  return "(" + circleId + ", " + std::to_string(size) + ", " + userId + ")";
}

const provider::FutureProviderFamily<models::UserPostListResult, UserProfilePostsKey> userProfilePostsProvider{
    "userProfilePostsProvider", [](provider::Ref& ref, const UserProfilePostsKey& key) -> QCoro::Task<models::UserPostListResult> {
      cacheFor(ref, std::chrono::minutes(5));
      const api::CircleApi api(dal::dio());
      co_return co_await dal::maybeError(api.getUserPostList(key.circleId, key.userId, 1, key.size));
    }};

const provider::FutureProviderFamily<std::vector<models::NftCardInfo>, std::string> userProfileNftsProvider{
    "userProfileNftsProvider", [](provider::Ref& ref, const std::string& userId) -> QCoro::Task<std::vector<models::NftCardInfo>> {
      // Kept for the run; another account signed in later starts afresh.
      cacheUntilLogout(ref);
      const api::WalletApi api(dal::walletApiDio());
      auto result = co_await api.getShowNfts(userId);
      if (!result.status) throw dal::HttpBusinessError(result.message, result.code);
      co_return result.data.value_or(std::vector<models::NftCardInfo>{});  // none shown
    }};

}  // namespace korvella::bl
