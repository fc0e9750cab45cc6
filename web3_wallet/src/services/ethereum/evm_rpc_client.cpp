#include "web3_wallet/src/services/ethereum/evm_rpc_client.h"

#include "web3_wallet/src/services/chain_http.h"

namespace korvella::web3::evm {

EvmRpcClient::EvmRpcClient(std::shared_ptr<dal::HttpClient> http, std::string url)
    : http_(std::move(http)), url_(std::move(url)) {}

QCoro::Task<dal::Json> EvmRpcClient::call(std::string method, dal::Json params) {
  dal::RequestOptions options;
  options.method = "POST";
  options.path = QString::fromStdString(url_);
  dal::setHeader(options.headers, "Content-Type", "application/json");
  options.body = dal::RequestBody::json(
      dal::Json{{"jsonrpc", "2.0"}, {"id", nextId_++}, {"method", method}, {"params", std::move(params)}});
  const ChainAnswer answer = co_await sendChainRequest(http_, std::move(options));
  if (answer.status < 200 || answer.status > 299)
    throw EvmRpcError(method + ": HTTP status " + std::to_string(answer.status));
  const dal::Json json =
      dal::Json::parse(answer.body.constData(), answer.body.constData() + answer.body.size(), nullptr, false);
  if (!json.is_object()) throw EvmRpcError(method + ": the answer is not JSON-RPC");
  if (const auto error = json.find("error"); error != json.end() && !error->is_null()) {
    const auto message = error->find("message");
    throw EvmRpcError(message != error->end() && message->is_string() ? message->get<std::string>()
                                                                      : method + ": error " + error->dump());
  }
  const auto result = json.find("result");
  if (result == json.end()) throw EvmRpcError(method + ": the answer has no result");
  co_return *result;
}

QCoro::Task<BigInt> EvmRpcClient::callQuantity(std::string method, dal::Json params) {
  const dal::Json result = co_await call(method, std::move(params));
  const auto value = result.is_string() ? fromQuantity(result.get<std::string>()) : std::nullopt;
  if (!value) throw EvmRpcError(method + ": the result is not a quantity");
  co_return *value;
}

QCoro::Task<BigInt> EvmRpcClient::getTransactionCount(std::string address) {
  co_return co_await callQuantity("eth_getTransactionCount", dal::Json::array({address, "latest"}));
}

QCoro::Task<BigInt> EvmRpcClient::gasPrice() { co_return co_await callQuantity("eth_gasPrice", dal::Json::array()); }

QCoro::Task<BigInt> EvmRpcClient::estimateGas(dal::Json call) {
  co_return co_await callQuantity("eth_estimateGas", dal::Json::array({std::move(call)}));
}

QCoro::Task<dal::Json> EvmRpcClient::getLatestBlock() {
  co_return co_await call("eth_getBlockByNumber", dal::Json::array({"latest", true}));
}

QCoro::Task<BigInt> EvmRpcClient::getBalance(std::string address) {
  co_return co_await callQuantity("eth_getBalance", dal::Json::array({address, "latest"}));
}

QCoro::Task<Bytes> EvmRpcClient::ethCall(std::string to, const Bytes& data) {
  const dal::Json result =
      co_await call("eth_call", dal::Json::array({{{"to", to}, {"data", "0x" + toHex(data)}}, "latest"}));
  const auto bytes = result.is_string() && result.get<std::string>().starts_with("0x")
                         ? fromHex(std::string_view(result.get_ref<const std::string&>()).substr(2))
                         : std::nullopt;
  if (!bytes) throw EvmRpcError("eth_call: the result is not data");
  co_return *bytes;
}

QCoro::Task<std::string> EvmRpcClient::sendRawTransaction(const Bytes& raw) {
  const dal::Json result = co_await call("eth_sendRawTransaction", dal::Json::array({"0x" + toHex(raw)}));
  if (!result.is_string()) throw EvmRpcError("eth_sendRawTransaction: no hash");
  co_return result.get<std::string>();
}

}  // namespace korvella::web3::evm
