// One configuration value by module and key: the minimum registration age.
#pragma once

#include <string>

#include "data_access_layer/src/api/service_frame.h"

namespace korvella::api {

class ConfigTagApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // Always module "global", key "register_age_limit"; the value as text.
  QCoro::Task<HttpResult<std::string>> keySetting() const;
};

}  // namespace korvella::api
