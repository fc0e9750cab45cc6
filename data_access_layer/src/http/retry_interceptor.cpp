/*
 * Decides what happens after a request fails: one interceptor may send it again, the other reports
 * a 401 to the application. RetryEvaluator judges whether an error is worth repeating, and the
 * retry interceptor counts attempts, waits and sends the request through its client. Both
 * interceptors keep their notes in the request's extra object, which travels with the error, so a
 * repeat knows what earlier attempts have done.
 */
#include "data_access_layer/src/http/retry_interceptor.h"

#include <qcoro/qcorotimer.h>

#include "data_access_layer/src/http/connectivity_service.h"
#include "extensions/src/logger.h"

namespace korvella::dal {

namespace {

// A repeat may run a request twice on the service; only these are safe to send again
// once the service may have received them.
bool isIdempotent(const QByteArray& method) {
  const QByteArray m = method.toUpper();
  return m == "GET" || m == "HEAD" || m == "PUT" || m == "DELETE" || m == "OPTIONS" || m == "TRACE";
}

// Marks an error whose 401 has already been reported, so the outer request of a
// failed repeat does not report it again.
constexpr const char* kUnauthorizedReported = "unauthorized_reported";

}  // namespace

const RetryEvaluator& RetryEvaluator::instance() {
  static const RetryEvaluator evaluator(
      {408, 429, 440, 460, 499, 500, 502, 503, 504, 520, 521, 522, 523, 524, 525, 527, 598, 599});
  return evaluator;
}

RetryEvaluator::RetryEvaluator(std::set<int> statuses) : statuses_(std::move(statuses)) {}

// A bad response is repeated when its status is in the set, so 503 is and 404 is not, or when it
// has no usable status.
bool RetryEvaluator::shouldRetry(const HttpError& error) const {
  switch (error.type) {
    case HttpErrorType::badResponse: {
      const auto status = error.statusCode();
      return !status || statuses_.contains(*status);
    }
    case HttpErrorType::cancel: return false;
    case HttpErrorType::receiveTimeout:
      // The service may have acted on it already.
      return isIdempotent(error.requestOptions.method);
    // The remaining types are repeated unless the cause is format.
    default: return error.cause != HttpErrorCause::format;
  }
}

// Attempt 1 waits one second, attempt 2 three, and every later one five.
std::chrono::milliseconds retryDelay(int attempt) {
  using namespace std::chrono_literals;
  if (attempt <= 1) return 1s;
  if (attempt == 2) return 3s;
  return 5s;
}

CustomRetryInterceptor::CustomRetryInterceptor(std::weak_ptr<HttpClient> client, const RetryEvaluator& evaluator,
                                               Sleeper sleep, ConnectedWaiter waitConnected)
    : client_(std::move(client)), evaluator_(evaluator), sleep_(std::move(sleep)), waitConnected_(std::move(waitConnected)) {
  // Empty hooks are replaced by the real timer and connectivity wait, so onError can call both
  // without checking.
  if (!sleep_) sleep_ = [](std::chrono::milliseconds d) -> QCoro::Task<void> { co_await QCoro::sleepFor(d); };
  if (!waitConnected_) waitConnected_ = []() -> QCoro::Task<void> { co_await ConnectivityService::instance().waitUtilConnected(); };
}

QCoro::Task<std::optional<Response>> CustomRetryInterceptor::onError(HttpError& error, HttpClient&) {
  // A closed client does not open again, so a repeat through it would fail in the same way.
  if (error.cause == HttpErrorCause::closed && error.message == QLatin1String(kClientClosedMessage)) co_return std::nullopt;
  Json& extra = error.requestOptions.extra;
  // Repeating is opt-in: a request without an integer "maxAttempts" in extra fails at once.
  if (!extra.is_object() || !extra.contains("maxAttempts") || !extra["maxAttempts"].is_number_integer()) co_return std::nullopt;
  const int maxAttempts = extra["maxAttempts"].get<int>();
  const int attempt = (extra.contains("ro_attempt") && extra["ro_attempt"].is_number_integer() ? extra["ro_attempt"].get<int>() : 0) + 1;
  // The limit counts repeats, not sends, and -1 means no limit. With maxAttempts 2, errors whose
  // ro_attempt is absent or 1 are repeated as attempts 1 and 2; one that already carries 2 becomes
  // attempt 3 and is given up.
  if (!(maxAttempts == -1 || maxAttempts >= attempt)) co_return std::nullopt;
  if (!evaluator_.shouldRetry(error)) co_return std::nullopt;
  // Recorded before the request is sent again, so that a failure of the repeat arrives with the
  // raised count.
  extra["ro_attempt"] = attempt;

  co_await sleep_(retryDelay(attempt));
  const auto& token = error.requestOptions.cancelToken;
  // The caller may have cancelled during the delay, so the token is looked at again before going
  // on.
  if (token && token->isCancelled()) co_return std::nullopt;
  co_await waitConnected_();

  // Locked only after the waits, so a sleeping retry does not keep a dropped client alive. From
  // here the local pointer holds it until fetch ends.
  auto client = client_.lock();
  if (!client) co_return std::nullopt;
  std::optional<HttpError> repeatFailure;
  try {
    co_return co_await client->fetch(error.requestOptions);
  } catch (const HttpError& repeatError) {
    repeatFailure = repeatError;
  }
  // The newest failure replaces the first one, so whoever handles the error next sees the last
  // answer and the notes in its extra.
  error = *repeatFailure;
  co_return std::nullopt;
}

ReLoginInterceptor::ReLoginInterceptor(std::function<void()> onUnauthorized) : onUnauthorized_(std::move(onUnauthorized)) {}

QCoro::Task<std::optional<Response>> ReLoginInterceptor::onError(HttpError& error, HttpClient&) {
  // An error without a status does not equal 401, so connection failures pass by.
  if (error.statusCode() == 401) {
    Json& extra = error.requestOptions.extra;
    // Assigning by key throws on a JSON value that is neither an object nor null, so anything else
    // is replaced by an empty object first.
    if (!extra.is_object()) extra = Json::object();
    if (!extra.value(kUnauthorizedReported, false)) {
      extra[kUnauthorizedReported] = true;
      if (onUnauthorized_) onUnauthorized_();
    }
  }
  // The callback is only a notice: the request is not repeated here, and the caller still gets the
  // 401.
  co_return std::nullopt;
}

}  // namespace korvella::dal
