/*
 * Builds the messenger and the root item, loads the application library and starts its entry point
 * on a later event-loop turn. The host uses that gap to register plugins and connect to the
 * signals, which report how the start went.
 */
#include "engine/src/view_controller.h"

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <string>
#include <vector>

#include "engine/src/app_entry.h"

namespace korvella::engine {

EngineProject EngineProject::forDataFolder(const QString& dataFolder) {
  const QDir data(dataFolder);
  EngineProject project;
  project.dataPath = data.path();
  project.assetsPath = data.filePath(QStringLiteral("assets"));
  project.icuDataPath = data.filePath(QStringLiteral("icudtl.dat"));
  project.appLibraryPath = data.filePath(QStringLiteral("app.so"));
  return project;
}

Messenger* PluginRegistrar::messenger() const { return controller_->messenger(); }
QQuickWindow* PluginRegistrar::window() const { return controller_->window(); }

ViewController::ViewController(int width, int height, const EngineProject& project, QQuickWindow* window)
    : project_(project), window_(window) {
  // Made before loading, so messenger() and view() are usable even when the library fails; entry_
  // then stays null and hasEngine() is false.
  messenger_ = new Messenger(this);
  view_ = new QQuickItem();
  view_->setSize(QSizeF(width, height));

  library_.setFileName(project_.appLibraryPath);
  if (!library_.load()) {
    loadError_ = library_.errorString();
    return;
  }
  entry_ = reinterpret_cast<KorvellaAppMain>(library_.resolve(KORVELLA_APP_ENTRY_SYMBOL));
  if (!entry_) {
    loadError_ = library_.errorString();
    return;
  }
  // Tied to this object: if it is destroyed before that turn, the entry point does not run.
  QTimer::singleShot(0, this, &ViewController::runEntry);
}

ViewController::~ViewController() {
  // The application's objects live under the view; they go before the library is unloaded (never, see below).
  delete view_;
  registrars_.clear();
  // The library stays mapped: Qt may still hold pointers into it (metatypes, QML types) until exit.
}

PluginRegistrar* ViewController::registrarForPlugin(const QString& name) {
  // operator[] leaves an empty slot for a new name, so the name is listed once and later requests
  // get the same registrar.
  auto& slot = registrars_[name];
  if (!slot) {
    slot = std::make_unique<PluginRegistrar>(name, this);
    pluginOrder_ << name;
  }
  return slot.get();
}

void ViewController::forceRedraw() {
  if (window_) window_->update();
}

void ViewController::runEntry() {
  std::vector<std::string> utf8;
  for (const auto& argument : project_.entrypointArguments) utf8.push_back(argument.toStdString());
  // The pointers refer into utf8, which must be complete first because growing it could move the
  // strings. context and argv last only until entry_ returns, so the application must copy what it
  // keeps.
  std::vector<const char*> argv;
  for (const auto& argument : utf8) argv.push_back(argument.c_str());
  const KorvellaAppContext context{KORVELLA_APP_CONTEXT_VERSION, messenger_, view_};
  const int code = entry_(&context, static_cast<int>(argv.size()), argv.data());
  if (code != 0) {
    emit startFailed(code);
    return;
  }
  emit started();
}

}  // namespace korvella::engine
