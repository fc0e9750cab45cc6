// The byte-level pieces of the EVM chains, written here because OpenSSL 3.0
// has only SHA3 (not Keccak) and no library on the machine covers the rest:
// Keccak-256, EIP-55 addresses, RLP, the ABI words of the token transfer
// calls and EIP-155 / EIP-1559 signing with libsecp256k1's recoverable
// signatures. Errors never carry key material.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "web3_wallet/src/utils/big_int_util.h"
#include "web3_wallet/src/utils/chain_hash.h"

namespace korvella::web3::evm {

using Address = std::array<uint8_t, 20>;

Hash256 keccak256(std::span<const uint8_t> data);

// "0x" and the EIP-55 mixed-case form of the 20 bytes.
std::string checksumAddress(const Address& address);
// "0x" and 40 hex digits. Mixed case must carry a valid EIP-55 checksum;
// all-lower and all-upper digits carry none and pass.
bool isValidAddressText(std::string_view text);
// The bytes of a text that passes isValidAddressText.
std::optional<Address> parseAddress(std::string_view text);

// 32 key bytes from 64 hex digits, one "0x" allowed; nullopt when the text
// is not a usable secp256k1 key.
std::optional<SecureBytes> parsePrivateKey(std::string_view text);
// The address of a key from parsePrivateKey.
Address addressOfKey(std::span<const uint8_t> key);

// RLP: byte strings, unsigned integers (minimal big-endian) and lists of
// already encoded items.
namespace rlp {
Bytes bytes(std::span<const uint8_t> data);
Bytes integer(const BigInt& value);
Bytes list(const std::vector<Bytes>& items);
}  // namespace rlp

// The minimal big-endian bytes of a non-negative integer (none for 0).
Bytes toBigEndian(const BigInt& value);
// "0x" and the minimal hex digits ("0x0" for zero), as JSON-RPC quantities are written.
std::string toQuantity(const BigInt& value);
// A JSON-RPC quantity or data text ("0x..."); nullopt when it is not hex.
std::optional<BigInt> fromQuantity(std::string_view text);

namespace abi {
// The first four bytes of the Keccak-256 of a function signature.
std::array<uint8_t, 4> selector(std::string_view signature);
void appendAddress(Bytes& out, const Address& address);
// std::invalid_argument for a negative value or one of more than 256 bits.
void appendUint(Bytes& out, const BigInt& value);
}  // namespace abi

struct UnsignedTransaction {
  BigInt nonce;
  BigInt gasLimit;
  std::optional<Address> to;
  BigInt value;
  Bytes data;
  bool eip1559 = false;
  BigInt gasPrice;              // legacy
  BigInt maxFeePerGas;          // EIP-1559
  BigInt maxPriorityFeePerGas;  // EIP-1559
};

// The raw signed transaction: EIP-155 legacy, or the EIP-1559 typed form
// (0x02 followed by its RLP list, empty access list).
Bytes signTransaction(const UnsignedTransaction& tx, uint64_t chainId, std::span<const uint8_t> key);

}  // namespace korvella::web3::evm
