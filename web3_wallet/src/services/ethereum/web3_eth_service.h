// The chain service of the EVM chains: secp256k1 keys from the wallet's
// mnemonic (m/44'/60'/0'/0/0, derived on a worker thread), EIP-55
// addresses, native and ERC-20/721/1155 sends, and the fee and gas-limit
// choices with their fallbacks (gas station or fixed table, node EIP-1559,
// node legacy, built-in defaults), so that a price is always available.
//
// Failures of a send: the input checks throw std::invalid_argument with
// fixed messages before any request; node errors come through as
// EvmRpcError. A failed nonce query gives 0 and a failed estimate the type's
// default limit; neither stops a send.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "web3_wallet/src/services/ethereum/evm_models.h"
#include "web3_wallet/src/services/ethereum/evm_rpc_client.h"
#include "web3_wallet/src/services/web3_base_service.h"

namespace korvella::web3 {

class Web3EthService : public Web3BaseService {
 public:
  explicit Web3EthService(int chainId = 1) : chainId(chainId) {}

  const int chainId;
  // Set by initClient; std::logic_error before.
  evm::EvmRpcClient& client() const;

  // Creates the node client of chainId's node; std::invalid_argument for a
  // chain id the wallet has no node for.
  void initClient() override;

  QCoro::Task<AddressAndKey> createAddress(std::string mnemonic) override;
  QCoro::Task<std::string> generatePrivateKey(std::string mnemonic) override;
  QCoro::Task<AddressAndKey> importAddressFromPrivateKey(std::string privateKey) override;
  bool isValidPrivateKey(std::string_view text) const override;
  bool isValidContractAddress(std::string_view text) const override { return isValidEthereumAddress(text); }
  QCoro::Task<std::string> sendTokenTransaction(std::string contractAddress, int decimals, std::string fromAddress,
                                                std::string privateKey, std::string toAddress, double amount) override;
  QCoro::Task<std::string> sendNftTransaction(std::string contractAddress, std::string fromAddress,
                                              std::string privateKey, std::string toAddress, BigInt tokenId,
                                              std::string tokenStandard) override;

  bool isValidEthereumAddress(std::string_view text) const { return evm::isValidAddressText(text); }
  // std::invalid_argument("Invalid private key") for an unusable key.
  std::string getWalletAddress(std::string_view privateKey) const;
  QCoro::Task<uint64_t> getNonce(std::string address);

  QCoro::Task<std::string> sendETH(BigInt amount, std::string privateKey, std::string from, std::string to);
  QCoro::Task<std::string> sendERC20(BigInt amount, std::string contract, std::string privateKey, std::string from,
                                     std::string to);
  QCoro::Task<std::string> sendERC721(std::string contract, std::string privateKey, std::string from, std::string to,
                                      BigInt tokenId);
  QCoro::Task<std::string> sendErc1155(std::string contract, std::string privateKey, std::string from, std::string to,
                                       BigInt tokenId);

  // Fees and gas; none of these fails.
  QCoro::Task<evm::GasPriceSuggestion> getGasPriceSuggestion();
  QCoro::Task<evm::GasEstimateResult> estimateGas(evm::TransactionParams params);
  // The expected fee of a native transfer in wei.
  QCoro::Task<BigInt> getEstimateGas(std::string sender);

  static evm::GasPriceSuggestion defaultGasPrice();
  bool supportsEIP1559() const;

 protected:
  QCoro::Task<std::string> sendTransaction(evm::TransactionParams params, std::string privateKey);
  // The call data of the params' type; std::invalid_argument when its amount
  // or token id is missing.
  static std::optional<Bytes> callDataOf(const evm::TransactionParams& params);

 private:
  QCoro::Task<std::optional<evm::GasPriceSuggestion>> gasPriceFromApi();
  QCoro::Task<std::optional<evm::GasPriceSuggestion>> ethereumGasPrice();
  QCoro::Task<std::optional<evm::GasPriceSuggestion>> polygonGasPrice();
  QCoro::Task<evm::GasPriceSuggestion> gasPriceFromNode();
  QCoro::Task<evm::GasPriceSuggestion> eip1559GasPrice();
  QCoro::Task<evm::GasPriceSuggestion> legacyGasPrice();
  QCoro::Task<QByteArray> gasStationGet(std::string url);
  QCoro::Task<std::string> sendWithEstimate(evm::TransactionParams params, std::string privateKey);

  std::unique_ptr<evm::EvmRpcClient> client_;
};

// BNB Smart Chain and Polygon differ from Ethereum only by their chain id.
class Web3BSCService : public Web3EthService {
 public:
  Web3BSCService() : Web3EthService(56) {}
};

class Web3PolygonService : public Web3EthService {
 public:
  // Mainnet, whose balances and prices the wallet shows.
  Web3PolygonService() : Web3EthService(137) {}
};

}  // namespace korvella::web3
