// The self-destruct time of an encrypted conversation's messages.
#pragma once

#include <string>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/json_converter/converters.h"

namespace korvella::api {

class SecurityApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // Sent as whole seconds (fractions dropped); zero switches it off. A
  // refusal fails, so callers keep their stored duration unchanged.
  QCoro::Task<HttpResult<Json>> setSelfDestructTtl(const std::string& channelId, Duration ttl) const;
};

}  // namespace korvella::api
