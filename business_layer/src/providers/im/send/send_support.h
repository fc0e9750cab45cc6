// Small lookups the send and message operations share.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "business_layer/src/providers/im/messages.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/database/dao/message_dao.h"

namespace korvella::bl::send_support {

inline db::MessageDao& dao() { return db::currentDatabase().messageDao(); }
// Looked up after each wait: the channel's store may have been dropped meanwhile.
inline Messages& storeOf(provider::Container& c, const std::string& channelId) {
  return c.notifier(messagesProvider(channelId));
}
inline models::MessagePtr inWindow(provider::Container& c, const std::string& channelId, int64_t id) {
  const auto& list = c.read(messagesProvider(channelId)).list;
  auto it = list.find(id);
  return it == list.end() ? nullptr : it->second;
}
inline std::vector<std::string> listOf(const std::set<std::string>& ids) { return {ids.begin(), ids.end()}; }

}  // namespace korvella::bl::send_support
