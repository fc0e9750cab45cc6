// The chain service of Solana mainnet: ed25519 keys from the wallet's
// mnemonic (m/44'/501'/0'/0'), Base58 addresses, SOL and SPL balances and
// transfers, and collectibles sent as one base unit of their mint.
//
// Sends never throw: the empty text means nothing was sent. Balance reads
// throw std::runtime_error with their fixed messages. KeypairUtils throws
// std::invalid_argument whose texts name lengths, never key material.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "web3_wallet/src/services/solana/solana_rpc_client.h"
#include "web3_wallet/src/services/solana/solana_transaction.h"
#include "web3_wallet/src/services/web3_base_service.h"

namespace korvella::web3 {

class KeypairUtils {
 public:
  // A JSON array of 32 or 64 numbers, Base58 of 32 or 64 bytes, or hex
  // ("0x" optional) of 32 or 64 bytes; the first 32 bytes are the seed.
  static Ed25519KeyPair fromPrivateKey(std::string_view text);
  static bool isValidAddress(std::string_view text);
};

struct SolTransferParams {
  std::string privateKey;
  std::string recipient;
  BigInt lamports;

  // Amount in SOL, converted exactly through its decimal text.
  static SolTransferParams fromSol(std::string recipient, std::string privateKey, double amount);
  std::string toString() const;
};

struct SplTransferParams {
  std::string privateKey;
  std::string recipient;
  std::string mint;
  BigInt amount;  // base units
  int decimals = 0;

  static SplTransferParams fromAmount(int decimals, std::string mint, std::string recipient, std::string privateKey,
                                      double amount);
  std::string toString() const;
};

class Web3SolanaService : public Web3BaseService {
 public:
  void initServiceConfig(const EndpointMap& endpoints) override;
  // std::logic_error when called a second time.
  void initClient() override;

  QCoro::Task<AddressAndKey> createAddress(std::string mnemonic) override;
  QCoro::Task<std::string> generatePrivateKey(std::string mnemonic) override;
  QCoro::Task<AddressAndKey> importAddressFromPrivateKey(std::string privateKey) override;
  bool isValidPrivateKey(std::string_view text) const override;
  bool isValidContractAddress(std::string_view text) const override;
  QCoro::Task<std::string> sendTokenTransaction(std::string contractAddress, int decimals, std::string fromAddress,
                                                std::string privateKey, std::string toAddress, double amount) override;
  QCoro::Task<std::string> sendNftTransaction(std::string contractAddress, std::string fromAddress,
                                              std::string privateKey, std::string toAddress, BigInt tokenId,
                                              std::string tokenStandard) override;

  QCoro::Task<BigInt> getSolBalance(std::string address);
  QCoro::Task<BigInt> getSplTokenBalance(std::string owner, std::string mint);
  QCoro::Task<std::string> transferSol(SolTransferParams params);
  QCoro::Task<std::string> transferSplToken(SplTransferParams params);

 private:
  QCoro::Task<std::string> signAndSend(const Ed25519KeyPair& signer, std::vector<solana::Instruction> instructions);
  std::unique_ptr<solana::SolanaRpcClient> rpcClient_;
};

}  // namespace korvella::web3
