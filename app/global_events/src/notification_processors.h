// Incoming messages turned into desktop notifications, and a clicked
// notification (or the one that launched the application) turned into a jump
// to its conversation.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <qcoro/qcorotask.h>

#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/models/push_notification.h"
#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/message.h"

namespace korvella::provider {
class Container;
}

namespace korvella::global_events {

// What the notification and jump processors reach outside themselves. Unset
// members take the process's own.
struct NotificationPorts {
  std::function<bool()> windowFocused;  // the main window has the input focus
  std::function<QCoro::Task<>()> showForWindows;
  std::function<QCoro::Task<>(QString title, QString body, QString payload)> show;  // the local notifications
  // The jump's steps into the home screen.
  std::function<void(int tab)> selectHomeTab;
  std::function<void(const std::string& channelId, std::optional<int64_t> messageId,
                     std::optional<std::string> communityId)>
      setChannelInitMessageId;
  std::function<void(const std::string& channelId)> openChannel;
  std::function<QCoro::Task<>(std::string channelId)> activeDmByChannelId;  // fetches and stores it
  std::function<void(const std::string& channelId)> openFriendRequests;
  std::function<void(const std::string& channelId)> openGroupApplyList;
  std::function<bool()> navigatorMounted;
};
NotificationPorts& notificationPorts();

// Text operations of the notification body.
QString removeMarkdownSymbols(const QString& text);
QString extractCircleNoticeBody(const QString& text);

bool shouldSendNotification(const std::string& channelId);
QCoro::Task<std::pair<QString, QString>> getTitleAndBody(provider::Container& container, bool isDm,
                                                         models::MessageStruct message, bool bodyOnly = false);
// The click payload of a message's notification.
models::PushNotificationIM notificationPayloadOf(const models::MessageStruct& message);
QCoro::Task<> sendNotificationIfNecessary(provider::Container& container, GlobalEventIMSendNotification event);

// Acts on a clicked payload, or, without one, on the launch payload.
QCoro::Task<> processPushNotification(std::optional<models::PushNotification> payload, provider::Container& container,
                                      bool fromOffline = false);

QCoro::Task<> jumpToMessage(std::string channelId, std::string messageId, provider::Container& container,
                            std::optional<models::ChannelType> channelType = std::nullopt,
                            std::optional<models::PushPType> pType = std::nullopt);

// The bus subscription and the click subscription; destroying it cancels both.
class NotificationSubscriptions {
 public:
  NotificationSubscriptions() = default;
  NotificationSubscriptions(const NotificationSubscriptions&) = delete;
  NotificationSubscriptions& operator=(const NotificationSubscriptions&) = delete;
  ~NotificationSubscriptions();
  GlobalEventSubscription messages;
  std::uint64_t clicks = 0;
};
void listenGlobalEvents(NotificationSubscriptions& into, provider::Container& container);

}  // namespace korvella::global_events
