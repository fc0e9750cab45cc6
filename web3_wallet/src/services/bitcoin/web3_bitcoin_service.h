// The chain service of Bitcoin mainnet, serving both of a wallet's Bitcoin
// accounts: legacy P2PKH (m/44'/0'/0'/0/0, "1...") and native SegWit P2WPKH
// (m/84'/0'/0'/0/0, "bc1q..."). It sends by spending all of the sender's
// UTXOs through an Esplora-compatible explorer.
//
// Failures of a send: the three input checks throw std::invalid_argument
// with fixed messages before any request; no funds, or funds short of amount
// plus fee, give the empty text without sending; explorer errors throw
// ApiProviderException. Collectibles do not exist here.
#pragma once

#include <string>
#include <string_view>

#include "web3_wallet/src/services/bitcoin/bitcoin_api_service.h"
#include "web3_wallet/src/services/web3_base_service.h"

namespace korvella::web3 {

enum class BitcoinAddressType { legacy, nativeSegWit };

struct BitcoinNetworkParams {
  int p2pkhVersion = 0;
  int p2shVersion = 5;
  std::string bech32Prefix = "bc";
  int wifPrefix = 128;
};

class Web3BitcoinService : public Web3BaseService {
 public:
  BitcoinNetworkParams bitcoinNetwork;

  // Change of this many satoshi or less is left to the miners.
  static constexpr uint64_t kDustLimit = 546;

  QCoro::Task<AddressAndKey> createAddress(std::string mnemonic) override;
  QCoro::Task<AddressAndKey> createSegWitAddress(std::string mnemonic);
  // The legacy account's key; generatePrivateKey(mnemonic, type) for either.
  QCoro::Task<std::string> generatePrivateKey(std::string mnemonic) override;
  QCoro::Task<std::string> generatePrivateKey(std::string mnemonic, BitcoinAddressType type);
  QCoro::Task<AddressAndKey> importAddressFromPrivateKey(std::string privateKey) override;
  bool isValidPrivateKey(std::string_view text) const override;
  bool isValidBitcoinAddress(std::string_view text) const;
  bool isValidContractAddress(std::string_view text) const override { return isValidBitcoinAddress(text); }
  QCoro::Task<std::string> sendTokenTransaction(std::string contractAddress, int decimals, std::string fromAddress,
                                                std::string privateKey, std::string toAddress, double amount) override;
  QCoro::Task<std::string> sendNftTransaction(std::string contractAddress, std::string fromAddress,
                                              std::string privateKey, std::string toAddress, BigInt tokenId,
                                              std::string tokenStandard) override;
};

}  // namespace korvella::web3
