/*
 * Passes the JSON to the user API over the shared HTTP client and awaits the check of the reply,
 * so errors reach the awaiting caller.
 */
#include "business_layer/src/providers/preferences/prefs_send.h"

#include "data_access_layer/src/api/user_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

QCoro::Task<> sendUserPref(Json body) {
  const api::UserApi api(dal::dio());
  auto pending = api.updateUserPref(std::move(body));
  co_await dal::maybeErrorWithoutData(std::move(pending));
}

}  // namespace korvella::bl
