/*
 * Keeps the state behind the desktop chrome and tells QML when it changes. The home tab and the
 * navigator are single objects shared by C++ and QML, while the dock switch and the connectivity
 * bar are made by whoever uses them. The setters and the switch's listener drop a value equal to
 * the current one, so their signals mean a real change.
 */
#include "app/components/desktop/src/desktop_chrome.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>

#include "business_layer/src/providers/user/persisted_state.h"
#include "connectivity_service/src/connectivity.h"

namespace korvella::app::desktop {

namespace {

// QML may otherwise take ownership of an object a singleton factory returns and delete it with the
// engine, while C++ still holds the same pointer through instance().
template <class T>
T* keptForQml(T* object) {
  QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
  return object;
}

}  // namespace

HomeIndexWindow* HomeIndexWindow::instance() {
  static auto* window = new HomeIndexWindow(QCoreApplication::instance());
  return window;
}
HomeIndexWindow* HomeIndexWindow::create(QQmlEngine*, QJSEngine*) { return keptForQml(instance()); }

void HomeIndexWindow::setSelectedTab(int tab) {
  if (tab == selectedTab_) return;
  selectedTab_ = tab;
  emit selectedTabChanged();
}

RootNavigator::RootNavigator(QObject* parent) : QObject(parent) {}

RootNavigator* RootNavigator::instance() {
  static auto* navigator = new RootNavigator(QCoreApplication::instance());
  return navigator;
}
RootNavigator* RootNavigator::create(QQmlEngine*, QJSEngine*) { return keptForQml(instance()); }

// Registering a name again replaces its page.
void RootNavigator::registerPlainPage(const QString& name, const QUrl& page) {
  instance()->pages_.insert(name, page);
  emit instance()->pagesChanged();
}
void RootNavigator::setPushHandler(std::function<void(const QUrl&)> push) { instance()->push_ = std::move(push); }

// The last page is stored before the handler and the signal run, so both can already read it.
// Without a handler the push still counts: the signal is sent and the result is true.
bool RootNavigator::pushPlainPage(const QString& name) {
  const auto it = pages_.constFind(name);
  if (it == pages_.constEnd()) return false;
  lastPushed_ = *it;
  if (push_) push_(*it);
  emit pushed(*it);
  return true;
}

// Without a root container the switch stays off. A feature missing from the map counts as off too.
DebugDockSwitch::DebugDockSwitch(QObject* parent) : QObject(parent) {
  auto* container = provider::Container::root();
  if (!container) return;
  const std::string name(bl::experimentalFeatureName(bl::ExperimentalFeature::debugDock));
  subscription_ = container->listen(
      bl::experimentalFeaturesProvider,
      [this, name](const bl::FeatureSwitches*, const bl::FeatureSwitches& next) {
        const auto it = next.find(name);
        const bool on = it != next.end() && it->second;
        if (on == on_) return;
        on_ = on;
        emit onChanged();
      },
      true);
}

// For example, everythingGoesWell after noNetwork gives connectivityNetworkError, but after no
// earlier status it gives an empty key.
QString connectivityBarTextKey(int status, std::optional<int> previousStatus) {
  using connectivity::ConnectivityStatus;
  const auto textOf = [](int s) -> std::optional<QString> {
    switch (ConnectivityStatus(s)) {
      case ConnectivityStatus::socketConnecting:
        return QStringLiteral("connectivityConnecting");
      case ConnectivityStatus::noNetwork:
        return QStringLiteral("connectivityNetworkError");
      case ConnectivityStatus::everythingGoesWell:
        break;
    }
    return std::nullopt;
  };
  if (auto own = textOf(status)) return *own;
  if (previousStatus)
    if (auto earlier = textOf(*previousStatus)) return *earlier;
  return {};
}

// An equal status must return early: otherwise it would overwrite the previous one with itself,
// and a closing strip would lose its text.
void ConnectivityBarState::setStatus(int status) {
  if (status == status_) return;
  previous_ = status_;
  status_ = status;
  emit changed();
}

bool ConnectivityBarState::open() const {
  return connectivity::ConnectivityStatus(status_) != connectivity::ConnectivityStatus::everythingGoesWell;
}

}  // namespace korvella::app::desktop
