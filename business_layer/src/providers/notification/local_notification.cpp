/*
 * Shows desktop notifications and turns clicked ones back into decoded payloads for registered
 * listeners. Sending checks a preference, resolves a picture from the payload's channel and hands
 * everything to the desktop facility; the tap handler installed by init() later receives a payload
 * string, decodes it and broadcasts it. A payload that launched the process goes into a separate
 * slot instead, where it waits to be consumed. Incoming calls are independent of this: their data
 * becomes a JSON parameter object for a replaceable call-screen hook, and is dropped while the app
 * is in the foreground.
 */
#include "business_layer/src/providers/notification/local_notification.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/store_links.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/storage/file_cache_manager.h"
#include "data_access_layer/src/http/preferences.h"
#include "extensions/src/logger.h"
#include "platform/src/desktop_notifications.h"
#include "tray/src/app_lifecycle.h"

namespace korvella::bl {

namespace {
// Filled by init(), emptied by consumePushNotificationPayload() or reset(). The listener broadcast
// has no buffer, so a launch payload sent that way would be lost if nobody listened yet.
std::optional<models::PushNotification> pendingLaunchPayload;

QByteArray drawnLogo() {
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(QColor(0x09, 0x55, 0xfa));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(image.rect());
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // ICO writing depends on a Qt image plugin. Where it is unavailable the bytes are PNG, although
  // fallbackPicturePath() still names the file .ico.
  if (!image.save(&buffer, "ICO")) image.save(&buffer, "PNG");
  return bytes;
}

// The url is taken by value so that it lives in the coroutine frame while the download is awaited.
QCoro::Task<QString> cachedFile(QString url) {
  if (const auto& get = localNotificationSettings().getSingleFile) co_return co_await get(url);
  const FileInfo info = co_await fileCacher().getSingleFile(url);
  co_return info.file;
}
}  // namespace

LocalNotificationSettings& localNotificationSettings() {
  static LocalNotificationSettings settings;
  return settings;
}

LocalNotification& LocalNotification::instance() {
  static LocalNotification one;
  return one;
}

// lastListener_ keeps counting, so an id handed out before the reset can never remove a listener
// added after it.
void LocalNotification::reset() {
  nextId = 0;
  listeners_.clear();
  subscribed_ = false;
  pendingLaunchPayload.reset();
}

std::shared_ptr<platform::DesktopNotifications> LocalNotification::facility() {
  auto& settings = localNotificationSettings();
  if (!settings.facility) settings.facility = std::make_shared<platform::DesktopNotifications>();
  return settings.facility;
}

QCoro::Task<> LocalNotification::init() {
  auto& settings = localNotificationSettings();
  if (!subscribed_ && settings.subscribeOpenedPushes) {
    // Set only when a subscribe hook exists, so a later init() can still subscribe once one is
    // provided. The tap handler below is installed on each call.
    subscribed_ = true;
    settings.subscribeOpenedPushes([this](const Json& data) { add(models::PushNotification::fromJson(data)); });
  }
  facility()->setTapHandler([this](const QString& payload) { onTap(payload); });
  if (auto launch = facility()->launchPayload())
    pendingLaunchPayload = models::PushNotification::fromJson(Json::parse(launch->toStdString()));
  co_return;
}

// An empty payload is ignored and an undecodable one, such as "not json", is logged and dropped,
// so listeners only get payloads that decoded.
void LocalNotification::onTap(const QString& payload) {
  if (payload.isEmpty()) return;
  std::optional<models::PushNotification> decoded;
  try {
    decoded = models::PushNotification::fromJson(Json::parse(payload.toStdString()));
  } catch (const std::exception& e) {
    log::error(std::string("Failed to decode notification payload: ") + e.what());
    return;
  }
  add(decoded);
  if (decoded->as<models::PushNotificationIM>()) (void)cancelGroupNotifications();
}

QCoro::Task<> LocalNotification::cancelGroupNotifications() { co_return; }

std::uint64_t LocalNotification::listenSelectNotification(Listener listener) {
  listeners_[++lastListener_] = std::move(listener);
  return lastListener_;
}

void LocalNotification::unlisten(std::uint64_t id) { listeners_.erase(id); }

void LocalNotification::add(const std::optional<models::PushNotification>& payload) {
  // Iterates over a copy, so a listener may add or remove listeners while it is being called. One
  // removed during the round is still called in that round.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(payload);
}

QCoro::Task<> LocalNotification::sendMsgNotification(QString body, QString payload, QString title, bool) {
  const auto open = dal::Preferences::instance().get(QStringLiteral("openNotificationFlag"));
  // Only a stored boolean false switches notifications off; a missing or non-boolean value counts
  // as on. Returning here also leaves nextId untouched.
  if (open && open->is_boolean() && !open->get<bool>()) co_return;
  const QString image = co_await getWindowsImage(payload);
  // Taken after the picture is awaited, so overlapping sends are numbered in the order their
  // pictures arrive. Here the number serves only the log line.
  const int id = nextId++;
  platform::DesktopNotification notification{title, body, payload, QUrl(image).toLocalFile()};
  if (!facility()->show(notification)) log::warning("notification " + std::to_string(id) + " not shown: no daemon");
}

// A group chat uses its own icon, another direct channel the recipient's avatar, and a channel
// that is not direct its community's icon. A payload without a string channel_id, such as
// {"action":"friendRequest"}, goes straight to the fallback.
QCoro::Task<QString> LocalNotification::getWindowsImage(QString payload) {
  QString path;
  try {
    const Json json = Json::parse(payload.toStdString());
    if (json.is_object() && json.contains("channel_id") && json["channel_id"].is_string()) {
      const std::string channelId = json["channel_id"].get<std::string>();
      std::optional<std::string> url;
      if (const auto dm = dmChannelOf(channelId)) {
        if (dm->type == models::ChannelType::groupChat) {
          url = dm->icon;
        } else if (auto* root = provider::Container::root()) {
          const UserState& user = root->read(userProvider(dm->recipient));
          if (user) url = user->avatar;
        }
      } else if (auto* root = provider::Container::root()) {
        const models::ChannelPtr channel = channelOf(channelId);
        const auto* community = root->read(communitiesProvider).find(channel ? channel->communityId : std::string());
        if (community) url = community->icon;
      }
      if (url && !url->empty()) path = co_await cachedFile(QString::fromStdString(*url));
    }
  } catch (const std::exception& e) {
    log::warning(std::string("notification picture not fetched, using the fallback: ") + e.what());
    path.clear();
  }
  // Missing channel, missing icon, empty download path and caught error all meet here.
  if (path.isEmpty()) path = fallbackPicturePath();
  co_return QUrl::fromLocalFile(path).toString();
}

QString LocalNotification::fallbackPicturePath() {
  auto& settings = localNotificationSettings();
  const QString folder = settings.tempFolder.isEmpty() ? QDir::tempPath() : settings.tempFolder;
  const QString path = QDir(folder).filePath(QStringLiteral("logo_windows.ico"));
  // exists() follows links and is false for a dangling one, hence the separate link test. An
  // existing file is reused without looking at its content.
  if (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) return path;
  // The folder may be shared: create the file exclusively, never through a link.
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    file.write(settings.fallbackPicture ? settings.fallbackPicture() : drawnLogo());
  }
  return path;
}

