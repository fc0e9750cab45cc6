// How often members performed the counted operations of one message (a daily
// check-in, say) and whether the signed-in user did, keyed by operation key.
// Fed by the message store and real-time events; written to `user_operation`.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/message_parts.h"
#include "provider/src/provider.h"

namespace korvella::bl {

using UserOperationMap = std::map<std::string, models::UserOperationStruct>;

class UserOperations : public provider::Notifier<UserOperationMap> {
 public:
  using State = UserOperationMap;
  explicit UserOperations(int64_t messageId) : messageId_(messageId) {}
  State build(provider::Ref& ref) override;

  // Replaces the map; a later entry with the same key wins.
  void setAll(const std::vector<models::UserOperationStruct>& operations);
  // Puts one entry and writes its row (not awaited).
  void update(const std::string& channelId, int64_t messageId, const models::UserOperationStruct& operation);
  // One more of `key`, by `userId`; the row's count grows by one.
  QCoro::Task<> increaseCount(std::string channelId, std::string key, std::string userId);

 private:
  int64_t messageId_;
};

extern const provider::NotifierFamily<UserOperations, int64_t> userOperationsProvider;

}  // namespace korvella::bl
