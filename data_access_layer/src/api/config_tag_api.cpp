#include "data_access_layer/src/api/config_tag_api.h"

namespace korvella::api {

QCoro::Task<HttpResult<std::string>> ConfigTagApi::keySetting() const {
  return send(ApiRequest::get(path("/v1/key/setting"))
                  .withQuery(Query().add("module", "global").add("key", "register_age_limit")),
              read::text());
}

}  // namespace korvella::api
