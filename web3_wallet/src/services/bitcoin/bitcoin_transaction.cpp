/*
 * Builds, signs and serialises Bitcoin transactions as byte strings. decodeAddress supplies output
 * scripts; buildSignedTransaction lists the inputs, takes one digest per input and stores the
 * signatures, after which serialize gives the wire bytes and txid hashes them. The put helpers are
 * shared by the digests and the serialiser, so a change to one alters what is signed as well as
 * what is sent. Inputs and outputs must be final before the first digest, because the digests
 * cover them.
 */
#include "web3_wallet/src/services/bitcoin/bitcoin_transaction.h"

#include <algorithm>
#include <stdexcept>

#include "web3_wallet/src/utils/base_encoding.h"

namespace korvella::web3::bitcoin {

namespace {

constexpr uint32_t kSighashAll = 1;

// Writes the lowest byte first whatever the host's byte order: 1 becomes 01 00 00 00.
void putU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putU64(Bytes& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Below 0xfd the value is its own single byte; above that a marker byte tells the width. 300
// (0x012c) becomes fd 2c 01. The last branch writes 32 bits, so v must stay below 2^32.
void putVarInt(Bytes& out, uint64_t v) {
  if (v < 0xfd) {
    out.push_back(static_cast<uint8_t>(v));
  } else if (v <= 0xffff) {
    out.push_back(0xfd);
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  } else {
    out.push_back(0xfe);
    putU32(out, static_cast<uint32_t>(v));
  }
}
void putBytes(Bytes& out, const Bytes& data) {
  putVarInt(out, data.size());
  out.insert(out.end(), data.begin(), data.end());
}
void putOutpoint(Bytes& out, const TxInput& in) {
  out.insert(out.end(), in.prevTxid.begin(), in.prevTxid.end());
  putU32(out, in.vout);
}
void putOutput(Bytes& out, const TxOutput& o) {
  putU64(out, o.value);
  putBytes(out, o.script);
}
// In script, a length byte from 1 to 75 is itself the opcode that pushes that many bytes, so no
// separate opcode is written.
void putPush(Bytes& out, const Bytes& data) {
  out.push_back(static_cast<uint8_t>(data.size()));  // our pushes are below 76 bytes
  out.insert(out.end(), data.begin(), data.end());
}

// Must agree with putVarInt, or the size estimate drifts from the real bytes: 252 takes 1, 253
// takes 3, 65536 takes 5.
uint64_t varIntSize(uint64_t n) { return n < 0xfd ? 1 : n <= 0xffff ? 3 : 5; }

}  // namespace

// Gives 25 bytes: three leading, the 20 of the hash and two closing. Besides paying a legacy
// address, the same script is the script code signed for P2WPKH inputs.
Bytes p2pkhScript(const Hash160& hash) {
  Bytes script{0x76, 0xa9, 0x14};
  script.insert(script.end(), hash.begin(), hash.end());
  script.push_back(0x88);
  script.push_back(0xac);
  return script;
}

std::optional<DecodedAddress> decodeAddress(std::string_view address) {
  if (const auto segwit = segwitDecode("bc", address)) {
    // The script is the version byte 0, the program's length and the program, so a 20-byte program
    // gives 22 bytes. The length alone separates the two SegWit kinds.
    Bytes script{0x00, static_cast<uint8_t>(segwit->program.size())};
    script.insert(script.end(), segwit->program.begin(), segwit->program.end());
    return DecodedAddress{segwit->program.size() == 20 ? ScriptKind::p2wpkh : ScriptKind::p2wsh, std::move(script)};
  }
  const auto legacy = base58CheckDecode(address);
  // 21 bytes are one version byte and a 20-byte hash; the check keeps the copy below within the
  // bounds of hash.
  if (!legacy || legacy->size() != 21) return std::nullopt;
  Hash160 hash{};
  std::copy(legacy->begin() + 1, legacy->end(), hash.begin());
  if ((*legacy)[0] == 0) return DecodedAddress{ScriptKind::p2pkh, p2pkhScript(hash)};
  if ((*legacy)[0] == 5) {
    Bytes script{0xa9, 0x14};
    script.insert(script.end(), hash.begin(), hash.end());
    script.push_back(0x87);
    return DecodedAddress{ScriptKind::p2sh, std::move(script)};
  }
  return std::nullopt;
}

std::string legacyAddress(const CompressedPublicKey& publicKey) {
  const Hash160 hash = hash160(publicKey);
  Bytes payload{0x00};
  payload.insert(payload.end(), hash.begin(), hash.end());
  return base58CheckEncode(payload);
}

std::string segWitAddress(const CompressedPublicKey& publicKey) { return segwitEncode("bc", 0, hash160(publicKey)); }

Hash256 Transaction::legacySighash(size_t index, const Bytes& scriptCode) const {
  Bytes data;
  putU32(data, static_cast<uint32_t>(version));
  putVarInt(data, inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    putOutpoint(data, inputs[i]);
    // Only the input being signed carries a script; the others get a zero length. The digest
    // therefore differs per input and is rebuilt in full each time. Stored scriptSigs are not
    // read, so signing one input leaves the digests of the others unchanged.
    putBytes(data, i == index ? scriptCode : Bytes{});
    putU32(data, inputs[i].sequence);
  }
  putVarInt(data, outputs.size());
  for (const auto& o : outputs) putOutput(data, o);
  putU32(data, lockTime);
  // The hash type takes four bytes in the digest but a single byte at the end of the signature.
  putU32(data, kSighashAll);
  return sha256d(data);
}

// Reads outpoints, sequences and outputs only. Adding an input or output, or changing a sequence,
// makes an earlier result stale.
SegwitHashes Transaction::segwitHashes() const {
  Bytes prevouts, sequences, outs;
  for (const auto& in : inputs) {
    putOutpoint(prevouts, in);
    putU32(sequences, in.sequence);
  }
  for (const auto& o : outputs) putOutput(outs, o);
  return SegwitHashes{sha256d(prevouts), sha256d(sequences), sha256d(outs)};
}

Hash256 Transaction::segwitSighash(size_t index, const Bytes& scriptCode, uint64_t value) const {
  return segwitSighash(index, scriptCode, value, segwitHashes());
}

// The spent value is part of the digest, so a wrong amount yields a signature the network rejects.
// index must be below inputs.size(); it is not checked here.
Hash256 Transaction::segwitSighash(size_t index, const Bytes& scriptCode, uint64_t value,
                                   const SegwitHashes& shared) const {
  const Hash256 &hashPrevouts = shared.prevouts, &hashSequence = shared.sequences, &hashOutputs = shared.outputs;
  Bytes data;
  // One term per field in the order written below; the 1 is the script's length byte. With a
  // 25-byte script code the sum is 182.
  data.reserve(4 + 32 + 32 + 36 + 1 + scriptCode.size() + 8 + 4 + 32 + 4 + 4);
  putU32(data, static_cast<uint32_t>(version));
  data.insert(data.end(), hashPrevouts.begin(), hashPrevouts.end());
  data.insert(data.end(), hashSequence.begin(), hashSequence.end());
  putOutpoint(data, inputs[index]);
  putBytes(data, scriptCode);
  putU64(data, value);
  putU32(data, inputs[index].sequence);
  data.insert(data.end(), hashOutputs.begin(), hashOutputs.end());
  putU32(data, lockTime);
  putU32(data, kSighashAll);
  return sha256d(data);
}

bool Transaction::hasWitness() const {
  return std::any_of(inputs.begin(), inputs.end(), [](const TxInput& in) { return !in.witness.empty(); });
}

Bytes Transaction::serialize(bool withWitness) const {
  const bool witness = withWitness && hasWitness();
  Bytes out;
  putU32(out, static_cast<uint32_t>(version));
  // The 00 stands where a reader expects the input count, which marks the SegWit form. Without any
  // witness the plain form has to be written instead.
  if (witness) {
    out.push_back(0x00);
    out.push_back(0x01);
  }
  putVarInt(out, inputs.size());
  for (const auto& in : inputs) {
    putOutpoint(out, in);
    putBytes(out, in.scriptSig);
    putU32(out, in.sequence);
  }
  putVarInt(out, outputs.size());
  for (const auto& o : outputs) putOutput(out, o);
  if (witness) {
    // Once the marker is written, each input needs a witness count, so an input without items
    // writes 0.
    for (const auto& in : inputs) {
      putVarInt(out, in.witness.size());
      for (const auto& item : in.witness) putBytes(out, item);
    }
  }
  putU32(out, lockTime);
  return out;
}

std::string Transaction::txid() const {
  Hash256 hash = sha256d(serialize(false));
  std::reverse(hash.begin(), hash.end());
  return toHex(hash);
}

// Base bytes weigh four units and witness bytes one. One P2WPKH input and two 22-byte scripts give
// base 10 + 62 + 41 = 113 and witness 2 + 108 = 110, so weight 562 and size 141. One P2PKH input
// with two 25-byte scripts gives 10 + 68 + 148 = 226.
uint64_t estimateVirtualSize(size_t inputs, ScriptKind inputKind, const std::vector<Bytes>& outputScripts) {
  const bool segwit = inputKind == ScriptKind::p2wpkh;
  uint64_t base = 4 + varIntSize(inputs) + varIntSize(outputScripts.size()) + 4;
  for (const auto& script : outputScripts) base += 8 + varIntSize(script.size()) + script.size();
  uint64_t witness = 0;
  if (segwit) {
    base += inputs * (32 + 4 + 1 + 4);
    witness = 2 + inputs * (1 + 1 + 72 + 1 + 33);
  } else {
    base += inputs * (32 + 4 + 1 + (1 + 72 + 1 + 33) + 4);
  }
  const uint64_t weight = base * 4 + witness;
  // Adding 3 rounds up: weight 562 gives 141, not 140.
  return (weight + 3) / 4;
}

Transaction buildSignedTransaction(const std::vector<Utxo>& utxos, ScriptKind kind, std::vector<TxOutput> outputs,
                                   const SecureBytes& key) {
  if (kind != ScriptKind::p2pkh && kind != ScriptKind::p2wpkh)
    throw std::invalid_argument("only P2PKH and P2WPKH outputs can be spent");
  const CompressedPublicKey publicKey = Secp256k1::publicKey(key.span());
  const Bytes pub(publicKey.begin(), publicKey.end());
  const Bytes scriptCode = p2pkhScript(hash160(publicKey));
  Transaction tx;
  tx.outputs = std::move(outputs);
  for (const auto& utxo : utxos) {
    auto id = fromHex(utxo.txid);
    if (!id || id->size() != 32) throw std::invalid_argument("a UTXO txid is not 64 hex digits");
    TxInput in;
    // A shown txid is in reverse byte order, so it is turned round here once and used as it stands
    // afterwards.
    std::reverse_copy(id->begin(), id->end(), in.prevTxid.begin());
    in.vout = utxo.vout;
    tx.inputs.push_back(std::move(in));
  }
  // Signatures go into scriptSigs and witnesses only, so the shared hashes hold for every input.
  const SegwitHashes shared = kind == ScriptKind::p2wpkh ? tx.segwitHashes() : SegwitHashes{};
  for (size_t i = 0; i < utxos.size(); ++i) {
    const Hash256 digest = kind == ScriptKind::p2wpkh ? tx.segwitSighash(i, scriptCode, utxos[i].value, shared)
                                                      : tx.legacySighash(i, scriptCode);
    Bytes signature = Secp256k1::signDer(digest, key.span());
    // Appended before the push, so that the pushed length counts the hash type byte too.
    signature.push_back(static_cast<uint8_t>(kSighashAll));
    if (kind == ScriptKind::p2wpkh) {
      // The signature comes before the public key, in the witness as in the scriptSig; script
      // verification takes them in that order.
      tx.inputs[i].witness = {signature, pub};
    } else {
      putPush(tx.inputs[i].scriptSig, signature);
      putPush(tx.inputs[i].scriptSig, pub);
    }
  }
  return tx;
}

}  // namespace korvella::web3::bitcoin
