#include "data_access_layer/src/api/oauth_api.h"

#include <stdexcept>

namespace korvella::api {

OauthCodeResult OauthCodeResult::fromJson(const Json& json) {
  rj::expectObject(json, "OauthCodeResult");
  OauthCodeResult r;
  r.code = rj::optString(json, "code");
  r.redirectUrl = rj::optString(json, "redirect_url");
  r.state = rj::optString(json, "state");
  return r;
}

Json OauthCodeResult::toJson() const {
  Json j = Json::object();
  rj::put(j, "code", code);
  rj::put(j, "redirect_url", redirectUrl);
  rj::put(j, "state", state);
  return j;
}

size_t OauthCodeResult::hash() const { return hashFields("OauthCodeResult", code, redirectUrl, state); }

std::string OauthCodeResult::toString() const {
  return RecordText("OauthCodeResult")
      .add("code", code ? std::string("***") : std::string("null"))
      .add("redirectUrl", redirectUrl)
      .add("state", state)
      .str();
}

QCoro::Task<HttpResult<OauthCodeResult>> OauthApi::getOauthCode(const models::RobotListResult& app) const {
  int64_t appId = 0;
  try {
    appId = parseInt64Strict(app.appId, "app_id");
  } catch (const RecordDecodeError&) {
    throw std::invalid_argument("the app id of the app record is not decimal");
  }
  auto req = ApiRequest::get("/v1/oauth/authorize")
                 .withQuery(Query().add("app_id", appId).add("allow", true).add("status_code", 200).add("state", ""));
  auto reader = read::record<OauthCodeResult>();
  co_return co_await send(std::move(req), reader);
}

}  // namespace korvella::api
