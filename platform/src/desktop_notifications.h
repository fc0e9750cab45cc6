// Desktop notifications over org.freedesktop.Notifications: shows one with a
// payload and hands the payload of a clicked one to the tap handler.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtDBus/QDBusConnection>

#include <functional>
#include <optional>

namespace korvella::platform {

struct DesktopNotification {
  QString title;
  QString body;
  QString payload;
  QString imagePath;  // local file; icon and "image-path" hint
};

class DesktopNotifications : public QObject {
  Q_OBJECT
 public:
  explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

  // Called with the payload of a clicked notification (or one of its actions).
  void setTapHandler(std::function<void(const QString& payload)> handler) { onTap_ = std::move(handler); }
  // The daemon's id, or none when no daemon answered.
  std::optional<uint> show(const DesktopNotification& notification);
  // No launch by notification here: always none.
  std::optional<QString> launchPayload() const { return std::nullopt; }

 private slots:
  void actionInvoked(uint id, const QString& actionKey);

 private:
  QDBusConnection bus_;
  QHash<uint, QString> payloads_;
  std::function<void(const QString&)> onTap_;
};

}  // namespace korvella::platform
