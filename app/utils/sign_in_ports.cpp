/*
 * Holds the process-wide ports and the root navigator; the router is not owned, and rootRouter
 * gives null once it is destroyed.
 */
#include "app/utils/sign_in_ports.h"

namespace korvella::utils {
namespace {
QPointer<router::Router>& root() {
  static QPointer<router::Router> r;
  return r;
}
}  // namespace

SignInPorts& signInPorts() {
  static SignInPorts ports;
  return ports;
}

void setRootRouter(router::Router* router) { root() = router; }
router::Router* rootRouter() { return root().data(); }

// Without an installed port the toast is dropped silently.
void showToast(SignInToast kind, const QString& text) {
  if (const auto& toast = signInPorts().toast) toast(kind, text);
}

}  // namespace korvella::utils
