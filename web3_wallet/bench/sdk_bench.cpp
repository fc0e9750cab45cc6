// The facade's hot paths beside the bare primitives they are built on:
// deriving a mnemonic wallet's six entries vs six bare BIP-39 seeds, and a
// password check vs bare PBKDF2 at the same rounds.
#include <benchmark/benchmark.h>

#include <openssl/evp.h>

#include "tools/testing/await.h"
#include "web3_wallet/src/config/wallet_endpoints.h"
#include "web3_wallet/src/utils/bip39.h"
#include "web3_wallet/src/web3_wallet_sdk.h"

namespace {

using korvella::web3::Bip39;
using korvella::web3::Web3WalletSdk;

constexpr const char* kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
constexpr int kRounds = 20000;

// Ours: every network's address and key, the SegWit pair included.
void BM_DeriveMnemonicWallet(benchmark::State& state) {
  Web3WalletSdk sdk;
  sdk.init(korvella::web3::walletApi().at(korvella::dal::Env::prod));
  for (auto _ : state)
    benchmark::DoNotOptimize(korvella::testing::await(sdk.importWalletByMnemonic(kPhrase, "w", "id")));
}
BENCHMARK(BM_DeriveMnemonicWallet)->Unit(benchmark::kMillisecond);

// Baseline: six PBKDF2-HMAC-SHA512 seeds of the same phrase.
void BM_BareSixSeeds(benchmark::State& state) {
  for (auto _ : state)
    for (int i = 0; i < 6; ++i) benchmark::DoNotOptimize(Bip39::mnemonicToSeed(kPhrase));
}
BENCHMARK(BM_BareSixSeeds)->Unit(benchmark::kMillisecond);

// Ours: parse the verifier, hash the entry, compare in constant time.
void BM_VerifierCheck(benchmark::State& state) {
  const std::string verifier = korvella::web3::makePasswordVerifier("correct horse", kRounds);
  for (auto _ : state) benchmark::DoNotOptimize(korvella::web3::verifyPassword(verifier, "correct horse"));
}
BENCHMARK(BM_VerifierCheck)->Unit(benchmark::kMillisecond);

// Baseline: PBKDF2-HMAC-SHA256 alone at the same rounds.
void BM_BarePbkdf2Sha256(benchmark::State& state) {
  unsigned char salt[16] = {1}, out[32];
  for (auto _ : state) {
    PKCS5_PBKDF2_HMAC("correct horse", 13, salt, sizeof salt, kRounds, EVP_sha256(), sizeof out, out);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_BarePbkdf2Sha256)->Unit(benchmark::kMillisecond);

}  // namespace
