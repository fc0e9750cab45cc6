// What every service client shares: a request description built in a few
// lines (verb, path with escaped segments, ordered query, body, extras), one
// send over the HTTP client the caller chose, and the answer read into the
// envelope with the data reader of the operation's result kind.
//
// An envelope whose "status" is false fails the operation with
// ServiceBusinessError (an HttpBusinessError that also keeps the envelope's
// data), so a refusal can never pass as success. Transport failures
// (dal::HttpError) and reading failures pass through unchanged.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_client.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/models/record_support.h"

namespace korvella::api {

using Json = nlohmann::ordered_json;
using dal::HttpResult;

// The data of an operation whose envelope data is ignored.
struct NoData {
  bool operator==(const NoData&) const = default;
};

// A failed envelope: its message, code and (possibly absent) data.
class ServiceBusinessError : public dal::HttpBusinessError {
 public:
  ServiceBusinessError(QString message, int code, Json data)
      : dal::HttpBusinessError(std::move(message), code), data(std::move(data)) {}
  Json data;  // null when the envelope had none
};

// An answer that is not a JSON object (empty, other JSON type, not JSON).
class AnswerFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A data value of the wrong JSON type for the operation's result kind.
class DataTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
inline std::string textOf(const std::string& v) { return v; }
inline std::string textOf(std::string_view v) { return std::string(v); }
inline std::string textOf(const char* v) { return v; }
inline std::string textOf(const QString& v) { return v.toStdString(); }
inline std::string textOf(bool v) { return v ? "true" : "false"; }
template <std::integral T>
  requires(!std::same_as<T, bool>)
std::string textOf(T v) {
  return std::to_string(v);
}
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

// Query parameters in the order they are added; null (empty optional)
// values are left out. Values: text, integers, booleans ("true"/"false").
class Query {
 public:
  template <class T>
  Query& add(std::string_view key, const T& value) {
    if constexpr (detail::IsOptional<T>::value) {
      if (value) add(key, *value);
    } else {
      items_.append(qMakePair(QString::fromUtf8(key.data(), qsizetype(key.size())),
                              QString::fromStdString(detail::textOf(value))));
    }
    return *this;
  }
  const QList<QPair<QString, QString>>& items() const { return items_; }

 private:
  QList<QPair<QString, QString>> items_;
};

// A named-members body: members in the order added; null ones left out.
class Members {
 public:
  template <class T>
  Members& add(std::string_view key, const T& value) {
    if constexpr (detail::IsOptional<T>::value) {
      if (value) add(key, *value);
    } else if constexpr (std::is_same_v<T, QString>) {
      json_[std::string(key)] = value.toStdString();
    } else {
      json_[std::string(key)] = value;
    }
    return *this;
  }
  // Always written, as JSON null when absent.
  template <class T>
  Members& always(std::string_view key, const std::optional<T>& value) {
    if (value)
      add(key, *value);
    else
      json_[std::string(key)] = nullptr;
    return *this;
  }
  Json json() const { return json_; }
  operator Json() const { return json_; }

 private:
  Json json_ = Json::object();
};

// Escapes one path segment: everything but ASCII letters, digits and "-._~"
// is percent-encoded, so no argument can add segments or a query.
QString pathSegment(const std::string& text);

// Fills the "{name}" placeholders of `pattern` in order with the escaped
// texts of `args`: path("/v1/users/{userId}", id).
QString fillPath(std::string_view pattern, const std::vector<std::string>& segments);
template <class... A>
QString path(std::string_view pattern, const A&... args) {
  return fillPath(pattern, {detail::textOf(args)...});
}

// The extra entry that asks the transport to retry without limit.
inline Json retryMark() { return Json{{"maxAttempts", -1}}; }

// One request of one operation.
struct ApiRequest {
  QByteArray method;
  QString path;
  Query query;
  std::optional<Json> body;
  dal::HeaderMap headers;
  Json extra = Json::object();
  std::shared_ptr<dal::CancelToken> cancelToken;

  static ApiRequest get(QString p) { return make("GET", std::move(p)); }
  static ApiRequest post(QString p) { return make("POST", std::move(p)); }
  static ApiRequest put(QString p) { return make("PUT", std::move(p)); }
  static ApiRequest patch(QString p) { return make("PATCH", std::move(p)); }
  static ApiRequest del(QString p) { return make("DELETE", std::move(p)); }

