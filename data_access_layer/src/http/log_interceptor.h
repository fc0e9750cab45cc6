// Logs each request, answer and failure of a client through the shared logger.
// Secret headers are masked here and every line passes the redaction step;
// bodies are not logged unless asked for.
#pragma once

#include "data_access_layer/src/http/http_client.h"

namespace korvella::dal {

class LogInterceptor : public Interceptor {
 public:
  struct Options {
    bool requestHeader = true;
    bool requestBody = false;
    bool responseHeader = true;
    bool responseBody = false;
  };

  LogInterceptor();
  explicit LogInterceptor(Options options);
  QCoro::Task<void> onRequest(RequestOptions& options, HttpClient& client) override;
  QCoro::Task<void> onResponse(Response& response, HttpClient& client) override;
  QCoro::Task<std::optional<Response>> onError(HttpError& error, HttpClient& client) override;

 private:
  Options options_;
};

}  // namespace korvella::dal
