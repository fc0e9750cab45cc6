/*
 * Builds the exact bytes that EVM chains hash, sign and accept, and reads addresses, keys and
 * quantities back from text. keccak256 lies under most of it: address checksums, key-to-address
 * derivation, call selectors and the signing digest. signTransaction RLP-encodes the fields,
 * hashes them, signs the digest and encodes the fields again with the signature added. Parsers
 * answer malformed text with nullopt, while encoders and signing throw std::invalid_argument for a
 * value or key they cannot use.
 */
#include "web3_wallet/src/services/ethereum/evm_codec.h"

#include <secp256k1.h>
#include <secp256k1_recovery.h>
#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace korvella::web3::evm {

namespace {

constexpr std::array<uint64_t, 24> kRoundConstants = {
    0x0000000000000001ULL, 0x0000000000008082ULL, 0x800000000000808aULL, 0x8000000080008000ULL, 0x000000000000808bULL,
    0x0000000080000001ULL, 0x8000000080008081ULL, 0x8000000000008009ULL, 0x000000000000008aULL, 0x0000000000000088ULL,
    0x0000000080008009ULL, 0x000000008000000aULL, 0x000000008000808bULL, 0x800000000000008bULL, 0x8000000000008089ULL,
    0x8000000000008003ULL, 0x8000000000008002ULL, 0x8000000000000080ULL, 0x000000000000800aULL, 0x800000008000000aULL,
    0x8000000080008081ULL, 0x8000000000008080ULL, 0x0000000080000001ULL, 0x8000000080008008ULL};
// Indexed x + 5 * y like the state, so each entry belongs to the lane at the same position.
constexpr std::array<int, 25> kRotations = {0,  1,  62, 28, 27, 36, 44, 6,  55, 20, 3,  10, 43,
                                            25, 39, 41, 45, 15, 21, 8,  18, 2,  61, 56, 14};

// A shift by 64 is undefined for a 64-bit value, and lane 0 does rotate by 0, hence the separate
// case.
uint64_t rotl(uint64_t x, int n) { return n == 0 ? x : (x << n) | (x >> (64 - n)); }

void keccakF(std::array<uint64_t, 25>& a) {
  for (uint64_t rc : kRoundConstants) {
    std::array<uint64_t, 5> c{};
    // All five column parities are taken before any lane changes; the loop below then mixes two of
    // them into each column.
    for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
    for (int x = 0; x < 5; ++x) {
      const uint64_t d = c[(x + 4) % 5] ^ rotl(c[(x + 1) % 5], 1);
      for (int y = 0; y < 25; y += 5) a[y + x] ^= d;
    }
    // The rotated lanes also change places, so they go to a second array; in place, lanes still to
    // be read would be overwritten. Lane x=1, y=0 (index 1) lands at 0 + 5 * (2 % 5) = 10.
    std::array<uint64_t, 25> b{};
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) b[y + 5 * ((2 * x + 3 * y) % 5)] = rotl(a[x + 5 * y], kRotations[x + 5 * y]);
    for (int y = 0; y < 25; y += 5)
      for (int x = 0; x < 5; ++x) a[y + x] = b[y + x] ^ (~b[y + (x + 1) % 5] & b[y + (x + 2) % 5]);
    // The steps above map an all-zero state to itself; the round constant breaks that and makes
    // the rounds differ.
    a[0] ^= rc;
  }
}

