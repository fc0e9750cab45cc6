// The records of an EVM send: the gas configuration and price suggestion,
// the gas estimate, and the transaction parameters with their factories.
#pragma once

#include <optional>
#include <string>

#include "web3_wallet/src/services/ethereum/evm_codec.h"

namespace korvella::web3::evm {

inline const BigInt kGwei = 1000000000;

struct GasConfig {
  BigInt gasPrice;  // 0 in an EIP-1559 config
  std::optional<BigInt> maxFeePerGas;
  std::optional<BigInt> maxPriorityFeePerGas;
  BigInt gasLimit;
  bool isEIP1559 = false;

  static GasConfig standard(BigInt gasPrice, BigInt gasLimit) {
    return {std::move(gasPrice), {}, {}, std::move(gasLimit), false};
  }
  GasConfig copyWith(BigInt limit) const {
    GasConfig copy = *this;
    copy.gasLimit = std::move(limit);
    return copy;
  }
  bool operator==(const GasConfig&) const = default;
};

struct EIP1559GasPrice {
  BigInt maxFeePerGas;
  BigInt maxPriorityFeePerGas;
  bool operator==(const EIP1559GasPrice&) const = default;
};

struct EIP1559GasPrices {
  EIP1559GasPrice slow;
  EIP1559GasPrice standard;
  EIP1559GasPrice fast;
  bool operator==(const EIP1559GasPrices&) const = default;
};

struct GasPriceSuggestion {
  BigInt slow;
  BigInt standard;
  BigInt fast;
  bool isEIP1559 = false;
  std::optional<EIP1559GasPrices> eip1559Prices;

  GasConfig getGasConfig(BigInt gasLimit) const;
  bool operator==(const GasPriceSuggestion&) const = default;
};

struct GasEstimateResult {
  BigInt estimatedGas;
  BigInt gasLimit;

  // The estimate with a 20 per cent margin.
  static GasEstimateResult success(BigInt estimate) { return {estimate, estimate * 120 / 100}; }
  bool operator==(const GasEstimateResult&) const = default;
};

// Not the transfer records' TokenType: the kind of an EVM send.
enum class TokenType { eth, erc20, erc721, erc1155 };

struct TransactionParams {
  std::string from;
  std::string to;
  std::optional<std::string> contractAddress;
  BigInt value;
  std::optional<BigInt> tokenAmount;
  std::optional<BigInt> tokenId;
  std::optional<Bytes> data;
  std::optional<uint64_t> nonce;
  GasConfig gasConfig;
  TokenType tokenType = TokenType::eth;

  static TransactionParams eth(BigInt value, std::string from, GasConfig gas, std::string to);
  static TransactionParams erc20(std::string contract, std::string from, GasConfig gas, std::string to, BigInt amount);
  static TransactionParams erc721(std::string contract, std::string from, GasConfig gas, std::string to,
                                  BigInt tokenId);
  static TransactionParams erc1155(std::string contract, std::string from, GasConfig gas, std::string to,
                                   BigInt tokenId);

  TransactionParams copyWith(std::optional<Bytes> newData, std::optional<GasConfig> newGas,
                             std::optional<uint64_t> newNonce) const;
  BigInt getDefaultGasLimit() const;
  // The transaction to sign; std::invalid_argument for an unusable address or
  // an EIP-1559 config without its two fees. Needs the nonce set.
  UnsignedTransaction toWeb3Transaction(std::optional<Bytes> callData) const;
};

// The call data of the three token transfers.
Bytes erc20TransferData(const Address& to, const BigInt& amount);
Bytes erc721TransferData(const Address& from, const Address& to, const BigInt& tokenId);
Bytes erc1155TransferData(const Address& from, const Address& to, const BigInt& tokenId);

}  // namespace korvella::web3::evm
