#include "data_access_layer/src/api/auth_api.h"

namespace korvella::api {

AuthQrcodeResult AuthQrcodeResult::fromJson(const Json& json) {
  rj::expectObject(json, "AuthQrcodeResult");
  AuthQrcodeResult r;
  r.code = rj::stringOr(json, "code");
  r.status = rj::intOr(json, "status", 0);
  r.expire = rj::intOr(json, "expire", 0);
  r.content = rj::stringOr(json, "content");
  r.time = rj::stringOr(json, "time");
  return r;
}

Json AuthQrcodeResult::toJson() const {
  return Json{{"code", code}, {"status", status}, {"expire", expire}, {"content", content}, {"time", time}};
}

size_t AuthQrcodeResult::hash() const { return hashFields("AuthQrcodeResult", code, status, expire, content, time); }

std::string AuthQrcodeResult::toString() const {
  return RecordText("AuthQrcodeResult")
      .add("code", code)
      .add("status", std::to_string(status))
      .add("expire", std::to_string(expire))
      .add("content", content)
      .add("time", time)
      .str();
}

QCoro::Task<HttpResult<AuthQrcodeResult>> AuthApi::authQrcode(std::optional<std::string> resetCode,
                                                               std::optional<std::string> brand,
                                                               std::optional<std::string> os,
                                                               std::optional<std::string> deviceId,
                                                               std::optional<std::string> deviceModel,
                                                               std::optional<std::string> deviceName) const {
  auto req = ApiRequest::get("/v1/auth/qrcode")
                 .withQuery(Query()
                                .add("reset_code", resetCode)
                                .add("brand", brand)
                                .add("os", os)
                                .add("device_id", deviceId)
                                .add("device_model", deviceModel)
                                .add("device_name", deviceName));
  auto reader = read::record<AuthQrcodeResult>();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AuthApi::getCodeInfo(std::string qrcodeId) const {
  auto req = ApiRequest::get(path("/v1/auth/qrcode/{qrcodeId}/scan", qrcodeId));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AuthApi::authLogin(std::string qrcodeId, std::vector<std::string> scopes) const {
  Json body = Members().add("scopes", scopes);
  auto req = ApiRequest::post(path("/v1/auth/qrcode/{qrcodeId}/auth", qrcodeId)).withBody(std::move(body));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

QCoro::Task<HttpResult<Json>> AuthApi::cancelAuth(std::string qrcodeId) const {
  auto req = ApiRequest::get(path("/v1/auth/qrcode/{qrcodeId}/cancel", qrcodeId));
  auto reader = read::any();
  co_return co_await send(std::move(req), reader);
}

}  // namespace korvella::api
