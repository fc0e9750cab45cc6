/*
 * Builds the router over the application's route table, installs the sign-in redirect and
 * registers the built screens with the host that QML shows. The latest shell constructed is held
 * in a process-wide pointer, which lets the static route query answer without a shell at hand.
 */
#include "app/shell/src/root_shell.h"

#include "app/routes/generated/app_routes.h"
#include "app/shell/src/sign_in_redirect.h"
#include "provider/src/qml_bridge.h"

namespace korvella::shell {
namespace {
RootShell*& current() {
  static RootShell* shell = nullptr;
  return shell;
}
}  // namespace

RootShell::RootShell(QObject* parent)
    : QObject(parent), router_(std::make_unique<router::Router>(routes::appRoutes())) {
  router_->setGlobalRedirect(
      [context = processRedirectContext()](const router::RouteState& state) { return signInRedirect(state, context); });
  router_->addObserver(&logger_);
  host_ = std::make_unique<router::RouterHost>(*router_);
  for (auto it = routes::builtScreens().cbegin(); it != routes::builtScreens().cend(); ++it)
    host_->registerScreen(it.key(), it.value());
  // Screens under the shell watch providers from QML (the back arrow's unread count, for one).
  provider::ProviderBridge::registerQmlTypes();
  current() = this;
}

RootShell::~RootShell() {
  // A newer shell may have taken the slot; its registration has to survive the older one's end.
  if (current() == this) current() = nullptr;
  // The host was built on a reference to the router, so it goes first.
  host_.reset();
  router_.reset();
}

router::Platform RootShell::layoutPlatform(const QString& value) {
  if (value == QLatin1String("phone")) return {false, false};
  if (value == QLatin1String("mobile-browser")) return {false, true};
  return {};
}

void RootShell::applyLayoutSwitch() { router::setPlatform(layoutPlatform(qEnvironmentVariable("KORVELLA_LAYOUT"))); }

QString RootShell::currentRoute() { return current() ? current()->router().currentMatchedLocation() : QString(); }

}  // namespace korvella::shell
