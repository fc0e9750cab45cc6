// The tray's quit for real, in a process of its own, for the window controller's test: the boxes of user "42" in
// <folder>, the real window, screen and tray plugins on the session bus, the start-up's store closer and the real
// forced exit. When the panel clicks "Quit", a box write is made that nobody awaits, and a send's slow-mode time is
// left waiting for a frame that never comes, then the quit runs.
#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "app/src/startup.h"
#include "app/utils/src/desktop_tray.h"
#include "app/utils/src/desktop_window.h"
#include "app/utils/src/desktop_window_controller.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/im/send/slow_mode.h"
#include "business_layer/src/providers/im/send_gate.h"
#include "data_access_layer/src/http/preferences.h"
#include "engine/src/view_controller.h"
#include "plugins/src/plugins.h"
#include "tools/testing/await.h"

using namespace korvella;
using app::utils::WindowsDesktopWindowController;

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  if (argc != 2) return 2;
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  dal::Preferences::loadFrom(folder.filePath("preferences.json"));
  boxes::boxesSettings().documentsFolder = folder.path();
  boxes::boxesSettings().secureStore = std::make_shared<secure_store::FileSecureStore>(folder.filePath("secure"));
  testing::await(boxes::openDatabase("42"));

  QQuickWindow window;
  engine::EngineProject project;
  project.appLibraryPath = folder.filePath("no-app.so");
  engine::ViewController engine(800, 600, project, &window);
  plugins::registerWindowManagerPlugin(engine.registrarForPlugin("WindowManagerPlugin"));
  plugins::registerScreenInfoPlugin(engine.registrarForPlugin("ScreenInfoPlugin"));
  plugins::registerTrayPlugin(engine.registrarForPlugin("TrayPlugin"));
  app::utils::DesktopWindow::install(engine.messenger());
  app::utils::DesktopTray::install(engine.messenger());
  window.setGeometry(100, 100, 800, 600);
  window.setVisible(true);

  WindowsDesktopWindowController::setDefaultStoreCloser(app::closeStoresBeforeQuit);
  WindowsDesktopWindowController controller;
  testing::await(controller.initialize());
  app::utils::DesktopTray::instance()->setEventHandler([&controller](const QString& name, std::optional<int> id) {
    if (name == QLatin1String("menuItemClick") && id == WindowsDesktopWindowController::kExitItemId) {
      boxes::Boxes::lastSelectedChannels.put("community-1", "channel-7");
      static std::vector<std::function<void()>> held;  // the frame that would start them never comes
      bl::SendRequestGate gate([](std::function<void()> start) { held.push_back(std::move(start)); });
      bl::saveLastSendMessageTime("channel-7");
    }
    controller.onTrayEvent(name, id);
  });
  std::puts("ready");
  std::fflush(stdout);
  application.exec();
  return 3;  // the quit ends the process before its event loop returns
}
