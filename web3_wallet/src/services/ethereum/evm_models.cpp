/*
 * Carries an EVM send from its parameters to the unsigned transaction that signTransaction takes.
 * The factories fill TransactionParams by kind, copyWith adds the gas and nonce found later, and
 * toWeb3Transaction resolves the target and the fee fields. The call data of token transfers is
 * built apart by the free functions and handed to toWeb3Transaction.
 */
#include "web3_wallet/src/services/ethereum/evm_models.h"

#include <stdexcept>

namespace korvella::web3::evm {

namespace {

Address addressOrThrow(std::string_view text) {
  const auto address = parseAddress(text);
  if (!address) throw std::invalid_argument("Invalid Ethereum address");
  return *address;
}

Bytes withSelector(std::string_view signature) {
  const auto selector = abi::selector(signature);
  return Bytes(selector.begin(), selector.end());
}

}  // namespace

// Takes the standard tier. Both the flag and the tiers must be present for an EIP-1559 config;
// otherwise the standard price becomes a legacy gas price.
GasConfig GasPriceSuggestion::getGasConfig(BigInt gasLimit) const {
  if (isEIP1559 && eip1559Prices)
    return {0, eip1559Prices->standard.maxFeePerGas, eip1559Prices->standard.maxPriorityFeePerGas, std::move(gasLimit),
            true};
  return GasConfig::standard(standard, std::move(gasLimit));
}

TransactionParams TransactionParams::eth(BigInt value, std::string from, GasConfig gas, std::string to) {
  TransactionParams p;
  p.from = std::move(from);
  p.to = std::move(to);
  p.value = std::move(value);
  p.gasConfig = std::move(gas);
  p.tokenType = TokenType::eth;
  return p;
}

TransactionParams TransactionParams::erc20(std::string contract, std::string from, GasConfig gas, std::string to,
                                           BigInt amount) {
  // The value is 0 because the call moves tokens, not the native coin. The recipient stays in
  // `to`, and the contract is kept apart as the target of the call.
  TransactionParams p = eth(0, std::move(from), std::move(gas), std::move(to));
  p.contractAddress = std::move(contract);
  p.tokenAmount = std::move(amount);
  p.tokenType = TokenType::erc20;
  return p;
}

TransactionParams TransactionParams::erc721(std::string contract, std::string from, GasConfig gas, std::string to,
                                            BigInt tokenId) {
  TransactionParams p = eth(0, std::move(from), std::move(gas), std::move(to));
  p.contractAddress = std::move(contract);
  p.tokenId = std::move(tokenId);
  p.tokenType = TokenType::erc721;
  return p;
}

TransactionParams TransactionParams::erc1155(std::string contract, std::string from, GasConfig gas, std::string to,
                                             BigInt tokenId) {
  TransactionParams p = erc721(std::move(contract), std::move(from), std::move(gas), std::move(to), std::move(tokenId));
  p.tokenType = TokenType::erc1155;
  return p;
}

// An absent argument keeps the current value, so a field can be replaced here but not cleared.
TransactionParams TransactionParams::copyWith(std::optional<Bytes> newData, std::optional<GasConfig> newGas,
                                              std::optional<uint64_t> newNonce) const {
  TransactionParams copy = *this;
  if (newData) copy.data = std::move(newData);
  if (newGas) copy.gasConfig = std::move(*newGas);
  if (newNonce) copy.nonce = newNonce;
  return copy;
}

// The limits used when the node gives no estimate.
BigInt TransactionParams::getDefaultGasLimit() const {
  switch (tokenType) {
    case TokenType::eth:
      return 21000;
    case TokenType::erc20:
      return 60000;
    case TokenType::erc721:
    case TokenType::erc1155:
      return 85000;
  }
  return 21000;
}

UnsignedTransaction TransactionParams::toWeb3Transaction(std::optional<Bytes> callData) const {
  UnsignedTransaction tx;
  // A token transfer is addressed to its contract; the recipient then appears only in the call
  // data.
  tx.to = addressOrThrow(contractAddress ? *contractAddress : to);
  tx.value = value;
  tx.gasLimit = gasConfig.gasLimit;
  // An unset nonce becomes 0, which fits only an account's first transaction.
  tx.nonce = nonce.value_or(0);
  // Call data passed in takes precedence over data stored in the parameters.
  tx.data = callData ? std::move(*callData) : data.value_or(Bytes{});
  tx.eip1559 = gasConfig.isEIP1559;
  if (tx.eip1559) {
    if (!gasConfig.maxFeePerGas || !gasConfig.maxPriorityFeePerGas)
      throw std::invalid_argument("an EIP-1559 gas config needs both fees");
    tx.maxFeePerGas = *gasConfig.maxFeePerGas;
    tx.maxPriorityFeePerGas = *gasConfig.maxPriorityFeePerGas;
  } else {
    tx.gasPrice = gasConfig.gasPrice;
  }
  return tx;
}

// The result is 4 + 2 * 32 = 68 bytes.
Bytes erc20TransferData(const Address& to, const BigInt& amount) {
  Bytes out = withSelector("transfer(address,uint256)");
  abi::appendAddress(out, to);
  abi::appendUint(out, amount);
  return out;
}

Bytes erc721TransferData(const Address& from, const Address& to, const BigInt& tokenId) {
  Bytes out = withSelector("safeTransferFrom(address,address,uint256)");
  abi::appendAddress(out, from);
  abi::appendAddress(out, to);
  abi::appendUint(out, tokenId);
  return out;
}

Bytes erc1155TransferData(const Address& from, const Address& to, const BigInt& tokenId) {
  Bytes out = withSelector("safeTransferFrom(address,address,uint256,uint256,bytes)");
  abi::appendAddress(out, from);
  abi::appendAddress(out, to);
  abi::appendUint(out, tokenId);
  // Always one unit of the token id.
  abi::appendUint(out, 1);
  // Offsets count from the end of the selector: 5 * 32 = 160 = 0xa0. The whole call is 4 + 6 * 32
  // = 196 bytes.
  abi::appendUint(out, 0xa0);  // offset of the empty bytes: five words in
  abi::appendUint(out, 0);     // its length
  return out;
}

}  // namespace korvella::web3::evm
