/*
 * Answers simple yes-or-no questions about a message from its own fields and the signed-in user's
 * id, and builds the start marker that tops a conversation.
 */
#include "business_layer/src/providers/im/message_x.h"

#include <algorithm>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/utils/small_utils.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::bl {

bool message_x::isDeleted(const models::MessageStruct& m) {
  if (m.destructAt && ExpirationUtils::isExpired(*m.destructAt)) return true;
  if (m.deleted && !m.deleted->empty()) return true;
  // The user id is looked up only when a per-user deletion list exists; a list without this user
  // leaves the message visible.
  if (m.deletedUser) {
    const std::string me = loggedInUserId();
    return std::find(m.deletedUser->begin(), m.deletedUser->end(), me) != m.deletedUser->end();
  }
  return false;
}

bool message_x::isEphemeral(const models::MessageStruct& m) { return (m.flags & 1) != 0; }

bool message_x::isSelfDestructMessage(const models::MessageStruct& m) {
  return m.destructDuration && m.destructDuration->count() >= 1;
}

models::MessagePtr generateStartMessage(const std::string& channelId, int64_t messageId) {
  // The third argument is the empty content; the type is set afterwards because the constructor
  // call does not take it.
  auto m = std::make_shared<models::MessageStruct>(messageId, channelId, std::string(),
                                                   models::SystemTime::instance().now());
  m->type = models::MessageType::start;
  return m;
}

}  // namespace korvella::bl
