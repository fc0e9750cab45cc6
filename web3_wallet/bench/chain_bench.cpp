// Signing paths of the chain services beside the bare library calls they wrap.
#include <benchmark/benchmark.h>

#include <secp256k1.h>
#include <sodium.h>

#include "web3_wallet/src/services/bitcoin/bitcoin_transaction.h"
#include "web3_wallet/src/services/solana/solana_transaction.h"

namespace {

namespace bitcoin = korvella::web3::bitcoin;
namespace solana = korvella::web3::solana;
using korvella::web3::SecureBytes;

// A fixed key, so every run signs with the same one. The last byte is set because secp256k1
// refuses a zero key; Ed25519 takes any 32 bytes as a seed.
SecureBytes benchKey() {
  SecureBytes key(32);
  key[31] = 7;
  return key;
}

std::vector<bitcoin::Utxo> fiftyUtxos() {
  std::vector<bitcoin::Utxo> utxos;
  for (int i = 0; i < 50; ++i) {
    std::string txid(64, '0');
    // The last two hex digits hold i, so no two inputs spend the same txid: i = 49 gives 49 / 16 =
    // 3 and 49 % 16 = 1, ending in "31".
    txid[62] = "0123456789abcdef"[i / 16];
    txid[63] = "0123456789abcdef"[i % 16];
    utxos.push_back({txid, static_cast<uint32_t>(i % 3), 10000u + static_cast<uint64_t>(i)});
  }
  return utxos;
}

std::vector<bitcoin::TxOutput> twoOutputs() {
  const auto payee = bitcoin::decodeAddress("bc1qw508d6qejxtdg4y5r3zarvary0c5xw7kv8f3t4")->script;
  // The outputs take 450000 of the 501225 that the fifty inputs hold (50 x 10000 plus 0 to 49),
  // which leaves 51225 as the fee.
  return {{300000, payee}, {150000, payee}};
}

// Ours: 50 BIP-143 digests, 50 low-S signatures, the witness serialisation and its hex.
void BM_BitcoinSignAndSerialize50Inputs(benchmark::State& state) {
  const SecureBytes key = benchKey();
  const auto utxos = fiftyUtxos();
  const auto outputs = twoOutputs();
  for (auto _ : state) {
    // Key, inputs and outputs are made before the loop, so only the signing, the serialisation and
    // the hex are timed.
    const auto tx = bitcoin::buildSignedTransaction(utxos, bitcoin::ScriptKind::p2wpkh, outputs, key);
    benchmark::DoNotOptimize(korvella::web3::toHex(tx.serialize()));
  }
}
BENCHMARK(BM_BitcoinSignAndSerialize50Inputs)->Unit(benchmark::kMicrosecond);

// Baseline: libsecp256k1 alone signing the same 50 digests.
void BM_BareSecp256k1Sign50Digests(benchmark::State& state) {
  const SecureBytes key = benchKey();
  const auto utxos = fiftyUtxos();
  bitcoin::Transaction tx = bitcoin::buildSignedTransaction(utxos, bitcoin::ScriptKind::p2wpkh, twoOutputs(), key);
  const auto pub = korvella::web3::Secp256k1::publicKey(key.span());
  // BIP-143 signs a P2WPKH input with the P2PKH script of its key hash as script code, so the
  // digests need this script and not the witness program.
  const auto code = bitcoin::p2pkhScript(korvella::web3::hash160(pub));
  std::vector<korvella::web3::Hash256> digests;
  for (size_t i = 0; i < utxos.size(); ++i) digests.push_back(tx.segwitSighash(i, code, utxos[i].value));
  secp256k1_context* ctx = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
  for (auto _ : state) {
    for (const auto& digest : digests) {
      secp256k1_ecdsa_signature sig;
      // The null nonce function selects the library's deterministic RFC 6979 nonce, so each pass
      // makes the same fifty signatures.
      secp256k1_ecdsa_sign(ctx, &sig, digest.data(), key.data(), nullptr, nullptr);
      unsigned char der[72];
      // Reset for each signature: the serialiser takes the buffer size here and overwrites it with
      // the length it wrote.
      size_t length = sizeof der;
      secp256k1_ecdsa_signature_serialize_der(ctx, der, &length, &sig);
      benchmark::DoNotOptimize(der);
    }
  }
  secp256k1_context_destroy(ctx);
}
BENCHMARK(BM_BareSecp256k1Sign50Digests)->Unit(benchmark::kMicrosecond);

// Ours: compile a legacy System transfer message and sign it.
void BM_SolanaCompileAndSignTransfer(benchmark::State& state) {
  const SecureBytes seed = benchKey();
  const auto signer = korvella::web3::Ed25519KeyPair::fromSeed(seed.span());
  // The two program ids serve only as ready 32-byte values for the payee and the blockhash; the
  // message is signed and never sent.
  const solana::PublicKey to = solana::kTokenProgram, blockhash = solana::kAssociatedTokenProgram;
  for (auto _ : state) {
    // Compiled anew in each pass, while the baseline compiles once before its loop, so the gap
    // between the two includes the compilation as well as the wrapper.
    const auto message =
        solana::compileLegacyMessage(signer.publicKey, {solana::systemTransfer(signer.publicKey, to, 1005000000)}, blockhash);
    benchmark::DoNotOptimize(solana::signTransaction(message, signer));
  }
}
BENCHMARK(BM_SolanaCompileAndSignTransfer)->Unit(benchmark::kMicrosecond);

// Baseline: crypto_sign_detached over the same message bytes.
void BM_BareEd25519SignTransferMessage(benchmark::State& state) {
  const SecureBytes seed = benchKey();
  const auto signer = korvella::web3::Ed25519KeyPair::fromSeed(seed.span());
  const auto message = solana::compileLegacyMessage(
      signer.publicKey, {solana::systemTransfer(signer.publicKey, solana::kTokenProgram, 1005000000)},
      solana::kAssociatedTokenProgram);
  unsigned char sig[64];
  for (auto _ : state) {
    // The length pointer may be null because a detached Ed25519 signature is always 64 bytes, the
    // size of sig.
    crypto_sign_detached(sig, nullptr, message.data(), message.size(), signer.secretKey.data());
    benchmark::DoNotOptimize(sig);
  }
}
BENCHMARK(BM_BareEd25519SignTransferMessage)->Unit(benchmark::kMicrosecond);

}  // namespace
