// Runs the application library inside a view item and hands plugins their registrars.
#pragma once

#include <QtCore/QLibrary>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <map>
#include <memory>

#include "engine/src/app_entry.h"
#include "engine/src/export.h"
#include "engine/src/method_channel.h"

class QQuickItem;
class QQuickWindow;

namespace korvella::engine {

// Where the application and its data lie, and what it is started with.
struct KORVELLA_ENGINE_EXPORT EngineProject {
  QString dataPath;        // folder "data"
  QString assetsPath;      // inside dataPath
  QString icuDataPath;     // inside dataPath; Qt brings its own ICU, so it is not read
  QString appLibraryPath;  // inside dataPath: "app.so"
  QStringList entrypointArguments;
  int uiThreadPolicy = 2;  // application on its own UI turn; with Qt that is the GUI thread's event loop

  // The project for the "data" folder beside the executable.
  static EngineProject forDataFolder(const QString& dataFolder);
};

class ViewController;

class KORVELLA_ENGINE_EXPORT PluginRegistrar {
 public:
  PluginRegistrar(QString name, ViewController* controller) : name_(std::move(name)), controller_(controller) {}
  const QString& pluginName() const { return name_; }
  Messenger* messenger() const;
  QQuickWindow* window() const;
  ViewController* controller() const { return controller_; }
  // Keeps a plugin's state alive as long as the engine.
  void addPlugin(std::shared_ptr<void> plugin) { plugins_.push_back(std::move(plugin)); }

 private:
  QString name_;
  ViewController* controller_;
  std::vector<std::shared_ptr<void>> plugins_;
};

class KORVELLA_ENGINE_EXPORT ViewController : public QObject {
  Q_OBJECT
 public:
  // Loads the application library; `hasEngine()` tells whether that worked. The entry point runs on a later turn,
  // after the host has registered plugins and opened its channels.
  ViewController(int width, int height, const EngineProject& project, QQuickWindow* window);
  ~ViewController() override;

  bool hasEngine() const { return entry_ != nullptr; }
  const EngineProject& project() const { return project_; }
  QQuickItem* view() const { return view_; }
  QQuickWindow* window() const { return window_; }
  Messenger* messenger() const { return messenger_; }
  const QString& loadError() const { return loadError_; }

  PluginRegistrar* registrarForPlugin(const QString& name);
  // Names in the order registrars were first asked for.
  const QStringList& pluginNames() const { return pluginOrder_; }

  void forceRedraw();

 signals:
  // The entry point returned a failure code.
  void startFailed(int code);
  void started();

 private:
  void runEntry();

  EngineProject project_;
  QQuickWindow* window_;
  QQuickItem* view_ = nullptr;
  Messenger* messenger_ = nullptr;
  QLibrary library_;
  KorvellaAppMain entry_ = nullptr;
  QString loadError_;
  std::map<QString, std::unique_ptr<PluginRegistrar>> registrars_;
  QStringList pluginOrder_;
};

}  // namespace korvella::engine
