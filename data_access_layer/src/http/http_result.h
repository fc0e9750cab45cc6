// The service's answer envelope and the business error a failed one becomes.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_types.h"

namespace korvella::dal {

// Raised by the helpers below when an envelope arrives whole but its status is false. The message
// and code are copied from the envelope, and what() points into text_, so the pointer is good only
// while the exception object lives.
class HttpBusinessError : public std::exception {
 public:
  HttpBusinessError(QString message, int code);
  QString message;
  int code;
  QString toString() const;
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// A missing or mistyped "code", "message" or "status".
class HttpResultTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A successful envelope without the "data" the caller needs.
class HttpResultMissingDataError : public std::runtime_error {
 public:
  HttpResultMissingDataError() : std::runtime_error("The answer has no \"data\".") {}
};

namespace detail {
// The part of an envelope that does not depend on T, which keeps its reading and the failure
// logging out of the templates below.
struct EnvelopeHead {
  int code = 0;
  QString message;
  bool status = false;
};
EnvelopeHead readEnvelopeHead(const Json& json);
void logFailureWithCode(int code, const QString& message);
void logFailureWithoutCode(const QString& message);
}  // namespace detail

// One decoded envelope. fromJson copies what it finds and doesn't judge status, so a failed
// envelope is still an ordinary value until one of the helpers below turns it into an exception.
template <typename T>
struct HttpResult {
  std::optional<T> data;
  int code = 0;
  QString message;
  bool status = false;

  static HttpResult fromJson(const Json& json, const std::function<T(const Json&)>& fromJsonT) {
    const auto head = detail::readEnvelopeHead(json);
    HttpResult r;
    r.code = head.code;
    r.message = head.message;
    r.status = head.status;
    const auto it = json.find("data");
    // An absent "data" and a null one both leave the optional empty, so fromJsonT is not called
    // with null.
    if (it != json.end() && !it->is_null()) r.data = fromJsonT(*it);
    return r;
  }
  static HttpResult fromResponse(const Response& response, const std::function<T(const Json&)>& fromJsonT) {
    return fromJson(response.data, fromJsonT);
  }

  QString toString() const {
    // Message and status text go into one arg() call, so a "%3" inside the message is not taken
    // for a placeholder.
    return QStringLiteral("HttpResult{code: %1, message: %2, status: %3}").arg(code).arg(message, status ? "true" : "false");
  }
};

// Serves as fromJsonT when T is Json itself and the caller wants "data" undecoded.
inline Json identityJson(const Json& j) { return j; }

// The three ways callers turn an envelope into a value or a failure.
template <typename T>
QCoro::Task<T> maybeError(QCoro::Task<HttpResult<T>> pending) {
  HttpResult<T> result = co_await std::move(pending);
  // Status is tested before data: a failed envelope usually has no data, and must surface as the
  // business error with its code, not as missing data.
  if (!result.status) {
    detail::logFailureWithCode(result.code, result.message);
    throw HttpBusinessError(result.message, result.code);
  }
  if (!result.data) throw HttpResultMissingDataError();
  co_return std::move(*result.data);
}

// For calls whose answer carries nothing of use: a successful envelope passes even when its data
// is empty.
template <typename T>
QCoro::Task<void> maybeErrorWithoutData(QCoro::Task<HttpResult<T>> pending) {
  HttpResult<T> result = co_await std::move(pending);
  if (!result.status) {
    detail::logFailureWithoutCode(result.message);
    throw HttpBusinessError(result.message, result.code);
  }
}

// Throws the same errors as maybeError but writes no log line, leaving the report to the caller.
template <typename T>
QCoro::Task<T> toFutureValue(QCoro::Task<HttpResult<T>> pending) {
  HttpResult<T> result = co_await std::move(pending);
  if (!result.status) throw HttpBusinessError(result.message, result.code);
  if (!result.data) throw HttpResultMissingDataError();
  co_return std::move(*result.data);
}

}  // namespace korvella::dal
