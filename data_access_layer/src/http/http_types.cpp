/*
 * Implements the pieces a request and its failure are made of: header lookup, cancellation, body
 * text, address building and error text. RequestOptions builds its address in steps, with
 * encodedQuery() feeding uri() and uri() feeding target(), so all three agree on the encoding.
 * Headers are a plain list searched from the front, with names compared without regard to case.
 */
#include "data_access_layer/src/http/http_types.h"

namespace korvella::dal {

// The first match wins. A missing header and one with an empty value both give an empty array; use
// hasHeader to tell them apart.
QByteArray headerValue(const HeaderMap& headers, const QByteArray& name) {
  for (const auto& [k, v] : headers)
    if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

bool hasHeader(const HeaderMap& headers, const QByteArray& name) {
  for (const auto& h : headers)
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

// A replaced header keeps its place and the spelling of its name; only the value changes. New
// names go to the end.
void setHeader(HeaderMap& headers, const QByteArray& name, const QByteArray& value) {
  for (auto& h : headers) {
    if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
      h.second = value;
      return;
    }
  }
  headers.append(qMakePair(name, value));
}

void removeHeader(HeaderMap& headers, const QByteArray& name) {
  // Takes out every entry with the name, not just the first.
  headers.removeIf([&](const auto& h) { return h.first.compare(name, Qt::CaseInsensitive) == 0; });
}

void CancelToken::cancel() {
  if (cancelled_) return;
  cancelled_ = true;
  // The callbacks are moved out before they run, so one that calls removeCallback or onCancel
  // changes callbacks_ and not the map being walked.
  auto callbacks = std::move(callbacks_);
  callbacks_.clear();
  for (auto& [id, callback] : callbacks) callback();
}

// A callback added after cancel() is stored but not run, so check isCancelled() before
// registering. The id is what removeCallback needs; an unknown id there does nothing.
int CancelToken::onCancel(std::function<void()> callback) {
  const int id = nextId_++;
  callbacks_.emplace(id, std::move(callback));
  return id;
}

void CancelToken::removeCallback(int id) { callbacks_.erase(id); }

QString RequestBody::render() const {
  // dump() gives compact text with keys in insertion order, so the same body renders to the same
  // text each time, as signing and sending need.
  if (const auto* json = std::get_if<Json>(&value)) return QString::fromStdString(json->dump());
  if (const auto* text = std::get_if<QString>(&value)) return *text;
  return {};
}

// Keys and values are encoded before joining, so separators inside them survive: the pair q and "a
// b&c" becomes "q=a%20b%26c".
QString RequestOptions::encodedQuery() const {
  QStringList parts;
  for (const auto& [k, v] : query)
    parts << QString::fromLatin1(QUrl::toPercentEncoding(k) + '=' + QUrl::toPercentEncoding(v));
  return parts.join('&');
}

QString RequestOptions::target() const {
  const QUrl full = uri();
  QString text = QString::fromLatin1(full.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment));
  // An address with only a host has an empty path, while a request line needs at least "/".
  if (text.isEmpty()) text = QStringLiteral("/");
  return text;
}

QUrl RequestOptions::uri() const {
  QString text = path;
  if (!path.startsWith(QLatin1String("http://")) && !path.startsWith(QLatin1String("https://"))) {
    QString base = baseUrl.toString(QUrl::FullyEncoded);
    while (base.endsWith('/')) base.chop(1);
    text = base + (path.startsWith('/') || path.isEmpty() ? path : '/' + path);
  }
  const QString q = encodedQuery();
  if (!q.isEmpty()) text += (text.contains('?') ? '&' : '?') + q;
  // The text is already encoded, so it is parsed as such; encoding it again would turn "%20" into
  // "%2520". Strict mode yields an invalid URL for malformed text instead of repairing it.
  return QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
}

const char* toString(HttpErrorType type) {
  switch (type) {
    case HttpErrorType::connectionTimeout: return "connectionTimeout";
    case HttpErrorType::sendTimeout: return "sendTimeout";
    case HttpErrorType::receiveTimeout: return "receiveTimeout";
    case HttpErrorType::badCertificate: return "badCertificate";
    case HttpErrorType::badResponse: return "badResponse";
    case HttpErrorType::cancel: return "cancel";
    case HttpErrorType::connectionError: return "connectionError";
    case HttpErrorType::unknown: return "unknown";
  }
  return "unknown";
}

HttpError::HttpError(HttpErrorType type, RequestOptions options, QString message, std::optional<Response> response,
                     HttpErrorCause cause)
    : type(type), requestOptions(std::move(options)), response(std::move(response)), message(std::move(message)), cause(cause) {
  // The text is built here so that what() can hand out a pointer without allocating. Members are
  // read through this-> because the parameters of the same names have been moved from. A result
  // looks like "HttpError [badResponse] status 503: text".
  what_ = std::string("HttpError [") + toString(type) + "]";
  if (this->response) what_ += " status " + std::to_string(this->response->statusCode);
  if (!this->message.isEmpty()) what_ += ": " + this->message.toStdString();
}

std::optional<int> HttpError::statusCode() const {
  // Zero is the default of a Response that never got a status, so it counts as no status.
  if (response && response->statusCode > 0) return response->statusCode;
  return std::nullopt;
}

}  // namespace korvella::dal
