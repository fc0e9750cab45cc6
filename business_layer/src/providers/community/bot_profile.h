// What the profile card of a user or bot shows besides the user: a bot's
// profile on the open platform, and the communities shared with a user.
#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/app_store.h"
#include "data_access_layer/src/models/community.h"
#include "provider/src/async.h"

namespace korvella::bl {

class BotProfileNotifier : public provider::AsyncNotifier<models::BotProfile> {
 public:
  explicit BotProfileNotifier(std::string botId) : botId_(std::move(botId)) {}
  QCoro::Task<models::BotProfile> build(provider::Ref& ref) override;
  // After installing or revoking: only a loaded profile changes.
  void updateInstalled(bool installed);

 private:
  std::string botId_;
};

// Kept for the container's life: a failed profile stays failed until invalidated.
extern const provider::AsyncNotifierFamily<BotProfileNotifier, std::string> botProfileProvider;

// Key: the other user's id. Communities the client does not hold are left out.
extern const provider::FutureProviderFamily<std::vector<models::CommunityStruct>, std::string>
    mutualCommunitiesProvider;

}  // namespace korvella::bl