  ApiRequest&& withQuery(Query q) && {
    query = std::move(q);
    return std::move(*this);
  }
  ApiRequest&& withBody(Json b) && {
    body = std::move(b);
    return std::move(*this);
  }
  template <class Record>
  ApiRequest&& withRecord(const Record& r) && {
    body = r.toJson();
    return std::move(*this);
  }
  // The retry mark; `maxAttempts` -1 means no limit.
  ApiRequest&& retried(int maxAttempts = -1) && {
    extra["maxAttempts"] = maxAttempts;
    return std::move(*this);
  }
  ApiRequest&& withExtra(const Json& map) && {
    for (const auto& [k, v] : map.items()) extra[k] = v;
    return std::move(*this);
  }
  // A header of this request only; a null value leaves it out.
  ApiRequest&& withHeader(const QByteArray& name, const std::optional<QString>& value) && {
    if (value) dal::setHeader(headers, name, value->toUtf8());
    return std::move(*this);
  }
  // The path as the request log may show it, for paths that carry a secret.
  ApiRequest&& loggedAs(const QString& maskedPath) && {
    extra["logPath"] = maskedPath.toStdString();
    return std::move(*this);
  }
  ApiRequest&& cancellable(std::shared_ptr<dal::CancelToken> token) && {
    cancelToken = std::move(token);
    return std::move(*this);
  }

  // The transport's options for this request (client defaults not merged).
  dal::RequestOptions toOptions() const;

 private:
  static ApiRequest make(QByteArray m, QString p) {
    ApiRequest r;
    r.method = std::move(m);
    r.path = std::move(p);
    return r;
  }
};

// Data readers by result kind. Each gets a present, non-null "data".
template <class T>
using Reader = std::function<T(const Json&)>;

namespace read {

[[noreturn]] void wrongType(std::string_view expected, const Json& got);

// `X`: "data" must be an object, read by X::fromJson (or `fn`).
template <class X>
Reader<X> record() {
  return [](const Json& j) -> X {
    if (!j.is_object()) wrongType("object", j);
    return X::fromJson(j);
  };
}
template <class F>
auto recordWith(F fn) -> Reader<std::decay_t<decltype(fn(std::declval<const Json&>()))>> {
  return [fn](const Json& j) {
    if (!j.is_object()) wrongType("object", j);
    return fn(j);
  };
}

// The list rule: an array read element by element (each an object); any
// other value gives an empty list.
template <class F>
auto listWith(F fn) -> Reader<std::vector<std::decay_t<decltype(fn(std::declval<const Json&>()))>>> {
  using E = std::decay_t<decltype(fn(std::declval<const Json&>()))>;
  return [fn](const Json& j) {
    std::vector<E> out;
    if (!j.is_array()) return out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_object()) wrongType("object", j[i]);
      out.push_back(decodeNested("data[" + std::to_string(i) + "]", [&] { return fn(j[i]); }));
    }
    return out;
  };
}
template <class X>
Reader<std::vector<X>> listOf() {
  return listWith([](const Json& j) { return X::fromJson(j); });
}

Reader<std::string> text();
Reader<int64_t> integer();
Reader<std::vector<std::string>> textList();
Reader<Json> any();
Reader<NoData> noData();

}  // namespace read

// Reads an answer body into the envelope and fails on a false status.
template <class T>
HttpResult<T> readAnswer(const Json& answer, const Reader<T>& reader);
Json answerJson(const dal::Response& response);
[[noreturn]] void throwBusiness(const Json& answer, int code, const QString& message);

template <class T>
HttpResult<T> readAnswer(const Json& answer, const Reader<T>& reader) {
  auto result = HttpResult<T>::fromJson(answer, reader);
  if constexpr (std::is_same_v<T, NoData>) result.data.reset();
  if (!result.status) throwBusiness(answer, result.code, result.message);
  return result;
}

// The base of every service client: it holds the HTTP client it sends over
// and nothing else.
class ServiceClient {
 public:
  ServiceClient() = default;
  explicit ServiceClient(std::shared_ptr<dal::HttpClient> http) : http_(std::move(http)) {}
  void setHttpClient(std::shared_ptr<dal::HttpClient> http) { http_ = std::move(http); }
  const std::shared_ptr<dal::HttpClient>& httpClient() const { return http_; }

 protected:
  // Sends over the client (its defaults merged) and reads the envelope.
  template <class T>
  QCoro::Task<HttpResult<T>> send(ApiRequest request, Reader<T> reader) const {
    const dal::Response response = co_await transmit(std::move(request));
    co_return readAnswer<T>(answerJson(response), reader);
  }

  // For operations whose answer the callers never read: completes on any 2xx
  // answer, except that an envelope saying failure still fails.
  QCoro::Task<void> sendUnread(ApiRequest request) const;

  // The variant with the caller's request options: only the client's default
  // headers and base address are taken from the client (and its time-outs
  // when the caller sets none); the cancel token comes from the options.
  template <class T>
  QCoro::Task<HttpResult<T>> sendWithOptions(ApiRequest request, std::optional<dal::RequestOptions> options,
                                             Reader<T> reader) const {
    const dal::Response response = co_await transmitWithOptions(std::move(request), std::move(options));
    co_return readAnswer<T>(answerJson(response), reader);
  }

  QCoro::Task<dal::Response> transmit(ApiRequest request) const;
  QCoro::Task<dal::Response> transmitWithOptions(ApiRequest request, std::optional<dal::RequestOptions> options) const;

 private:
  dal::HttpClient& client() const;
  std::shared_ptr<dal::HttpClient> http_;
};

}  // namespace korvella::api
