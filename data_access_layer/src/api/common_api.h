// The common settings document the service decides for everyone.
#pragma once

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/common_settings.h"

namespace korvella::api {

class CommonApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  QCoro::Task<HttpResult<models::CommonSettingsInfo>> getCommonSettingsInfo() const;
};

}  // namespace korvella::api
