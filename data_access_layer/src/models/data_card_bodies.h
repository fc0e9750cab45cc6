// The request that saves the order of the signed-in user's data cards.
#pragma once

#include <string>
#include <vector>

#include "data_access_layer/src/models/data_card.h"

namespace korvella::models {

struct ReorderCommunityUserDataCardsBody {
  std::string communityId;
  std::vector<CommunityUserDataCardOrderItem> dataCardOrders;  // "sets"

  Json toJson() const {
    Json sets = Json::array();
    for (const auto& o : dataCardOrders) sets.push_back(o.toJson());
    Json out = Json::object();
    out["community_id"] = communityId;
    out["sets"] = std::move(sets);
    return out;
  }
  bool operator==(const ReorderCommunityUserDataCardsBody&) const = default;
  size_t hash() const { return hashFields("ReorderCommunityUserDataCardsBody", communityId, dataCardOrders); }
  std::string toString() const {
    return RecordText("ReorderCommunityUserDataCardsBody")
        .add("communityId", communityId)
        .add("dataCardOrders", dataCardOrders)
        .str();
  }
};

}  // namespace korvella::models
