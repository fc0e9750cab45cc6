/*
 * Wraps a Solana node's JSON-RPC methods as coroutines that return checked values. The typed
 * methods build their parameters and go through call, which throws the node's error or hands back
 * the bare result. They then test the shape of that result before converting it, so an answer
 * without the expected field throws SolanaRpcError naming the method.
 */
#include "web3_wallet/src/services/solana/solana_rpc_client.h"

#include "web3_wallet/src/services/chain_http.h"

namespace korvella::web3::solana {

SolanaRpcClient::SolanaRpcClient(std::shared_ptr<dal::HttpClient> http, std::string url)
    : http_(std::move(http)), url_(std::move(url)) {}

// Ids start at 1 and rise by one per request, failed ones included.
QCoro::Task<dal::Json> SolanaRpcClient::call(std::string method, dal::Json params) {
  JsonRpcOutcome outcome = co_await callJsonRpc(http_, url_, nextId_++, std::move(method), std::move(params));
  if (!outcome.result) throw SolanaRpcError(outcome.error);
  co_return std::move(*outcome.result);
}

QCoro::Task<uint64_t> SolanaRpcClient::getBalance(std::string address) {
  const dal::Json result = co_await call("getBalance", dal::Json::array({address, {{"commitment", "confirmed"}}}));
  // A negative or fractional number is refused here, since get<uint64_t> would convert it
  // silently.
  if (!result.contains("value") || !result["value"].is_number_unsigned()) throw SolanaRpcError("getBalance: no value");
  co_return result["value"].get<uint64_t>();
}

QCoro::Task<TokenAmount> SolanaRpcClient::getTokenAccountBalance(std::string account) {
  const dal::Json result = co_await call("getTokenAccountBalance", dal::Json::array({account}));
  const dal::Json value = result.value("value", dal::Json());
  if (!value.is_object() || !value.value("amount", dal::Json()).is_string() ||
      !value.value("decimals", dal::Json()).is_number_integer())
    throw SolanaRpcError("getTokenAccountBalance: no amount");
  co_return TokenAmount{value["amount"].get<std::string>(), value["decimals"].get<int>()};
}

QCoro::Task<dal::Json> SolanaRpcClient::getAccountInfo(std::string address) {
  const dal::Json result = co_await call(
      "getAccountInfo", dal::Json::array({address, {{"encoding", "base64"}, {"commitment", "confirmed"}}}));
  // A missing value must not pass for a null one: transferSplToken reads null as an account that
  // has still to be created.
  if (!result.is_object() || !result.contains("value")) throw SolanaRpcError("getAccountInfo: no value");
  co_return result["value"];
}

QCoro::Task<std::string> SolanaRpcClient::getLatestBlockhash() {
  // A finalized block is not rolled back, so the transaction cannot lose its blockhash to a fork.
  const dal::Json result = co_await call("getLatestBlockhash", dal::Json::array({{{"commitment", "finalized"}}}));
  const dal::Json value = result.value("value", dal::Json());
  if (!value.is_object() || !value.value("blockhash", dal::Json()).is_string())
    throw SolanaRpcError("getLatestBlockhash: no blockhash");
  co_return value["blockhash"].get<std::string>();
}

QCoro::Task<std::string> SolanaRpcClient::sendTransaction(std::string base64Transaction) {
  // The encoding has to be named, as nodes take Base58 by default. A returned signature means the
  // node accepted the transaction, not that a block holds it.
  const dal::Json result =
      co_await call("sendTransaction", dal::Json::array({base64Transaction, {{"encoding", "base64"}}}));
  if (!result.is_string()) throw SolanaRpcError("sendTransaction: no signature");
  co_return result.get<std::string>();
}

}  // namespace korvella::web3::solana
