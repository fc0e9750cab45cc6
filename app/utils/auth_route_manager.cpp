#include "app/utils/auth_route_manager.h"

namespace korvella::utils {
namespace {

struct Holder {
  std::unique_ptr<provider::ObservableValue<AuthStack>> value;
  // The start-up check of a remembered user opens the sign-in screen and asks for the
  // address-change step at once; the step must not be lost before the screen exists.
  bool ipChangeWaiting = false;
};
Holder& holder() {
  static Holder h;
  return h;
}

void assign(std::vector<AuthRouteData> next) {
  holder().value->setValue(std::make_shared<const std::vector<AuthRouteData>>(std::move(next)));
}

}  // namespace

provider::ObservableValue<AuthStack>& AuthRouteManager::stack() {
  Holder& h = holder();
  if (!h.value) {
    std::vector<AuthRouteData> initial{AuthRouteData{AuthMode::login, {}}};
    if (h.ipChangeWaiting) initial.push_back(AuthRouteData{AuthMode::ipChange, {}});
    h.ipChangeWaiting = false;
    h.value = std::make_unique<provider::ObservableValue<AuthStack>>(
        std::make_shared<const std::vector<AuthRouteData>>(std::move(initial)));
  }
  return *h.value;
}

bool AuthRouteManager::exists() { return holder().value != nullptr; }

AuthRouteData AuthRouteManager::top() { return stack().value()->back(); }

void AuthRouteManager::push(AuthMode mode, std::any data) {
  if (!exists()) {
    if (mode == AuthMode::ipChange) holder().ipChangeWaiting = true;
    return;
  }
  std::vector<AuthRouteData> next = *stack().value();
  next.push_back(AuthRouteData{mode, std::move(data)});
  assign(std::move(next));
}

void AuthRouteManager::replace(AuthMode mode) {
  std::vector<AuthRouteData> next = *stack().value();
  next.back() = AuthRouteData{mode, {}};
  assign(std::move(next));
}

void AuthRouteManager::pop() {
  if (!exists() || stack().value()->size() <= 1) return;
  std::vector<AuthRouteData> next = *stack().value();
  next.pop_back();
  assign(std::move(next));
}

void AuthRouteManager::reset(AuthMode mode) {
  if (!exists()) {
    holder().ipChangeWaiting = false;  // a reset replaces whatever was asked for before
    return;
  }
  assign({AuthRouteData{mode, {}}});
}

void AuthRouteManager::dispose() { holder().value.reset(); }

}  // namespace korvella::utils
