/*
 * Wraps a node's JSON-RPC methods as coroutines that return typed results. Each request goes
 * through call, which numbers it and turns a missing result into EvmRpcError; callQuantity adds
 * the step from hex text to integer. A result of the wrong type throws the same error, so callers
 * have one exception type for bad answers.
 */
#include "web3_wallet/src/services/ethereum/evm_rpc_client.h"

#include "web3_wallet/src/services/chain_http.h"

namespace korvella::web3::evm {

EvmRpcClient::EvmRpcClient(std::shared_ptr<dal::HttpClient> http, std::string url)
    : http_(std::move(http)), url_(std::move(url)) {}

QCoro::Task<dal::Json> EvmRpcClient::call(std::string method, dal::Json params) {
  // The id is taken before the coroutine suspends, so calls that overlap on one client still get
  // different ids.
  JsonRpcOutcome outcome = co_await callJsonRpc(http_, url_, nextId_++, std::move(method), std::move(params));
  if (!outcome.result) throw EvmRpcError(outcome.error);
  co_return std::move(*outcome.result);
}

QCoro::Task<BigInt> EvmRpcClient::callQuantity(std::string method, dal::Json params) {
  // `method` is copied, not moved, because the error text below still needs it.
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
  // The second parameter asks for full transaction objects rather than their hashes.
  co_return co_await call("eth_getBlockByNumber", dal::Json::array({"latest", true}));
}

QCoro::Task<BigInt> EvmRpcClient::getBalance(std::string address) {
  co_return co_await callQuantity("eth_getBalance", dal::Json::array({address, "latest"}));
}

QCoro::Task<Bytes> EvmRpcClient::ethCall(std::string to, const Bytes& data) {
  const dal::Json result =
      co_await call("eth_call", dal::Json::array({{{"to", to}, {"data", "0x" + toHex(data)}}, "latest"}));
  // The prefix test comes first because substr(2) throws on a text shorter than two characters.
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
