// The common base of the chain services (one per chain family). It keeps
// the HTTP client and the service configuration, declares the per-chain
// operations (keys, addresses, checks, transfers) and answers the queries
// that do not depend on the chain: token balances (token data API), Bitcoin
// balances and price (explorer), EVM and Bitcoin histories and collectible
// metadata.
//
// Failures: the token-balance, EVM-history and metadata queries give nothing
// for a non-200 answer or an empty body and let transport and decoding errors
// through; the Bitcoin balance gives three zeros on any failure and the
// Bitcoin history nothing. Values from outside that would become a path
// segment are checked first; a bad one sends nothing and gives nothing.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/http/http_client.h"
#include "web3_wallet/src/models/transfer_records.h"
#include "web3_wallet/src/models/wallet_models.h"
#include "web3_wallet/src/utils/big_int_util.h"

namespace korvella::web3 {

using EndpointMap = std::map<BlockchainNetwork, Endpoint>;
using AddressAndKey = std::pair<std::string, std::string>;

class Web3BaseService {
 public:
  virtual ~Web3BaseService();

  // Set by the facade before init.
  std::string explorerBaseUrl;
  std::string dataApiKey;

  // std::logic_error before init.
  const ServiceConfig& config() const;
  const std::shared_ptr<dal::HttpClient>& webClient() const { return webClient_; }

  // Configures from the endpoint map, then initClient. std::invalid_argument
  // when the entry the service needs is missing.
  void init(const EndpointMap& endpoints);
  // Creates the HTTP client when absent, then the chain's node client.
  virtual void initClient();
  // EVM and Bitcoin: the ethereum entry's node; Solana overrides.
  virtual void initServiceConfig(const EndpointMap& endpoints);

  // Per-chain operations.
  virtual QCoro::Task<AddressAndKey> createAddress(std::string mnemonic) = 0;
  virtual QCoro::Task<std::string> generatePrivateKey(std::string mnemonic) = 0;
  // Two empty texts when the key is unusable.
  virtual QCoro::Task<AddressAndKey> importAddressFromPrivateKey(std::string privateKey) = 0;
  virtual bool isValidPrivateKey(std::string_view text) const = 0;
  virtual bool isValidContractAddress(std::string_view text) const = 0;
  virtual QCoro::Task<std::string> sendTokenTransaction(std::string contractAddress, int decimals,
                                                        std::string fromAddress, std::string privateKey,
                                                        std::string toAddress, double amount) = 0;
  virtual QCoro::Task<std::string> sendNftTransaction(std::string contractAddress, std::string fromAddress,
                                                      std::string privateKey, std::string toAddress, BigInt tokenId,
                                                      std::string tokenStandard) = 0;

  // Shared queries.
  QCoro::Task<std::optional<WalletTokenBalance>> getWalletBalanceByNetwork(std::string requestJson);
  // (legacy BTC, SegWit BTC, BTC price in USD).
  QCoro::Task<std::tuple<double, double, double>> getBitCoinWalletBalance(std::vector<std::string> addresses);
  QCoro::Task<std::optional<TransferResult>> getTransfersByAddress(std::string address, BlockchainNetwork network,
                                                                   std::optional<std::string> cursor);
  QCoro::Task<std::optional<TransferResult>> getBtcTransfersByAddress(std::string address,
                                                                      std::optional<std::string> lastTxid);
  QCoro::Task<std::optional<NFTMetaData>> getNFTMetaData(std::string address, BlockchainNetwork network);

 protected:
  void setConfig(ServiceConfig config) { config_ = std::move(config); }

 private:
  std::optional<ServiceConfig> config_;
  std::shared_ptr<dal::HttpClient> webClient_;
};

}  // namespace korvella::web3
