// A member's data cards in a community: list, remove one of the signed-in
// user's cards, save their order.
#pragma once

#include <optional>
#include <string>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/data_card.h"
#include "data_access_layer/src/models/data_card_bodies.h"

namespace korvella::api {

class CommunityUserDataCardApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  QCoro::Task<HttpResult<models::CommunityUserDataCardsResult>> getCommunityUserDataCards(
      std::optional<std::string> communityId, std::optional<std::string> userId) const;
  QCoro::Task<HttpResult<Json>> deleteCommunityUserDataCard(const std::string& communityId,
                                                            const std::string& appId) const;
  QCoro::Task<HttpResult<Json>> reorderCommunityUserDataCards(
      const models::ReorderCommunityUserDataCardsBody& body) const;
};

}  // namespace korvella::api
