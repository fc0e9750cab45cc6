// The calls the Solana service makes of a node's JSON-RPC over our HTTP
// stack. An answer carrying an "error" object, a non-2xx status or a body
// that is not JSON-RPC throws SolanaRpcError with the node's message.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_client.h"

namespace korvella::web3::solana {

class SolanaRpcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TokenAmount {
  std::string amount;  // base units, decimal text
  int decimals = 0;
};

class SolanaRpcClient {
 public:
  SolanaRpcClient(std::shared_ptr<dal::HttpClient> http, std::string url);

  QCoro::Task<dal::Json> call(std::string method, dal::Json params);
  QCoro::Task<uint64_t> getBalance(std::string address);
  QCoro::Task<TokenAmount> getTokenAccountBalance(std::string account);
  // The account's value, null when it does not exist.
  QCoro::Task<dal::Json> getAccountInfo(std::string address);
  QCoro::Task<std::string> getLatestBlockhash();
  // The signature of the sent transaction.
  QCoro::Task<std::string> sendTransaction(std::string base64Transaction);

 private:
  std::shared_ptr<dal::HttpClient> http_;
  std::string url_;
  int nextId_ = 1;
};

}  // namespace korvella::web3::solana
