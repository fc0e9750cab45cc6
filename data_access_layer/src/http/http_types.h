// The value types of our HTTP stack: what a request is made of, what comes
// back, and how a failure is described to interceptors and callers.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace korvella::dal {

using Json = nlohmann::ordered_json;

// Header list in insertion order; lookups ignore case.
using HeaderMap = QList<QPair<QByteArray, QByteArray>>;

QByteArray headerValue(const HeaderMap& headers, const QByteArray& name);
bool hasHeader(const HeaderMap& headers, const QByteArray& name);
void setHeader(HeaderMap& headers, const QByteArray& name, const QByteArray& value);
void removeHeader(HeaderMap& headers, const QByteArray& name);

// Cancels the requests that carry it, now and later.
class CancelToken {
 public:
  void cancel();
  bool isCancelled() const { return cancelled_; }
  int onCancel(std::function<void()> callback);
  void removeCallback(int id);

 private:
  bool cancelled_ = false;
  int nextId_ = 0;
  std::map<int, std::function<void()>> callbacks_;
};

// A request body: nothing, a JSON value (maps, lists and record forms), or
// text sent as it stands.
struct RequestBody {
  std::variant<std::monostate, Json, QString> value;

  static RequestBody json(Json body) { return RequestBody{std::move(body)}; }
  static RequestBody text(QString body) { return RequestBody{std::move(body)}; }
  template <typename Record>
  static RequestBody record(const Record& r) {
    return json(r.toJson());
  }
  bool isEmpty() const { return std::holds_alternative<std::monostate>(value); }
  // The text that is sent and signed.
  QString render() const;
};

struct RequestOptions {
  QByteArray method = "GET";
  QString path;  // relative to baseUrl, or an absolute URL
  QList<QPair<QString, QString>> query;
  RequestBody body;
  HeaderMap headers;
  // Per-request values interceptors read and write ("maxAttempts", "ro_attempt").
  Json extra = Json::object();
  std::shared_ptr<CancelToken> cancelToken;

  // Filled from the client when the request is made.
  QUrl baseUrl;
  std::optional<std::chrono::milliseconds> connectTimeout;
  std::optional<std::chrono::milliseconds> sendTimeout;
  std::optional<std::chrono::milliseconds> receiveTimeout;

  QByteArray header(const QByteArray& name) const { return headerValue(headers, name); }
  // The query as sent: keys and values percent-encoded, joined by '&'.
  QString encodedQuery() const;
  // The full address, base included.
  QUrl uri() const;
  // The address without scheme and host: path, then '?' and the encoded query.
  QString target() const;
};

struct Response {
  int statusCode = 0;
  QByteArray body;
  HeaderMap headers;
  Json data;  // the decoded body when the answer is JSON, else null
  RequestOptions requestOptions;

  QByteArray header(const QByteArray& name) const { return headerValue(headers, name); }
};

enum class HttpErrorType {
  connectionTimeout,
  sendTimeout,
  receiveTimeout,
  badCertificate,
  badResponse,  // an answer whose status is not 2xx
  cancel,
  connectionError,
  unknown,
};

const char* toString(HttpErrorType type);

// What lies under an error of type unknown, when we know it.
enum class HttpErrorCause { none, format, closed };

class HttpError : public std::exception {
 public:
  HttpError(HttpErrorType type, RequestOptions options, QString message, std::optional<Response> response = std::nullopt,
            HttpErrorCause cause = HttpErrorCause::none);

  HttpErrorType type;
  RequestOptions requestOptions;
  std::optional<Response> response;
  QString message;
  HttpErrorCause cause;

  std::optional<int> statusCode() const;
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

// The message of the state error a closed client gives.
inline constexpr const char* kClientClosedMessage = "Can't establish connection after the adapter was closed.";

}  // namespace korvella::dal
