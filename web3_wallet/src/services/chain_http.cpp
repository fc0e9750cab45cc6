/*
 * Carries the requests of the chain services and logs them with the provider keys masked.
 * makeChainClient attaches the logging interceptor, sendChainRequest turns an HTTP error status
 * back into a plain answer, and callJsonRpc builds on it to reduce a call to a result or an error
 * text. The settings object is shared by the whole process, and masking asks it for the secrets at
 * each log line.
 */
#include "web3_wallet/src/services/chain_http.h"

#include <QtCore/QUrl>

#include <algorithm>
#include <cctype>

#include "extensions/src/logger.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/utils/base_encoding.h"

namespace korvella::web3 {

// Built on the first call, and every caller gets a reference to the same object, so a change made
// through it is seen everywhere.
ChainSettings& chainSettings() {
  static ChainSettings settings;
  return settings;
}

std::string maskChainSecrets(std::string text) {
  for (const auto& secret : chainSettings().secrets()) {
    // An empty string is found at every position, so the loop below would insert asterisks without
    // end.
    if (secret.empty()) continue;
    // The search resumes behind the three asterisks just written: a match at 3 continues at 6.
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
      text.replace(at, secret.size(), "***");
  }
  return text;
}

namespace {

// Only observes: requests and responses are left unchanged, and onError returns nullopt, offering
// no response in place of the error.
class ChainLogInterceptor : public dal::Interceptor {
 public:
  QCoro::Task<void> onRequest(dal::RequestOptions& options, dal::HttpClient&) override {
    log::info("*** Request *** " + line(options));
    co_return;
  }
  QCoro::Task<void> onResponse(dal::Response& response, dal::HttpClient&) override {
    log::info("*** Response *** " + std::to_string(response.statusCode) + " " + line(response.requestOptions));
    co_return;
  }
  QCoro::Task<std::optional<dal::Response>> onError(dal::HttpError& error, dal::HttpClient&) override {
    // Logs the error's type, request line and status but not its message text, which does not pass
    // through the masking.
    std::string text = "*** HttpError *** " + std::string(dal::toString(error.type)) + " " + line(error.requestOptions);
    if (const auto status = error.statusCode()) text += " status " + std::to_string(*status);
    log::info(text);
    co_return std::nullopt;
  }

 private:
  static std::string line(const dal::RequestOptions& options) {
    // Header values are left out: "X-API-Key" is one of them.
    return maskChainSecrets(options.method.toStdString() + " " +
                            options.uri().toString(QUrl::FullyEncoded).toStdString());
  }
};

// isxdigit is undefined for negative values, hence unsigned char. Empty text passes, so callers
// check the length as well.
bool allHex(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace

std::shared_ptr<dal::HttpClient> makeChainClient() {
  auto client = std::make_shared<dal::HttpClient>(dal::ClientOptions{});
  client->addInterceptor(std::make_shared<ChainLogInterceptor>());
  return client;
}

std::optional<QString> pathSegment(SegmentKind kind, std::string_view value) {
  bool ok = false;
  switch (kind) {
    case SegmentKind::bitcoinAddress: {
      const auto legacy = base58CheckDecode(value);
      // Wider than decodeAddress: the test network prefixes and any Base58Check version byte pass.
      // A segment is therefore no proof of a mainnet address.
      ok = (legacy && legacy->size() == 21) || segwitDecode("bc", value) || segwitDecode("tb", value) ||
           segwitDecode("bcrt", value);
      break;
    }
    case SegmentKind::txid:
      ok = value.size() == 64 && allHex(value);
      break;
    case SegmentKind::evmAddress:
      // Size 42 leaves 40 digits after the prefix. The prefix needs a small x, and the letter case
      // of the digits is not checked.
      ok = value.size() == 42 && value.substr(0, 2) == "0x" && allHex(value.substr(2));
      break;
  }
  if (!ok) return std::nullopt;
  return QString::fromLatin1(
      QUrl::toPercentEncoding(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()))));
}

QCoro::Task<ChainAnswer> sendChainRequest(std::shared_ptr<dal::HttpClient> client, dal::RequestOptions options) {
  std::optional<dal::Response> response;
  try {
    response = co_await client->request(std::move(options));
  } catch (const dal::HttpError& error) {
    // Only an error that carries an answer is turned back into one; the rest are rethrown
    // unchanged. The response is copied out because the error ends with the catch block.
    if (error.type != dal::HttpErrorType::badResponse || !error.response) throw;
    response = *error.response;
  }
  co_return ChainAnswer{response->statusCode, response->body, response->header("content-type")};
}

// Parameters are taken by value because a coroutine keeps them in its frame; references to a
// caller's temporaries could dangle after a suspension.
QCoro::Task<JsonRpcOutcome> callJsonRpc(std::shared_ptr<dal::HttpClient> client, std::string url, int id,
                                        std::string method, dal::Json params) {
  dal::RequestOptions options;
  options.method = "POST";
  options.path = QString::fromStdString(url);
  dal::setHeader(options.headers, "Content-Type", "application/json");
  options.body = dal::RequestBody::json(
      dal::Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
  const ChainAnswer answer = co_await sendChainRequest(std::move(client), std::move(options));
  if (answer.status < 200 || answer.status > 299)
    co_return JsonRpcOutcome{std::nullopt, method + ": HTTP status " + std::to_string(answer.status)};
  const dal::Json json =
      dal::Json::parse(answer.body.constData(), answer.body.constData() + answer.body.size(), nullptr, false);
  if (!json.is_object()) co_return JsonRpcOutcome{std::nullopt, method + ": the answer is not JSON-RPC"};
  // An error member that is null counts as none, so an answer with a result and "error": null
  // succeeds.
  if (const auto error = json.find("error"); error != json.end() && !error->is_null()) {
    // If error is not an object, find gives end(), and the whole value is dumped into the text
    // instead.
    const auto message = error->find("message");
    co_return JsonRpcOutcome{std::nullopt, message != error->end() && message->is_string()
                                               ? message->get<std::string>()
                                               : method + ": error " + error->dump()};
  }
  const auto result = json.find("result");
  // Only an absent result is a failure; a null result is passed on as JSON null.
  if (result == json.end()) co_return JsonRpcOutcome{std::nullopt, method + ": the answer has no result"};
  co_return JsonRpcOutcome{*result, {}};
}

}  // namespace korvella::web3
