// One member's app data cards in one community, in the member's order;
// removed and reordered through the service, never stored locally.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/data_card.h"
#include "provider/src/async.h"

namespace korvella::bl {

struct CommunityUserDataCardsKey {
  std::string communityId;
  std::optional<std::string> userId;  // left out of the request when none
  bool operator==(const CommunityUserDataCardsKey&) const = default;
  auto operator<=>(const CommunityUserDataCardsKey&) const = default;
  std::string toString() const;
};

using DataCards = std::vector<models::CommunityUserDataCardStruct>;

class CommunityUserDataCards : public provider::AsyncNotifier<DataCards> {
 public:
  explicit CommunityUserDataCards(CommunityUserDataCardsKey key) : key_(std::move(key)) {}
  QCoro::Task<DataCards> build(provider::Ref& ref) override;

  // Every card of the app goes; a refusal fails and changes nothing.
  QCoro::Task<> removeDataCard(std::string appId);
  // `cards` in their new order, each with its new displayOrder; a refusal
  // fails and keeps the old order.
  QCoro::Task<> reorderDataCards(DataCards cards);

 private:
  CommunityUserDataCardsKey key_;
};

extern const provider::AsyncNotifierFamily<CommunityUserDataCards, CommunityUserDataCardsKey>
    communityUserDataCardsProvider;

}  // namespace korvella::bl
