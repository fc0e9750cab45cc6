// Hierarchical keys from a BIP-39 seed: BIP-32 over secp256k1 and SLIP-0010
// over ed25519 (hardened levels only), the secp256k1 operations the Bitcoin
// service signs with, and ed25519 key pairs. Private parts stay in
// SecureBytes; errors never carry key material.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "web3_wallet/src/utils/secure_bytes.h"

namespace korvella::web3 {

inline constexpr uint32_t kHardened = 0x80000000u;

struct ExtendedKey {
  SecureBytes key;  // 32 bytes
  std::array<uint8_t, 32> chainCode{};
  uint8_t depth = 0;
  uint32_t parentFingerprint = 0;
  uint32_t childNumber = 0;
};

// "m/44'/0'/0'/0/0" as indexes (hardened ones carry kHardened);
// std::invalid_argument for another form.
std::vector<uint32_t> parseDerivationPath(std::string_view path);

class Bip32 {
 public:
  static ExtendedKey master(std::span<const uint8_t> seed);
  // std::runtime_error for the (vanishingly rare) invalid child.
  static ExtendedKey derive(const ExtendedKey& parent, uint32_t index);
  static ExtendedKey derivePath(std::span<const uint8_t> seed, std::string_view path);
  // The mainnet "xprv" text.
  static std::string toXprv(const ExtendedKey& key);
};

class Slip10Ed25519 {
 public:
  static ExtendedKey master(std::span<const uint8_t> seed);
  // Hardens every index.
  static ExtendedKey derive(const ExtendedKey& parent, uint32_t index);
  static ExtendedKey derivePath(std::span<const uint8_t> seed, std::string_view path);
};

using CompressedPublicKey = std::array<uint8_t, 33>;

class Secp256k1 {
 public:
  // 32 bytes, not zero, below the curve order.
  static bool isValidPrivateKey(std::span<const uint8_t> key);
  static CompressedPublicKey publicKey(std::span<const uint8_t> key);
  // Low-S ECDSA with RFC 6979 nonces, DER-encoded.
  static std::vector<uint8_t> signDer(std::span<const uint8_t, 32> digest, std::span<const uint8_t> key);
};

struct Ed25519KeyPair {
  std::array<uint8_t, 32> publicKey{};
  SecureBytes secretKey;  // 64 bytes: the seed, then the public key

  static Ed25519KeyPair fromSeed(std::span<const uint8_t> seed32);
  std::array<uint8_t, 64> sign(std::span<const uint8_t> message) const;
};

}  // namespace korvella::web3
