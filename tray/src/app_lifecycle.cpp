#include "tray/src/app_lifecycle.h"

#include <QtGui/QGuiApplication>

namespace korvella::lifecycle {

std::string_view toString(AppLifecycleState state) {
  switch (state) {
    case AppLifecycleState::resumed: return "resumed";
    case AppLifecycleState::inactive: return "inactive";
    case AppLifecycleState::hidden: return "hidden";
    case AppLifecycleState::paused: return "paused";
    case AppLifecycleState::detached: return "detached";
  }
  return "detached";
}

namespace {
AppLifecycleState fromQt(Qt::ApplicationState s) {
  switch (s) {
    case Qt::ApplicationActive: return AppLifecycleState::resumed;
    case Qt::ApplicationInactive: return AppLifecycleState::inactive;
    case Qt::ApplicationHidden: return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended: return AppLifecycleState::paused;
  }
  return AppLifecycleState::inactive;
}
}  // namespace

AppLifecycleBinding& AppLifecycleBinding::instance() {
  static auto* binding = new AppLifecycleBinding;
  return *binding;
}

AppLifecycleBinding::AppLifecycleBinding() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    // Offscreen and headless sessions never activate; count them as in front.
    if (QGuiApplication::applicationState() != Qt::ApplicationInactive ||
        QGuiApplication::platformName() != QLatin1String("offscreen"))
      current_ = fromQt(QGuiApplication::applicationState());
    connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState s) { notify(fromQt(s)); });
  }
}

void AppLifecycleBinding::notify(AppLifecycleState state) {
  current_ = state;
  emit stateChanged(state);
}

AppLifecycleService& AppLifecycleService::instance() {
  static auto* service = new AppLifecycleService;
  return *service;
}

AppLifecycleService::AppLifecycleService() {
  connect(&AppLifecycleBinding::instance(), &AppLifecycleBinding::stateChanged, this,
          [this](AppLifecycleState s) { didChangeAppLifecycleState(s); });
}

bool AppLifecycleService::isInForeground() const {
  return (last_ ? *last_ : AppLifecycleBinding::instance().current()) == AppLifecycleState::resumed;
}

}  // namespace korvella::lifecycle
