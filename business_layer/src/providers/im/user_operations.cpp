/*
 * Keeps one message's operation counts in memory and mirrors single changes to the database.
 * update and increaseCount change the map in place, notify, and then go to the row, so listeners
 * react before the write has finished. setAll swaps the whole map and writes no row.
 */
#include "business_layer/src/providers/im/user_operations.h"

#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/user_operation_dao.h"

namespace korvella::bl {

const provider::NotifierFamily<UserOperations, int64_t> userOperationsProvider{"userOperationsProvider"};

UserOperations::State UserOperations::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  return {};
}

void UserOperations::setAll(const std::vector<models::UserOperationStruct>& operations) {
  State next;
  for (const auto& op : operations) next[op.key] = op;
  setStateForced(std::move(next));
}

void UserOperations::update(const std::string& channelId, int64_t messageId,
                            const models::UserOperationStruct& operation) {
  mutableState()[operation.key] = operation;
  notifyListeners();
  db::currentDatabase().userOperationDao().updateUserOperation(channelId, messageId, operation);
}

QCoro::Task<> UserOperations::increaseCount(std::string channelId, std::string key, std::string userId) {
  const bool me = userId == loggedInUserId();
  State& s = mutableState();
  auto it = s.find(key);
  if (it != s.end()) {
    // An entry without a count is taken as zero, so its first increase stores 1.
    it->second.count = it->second.count.value_or(0) + 1;
    // Set but not cleared here: another member's operation leaves an earlier true as it is.
    if (me) it->second.me = true;
  } else {
    models::UserOperationStruct op;
    op.key = key;
    op.me = me;
    op.count = 1;
    s.emplace(key, std::move(op));
  }
  notifyListeners();
  const int64_t messageId = messageId_;
  co_await db::currentDatabase().userOperationDao().increaseCount(channelId, messageId, key);
}

}  // namespace korvella::bl
