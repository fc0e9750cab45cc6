// The calls the EVM service makes of a node's JSON-RPC over our HTTP stack.
// An "error" object, a non-2xx status or a body that is not JSON-RPC throws
// EvmRpcError with the node's message.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_client.h"
#include "web3_wallet/src/services/ethereum/evm_codec.h"

namespace korvella::web3::evm {

class EvmRpcError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EvmRpcClient {
 public:
  EvmRpcClient(std::shared_ptr<dal::HttpClient> http, std::string url);

  const std::string& url() const { return url_; }
  QCoro::Task<dal::Json> call(std::string method, dal::Json params);
  // A quantity result as an integer.
  QCoro::Task<BigInt> callQuantity(std::string method, dal::Json params);

  QCoro::Task<BigInt> getTransactionCount(std::string address);
  QCoro::Task<BigInt> gasPrice();
  QCoro::Task<BigInt> estimateGas(dal::Json call);
  QCoro::Task<dal::Json> getLatestBlock();
  QCoro::Task<BigInt> getBalance(std::string address);
  // eth_call at "latest"; the returned data.
  QCoro::Task<Bytes> ethCall(std::string to, const Bytes& data);
  QCoro::Task<std::string> sendRawTransaction(const Bytes& raw);

 private:
  std::shared_ptr<dal::HttpClient> http_;
  std::string url_;
  int nextId_ = 1;
};

}  // namespace korvella::web3::evm
