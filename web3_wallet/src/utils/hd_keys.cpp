/*
 * Derives trees of private keys from a seed on two curves, and signs with such keys. In both trees
 * an HMAC-SHA512 gives 64 bytes: the left half is key material, the right half the chain code that
 * keys the next level's HMAC. On secp256k1 the left half is added to the parent key; on ed25519 it
 * is the child key itself. Each derivePath makes the master, then applies derive once per parsed
 * index.
 */
#include "web3_wallet/src/utils/hd_keys.h"

#include <secp256k1.h>
#include <sodium.h>

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "web3_wallet/src/utils/base_encoding.h"
#include "web3_wallet/src/utils/chain_hash.h"

namespace korvella::web3 {

namespace {

// Created on first use and shared by all the secp256k1 calls here. If libsodium cannot start, the
// blinding is skipped; results are the same either way.
const secp256k1_context* curve() {
  static secp256k1_context* ctx = [] {
    secp256k1_context* c = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
    unsigned char seed[32];
    if (sodium_init() >= 0) {
      randombytes_buf(seed, sizeof seed);
      // Blinds the signing multiplications against side channels.
      (void)secp256k1_context_randomize(c, seed);
      sodium_memzero(seed, sizeof seed);
    }
    return c;
  }();
  return ctx;
}

// Most significant byte first on any host: 0x80000001 is written as 80 00 00 01.
void putBe32(uint8_t* out, uint32_t v) {
  out[0] = static_cast<uint8_t>(v >> 24);
  out[1] = static_cast<uint8_t>(v >> 16);
  out[2] = static_cast<uint8_t>(v >> 8);
  out[3] = static_cast<uint8_t>(v);
}

// Without a parent, depth and child number stay 0, as a master key requires. The parent
// fingerprint is not set here; Bip32::derive fills it in afterwards.
ExtendedKey fromHmac(const SecureBytes& i, const ExtendedKey* parent, uint32_t index) {
  ExtendedKey out;
  out.key = SecureBytes(i.span().subspan(0, 32));
  std::memcpy(out.chainCode.data(), i.data() + 32, 32);
  if (parent) {
    out.depth = static_cast<uint8_t>(parent->depth + 1);
    out.childNumber = index;
  }
  return out;
}

// The curve text is the HMAC key and the seed its message, so one seed gives unrelated masters on
// the two curves.
ExtendedKey masterFrom(std::string_view curveKey, std::span<const uint8_t> seed) {
  return fromHmac(hmacSha512(asBytes(curveKey), seed), nullptr, 0);
}

// 0x00 || key || index, the hardened child's HMAC data.
SecureBytes hardenedData(const ExtendedKey& parent, uint32_t index) {
  SecureBytes data(37);
  std::memcpy(data.data() + 1, parent.key.data(), 32);
  putBe32(data.data() + 33, index);
  return data;
}

}  // namespace

// "m" alone gives an empty list, which stands for the master key; "m/" is refused because a number
// must follow each slash.
std::vector<uint32_t> parseDerivationPath(std::string_view path) {
  if (path.substr(0, 1) != "m") throw std::invalid_argument("a derivation path begins with m");
  std::vector<uint32_t> out;
  size_t i = 1;
  while (i < path.size()) {
    if (path[i] != '/') throw std::invalid_argument("bad derivation path");
    ++i;
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(path.data() + i, path.data() + path.size(), value);
    // The top bit is reserved for the hardened mark, so a written index must stay below 2^31.
    // "44'" is read as 44 and stored as 0x8000002C.
    if (ec != std::errc() || end == path.data() + i || value >= kHardened)
      throw std::invalid_argument("bad derivation path");
    i = static_cast<size_t>(end - path.data());
    if (i < path.size() && (path[i] == '\'' || path[i] == 'h')) {
      value |= kHardened;
      ++i;
    }
    out.push_back(value);
  }
  return out;
}

ExtendedKey Bip32::master(std::span<const uint8_t> seed) {
  ExtendedKey key = masterFrom("Bitcoin seed", seed);
  if (!Secp256k1::isValidPrivateKey(key.key.span())) throw std::runtime_error("invalid master key");
  return key;
}

ExtendedKey Bip32::derive(const ExtendedKey& parent, uint32_t index) {
  // Needed for hardened children too, since the fingerprint below is taken from it.
  const CompressedPublicKey parentPub = Secp256k1::publicKey(parent.key.span());
  SecureBytes data(37);
  // A hardened child hashes the private key, a normal one the 33-byte compressed public key; with
  // the 4-byte index both make 37 bytes.
  if (index & kHardened) {
    data = hardenedData(parent, index);
  } else {
    std::memcpy(data.data(), parentPub.data(), 33);
    putBe32(data.data() + 33, index);
  }
  const SecureBytes i = hmacSha512(parent.chainCode, data.span());
  ExtendedKey child = fromHmac(i, &parent, index);
  // child = IL + parent (mod n); fails when IL >= n or the sum is zero.
  SecureBytes sum = parent.key.clone();
  if (!secp256k1_ec_seckey_verify(curve(), child.key.data()) ||
      !secp256k1_ec_seckey_tweak_add(curve(), sum.data(), child.key.data()))
    throw std::runtime_error("invalid child key");
  // Until now child.key held only the left half of the HMAC. The addition was done in a clone, so
  // the parent's key is unchanged.
  child.key = std::move(sum);
  const Hash160 id = hash160(parentPub);
  child.parentFingerprint = static_cast<uint32_t>(id[0]) << 24 | static_cast<uint32_t>(id[1]) << 16 |
                            static_cast<uint32_t>(id[2]) << 8 | id[3];
  return child;
}

ExtendedKey Bip32::derivePath(std::span<const uint8_t> seed, std::string_view path) {
  ExtendedKey key = master(seed);
  for (uint32_t index : parseDerivationPath(path)) key = derive(key, index);
  return key;
}

std::string Bip32::toXprv(const ExtendedKey& key) {
  // Layout: version at 0, depth at 4, parent fingerprint at 5, child number at 9, chain code at
  // 13, and a 33-byte key field at 45 whose last 32 bytes are the key.
  SecureBytes data(78);
  putBe32(data.data(), 0x0488ADE4u);
  data[4] = key.depth;
  putBe32(data.data() + 5, key.parentFingerprint);
  putBe32(data.data() + 9, key.childNumber);
  std::memcpy(data.data() + 13, key.chainCode.data(), 32);
  std::memcpy(data.data() + 46, key.key.data(), 32);
  return base58CheckEncode(data.span());
}

ExtendedKey Slip10Ed25519::master(std::span<const uint8_t> seed) { return masterFrom("ed25519 seed", seed); }

ExtendedKey Slip10Ed25519::derive(const ExtendedKey& parent, uint32_t index) {
  // "m/44/0" and "m/44'/0'" therefore lead to the same key.
  index |= kHardened;
  const SecureBytes data = hardenedData(parent, index);
  return fromHmac(hmacSha512(parent.chainCode, data.span()), &parent, index);
}

ExtendedKey Slip10Ed25519::derivePath(std::span<const uint8_t> seed, std::string_view path) {
  ExtendedKey key = master(seed);
  for (uint32_t index : parseDerivationPath(path)) key = derive(key, index);
  return key;
}

// The length is tested first because the library reads 32 bytes from a bare pointer.
bool Secp256k1::isValidPrivateKey(std::span<const uint8_t> key) {
  return key.size() == 32 && secp256k1_ec_seckey_verify(curve(), key.data()) == 1;
}

CompressedPublicKey Secp256k1::publicKey(std::span<const uint8_t> key) {
  if (!isValidPrivateKey(key)) throw std::invalid_argument("invalid private key");
  secp256k1_pubkey pub;
  if (!secp256k1_ec_pubkey_create(curve(), &pub, key.data())) throw std::invalid_argument("invalid private key");
  CompressedPublicKey out{};
  size_t length = out.size();
  secp256k1_ec_pubkey_serialize(curve(), out.data(), &length, &pub, SECP256K1_EC_COMPRESSED);
  return out;
}

// Signs the 32 bytes as given; any hashing is the caller's part.
std::vector<uint8_t> Secp256k1::signDer(std::span<const uint8_t, 32> digest, std::span<const uint8_t> key) {
  if (!isValidPrivateKey(key)) throw std::invalid_argument("invalid private key");
  secp256k1_ecdsa_signature sig;
  // The default nonce function is RFC 6979; the result is already low-S.
  if (!secp256k1_ecdsa_sign(curve(), &sig, digest.data(), key.data(), nullptr, nullptr))
    throw std::runtime_error("signing failed");
  // The largest DER form: 2 header bytes plus two integers of at most 2 + 33 bytes, 72 in all. The
  // serializer sets `length` to what it wrote, and the vector is cut to that.
  std::vector<uint8_t> der(72);
  size_t length = der.size();
  secp256k1_ecdsa_signature_serialize_der(curve(), der.data(), &length, &sig);
  der.resize(length);
  return der;
}

Ed25519KeyPair Ed25519KeyPair::fromSeed(std::span<const uint8_t> seed32) {
  if (seed32.size() != 32) throw std::invalid_argument("an ed25519 seed is 32 bytes");
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to start");
  Ed25519KeyPair pair;
  pair.secretKey = SecureBytes(crypto_sign_SECRETKEYBYTES);
  crypto_sign_seed_keypair(pair.publicKey.data(), pair.secretKey.data(), seed32.data());
  return pair;
}

// Needs a pair filled by fromSeed. Ed25519 draws no randomness here: the same key and message give
// the same signature.
std::array<uint8_t, 64> Ed25519KeyPair::sign(std::span<const uint8_t> message) const {
  std::array<uint8_t, 64> sig{};
  crypto_sign_detached(sig.data(), nullptr, message.data(), message.size(), secretKey.data());
  return sig;
}

}  // namespace korvella::web3
