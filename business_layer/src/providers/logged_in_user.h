// The account signed in on this device, observable by the whole client.
// Empty while nobody is signed in. Persistence and the sign-in flows set it.
#pragma once

#include <memory>
#include <string>

#include "data_access_layer/src/api/logged_in_user.h"
#include "provider/src/observable.h"

namespace korvella::bl {

using LoggedInUserPtr = std::shared_ptr<const api::LoggedInUser>;

// Compares the records, not the pointers, so setting an equal record does
// not notify.
struct LoggedInUserValue {
  LoggedInUserPtr user;
  bool operator==(const LoggedInUserValue& o) const {
    if (!user || !o.user) return user == o.user;
    return *user == *o.user;
  }
};

provider::ObservableValue<LoggedInUserValue>& loggedInUser();
// The signed-in user's id; "" when nobody is signed in.
std::string loggedInUserId();

}  // namespace korvella::bl
