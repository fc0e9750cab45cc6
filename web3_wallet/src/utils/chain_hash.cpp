/*
 * Wraps OpenSSL's digests, HMAC and PBKDF2 so that results come back as fixed-size arrays or
 * SecureBytes, and converts bytes to hex and back. The single hashes share one template that
 * checks the library's answer, and the double hashes chain two of them. A library failure throws,
 * while malformed hex gives nullopt.
 */
#include "web3_wallet/src/utils/chain_hash.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/provider.h>

#include <mutex>
#include <stdexcept>

namespace korvella::web3 {

namespace {

// N must be the output size of `md`; a null `md` or a different reported length throws.
template <size_t N>
std::array<uint8_t, N> digest(const EVP_MD* md, std::span<const uint8_t> data) {
  std::array<uint8_t, N> out{};
  unsigned int length = 0;
  if (!md || EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr) != 1 || length != N)
    throw std::runtime_error("digest failed");
  return out;
}

// Debian's 3.0 default provider has RIPEMD-160 since 3.0.7; older ones keep
// it in the legacy provider only.
const EVP_MD* ripemdMd() {
  // Looked up once, on first use, and kept for the life of the process. A failed lookup is kept
  // too, so later calls throw without searching again.
  static const EVP_MD* md = [] {
    EVP_MD* found = EVP_MD_fetch(nullptr, "RIPEMD160", nullptr);
    if (!found && OSSL_PROVIDER_load(nullptr, "legacy")) {
      // Loading a provider explicitly stops OpenSSL from loading the default one by itself, so it
      // is loaded here as well; otherwise the other algorithms could go missing.
      OSSL_PROVIDER_load(nullptr, "default");
      found = EVP_MD_fetch(nullptr, "RIPEMD160", nullptr);
    }
    return found;
  }();
  if (!md) throw std::runtime_error("RIPEMD-160 is not available");
  return md;
}

}  // namespace

Hash256 sha256(std::span<const uint8_t> data) { return digest<32>(EVP_sha256(), data); }

Hash256 sha256d(std::span<const uint8_t> data) {
  const Hash256 first = sha256(data);
  return sha256(first);
}

Hash160 ripemd160(std::span<const uint8_t> data) { return digest<20>(ripemdMd(), data); }

// The outer hash runs over the 32 raw bytes of the inner digest, not over its hex text.
Hash160 hash160(std::span<const uint8_t> data) {
  const Hash256 inner = sha256(data);
  return ripemd160(inner);
}

SecureBytes hmacSha512(std::span<const uint8_t> key, std::span<const uint8_t> data) {
  SecureBytes out(64);
  unsigned int length = 0;
  if (!HMAC(EVP_sha512(), key.data(), static_cast<int>(key.size()), data.data(), data.size(), out.data(), &length) ||
      length != 64)
    throw std::runtime_error("HMAC-SHA512 failed");
  return out;
}

SecureBytes pbkdf2Sha512(std::string_view password, std::string_view salt, int iterations, size_t length) {
  SecureBytes out(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()), iterations,
                        EVP_sha512(), static_cast<int>(length), out.data()) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return out;
}

std::string toHex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

// Empty text gives an empty vector, not nullopt. A "0x" prefix is refused because 'x' is no hex
// digit. "a5" becomes 10 << 4 | 5 = 165.
std::optional<Bytes> fromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  Bytes out(hex.size() / 2);
  for (size_t i = 0; i < out.size(); ++i) {
    const int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  return out;
}

}  // namespace korvella::web3
