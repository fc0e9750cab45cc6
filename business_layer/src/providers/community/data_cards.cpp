/*
 * Loads a member's data cards from the service and changes them there first: the held list is
 * replaced only after the service has accepted a removal or a new order. Each change takes a token
 * before its request, so an answer that arrives after the provider is gone sets no state.
 */
#include "business_layer/src/providers/community/data_cards.h"

#include <algorithm>

#include "data_access_layer/src/api/community_user_data_card_api.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<CommunityUserDataCards, CommunityUserDataCardsKey> communityUserDataCardsProvider{
    "communityUserDataCardsProvider"};

std::string CommunityUserDataCardsKey::toString() const {
  return "(" + communityId + ", userId: " + userId.value_or("null") + ")";
}

QCoro::Task<DataCards> CommunityUserDataCards::build(provider::Ref&) {
  const api::CommunityUserDataCardApi api(dal::dio());
  models::CommunityUserDataCardsResult result =
      co_await dal::maybeError(api.getCommunityUserDataCards(key_.communityId, key_.userId));
  co_return models::sortedDataCards(std::move(result.dataCards));
}

QCoro::Task<> CommunityUserDataCards::removeDataCard(std::string appId) {
  const provider::MountedToken token = ref().mounted();
  const api::CommunityUserDataCardApi api(dal::dio());
  co_await dal::maybeErrorWithoutData(api.deleteCommunityUserDataCard(key_.communityId, appId));
  if (!token) co_return;
  // The list is read after the wait, so the removal applies to what is held now; if nothing was
  // loaded, the result is an empty list.
  DataCards cards = state().valueOrNull().value_or(DataCards{});
  std::erase_if(cards, [&](const models::CommunityUserDataCardStruct& c) { return c.providerAppId == appId; });
  setData(std::move(cards));
}

QCoro::Task<> CommunityUserDataCards::reorderDataCards(DataCards cards) {
  const provider::MountedToken token = ref().mounted();
  models::ReorderCommunityUserDataCardsBody body;
  body.communityId = key_.communityId;
  // Only the app id and `displayOrder` are sent; the position in `cards` is not turned into a
  // number here.
  for (const auto& card : cards) {
    models::CommunityUserDataCardOrderItem item;
    item.providerAppId = card.providerAppId;
    item.displayOrder = card.displayOrder;
    body.dataCardOrders.push_back(std::move(item));
  }
  const api::CommunityUserDataCardApi api(dal::dio());
  co_await dal::maybeErrorWithoutData(api.reorderCommunityUserDataCards(body));
  if (!token) co_return;
  setData(std::move(cards));
}

}  // namespace korvella::bl
