// QR-code sign-in: a computer asks for a code, a signed-in device scans it
// and confirms or cancels.
#pragma once

#include "data_access_layer/src/api/service_frame.h"

namespace korvella::api {

struct AuthQrcodeResult {
  std::string code;
  int64_t status = 0;
  int64_t expire = 0;   // seconds the code stays valid after `time`
  std::string content;  // what the QR code encodes
  std::string time;     // decimal whole seconds since the epoch

  static AuthQrcodeResult fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const AuthQrcodeResult&) const = default;
  size_t hash() const;
  std::string toString() const;
};

class AuthApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;
  QCoro::Task<HttpResult<AuthQrcodeResult>> authQrcode(std::optional<std::string> resetCode,
                                                       std::optional<std::string> brand, std::optional<std::string> os,
                                                       std::optional<std::string> deviceId,
                                                       std::optional<std::string> deviceModel,
                                                       std::optional<std::string> deviceName) const;
  QCoro::Task<HttpResult<Json>> getCodeInfo(std::string qrcodeId) const;
  QCoro::Task<HttpResult<Json>> authLogin(std::string qrcodeId, std::vector<std::string> scopes) const;
  QCoro::Task<HttpResult<Json>> cancelAuth(std::string qrcodeId) const;
};

}  // namespace korvella::api
