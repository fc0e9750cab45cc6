// The korvella program: one instance per user, the main window, the application library.
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQuick/QQuickWindow>

#include "engine/src/view_controller.h"
#include "extensions/src/logger.h"
#include "host/src/first_frame_stamp.h"
#include "host/src/host_arguments.h"
#include "host/src/host_window.h"
#include "host/src/load_tables.h"
#include "host/src/mini_program/on_demand_channels.h"
#include "host/src/version.h"
#include "platform/src/single_instance.h"
#include "platform/src/window_activation.h"
#include "plugins/src/plugins.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// glibc gives each thread that allocates an arena of its own, up to eight per core, and every arena keeps what
// was freed in it. The client's threads (the scene graph's, the network's, the pools') mostly wait, so two arenas
// serve them all. Past the cap glibc hands each new thread the next arena in turn, the main thread's included:
// which thread's heap lies in which arena changes from start to start, only their sum compares. One arena alone
// measured no smaller. Before the first thread starts; a user's own setting wins.
void capMallocArenas() {
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (std::getenv("MALLOC_ARENA_MAX") || (tunables && std::strstr(tunables, "arena_max"))) return;
  mallopt(M_ARENA_MAX, 2);
}

// Qt Quick sizes its image atlas to the window rounded up to powers of two: 2048 x 1024 pixels, 8 MiB, for the
// main window, of which a screen's icons and pictures fill a corner. A 1024 x 512 one holds them; a full atlas
// gets a second one, and a picture over 512 pixels a texture of its own, drawn the same. A user's setting wins.
void limitImageAtlas() {
  if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH")) qputenv("QSG_ATLAS_WIDTH", "1024");
  if (!qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) qputenv("QSG_ATLAS_HEIGHT", "512");
}

// The home's first frame ends start-up, which frees far more than it keeps, and the conversation it opens keeps
// a cursor blinking, so the window is not still again for long. Trim once that frame is on screen, and once more
// when the conversation's first page has had time to come in and be drawn.
class HomeShownTrim : public QObject {
 public:
  HomeShownTrim(QQuickWindow* window, std::function<void()> trim)
      : QObject(window), window_(window), trim_(std::move(trim)) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == korvella::host::kHomeShownProperty) {
      window_->removeEventFilter(this);
      // From the render thread, queued to this object's.
      connect(
          window_, &QQuickWindow::frameSwapped, this,
          [this] {
            trim_();
            QTimer::singleShot(5000, this, trim_);
          },
          Qt::SingleShotConnection);
      window_->update();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QQuickWindow* window_;
  std::function<void()> trim_;
};

// Libraries keep loading until a screen's first frame (the GL driver, QML plugins) and with each new screen: their
// relocation tables and start-up code go once the frame is on screen, and with every trim after it.
void releaseLoadTables() {
  if (const std::size_t released = korvella::host::releaseLoadTimePages())
    korvella::log::info("Relocation tables and start-up code handed back: " + std::to_string(released >> 10) + " KiB");
}

// glibc hands back only the top of a heap by itself, and start-up and every new screen free far more than they
// keep: once the window has painted nothing for two seconds, the free pages of all arenas go back; a window that
// keeps painting (a blinking cursor) trims once a minute meanwhile.
void trimHeapWhenStill(QQuickWindow* window) {
  auto* still = new QTimer(window);
  still->setSingleShot(true);
  still->setInterval(2000);
  auto since = std::make_shared<QElapsedTimer>();
  since->start();
  const auto trim = [since] {
    malloc_trim(0);
    releaseLoadTables();
    since->restart();
  };
  QObject::connect(still, &QTimer::timeout, trim);
  // From the render thread, queued to the timer's.
  QObject::connect(window, &QQuickWindow::frameSwapped, still, [still, since, trim] {
    if (since->elapsed() >= 60000) trim();
    still->start();
  });
  new HomeShownTrim(window, trim);
  QObject::connect(window, &QQuickWindow::frameSwapped, window, releaseLoadTables, Qt::SingleShotConnection);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace korvella;
  capMallocArenas();
  limitImageAtlas();
  // Read before Qt takes its own options out of argv.
  const QStringList arguments = host::commandLineArguments(argc, argv);

  host::mini_program::prepareOnDemandBrowser();
  QGuiApplication application(argc, argv);
  host::mini_program::allowBrowserContexts();
  QGuiApplication::setApplicationName(QStringLiteral("korvella"));
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Korvella"));
  QGuiApplication::setApplicationVersion(QStringLiteral(KORVELLA_VERSION_TEXT));
  QGuiApplication::setDesktopFileName(QStringLiteral("korvella"));
  QGuiApplication::setQuitOnLastWindowClosed(false);

  platform::SingleInstance instance(QStringLiteral("com.korvella.app"));
  switch (instance.acquire()) {
    case platform::SingleInstance::Role::second:
      // The running one gets our link and raises its window; when it cannot be reached the link is lost.
      if (!instance.forward(arguments)) log::warning("The running instance did not take the link");
      return 0;
    case platform::SingleInstance::Role::failed:
      log::warning("No private runtime folder: running without the single-instance guard");
      break;
    case platform::SingleInstance::Role::first:
      if (!instance.listen()) log::warning("Cannot accept links from later starts");
      break;
  }

  auto project = engine::EngineProject::forDataFolder(QDir(QCoreApplication::applicationDirPath()).filePath("data"));
  project.entrypointArguments = arguments;
  project.uiThreadPolicy = 2;

  host::HostWindow window(project);
  if (!window.create(QStringLiteral("Korvella"), QPoint(10, 10), QSize(1080, 720))) return 1;
  host::stampFirstFrame(window.window());
  host::mini_program::shareWindowContextWithBrowser(window.window());
  trimHeapWhenStill(window.window());

  QObject::connect(window.controller(), &engine::ViewController::startFailed, &application,
                   [] { QCoreApplication::exit(1); });
  QObject::connect(&instance, &platform::SingleInstance::argumentsReceived, &application,
                   [&window](const QStringList& forwarded) {
                     log::info("Another start handed over " + std::to_string(forwarded.size()) + " arguments");
                     plugins::deliverForwardedArguments(window.controller(), forwarded);
                     platform::activateWindow(window.window());
                   });
  // Quit when the main window goes, not when it is merely hidden.
  QObject::connect(window.window(), &host::MainQuickWindow::closeAccepted, &application,
                   [] { QCoreApplication::exit(0); });

  const int code = application.exec();
  window.destroy();
  return code;
}
