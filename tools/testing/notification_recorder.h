// A small org.freedesktop.Notifications service for a private bus: records
// every Notify call, answers with ids from 7 up, and emits ActionInvoked as a
// click would. Header-only; a test that includes it links Qt6::DBus and runs moc on it.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

#include <vector>

namespace korvella::testing {

class NotificationRecorder : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  struct Call {
    QString app, icon, title, body;
    QVariantMap hints;
  };
  std::vector<Call> calls;

  // Serves on `bus` (a connection of its own).
  bool serve(QDBusConnection bus) {
    bus_ = bus;
    return bus.registerService("org.freedesktop.Notifications") &&
           bus.registerObject("/org/freedesktop/Notifications", this, QDBusConnection::ExportScriptableSlots);
  }
  // The user clicked notification `id`.
  void click(uint id) {
    auto signal = QDBusMessage::createSignal("/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                             "ActionInvoked");
    signal << id << QStringLiteral("default");
    bus_.send(signal);
  }
  uint lastId() const { return 7 + uint(calls.size()) - 1; }

 public slots:
  Q_SCRIPTABLE uint Notify(const QString& app, uint, const QString& icon, const QString& title, const QString& body,
                           const QStringList&, const QVariantMap& hints, int) {
    calls.push_back({app, icon, title, body, hints});
    return lastId();
  }

 private:
  QDBusConnection bus_{QString()};
};

}  // namespace korvella::testing
