/*
 * Applies the server's friendship and profile events to the user, relationship and friend-request
 * stores. Numeric user ids become text ids, since the stores are keyed by text. The void handlers
 * start store work detached and return without waiting for it, while the confirm handler awaits
 * its steps in order and checks its mount token after each wait. Changed requests also refresh the
 * app badge, and an ended friendship or block goes on to the hang-up helper.
 */
#include "business_layer/src/providers/online_handler/handle_friend_events.h"

#include <optional>
#include <string>

#include "business_layer/proto_gen/relation.pb.h"
#include "business_layer/proto_gen/user.pb.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/models/push_notification.h"
#include "business_layer/src/providers/badges/badges.h"
#include "business_layer/src/providers/notification/local_notification.h"
#include "business_layer/src/providers/online_handler/event_conversions.h"
#include "business_layer/src/providers/online_handler/hangup_helpers.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

namespace {

// The stores' work outlives the handler; its failure is logged, not thrown.
QCoro::Task<> detachedFriendWork(QCoro::Task<> work, std::string what) {
  // Both parameters are taken by value so the coroutine frame owns them. The callers drop the
  // returned task, and the work goes on after the handler's own locals are gone.
  try {
    co_await std::move(work);
  } catch (const std::exception& e) {
    log::error(what + " failed: " + e.what());
  }
}

}  // namespace

void handleFriendOperation(provider::Ref& ref, const relation::AddFriendMessage& p) {
  auto& c = ref.container();
  // The presence of `to` decides the direction. An outgoing request ends here, so the user gets
  // neither a badge update nor a notification for it.
  if (p.has_to()) {
    // Made by the signed-in user on another device: the service already knows.
    (void)detachedFriendWork(FriendRequest::sendRequest(c, models::UserMessageExtension::intoUserStruct(p.to()), false),
                             "friendRequest");
    return;
  }
  // Stays empty when the payload has no validation field, which keeps a missing greeting distinct
  // from an empty one.
  std::optional<std::string> greeting;
  if (p.has_validation()) greeting = p.validation();
  (void)detachedFriendWork(
      FriendRequest::receiveRequest(c, models::UserMessageExtension::intoUserStruct(p.from()), greeting),
      "friendRequest");
  manualUpdateAppBadgeWhileAppInBackground(c);
  const QString body = QString::fromStdString(p.from().nickname()) + l10n::tr().notifyFriendRequestReceived();
  (void)detachedFriendWork(LocalNotification::instance().sendMsgNotification(
                               body, QStringLiteral(R"({"action":"friendRequest"})"), QStringLiteral("Korvella")),
                           "friendRequest notification");
}

// The payload is held by reference and read again after the first wait, so the caller has to keep
// it alive until the task ends.
QCoro::Task<> handleConfirmFriend(provider::Ref& ref, const relation::ConfirmFriendMessage& p) {
  const std::string userId = event_conv::idText(p.user().user_id());
  RelationshipStatus status = RelationshipStatus::accepted;
  switch (p.status()) {
    case -1:
      status = RelationshipStatus::cancelled;
      break;
    case 1:
      status = RelationshipStatus::accepted;
      break;
    case 2:
      status = RelationshipStatus::refused;
      break;
    // An unlisted status ends the handler before any store is touched.
    default:
      co_return;
  }
  auto& c = ref.container();
  auto token = ref.mounted();
  // The new friend's profile is stored before the request's outcome, so the user record is already
  // filled when the outcome is applied.
  if (status == RelationshipStatus::accepted) {
    co_await c.notifier(userProvider(userId)).setUserPartial(models::UserMessageExtension::intoUserStruct(p.user()));
    if (!token) co_return;
  }
  // A cancellation is answered by whoever cancelled; an outcome by the receiver.
  const bool received = status == RelationshipStatus::cancelled ? !p.is_handler() : p.is_handler();
  // Status -1 with is_handler set updates the sent entry, as this user cancelled; status 2 with
  // is_handler set updates the received one, as this user refused.
  co_await FriendRequest::syncRequestResult(
      c, userId, received ? FriendRequestDirection::received : FriendRequestDirection::sent, status);
  if (!token) co_return;
  manualUpdateAppBadgeWhileAppInBackground(c);
}

void handleFriendDeleted(provider::Ref& ref, const relation::DelFriendMessage& p) {
  const std::string userId = event_conv::idText(p.user_id());
  auto& relationship = ref.container().notifier(relationshipProvider);
  switch (p.block()) {
    case 0:
      (void)detachedFriendWork(relationship.deleteFriend(userId), "friendDeleted");
      break;
    case 2:
      relationship.updateBlockUserId(userId);
      break;
    case -2:
      (void)detachedFriendWork(relationship.updateBlockMeByUserId(userId), "friendDeleted");
      break;
    default:
      break;
  }
  // Runs for every block value, also for those the switch leaves alone, and does not wait for the
  // detached store work above.
  hangUpIfDmWithUser(ref, userId);
}

void handleUserInfoUpdated(provider::Ref& ref, const user::UpdateUserMessage& p) {
  const std::string userId = event_conv::idText(p.user_id());
  // The function below may run after the handler has returned, so it carries its own copy of the
  // payload.
  const user::UpdateUserMessage change = p;
  std::function<models::UserStruct(const models::UserStruct&)> apply = [change](const models::UserStruct& held) {
    models::UserStruct next = held;
    // Only fields present in the payload replace held ones: a message with just an avatar leaves
    // the nickname as it was, while a field present but empty overwrites.
    if (change.has_username()) next.username = change.username();
    if (change.has_nickname()) next.nickname = change.nickname();
    if (change.has_avatar()) next.avatar = change.avatar();
    if (change.has_introduction()) next.introduction = change.introduction();
    if (change.has_banner_img()) next.bannerImage = change.banner_img();
    if (change.has_banner_color())
      next.bannerColor = event_conv::opaqueColor(static_cast<uint32_t>(change.banner_color()));
    return next;
  };
  (void)detachedFriendWork(ref.container().notifier(userProvider(userId)).updateFields(std::move(apply)),
                           "userInfoUpdated");
}

}  // namespace korvella::bl
