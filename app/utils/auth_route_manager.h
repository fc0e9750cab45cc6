// The desktop sign-in screen's own page stack: entries of a step and its data,
// bottom first; the screen shows the top entry's step.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "provider/src/observable.h"

namespace korvella::utils {

enum class AuthMode {
  login,
  emailRegister,
  phoneRegister,
  emailVerification,
  signupSettingAvatar,
  forgotPassword,
  resetPassword,
  ipChange,
};

struct AuthRouteData {
  AuthMode mode = AuthMode::login;
  std::any data;  // AccountWebData for forgotPassword, ResetPasswordWebData for resetPassword
};

// Every change is a new list, so every change notifies.
using AuthStack = std::shared_ptr<const std::vector<AuthRouteData>>;

class AuthRouteManager {
 public:
  // The stack; created holding one login entry (and an address-change step that waited for it).
  static provider::ObservableValue<AuthStack>& stack();
  static bool exists();
  static AuthRouteData top();

  // Without a stack nothing happens, except that an ipChange waits for the next stack.
  static void push(AuthMode mode, std::any data = {});
  static void replace(AuthMode mode);
  // Never removes the last entry.
  static void pop();
  static void reset(AuthMode mode);
  // Drops the stack and its listeners; the next read starts afresh.
  static void dispose();
};

}  // namespace korvella::utils
