#include "data_access_layer/src/api/common_api.h"

namespace korvella::api {

QCoro::Task<HttpResult<models::CommonSettingsInfo>> CommonApi::getCommonSettingsInfo() const {
  return send(ApiRequest::get(path("/v1/common/settings")).retried(), read::record<models::CommonSettingsInfo>());
}

}  // namespace korvella::api
