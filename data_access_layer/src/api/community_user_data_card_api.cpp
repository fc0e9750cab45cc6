#include "data_access_layer/src/api/community_user_data_card_api.h"

namespace korvella::api {

QCoro::Task<HttpResult<models::CommunityUserDataCardsResult>> CommunityUserDataCardApi::getCommunityUserDataCards(
    std::optional<std::string> communityId, std::optional<std::string> userId) const {
  return send(ApiRequest::get(path("/v1/users/cards"))
                  .withQuery(Query().add("community_id", communityId).add("user_id", userId)),
              read::record<models::CommunityUserDataCardsResult>());
}

QCoro::Task<HttpResult<Json>> CommunityUserDataCardApi::deleteCommunityUserDataCard(const std::string& communityId,
                                                                                    const std::string& appId) const {
  return send(
      ApiRequest::del(path("/v1/users/cards")).withQuery(Query().add("community_id", communityId).add("app_id", appId)),
      read::any());
}

QCoro::Task<HttpResult<Json>> CommunityUserDataCardApi::reorderCommunityUserDataCards(
    const models::ReorderCommunityUserDataCardsBody& body) const {
  return send(ApiRequest::put(path("/v1/users/cards/rank")).withRecord(body), read::any());
}

}  // namespace korvella::api
