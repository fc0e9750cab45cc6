// A small org.freedesktop.ScreenSaver service for a private bus: counts the inhibitions asked for and holds the
// ones still active. Header-only; a test that includes it links Qt6::DBus and runs moc on it.
#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtDBus/QDBusAbstractAdaptor>
#include <QtDBus/QDBusConnection>

namespace korvella::testing {

class ScreenSaverRecorder : public QObject {
  Q_OBJECT
 public:
  int inhibits = 0;
  QList<uint> active;

  // Serves on `bus` (a connection of its own).
  bool serve(QDBusConnection bus);
};

class ScreenSaverAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
 public:
  explicit ScreenSaverAdaptor(ScreenSaverRecorder* saver) : QDBusAbstractAdaptor(saver), saver_(saver) {}
 public slots:
  uint Inhibit(const QString&, const QString&) {
    ++saver_->inhibits;
    const uint cookie = 100 + uint(saver_->inhibits);
    saver_->active << cookie;
    return cookie;
  }
  void UnInhibit(uint cookie) { saver_->active.removeAll(cookie); }

 private:
  ScreenSaverRecorder* saver_;
};

inline bool ScreenSaverRecorder::serve(QDBusConnection bus) {
  new ScreenSaverAdaptor(this);
  return bus.registerObject("/org/freedesktop/ScreenSaver", this, QDBusConnection::ExportAdaptors) &&
         bus.registerService("org.freedesktop.ScreenSaver");
}

}  // namespace korvella::testing
