// The explorer client of the Bitcoin service, over one HTTP client. Status
// 200 or 201 is success; any other status throws ApiProviderException with
// the answer's text (or "request_error" for an empty one) and its JSON body
// when it is an object. A success body that does not parse as the asked
// type throws it with "invalid request".
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_client.h"

namespace korvella::web3 {

class ApiProviderException : public std::exception {
 public:
  ApiProviderException(std::string message, int status, std::optional<dal::Json> responseData = std::nullopt);

  std::string message;
  int status = 0;
  std::optional<dal::Json> responseData;

  // "status: " + status + " " + message + " " + the response data (empty when absent).
  std::string toString() const;
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

class BitcoinApiService {
 public:
  explicit BitcoinApiService(std::shared_ptr<dal::HttpClient> client) : client_(std::move(client)) {}

  QCoro::Task<std::string> getText(QString url);
  // A JSON list or map.
  QCoro::Task<dal::Json> getJson(QString url);
  QCoro::Task<std::string> post(QString url, std::string body, dal::HeaderMap headers);

 private:
  QCoro::Task<std::string> send(dal::RequestOptions options);
  std::shared_ptr<dal::HttpClient> client_;
};

}  // namespace korvella::web3
