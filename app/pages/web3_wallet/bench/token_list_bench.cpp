// Rebuilding the token list of 200 reply tokens and 50 custom tokens (conversion, keep rule, natives,
// custom-token choice and batch prices) beside building the same TokenInfo vector by plain copies.
#include <benchmark/benchmark.h>

#include "app/pages/web3_wallet/src/token_list.h"

namespace {

using namespace korvella;
using wallet_screens::TokenInfo;

struct Fixture {
  Fixture() {
    web3::WalletTokenBalance reply;
    for (int i = 0; i < 200; ++i) {
      web3::TokenItem item;
      item.network = i % 3 == 0 ? "solana-mainnet" : "eth-mainnet";
      item.tokenAddress = "0xcontract" + std::to_string(i);
      item.tokenBalance = "0x" + std::to_string(1000 + i);
      item.tokenMetadata = web3::TokenMetadata{.symbol = "T" + std::to_string(i), .decimals = 6, .name = "Token"};
      // A different price text per token, as a real reply has ("2.11", "3.12", …).
      item.tokenPrices = std::vector<web3::TokenPrice>{
          {.currency = "usd", .value = std::to_string(1 + i % 7) + "." + std::to_string(10 + i)}};
      reply.data.tokens.push_back(item);
    }
    in.balance = reply;
    models::TokenPriceResult batchPrices;
    batchPrices.priceData.emplace();
    for (int i = 0; i < 50; ++i) {
      TokenInfo t;
      t.address = "0xcustom" + std::to_string(i);
      t.blockchain = i % 2 ? "ethereum" : "bsc";
      t.symbol = "C" + std::to_string(i);
      in.customTokens.push_back(t);
      models::PriceDatum d;
      d.id = *t.address;
      d.data = models::Data{.usd = 2.0};
      batchPrices.priceData->push_back(d);
    }
    batch = batchPrices;
    coins.priceData.emplace();
    for (const char* id : {"ethereum", "solana", "wbnb", "polygon", "bitcoin"}) {
      models::PriceDatum d;
      d.id = id;
      d.data = models::Data{.usd = 10.0};
      coins.priceData->push_back(d);
    }
    in.legacyBalance = in.segWitBalance = 0.1;
    in.bitcoinPrice = 60000.0;
    // What the baseline copies instead of working out: the records before the reply's (both Bitcoin tokens and
    // the four natives the reply lacks) and each reply token's thumbnail and amounts, as the rebuild makes them.
    const auto built = wallet_screens::composeTokenList(in, coins, batch);
    const size_t before = built.size() - reply.data.tokens.size() - in.customTokens.size();
    leading.assign(built.begin(), built.begin() + std::ptrdiff_t(before));
    for (size_t k = 0; k < reply.data.tokens.size(); ++k) {
      const TokenInfo& t = built[before + k];
      thumbnails.push_back(*t.thumbnail);
      amounts.push_back({*t.unitPrice, *t.totalPrice, *t.balance});
    }
  }
  struct Amounts {
    double unitPrice, totalPrice, balance;
  };
  wallet_screens::TokenListInputs in;
  models::TokenPriceResult coins;
  std::optional<models::TokenPriceResult> batch;
  std::vector<TokenInfo> leading;
  std::vector<std::string> thumbnails;
  std::vector<Amounts> amounts;
};

const Fixture& fixture() {
  static const Fixture f;
  return f;
}

void BM_ComposeTokenList(benchmark::State& state) {
  const auto& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(wallet_screens::composeTokenList(f.in, f.coins, f.batch));
}
BENCHMARK(BM_ComposeTokenList);

// The baseline: the same 256 records with the same texts and values, each field copied, no lookups, no balance
// or price arithmetic.
void BM_BareTokenVector(benchmark::State& state) {
  const auto& f = fixture();
  const auto& tokens = f.in.balance->data.tokens;
  for (auto _ : state) {
    std::vector<TokenInfo> out;
    out.reserve(f.leading.size() + tokens.size() + f.in.customTokens.size());
    for (const auto& t : f.leading) out.push_back(t);
    for (size_t k = 0; k < tokens.size(); ++k) {
      const auto& item = tokens[k];
      out.push_back(TokenInfo{.address = item.tokenAddress, .blockchain = item.network, .thumbnail = f.thumbnails[k],
                              .name = item.tokenMetadata->name, .symbol = item.tokenMetadata->symbol,
                              .decimals = item.tokenMetadata->decimals, .unitPrice = f.amounts[k].unitPrice,
                              .totalPrice = f.amounts[k].totalPrice, .balance = f.amounts[k].balance});
    }
    for (const auto& t : f.in.customTokens) out.push_back(t);
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_BareTokenVector);

}  // namespace

BENCHMARK_MAIN();
