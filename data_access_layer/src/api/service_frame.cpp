/*
 * Carries a request from its description to a checked answer. fillPath() builds the path,
 * transmit() or transmitWithOptions() turns the ApiRequest into transport options and awaits the
 * HTTP client, and answerJson() reduces the response to a JSON object for readAnswer(). The
 * readers in the read namespace decide how strictly "data" is taken, and throwBusiness() turns a
 * refused envelope into an exception. sendUnread() is the lenient way: it bypasses answerJson()
 * and the readers, so an answer that is no envelope does not fail it.
 */
#include "data_access_layer/src/api/service_frame.h"

#include "extensions/src/bounded_json.h"

namespace korvella::api {

// The encoded text is pure ASCII, so fromLatin1 loses nothing: "a/b c" becomes "a%2Fb%20c".
QString pathSegment(const std::string& text) {
  return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(text)));
}

// Placeholders are matched by position; the names between the braces are not looked at.
// "/roles/{roleId}/members" with "34" gives "/roles/34/members". Too few or too many segments is a
// coding mistake and throws std::logic_error before a request exists.
QString fillPath(std::string_view pattern, const std::vector<std::string>& segments) {
  QString out;
  size_t next = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '{') {
      out += QChar::fromLatin1(pattern[i]);
      continue;
    }
    const size_t close = pattern.find('}', i);
    if (close == std::string_view::npos) throw std::logic_error("unclosed placeholder in " + std::string(pattern));
    if (next >= segments.size()) throw std::logic_error("too few path arguments for " + std::string(pattern));
    out += pathSegment(segments[next++]);
    // Lands on the closing brace; the loop's own increment then steps past it.
    i = close;
  }
  if (next != segments.size()) throw std::logic_error("too many path arguments for " + std::string(pattern));
  return out;
}

dal::RequestOptions ApiRequest::toOptions() const {
  dal::RequestOptions o;
  o.method = method;
  o.path = path;
  o.query = query.items();
  if (body) o.body = dal::RequestBody::json(*body);
  o.headers = headers;
  o.extra = extra;
  o.cancelToken = cancelToken;
  return o;
}

namespace read {

// Names the JSON type but not the value, so the answer's contents stay out of the message.
void wrongType(std::string_view expected, const Json& got) {
  throw DataTypeError("The answer's \"data\" is not " + std::string(expected) + " but " + got.type_name() + ".");
}

Reader<std::string> text() {
  return [](const Json& j) {
    if (!j.is_string()) wrongType("a string", j);
    return j.get<std::string>();
  };
}

// A value written as 5.0 is refused, because the parser keeps it as a floating-point number.
Reader<int64_t> integer() {
  return [](const Json& j) {
    if (!j.is_number_integer()) wrongType("an integer", j);
    return j.get<int64_t>();
  };
}

// Lenient about the whole and strict about the parts: a non-array gives an empty list, but a
// single non-string element fails the read.
Reader<std::vector<std::string>> textList() {
  return [](const Json& j) {
    std::vector<std::string> out;
    if (!j.is_array()) return out;
    for (const auto& e : j) {
      if (!e.is_string()) wrongType("a string", e);
      out.push_back(e.get<std::string>());
    }
    return out;
  };
}

Reader<Json> any() {
  return [](const Json& j) { return j; };
}

Reader<NoData> noData() {
  return [](const Json&) { return NoData{}; };
}

}  // namespace read

Json answerJson(const dal::Response& response) {
  Json answer = response.data;
  // The raw bytes are parsed only when the transport left data null. A discarded parse result ends
  // in the same error as an empty answer.
  if (answer.is_null() && !response.body.isEmpty())
    answer = json::parseBounded(std::string_view(response.body.constData(), size_t(response.body.size())));
  if (answer.is_discarded() || answer.is_null()) throw AnswerFormatError("The answer is empty or not JSON.");
  if (!answer.is_object()) throw AnswerFormatError("The answer is not a JSON object.");
  return answer;
}

void throwBusiness(const Json& answer, int code, const QString& message) {
  const auto it = answer.find("data");
  throw ServiceBusinessError(message, code, it == answer.end() ? Json() : *it);
}

dal::HttpClient& ServiceClient::client() const {
  if (!http_) throw std::logic_error("the service client has no HTTP client");
  return *http_;
}

QCoro::Task<dal::Response> ServiceClient::transmit(ApiRequest request) const {
  dal::HttpClient& http = client();
  auto keep = http_;  // the client outlives the request even if replaced meanwhile
  dal::RequestOptions options = request.toOptions();
  co_return co_await http.request(std::move(options));
}

QCoro::Task<dal::Response> ServiceClient::transmitWithOptions(ApiRequest request,
                                                              std::optional<dal::RequestOptions> callerOptions) const {
  dal::HttpClient& http = client();
  auto keep = http_;
  dal::RequestOptions options = callerOptions ? std::move(*callerOptions) : dal::RequestOptions{};
  for (const auto& [k, v] : request.extra.items()) options.extra[k] = v;
  // Headers are layered: the client's defaults, then the caller's options, then the request, so
  // the later layer has the last word on a shared name.
  dal::HeaderMap headers = http.options().headers;
  for (const auto& [k, v] : options.headers) dal::setHeader(headers, k, v);
  for (const auto& [k, v] : request.headers) dal::setHeader(headers, k, v);
  options.headers = headers;
  // The caller's options have no say in method, address, path, query or body. A token set through
  // cancellable() is not carried over either.
  options.method = request.method;
  options.baseUrl = http.options().baseUrl;
  options.query = request.query.items();
  options.path = request.path;
  options.body = request.body ? dal::RequestBody::json(*request.body) : dal::RequestBody{};
  if (!options.connectTimeout) options.connectTimeout = http.options().connectTimeout;
  if (!options.sendTimeout) options.sendTimeout = http.options().sendTimeout;
  if (!options.receiveTimeout) options.receiveTimeout = http.options().receiveTimeout;
  co_return co_await http.fetch(std::move(options));
}

QCoro::Task<void> ServiceClient::sendUnread(ApiRequest request) const {
  const dal::Response response = co_await transmit(std::move(request));
  // The answer is not read for its data; an envelope that says failure is
  // still a failure. Anything that is not an envelope counts as delivered.
  Json answer = response.data;
  if (answer.is_null() && !response.body.isEmpty())
    answer = json::parseBounded(std::string_view(response.body.constData(), size_t(response.body.size())));
  if (!answer.is_object()) co_return;
  const auto status = answer.find("status");
  if (status == answer.end() || !status->is_boolean() || status->get<bool>()) co_return;
  int code = 0;
  // Read as a double so that 1001 and 1001.0 both give 1001; a missing or non-numeric code stays
  // 0.
  if (const auto c = answer.find("code"); c != answer.end() && c->is_number()) code = int(c->get<double>());
  QString message;
  if (const auto m = answer.find("message"); m != answer.end() && m->is_string())
    message = QString::fromStdString(m->get<std::string>());
  throwBusiness(answer, code, message);
}

}  // namespace korvella::api
