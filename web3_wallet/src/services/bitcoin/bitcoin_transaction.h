// Bitcoin transactions as the wallet builds them: mainnet address decoding,
// P2PKH and native P2WPKH inputs signed with low-S ECDSA over the legacy
// digest or the BIP-143 digest, serialisation and a virtual-size estimate.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "web3_wallet/src/utils/chain_hash.h"
#include "web3_wallet/src/utils/hd_keys.h"

namespace korvella::web3::bitcoin {

enum class ScriptKind { p2pkh, p2sh, p2wpkh, p2wsh };

struct DecodedAddress {
  ScriptKind kind = ScriptKind::p2pkh;
  Bytes script;  // the output script paying it
};

// Mainnet only: Base58Check version 0 or 5, or bech32 "bc" version 0.
std::optional<DecodedAddress> decodeAddress(std::string_view address);
std::string legacyAddress(const CompressedPublicKey& publicKey);
std::string segWitAddress(const CompressedPublicKey& publicKey);
Bytes p2pkhScript(const Hash160& hash);

struct TxInput {
  Hash256 prevTxid{};  // in wire order (the reverse of the shown txid)
  uint32_t vout = 0;
  uint32_t sequence = 0xffffffff;
  Bytes scriptSig;
  std::vector<Bytes> witness;
};

struct TxOutput {
  uint64_t value = 0;
  Bytes script;
};

// The three BIP-143 hashes every input's digest shares.
struct SegwitHashes {
  Hash256 prevouts{}, sequences{}, outputs{};
};

struct Transaction {
  int32_t version = 2;
  std::vector<TxInput> inputs;
  std::vector<TxOutput> outputs;
  uint32_t lockTime = 0;

  // SIGHASH_ALL digests of input `index`.
  Hash256 legacySighash(size_t index, const Bytes& scriptCode) const;
  Hash256 segwitSighash(size_t index, const Bytes& scriptCode, uint64_t value) const;
  Hash256 segwitSighash(size_t index, const Bytes& scriptCode, uint64_t value, const SegwitHashes& shared) const;
  SegwitHashes segwitHashes() const;
  Bytes serialize(bool withWitness = true) const;
  bool hasWitness() const;
  // The shown txid (double SHA-256 of the form without witnesses, reversed).
  std::string txid() const;
};

// A spendable output of the sender.
struct Utxo {
  std::string txid;  // as shown
  uint32_t vout = 0;
  uint64_t value = 0;
};

// Virtual size of a transaction spending `inputs` outputs of one kind (P2PKH
// or P2WPKH) to outputs with these scripts, counting 72-byte signatures.
uint64_t estimateVirtualSize(size_t inputs, ScriptKind inputKind, const std::vector<Bytes>& outputScripts);

// Spends every UTXO (all of `kind`, owned by `key`) to the outputs, signing
// each input; std::invalid_argument for a txid that is not 64 hex digits.
Transaction buildSignedTransaction(const std::vector<Utxo>& utxos, ScriptKind kind, std::vector<TxOutput> outputs,
                                   const SecureBytes& key);

}  // namespace korvella::web3::bitcoin
