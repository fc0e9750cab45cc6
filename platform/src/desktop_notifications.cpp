/*
 * Sends notifications with a blocking D-Bus call and keeps each payload under the id the daemon
 * returned. A click comes back as a signal carrying that id, which leads to the payload and then
 * to the tap handler.
 */
#include "platform/src/desktop_notifications.h"

#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusReply>

namespace korvella::platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
}  // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject* parent) : QObject(parent), bus_(bus) {
  bus_.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
}

std::optional<uint> DesktopNotifications::show(const DesktopNotification& n) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
  QVariantMap hints;
  if (!n.imagePath.isEmpty()) hints.insert(QStringLiteral("image-path"), n.imagePath);
  // Id 0 asks for a new notification instead of replacing one, the "default" action makes a click
  // on the body report back, and -1 leaves the expiry to the daemon.
  call << QStringLiteral("Korvella") << uint(0) << n.imagePath << n.title << n.body
       << QStringList{QStringLiteral("default"), QString()} << hints << int(-1);
  // Events keep running meanwhile, so an in-process service can answer.
  const QDBusReply<uint> reply = bus_.call(call, QDBus::BlockWithGui, 5000);
  if (!reply.isValid()) return std::nullopt;
  payloads_.insert(reply.value(), n.payload);
  return reply.value();
}

void DesktopNotifications::actionInvoked(uint id, const QString&) {
  const auto it = payloads_.constFind(id);
  // The signal is broadcast, so ids of other programs' notifications arrive here too and find no
  // payload.
  if (it == payloads_.constEnd() || !onTap_) return;
  onTap_(*it);
}

}  // namespace korvella::platform
