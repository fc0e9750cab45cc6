/*
 * Runs the Bitcoin explorer requests and turns their answers into text or JSON. getText and post
 * only shape a request; both hand it to send, which judges the status, so they share one error
 * rule. getJson parses what getText returns. Transport failures are not caught here and reach the
 * caller as dal::HttpError.
 */
#include "web3_wallet/src/services/bitcoin/bitcoin_api_service.h"

#include "web3_wallet/src/services/chain_http.h"

namespace korvella::web3 {

// text_ is declared last and so initialised last, when toString() can already read the other three
// members. what() returns a pointer into it.
ApiProviderException::ApiProviderException(std::string message_, int status_, std::optional<dal::Json> responseData_)
    : message(std::move(message_)), status(status_), responseData(std::move(responseData_)), text_(toString()) {}

std::string ApiProviderException::toString() const {
  return "status: " + std::to_string(status) + " " + message + " " + (responseData ? responseData->dump() : "");
}

QCoro::Task<std::string> BitcoinApiService::send(dal::RequestOptions options) {
  const ChainAnswer answer = co_await sendChainRequest(client_, std::move(options));
  const std::string text = answer.body.toStdString();
  if (answer.status != 200 && answer.status != 201) {
    std::optional<dal::Json> data;
    if (!text.empty()) {
      // With exceptions off, a body that is not JSON gives a discarded value, so an HTML error
      // page still ends in the throw below, without data.
      dal::Json json = dal::Json::parse(text, nullptr, false);
      if (json.is_object()) data = std::move(json);
    }
    throw ApiProviderException(text.empty() ? "request_error" : text, answer.status, std::move(data));
  }
  co_return text;
}

QCoro::Task<std::string> BitcoinApiService::getText(QString url) {
  dal::RequestOptions options;
  options.path = std::move(url);
  dal::setHeader(options.headers, "Content-Type", "application/json");
  co_return co_await send(std::move(options));
}

QCoro::Task<dal::Json> BitcoinApiService::getJson(QString url) {
  const std::string text = co_await getText(std::move(url));
  dal::Json json = dal::Json::parse(text, nullptr, false);
  // A discarded parse is neither list nor map, and a bare value such as 42 is refused too.
  if (!json.is_array() && !json.is_object()) throw ApiProviderException("invalid request", 200);
  co_return json;
}

QCoro::Task<std::string> BitcoinApiService::post(QString url, std::string body, dal::HeaderMap headers) {
  dal::RequestOptions options;
  options.method = "POST";
  options.path = std::move(url);
  options.headers = std::move(headers);
  options.body = dal::RequestBody::text(QString::fromStdString(body));
  co_return co_await send(std::move(options));
}

}  // namespace korvella::web3