QCoro::Task<std::optional<models::PushNotification>> consumePushNotificationPayload() {
  auto payload = std::move(pendingLaunchPayload);
  // Moving from an optional leaves it engaged with a moved-from value; without the reset a second
  // call would return that instead of nothing.
  pendingLaunchPayload.reset();
  co_return payload;
}

CallScreen& callScreen() {
  static CallScreen screen;
  return screen;
}

namespace {
using CallData = std::map<std::string, std::optional<std::string>>;

Json incomingCallParameters(const CallData& data) {
  // An absent key and a key without a value both become JSON null, which is what either() tests
  // before trying its second spelling.
  auto value = [&](const char* key) -> Json {
    auto it = data.find(key);
    return it != data.end() && it->second ? Json(*it->second) : Json();
  };
  auto either = [&](const char* first, const char* second) {
    Json v = value(first);
    return v.is_null() ? value(second) : v;
  };
  // One fresh id per call, used both as "id" and as "callUUID" in the extra data, so the two can
  // be matched.
  const std::string callId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  Json params = Json::object();
  params["id"] = callId;
  params["nameCaller"] = value("user_name");
  params["appName"] = "Korvella";
  params["avatar"] = value("user_avatar");
  params["handle"] = "0000000000";
  params["type"] = 0;
  params["duration"] = 30000;
  params["textAccept"] = "Accept";
  params["textDecline"] = "Decline";
  params["missedCallNotification"] = Json{{"showNotification", true}, {"subtitle", "Missed call"},
                                          {"callbackText", "Call back"}, {"isShowCallback", true}};
  params["extra"] = Json{{"channelId", either("channel_id", "channelId")},
                         {"messageId", either("msg_id", "messageId")},
                         {"callUUID", callId}};
  params["headers"] = Json{{"platform", "qt"}};
  return params;
}

void handOverIncomingCall(const CallData& data) {
  const auto& screen = callScreen();
  // The hook, when set, decides alone; the lifecycle service is asked only without it.
  const bool foreground =
      screen.isInForeground ? screen.isInForeground() : lifecycle::AppLifecycleService::instance().isInForeground();
  if (foreground) {
    log::info("[CallKit] App处于前台，跳过显示CallKit/VoIP");
    return;
  }
  const Json params = incomingCallParameters(data);
  if (screen.showIncoming) {
    screen.showIncoming(params);
  } else {
    log::info("[CallKit] no call screen on this platform");
  }
}
}  // namespace

QCoro::Task<> showCallkitIncoming(std::map<std::string, std::optional<std::string>> data) {
  handOverIncomingCall(data);
  co_return;
}

QCoro::Task<> consumeIncomingCallAlert(std::string) { co_return; }
QCoro::Task<> checkAndConsumeAcceptedCall() { co_return; }

}  // namespace korvella::bl
