#include "tray/src/tray.h"

#include <QtDBus/QDBusMessage>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include "extensions/src/logger.h"

namespace korvella::tray {

namespace {

std::unique_ptr<Tray>& trayInstance() {
  static std::unique_ptr<Tray> instance;
  return instance;
}

void alertFirstWindow() {
  const auto windows = QGuiApplication::topLevelWindows();
  if (!windows.isEmpty()) windows.first()->alert(0);
}

void runQuietly(const std::function<void()>& op, const char* what) {
  if (!op) return;
  try {
    op();
  } catch (const std::exception& e) {
    log::debug(std::string("[Tray] ") + what + " failed: " + e.what());
  }
}

}  // namespace

TrayLinux::TrayLinux(TrayOptions options) : options_(std::move(options)) {
  if (!options_.flash) options_.flash = alertFirstWindow;
}

void TrayLinux::setCount(int count) {
  if (count > 0 && count != last_) runQuietly(options_.flash, "flash");
  last_ = count;
  updateBadge(count);
}

void TrayLinux::clearBadge() {
  runQuietly(options_.resetFlash, "reset flash");
  updateBadge(0);
}

void TrayLinux::showAsDot() {
  // The launcher badge has no dot: a dot shows as no badge.
  clearBadge();
}

void TrayLinux::updateBadge(int count) {
  QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kLauncherEntryPath),
                                                   QString::fromLatin1(kLauncherEntryInterface),
                                                   QStringLiteral("Update"));
  QVariantMap props;
  props.insert(QStringLiteral("count"), QVariant::fromValue(qint64(count)));
  props.insert(QStringLiteral("count-visible"), count > 0);
  signal << options_.appUri << props;
  const QDBusConnection bus = options_.bus ? *options_.bus : QDBusConnection::sessionBus();
  // The badge is decoration: no bus, no badge, and the caller goes on.
  if (!bus.isConnected() || !bus.send(signal)) log::debug("[Tray] badge update not sent: no session bus");
}

Tray& configureTray(TrayOptions options) {
  trayInstance() = std::make_unique<Tray>(std::move(options));
  return *trayInstance();
}

Tray* tray() { return trayInstance().get(); }

void setTray(int count, bool badge) {
  Tray* t = tray();
  if (!t) return;
  if (count >= 1)
    t->setCount(count);
  else if (badge)
    t->showAsDot();
  else
    t->clearBadge();
}

}  // namespace korvella::tray
