// The hashes the chains use, over OpenSSL: SHA-256, double SHA-256,
// RIPEMD-160, HASH160, HMAC-SHA512 and the BIP-39 PBKDF2. Failures of the
// library (a provider without RIPEMD-160) throw std::runtime_error.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "web3_wallet/src/utils/secure_bytes.h"

namespace korvella::web3 {

using Bytes = std::vector<uint8_t>;
using Hash256 = std::array<uint8_t, 32>;
using Hash160 = std::array<uint8_t, 20>;

Hash256 sha256(std::span<const uint8_t> data);
Hash256 sha256d(std::span<const uint8_t> data);
Hash160 ripemd160(std::span<const uint8_t> data);
Hash160 hash160(std::span<const uint8_t> data);
SecureBytes hmacSha512(std::span<const uint8_t> key, std::span<const uint8_t> data);
SecureBytes pbkdf2Sha512(std::string_view password, std::string_view salt, int iterations, size_t length);

inline std::span<const uint8_t> asBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Lower-case hex, and its strict reader (even length, hex digits only).
std::string toHex(std::span<const uint8_t> bytes);
std::optional<Bytes> fromHex(std::string_view hex);

}  // namespace korvella::web3
