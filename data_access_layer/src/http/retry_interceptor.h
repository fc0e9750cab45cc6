// Error interceptors of the shared clients: repeats of failed requests that
// ask for them ("maxAttempts"), and the re-login signal on HTTP 401.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>

#include "data_access_layer/src/http/http_client.h"

namespace korvella::dal {

class RetryEvaluator {
 public:
  static const RetryEvaluator& instance();
  explicit RetryEvaluator(std::set<int> statuses);
  const std::set<int>& retryableStatuses() const { return statuses_; }
  bool shouldRetry(const HttpError& error) const;

 private:
  std::set<int> statuses_;
};

// Delay before the n-th repeat (1-based): 1 s, 3 s, then 5 s.
std::chrono::milliseconds retryDelay(int attempt);

class CustomRetryInterceptor : public Interceptor {
 public:
  using Sleeper = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;
  using ConnectedWaiter = std::function<QCoro::Task<void>()>;

  // The repeat goes through `client`, whichever client the failure came from.
  CustomRetryInterceptor(std::weak_ptr<HttpClient> client, const RetryEvaluator& evaluator = RetryEvaluator::instance(),
                         Sleeper sleep = {}, ConnectedWaiter waitConnected = {});
  QCoro::Task<std::optional<Response>> onError(HttpError& error, HttpClient& client) override;

 private:
  std::weak_ptr<HttpClient> client_;
  const RetryEvaluator& evaluator_;
  Sleeper sleep_;
  ConnectedWaiter waitConnected_;
};

// Calls `onUnauthorized` once for each request that fails with HTTP 401.
class ReLoginInterceptor : public Interceptor {
 public:
  explicit ReLoginInterceptor(std::function<void()> onUnauthorized);
  QCoro::Task<std::optional<Response>> onError(HttpError& error, HttpClient& client) override;

 private:
  std::function<void()> onUnauthorized_;
};

}  // namespace korvella::dal
