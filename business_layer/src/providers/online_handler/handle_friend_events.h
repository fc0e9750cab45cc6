// Friendships and profiles kept current while connected: requests made or
// received, their outcomes, ended friendships and blocks, profile changes.
#pragma once

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace relation {
class AddFriendMessage;
class ConfirmFriendMessage;
class DelFriendMessage;
}  // namespace relation
namespace user {
class UpdateUserMessage;
}

namespace korvella::bl {

void handleFriendOperation(provider::Ref& ref, const relation::AddFriendMessage& payload);
QCoro::Task<> handleConfirmFriend(provider::Ref& ref, const relation::ConfirmFriendMessage& payload);
void handleFriendDeleted(provider::Ref& ref, const relation::DelFriendMessage& payload);
void handleUserInfoUpdated(provider::Ref& ref, const user::UpdateUserMessage& payload);

}  // namespace korvella::bl
