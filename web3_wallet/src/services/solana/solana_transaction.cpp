/*
 * Builds the bytes of a Solana transaction without any network access. The instruction builders
 * list accounts with their signer and writable flags, compileLegacyMessage merges those lists into
 * one key table and replaces keys by indexes into it, and signTransaction puts the signature in
 * front of the finished message. Token account addresses are computed, not looked up:
 * findProgramAddress hashes the seeds until isOnCurve rejects the result. The byte and account
 * orders are fixed by the runtime and the called programs, so they cannot be rearranged freely.
 */
#include "web3_wallet/src/services/solana/solana_transaction.h"

#include <openssl/bn.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "web3_wallet/src/utils/base_encoding.h"
#include "web3_wallet/src/utils/chain_hash.h"

namespace korvella::web3::solana {

namespace {

// For the literals below only: value() throws during static initialisation if one of them is not
// Base58 of 32 bytes.
PublicKey constKey(std::string_view text) { return parsePublicKey(text).value(); }

// Seven bits per byte, lowest first, with the top bit set while more follow. 300 gives 0xac 0x02:
// the low seven bits are 44, or-ed with 0x80, and 300 >> 7 is 2. The do-while makes 0 a single
// zero byte, which an empty list needs.
void putCompactU16(std::vector<uint8_t>& out, size_t value) {
  if (value > 0xffff) throw std::length_error("too many items for a transaction");
  do {
    uint8_t byte = value & 0x7f;
    value >>= 7;
    if (value) byte |= 0x80;
    out.push_back(byte);
  } while (value);
}

// Little-endian whatever the host's byte order: 1000000 (0x0f4240) gives 40 42 0f and five zero
// bytes.
void putU64(std::vector<uint8_t>& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

using BnPtr = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
BnPtr bn() { return BnPtr(BN_new(), &BN_free); }

}  // namespace

const PublicKey kSystemProgram = constKey("11111111111111111111111111111111");
const PublicKey kTokenProgram = constKey("TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DA");
const PublicKey kAssociatedTokenProgram = constKey("ATokenGPvbdGVxr1b2hvZbsiqW5xWH25efTNsLJA8knL");

std::optional<PublicKey> parsePublicKey(std::string_view text) {
  const auto bytes = base58Decode(text);
  // The length test also keeps the copy below within the 32-byte array.
  if (!bytes || bytes->size() != 32) return std::nullopt;
  PublicKey key{};
  std::copy(bytes->begin(), bytes->end(), key.begin());
  return key;
}

std::string toBase58(const PublicKey& key) { return base58Encode(key); }

bool isOnCurve(const PublicKey& key) {
  // y from the low 255 bits (little-endian), reduced mod p as the runtime
  // does; the point exists when (y^2 - 1) / (d y^2 + 1) is a square mod p.
  std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> ctx(BN_CTX_new(), &BN_CTX_free);
  PublicKey le = key;
  // The top bit carries the sign of x, not a part of y, and has no bearing on whether the point
  // exists.
  le[31] &= 0x7f;
  auto p = bn(), y = bn(), y2 = bn(), u = bn(), v = bn(), d = bn(), t = bn(), e = bn(), one = bn();
  BN_one(one.get());
  // A new BIGNUM is zero, so setting bit 255 and subtracting 19 gives p = 2^255 - 19.
  BN_set_bit(p.get(), 255);
  BN_sub_word(p.get(), 19);
  BN_lebin2bn(le.data(), 32, y.get());
  BN_nnmod(y.get(), y.get(), p.get(), ctx.get());
  // d = -121665 / 121666 mod p
  BN_set_word(t.get(), 121666);
  BN_mod_inverse(t.get(), t.get(), p.get(), ctx.get());
  BN_set_word(d.get(), 121665);
  BN_mod_mul(d.get(), d.get(), t.get(), p.get(), ctx.get());
  BN_mod_sub(d.get(), p.get(), d.get(), p.get(), ctx.get());
  BN_mod_sqr(y2.get(), y.get(), p.get(), ctx.get());
  BN_mod_sub(u.get(), y2.get(), one.get(), p.get(), ctx.get());
  BN_mod_mul(v.get(), d.get(), y2.get(), p.get(), ctx.get());
  BN_mod_add(v.get(), v.get(), one.get(), p.get(), ctx.get());
  // y is 1 or -1 here and x is 0, a valid point. Euler's criterion would give 0 rather than 1 for
  // it, so it has to be answered first.
  if (BN_is_zero(u.get())) return true;
  if (!BN_mod_inverse(t.get(), v.get(), p.get(), ctx.get())) return false;
  BN_mod_mul(t.get(), u.get(), t.get(), p.get(), ctx.get());
  // Euler's criterion: t^((p-1)/2) is 1 for a square.
  BN_sub(e.get(), p.get(), one.get());
  BN_rshift1(e.get(), e.get());
  BN_mod_exp(t.get(), t.get(), e.get(), p.get(), ctx.get());
  return BN_is_one(t.get()) == 1;
}

PublicKey findProgramAddress(const std::vector<std::vector<uint8_t>>& seeds, const PublicKey& program) {
  static constexpr std::string_view kMarker = "ProgramDerivedAddress";
  // An int, because an unsigned byte would never fall below 0 and the loop would not end.
  for (int bump = 255; bump >= 0; --bump) {
    std::vector<uint8_t> data;
    for (const auto& seed : seeds) data.insert(data.end(), seed.begin(), seed.end());
    // The bump follows the caller's seeds and precedes the program id and marker; another order
    // hashes to another address.
    data.push_back(static_cast<uint8_t>(bump));
    data.insert(data.end(), program.begin(), program.end());
    data.insert(data.end(), kMarker.begin(), kMarker.end());
    const Hash256 hash = sha256(data);
    PublicKey candidate{};
    std::copy(hash.begin(), hash.end(), candidate.begin());
    // A point on the curve could be the public key of some private key. About half of all hashes
    // lie on it, so a few rounds normally suffice.
    if (!isOnCurve(candidate)) return candidate;
  }
  throw std::runtime_error("no program address found");
}

// The seed order is the one the Associated Token program uses. As kTokenProgram is a seed, the
// address holds only for accounts of that token program.
PublicKey associatedTokenAddress(const PublicKey& owner, const PublicKey& mint) {
  return findProgramAddress({{owner.begin(), owner.end()},
                             {kTokenProgram.begin(), kTokenProgram.end()},
                             {mint.begin(), mint.end()}},
                            kAssociatedTokenProgram);
}

Instruction systemTransfer(const PublicKey& from, const PublicKey& to, uint64_t lamports) {
  // The data is a four-byte little-endian instruction index, 2 for Transfer, followed by the
  // eight-byte amount: 12 bytes in all.
  Instruction ix{kSystemProgram, {{from, true, true}, {to, false, true}}, {2, 0, 0, 0}};
  putU64(ix.data, lamports);
  return ix;
}

Instruction createAssociatedTokenAccount(const PublicKey& payer, const PublicKey& account, const PublicKey& owner,
                                         const PublicKey& mint) {
  // The program reads its accounts by position, so their order matters. Empty data selects the
  // plain create, which fails if the account already exists; transferSplToken therefore looks it
  // up first.
  return Instruction{kAssociatedTokenProgram,
                     {{payer, true, true},
                      {account, false, true},
                      {owner, false, false},
                      {mint, false, false},
                      {kSystemProgram, false, false},
                      {kTokenProgram, false, false}},
                     {}};
}

Instruction transferChecked(const PublicKey& source, const PublicKey& mint, const PublicKey& destination,
                            const PublicKey& owner, uint64_t amount, uint8_t decimals) {
  // The data is the one-byte index 12, the amount in base units and the decimals: 10 bytes. The
  // token program rejects the transfer if the decimals differ from the mint's.
  Instruction ix{kTokenProgram,
                 {{source, false, true}, {mint, false, false}, {destination, false, true}, {owner, true, false}},
                 {12}};
  putU64(ix.data, amount);
  ix.data.push_back(decimals);
  return ix;
}

std::vector<uint8_t> compileLegacyMessage(const PublicKey& feePayer, const std::vector<Instruction>& instructions,
                                          const PublicKey& recentBlockhash) {
  // Accounts merged by key (signer and writable flags or-ed), the fee payer
  // first, then signers before non-signers and writable before read-only.
  std::vector<AccountMeta> keys{{feePayer, true, true}};
  // Flags are only ever raised: the read-only owner of transferChecked stays writable when it is
  // also the fee payer.
  auto add = [&keys](const AccountMeta& meta) {
    for (auto& k : keys)
      if (k.key == meta.key) {
        k.isSigner |= meta.isSigner;
        k.isWritable |= meta.isWritable;
        return;
      }
    keys.push_back(meta);
  };
  for (const auto& ix : instructions) {
    for (const auto& meta : ix.accounts) add(meta);
    add({ix.programId, false, false});
  }
  // Ranks run from 0 (writable signer) to 3 (read-only non-signer). Sorting starts after the fee
  // payer, which must keep index 0. A plain token transfer gives payer, source, destination, mint,
  // token program.
  std::stable_sort(keys.begin() + 1, keys.end(), [](const AccountMeta& a, const AccountMeta& b) {
    const int ra = (a.isSigner ? 0 : 2) + (a.isWritable ? 0 : 1);
    const int rb = (b.isSigner ? 0 : 2) + (b.isWritable ? 0 : 1);
    return ra < rb;
  });
  // The runtime derives each key's rights from these three counts and its position, so they hold
  // only for the sorted table. The token transfer above gives 1, 0, 2.
  uint8_t signers = 0, readonlySigned = 0, readonlyUnsigned = 0;
  for (const auto& k : keys) {
    if (k.isSigner) {
      ++signers;
      if (!k.isWritable) ++readonlySigned;
    } else if (!k.isWritable) {
      ++readonlyUnsigned;
    }
  }
  // Usable only after the sort, since the indexes refer to final positions.
  auto indexOf = [&keys](const PublicKey& key) {
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i].key == key) return static_cast<uint8_t>(i);
    throw std::logic_error("account missing from the message");
  };
  std::vector<uint8_t> out{signers, readonlySigned, readonlyUnsigned};
  putCompactU16(out, keys.size());
  for (const auto& k : keys) out.insert(out.end(), k.key.begin(), k.key.end());
  out.insert(out.end(), recentBlockhash.begin(), recentBlockhash.end());
  putCompactU16(out, instructions.size());
  for (const auto& ix : instructions) {
    out.push_back(indexOf(ix.programId));
    putCompactU16(out, ix.accounts.size());
    for (const auto& meta : ix.accounts) out.push_back(indexOf(meta.key));
    putCompactU16(out, ix.data.size());
    out.insert(out.end(), ix.data.begin(), ix.data.end());
  }
  return out;
}

// Fits messages whose one required signer is the given pair. The signature covers exactly the
// message bytes, which then start at offset 65: one count byte and 64 signature bytes.
std::vector<uint8_t> signTransaction(const std::vector<uint8_t>& message, const Ed25519KeyPair& signer) {
  std::vector<uint8_t> out;
  out.reserve(1 + 64 + message.size());
  putCompactU16(out, 1);
  const auto signature = signer.sign(message);
  out.insert(out.end(), signature.begin(), signature.end());
  out.insert(out.end(), message.begin(), message.end());
  return out;
}

}  // namespace korvella::web3::solana
