// The application's side of the tray plugin: the icon, its tooltip and menu, and the panel's clicks.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace korvella::engine {
class Messenger;
class MethodChannel;
}  // namespace korvella::engine

namespace korvella::app::utils {

struct TrayMenuItem {
  int id = 0;
  QString key;
  QString label;
  QString type = QStringLiteral("normal");
  bool enabled = true;
};

class DesktopTray {
 public:
  explicit DesktopTray(engine::Messenger* messenger);
  ~DesktopTray();

  static DesktopTray* instance();
  static void install(engine::Messenger* messenger);
  static void uninstall();

  // A path relative to the asset folder, or absolute.
  QCoro::Task<> setIcon(QString iconPath);
  QCoro::Task<> setToolTip(QString toolTip);
  QCoro::Task<> setContextMenu(std::vector<TrayMenuItem> items);
  QCoro::Task<> popUpContextMenu();
  QCoro::Task<> destroy();
  // Whether a panel shows the icon now; without one a window hidden to the tray could not be found again.
  QCoro::Task<bool> isAvailable();

  // "mouseDown", "rightMouseDown", "menuItemClick" (with the item's id), and whatever else the tray reports.
  using EventHandler = std::function<void(const QString& eventName, std::optional<int> id)>;
  void setEventHandler(EventHandler handler);

 private:
  std::unique_ptr<engine::MethodChannel> channel_;
  EventHandler handler_;
};

}  // namespace korvella::app::utils