// One context for the process, created on first use and kept until exit. The random seed blinds
// computations with secret keys and does not change their results.
const secp256k1_context* curve() {
  static secp256k1_context* ctx = [] {
    secp256k1_context* c = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
    unsigned char seed[32];
    randombytes_buf(seed, sizeof seed);
    (void)secp256k1_context_randomize(c, seed);
    return c;
  }();
  return ctx;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to 55 the length sits in the first byte; beyond that the first byte tells how many length
// bytes follow. A 300-byte list payload gives 0xc0 + 55 + 2 = 0xf9, then 0x01 0x2c.
Bytes lengthPrefix(size_t length, uint8_t shortBase) {
  if (length <= 55) return {static_cast<uint8_t>(shortBase + length)};
  Bytes size = toBigEndian(BigInt(length));
  Bytes out{static_cast<uint8_t>(shortBase + 55 + size.size())};
  out.insert(out.end(), size.begin(), size.end());
  return out;
}

// Left-pads to a 32-byte ABI word. Callers must pass at most 32 bytes, since the unsigned
// subtraction would wrap.
void appendWord(Bytes& out, std::span<const uint8_t> bytes) {
  out.insert(out.end(), 32 - bytes.size(), 0);
  out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace

Hash256 keccak256(std::span<const uint8_t> data) {
  constexpr size_t kRate = 136;
  std::array<uint64_t, 25> state{};
  auto absorb = [&state](const uint8_t* block) {
    for (size_t i = 0; i < kRate / 8; ++i) {
      uint64_t lane = 0;
      // Lanes are little-endian, so byte 7 is shifted in first; this holds on any host byte order.
      for (int b = 7; b >= 0; --b) lane = (lane << 8) | block[i * 8 + static_cast<size_t>(b)];
      state[i] ^= lane;
    }
    keccakF(state);
  };
  size_t offset = 0;
  // An input of a multiple of 136 bytes, the empty one included, leaves nothing over, and the last
  // block is then padding alone.
  for (; data.size() - offset >= kRate; offset += kRate) absorb(data.data() + offset);
  std::array<uint8_t, kRate> last{};
  if (data.size() > offset) std::memcpy(last.data(), data.data() + offset, data.size() - offset);
  last[data.size() - offset] ^= 0x01;  // Keccak padding, not SHA3's 0x06
  // XOR rather than assignment: with 135 bytes left over, both padding marks share one byte, which
  // becomes 0x81.
  last[kRate - 1] ^= 0x80;
  absorb(last.data());
  Hash256 out{};
  for (size_t i = 0; i < 32; ++i) out[i] = static_cast<uint8_t>(state[i / 8] >> (8 * (i % 8)));
  return out;
}

// The hash is taken over the lowercase hex text without "0x", not over the 20 raw bytes. A letter
// turns uppercase where the hash nibble at its position is 8 or more.
std::string checksumAddress(const Address& address) {
  const std::string lower = toHex(address);
  const Hash256 hash = keccak256(asBytes(lower));
  std::string out = "0x";
  for (size_t i = 0; i < lower.size(); ++i) {
    const int nibble = (hash[i / 2] >> (i % 2 == 0 ? 4 : 0)) & 0x0f;
    const char c = lower[i];
    out += (nibble >= 8 && c >= 'a') ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
  }
  return out;
}

std::optional<Address> parseAddress(std::string_view text) {
  if (text.size() != 42 || text.substr(0, 2) != "0x") return std::nullopt;
  const std::string_view digits = text.substr(2);
  Address address{};
  bool hasLower = false, hasUpper = false;
  for (size_t i = 0; i < 40; ++i) {
    const int v = hexValue(digits[i]);
    if (v < 0) return std::nullopt;
    hasLower |= digits[i] >= 'a' && digits[i] <= 'f';
    hasUpper |= digits[i] >= 'A' && digits[i] <= 'F';
    address[i / 2] = static_cast<uint8_t>(address[i / 2] << 4 | v);
  }
  // Runs only when both cases occur; one letter in the wrong case then rejects the whole address.
  if (hasLower && hasUpper && checksumAddress(address).substr(2) != digits) return std::nullopt;
  return address;
}

bool isValidAddressText(std::string_view text) { return parseAddress(text).has_value(); }

std::optional<SecureBytes> parsePrivateKey(std::string_view text) {
  if (text.substr(0, 2) == "0x") text.remove_prefix(2);
  if (text.size() != 64) return std::nullopt;
  SecureBytes key(32);
  for (size_t i = 0; i < 64; ++i) {
    const int v = hexValue(text[i]);
    if (v < 0) return std::nullopt;
    key[i / 2] = static_cast<uint8_t>(key[i / 2] << 4 | v);
  }
  // Rejects zero and values not below the curve order, which 64 valid hex digits can still spell.
  if (!secp256k1_ec_seckey_verify(curve(), key.data())) return std::nullopt;
  return key;
}

Address addressOfKey(std::span<const uint8_t> key) {
  secp256k1_pubkey pub;
  if (key.size() != 32 || !secp256k1_ec_pubkey_create(curve(), &pub, key.data()))
    throw std::invalid_argument("Invalid private key");
  std::array<uint8_t, 65> raw{};
  size_t length = raw.size();
  secp256k1_ec_pubkey_serialize(curve(), raw.data(), &length, &pub, SECP256K1_EC_UNCOMPRESSED);
  // Skips the leading format byte, so only the 64 coordinate bytes are hashed; the address is the
  // last 20 of the 32 hash bytes.
  const Hash256 hash = keccak256(std::span<const uint8_t>(raw).subspan(1));
  Address address{};
  std::copy(hash.begin() + 12, hash.end(), address.begin());
  return address;
}

Bytes toBigEndian(const BigInt& value) {
  if (value < 0) throw std::invalid_argument("negative integer");
  Bytes out;
  // Zero must give no bytes: RLP writes the integer 0 as the empty string 0x80, not as a 0x00
  // byte.
  if (value == 0) return out;
  boost::multiprecision::export_bits(value, std::back_inserter(out), 8);
  return out;
}

std::string toQuantity(const BigInt& value) {
  const std::string hex = toHex(toBigEndian(value));
  // Whole bytes can leave one leading zero digit: 1000 is "03e8" here and becomes "0x3e8". Zero
  // has no digits at all, hence the npos case.
  const size_t first = hex.find_first_not_of('0');
  return first == std::string::npos ? "0x0" : "0x" + hex.substr(first);
}

std::optional<BigInt> fromQuantity(std::string_view text) {
  if (text.substr(0, 2) != "0x") return std::nullopt;
  text.remove_prefix(2);
  // A bare "0x" reads as zero, not as an error.
  if (text.empty()) return BigInt(0);
  return parseHexBigInt(text);
}

namespace rlp {

Bytes bytes(std::span<const uint8_t> data) {
  // A single byte below 0x80 is its own encoding: 0x7f stays 7f, while 0x80 becomes 81 80.
  if (data.size() == 1 && data[0] < 0x80) return {data[0]};
  Bytes out = lengthPrefix(data.size(), 0x80);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes integer(const BigInt& value) { return bytes(toBigEndian(value)); }

// The prefix counts the encoded bytes, not the items, so each item must already be RLP; an empty
// list is the single byte 0xc0.
Bytes list(const std::vector<Bytes>& items) {
  size_t total = 0;
  for (const auto& item : items) total += item.size();
  Bytes out = lengthPrefix(total, 0xc0);
  for (const auto& item : items) out.insert(out.end(), item.begin(), item.end());
  return out;
}

}  // namespace rlp

namespace abi {

// The text is hashed as it stands, so it must be the canonical form: no spaces, no parameter
// names, full type names such as uint256.
std::array<uint8_t, 4> selector(std::string_view signature) {
  const Hash256 hash = keccak256(asBytes(signature));
  return {hash[0], hash[1], hash[2], hash[3]};
}

void appendAddress(Bytes& out, const Address& address) { appendWord(out, address); }

void appendUint(Bytes& out, const BigInt& value) {
  const Bytes bytes = toBigEndian(value);
  if (bytes.size() > 32) throw std::invalid_argument("integer wider than 256 bits");
  appendWord(out, bytes);
}

}  // namespace abi

Bytes signTransaction(const UnsignedTransaction& tx, uint64_t chainId, std::span<const uint8_t> key) {
  // An absent recipient, which means contract creation, is encoded as an empty string.
  const Bytes to = tx.to ? Bytes(tx.to->begin(), tx.to->end()) : Bytes{};
  std::vector<Bytes> fields;
  if (tx.eip1559) {
    fields = {rlp::integer(chainId),         rlp::integer(tx.nonce),    rlp::integer(tx.maxPriorityFeePerGas),
              rlp::integer(tx.maxFeePerGas), rlp::integer(tx.gasLimit), rlp::bytes(to),
              rlp::integer(tx.value),        rlp::bytes(tx.data),       rlp::list({})};
  } else {
    fields = {rlp::integer(tx.nonce), rlp::integer(tx.gasPrice), rlp::integer(tx.gasLimit),
              rlp::bytes(to),         rlp::integer(tx.value),    rlp::bytes(tx.data)};
  }
  auto framed = [&tx](Bytes body) {
    // The type byte stands outside the RLP list, both in the signed digest and in the final bytes.
    if (tx.eip1559) body.insert(body.begin(), 0x02);
    return body;
  };
  std::vector<Bytes> preimage = fields;
  // EIP-155 signs over the chain id and two zeros, which ties the signature to one chain. They go
  // into a copy because the sent transaction carries v, r and s in their place.
  if (!tx.eip1559) {
    preimage.push_back(rlp::integer(chainId));
    preimage.push_back(rlp::integer(0));
    preimage.push_back(rlp::integer(0));
  }
  const Hash256 digest = keccak256(framed(rlp::list(preimage)));

  secp256k1_ecdsa_recoverable_signature signature;
  // With no nonce function given, the library derives the nonce from key and digest, so the same
  // input always gives the same signature.
  if (key.size() != 32 ||
      !secp256k1_ecdsa_sign_recoverable(curve(), &signature, digest.data(), key.data(), nullptr, nullptr))
    throw std::invalid_argument("Invalid private key");
  std::array<uint8_t, 64> rs{};
  int recovery = 0;
  secp256k1_ecdsa_recoverable_signature_serialize_compact(curve(), rs.data(), &recovery, &signature);
  // The legacy v also carries the chain id: chain 1 gives 37 or 38, chain 56 gives 147 or 148. The
  // typed form has the chain id as a field and needs only the recovery bit.
  const BigInt v = tx.eip1559 ? BigInt(recovery) : BigInt(chainId) * 2 + 35 + recovery;
  // r and s are RLP integers, which may not start with zero bytes. An r with one leading zero byte
  // is written as 31 bytes behind 0x9f instead of 32 behind 0xa0.
  auto trimmed = [](std::span<const uint8_t> word) {
    size_t skip = 0;
    while (skip < word.size() && word[skip] == 0) ++skip;
    return rlp::bytes(word.subspan(skip));
  };
  fields.push_back(rlp::integer(v));
  fields.push_back(trimmed(std::span<const uint8_t>(rs).subspan(0, 32)));
  fields.push_back(trimmed(std::span<const uint8_t>(rs).subspan(32)));
  return framed(rlp::list(fields));
}

}  // namespace korvella::web3::evm
