/*
 * Sends a channel's self-destruct time as one PATCH whose "ttl" is cut to whole seconds, so 90.9 s
 * goes out as 90.
 */
#include "data_access_layer/src/api/security_api.h"

#include <chrono>

namespace korvella::api {

QCoro::Task<HttpResult<Json>> SecurityApi::setSelfDestructTtl(const std::string& channelId, Duration ttl) const {
  const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(ttl).count();
  return send(
      ApiRequest::patch(path("/v1/security/{channelId}/ttl", channelId)).withBody(Members().add("ttl", seconds)),
      read::any());
}

}  // namespace korvella::api
