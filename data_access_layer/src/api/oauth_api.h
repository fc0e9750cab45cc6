// Authorisation codes of the open platform, asked for on behalf of a mini
// program.
#pragma once

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/app_store.h"

namespace korvella::api {

struct OauthCodeResult {
  std::optional<std::string> code;
  std::optional<std::string> redirectUrl;
  std::optional<std::string> state;

  static OauthCodeResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const OauthCodeResult&) const = default;
  size_t hash() const;
  std::string toString() const;  // the code is masked
};

class OauthApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;
  // A code for the app the mini program was opened for. The app id comes
  // from the host's own record of that app, never from text the page sent;
  // an id that is not decimal fails (std::invalid_argument) before sending.
  QCoro::Task<HttpResult<OauthCodeResult>> getOauthCode(const models::RobotListResult& app) const;
};

}  // namespace korvella::api
