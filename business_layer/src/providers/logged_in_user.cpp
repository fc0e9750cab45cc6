/*
 * Keeps the signed-in account in one function-local static, created on first use and shared by all
 * callers.
 */
#include "business_layer/src/providers/logged_in_user.h"

namespace korvella::bl {

provider::ObservableValue<LoggedInUserValue>& loggedInUser() {
  static provider::ObservableValue<LoggedInUserValue> value;
  return value;
}

std::string loggedInUserId() {
  const auto& user = loggedInUser().value().user;
  return user ? user->userId : std::string();
}

}  // namespace korvella::bl
