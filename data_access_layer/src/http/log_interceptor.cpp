/*
 * Turns each request, answer and failure into one log entry, made of a title, the method and
 * address, and then the parts switched on in Options. The helpers decide what may be shown:
 * headerText masks the values of listed headers, and addressOf swaps in a masked path when the
 * request supplies one. The interceptor only reads what it is given and changes neither requests
 * nor outcomes.
 */
#include "data_access_layer/src/http/log_interceptor.h"

#include "extensions/src/logger.h"

namespace korvella::dal {

namespace {

// Header names ignore case, so the name is lowered first; new entries in this list must be written
// in lower case or they will not match.
bool isSecretHeader(const QByteArray& name) {
  const QByteArray n = name.toLower();
  return n == "authorization" || n == "x-signature" || n == "x-appkey" || n == "x-client" || n == "cookie" ||
         n == "set-cookie" || n == "proxy-authorization";
}

std::string headerText(const HeaderMap& headers) {
  std::string text;
  for (const auto& [k, v] : headers) {
    // The name stays visible when the value is masked, so the log still shows that the header was
    // present.
    text += "\n  " + k.toStdString() + ": " + (isSecretHeader(k) ? std::string("***") : v.toStdString());
  }
  return text;
}

std::string addressOf(const RequestOptions& options) {
  // A path that carries a secret (a one-time code) comes with a masked form to log.
  const auto masked = options.extra.find("logPath");
  // Only the path is replaced, and on a copy, so the request itself keeps its real path. The query
  // is still appended from the original options. A "logPath" that is not a string is ignored and
  // the real path is logged.
  if (masked != options.extra.end() && masked->is_string()) {
    RequestOptions shown = options;
    shown.path = QString::fromStdString(masked->get<std::string>());
    return options.method.toStdString() + " " + shown.uri().toString(QUrl::FullyEncoded).toStdString();
  }
  return options.method.toStdString() + " " + options.uri().toString(QUrl::FullyEncoded).toStdString();
}

}  // namespace

LogInterceptor::LogInterceptor() : LogInterceptor(Options{}) {}
LogInterceptor::LogInterceptor(Options options) : options_(options) {}

QCoro::Task<void> LogInterceptor::onRequest(RequestOptions& options, HttpClient&) {
  std::string line = "*** Request *** " + addressOf(options);
  if (options_.requestHeader) line += headerText(options.headers);
  if (options_.requestBody && !options.body.isEmpty()) line += "\n  body: " + options.body.render().toStdString();
  log::info(line);
  co_return;
}

QCoro::Task<void> LogInterceptor::onResponse(Response& response, HttpClient&) {
  std::string line = "*** Response *** " + std::to_string(response.statusCode) + " " + addressOf(response.requestOptions);
  if (options_.responseHeader) line += headerText(response.headers);
  if (options_.responseBody) line += "\n  body: " + response.body.toStdString();
  log::info(line);
  co_return;
}

QCoro::Task<std::optional<Response>> LogInterceptor::onError(HttpError& error, HttpClient&) {
  std::string line = "*** HttpError *** " + std::string(toString(error.type)) + " " + addressOf(error.requestOptions);
  if (const auto status = error.statusCode()) line += " status " + std::to_string(*status);
  if (!error.message.isEmpty()) line += ": " + error.message.toStdString();
  log::info(line);
  // Returning no response leaves the failure standing, so logging does not turn an error into a
  // success.
  co_return std::nullopt;
}

}  // namespace korvella::dal
