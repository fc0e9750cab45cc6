// The one owner of desktop notifications: shows a message or friend-request
// notification with its picture and payload, and turns a clicked one back
// into a PushNotification on a stream the global event processing follows.
// Plus the incoming-call hand-over to the call screen.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/models/push_notification.h"

namespace korvella::platform {
class DesktopNotifications;
}

namespace korvella::bl {

// What a run needs from outside; tests replace parts of it.
struct LocalNotificationSettings {
  // The desktop facility; created on first use over the session bus.
  std::shared_ptr<platform::DesktopNotifications> facility;
  // Where the fallback picture is copied; the system's temporary folder when empty.
  QString tempFolder;
  // The fallback picture's bytes; a drawn logo when unset.
  std::function<QByteArray()> fallbackPicture;
  // The local path of the file at a web address (the file cache by default).
  std::function<QCoro::Task<QString>(QString url)> getSingleFile;
  // Remote push messages that opened the app: none on the desktop.
  std::function<void(std::function<void(const Json& data)>)> subscribeOpenedPushes;
};
LocalNotificationSettings& localNotificationSettings();

class LocalNotification {
 public:
  static LocalNotification& instance();

  // Subscribes to opened pushes once and installs the tap handler.
  QCoro::Task<> init();
  // Nothing when the "openNotificationFlag" preference is false. A picture
  // that cannot be fetched is logged and the fallback one used.
  QCoro::Task<> sendMsgNotification(QString body, QString payload, QString title, bool isCall = false);
  QCoro::Task<QString> getWindowsImage(QString payload);
  QCoro::Task<> cancelGroupNotifications();

  using Listener = std::function<void(const std::optional<models::PushNotification>&)>;
  // A broadcast without buffer: payloads added while nobody listens are lost.
  std::uint64_t listenSelectNotification(Listener listener);
  void unlisten(std::uint64_t id);

  // The facility's tap handler.
  void onTap(const QString& payload);

  int nextId = 0;

  // Back to a fresh instance (tests).
  void reset();

 private:
  void add(const std::optional<models::PushNotification>& payload);
  QString fallbackPicturePath();
  std::shared_ptr<platform::DesktopNotifications> facility();

  std::map<std::uint64_t, Listener> listeners_;
  std::uint64_t lastListener_ = 0;
  bool subscribed_ = false;
};

// The payload of the notification that launched the process, once.
QCoro::Task<std::optional<models::PushNotification>> consumePushNotificationPayload();

// The call screen: none on the desktop, where the hand-over only logs.
struct CallScreen {
  std::function<bool()> isInForeground;
  std::function<void(const Json& parameters)> showIncoming;
};
CallScreen& callScreen();

QCoro::Task<> showCallkitIncoming(std::map<std::string, std::optional<std::string>> data);
QCoro::Task<> consumeIncomingCallAlert(std::string channelId);
QCoro::Task<> checkAndConsumeAcceptedCall();

}  // namespace korvella::bl
