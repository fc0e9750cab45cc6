/*
 * Checks the wallet value types: network names parsed from text, JSON read and written, partial
 * copies, map equality and the printable form. The first cases parse small literals; the later
 * ones start from one two-network wallet that a helper builds anew for each test, so a test can
 * change its copy freely. Together they pin what stored data relies on: entry order survives
 * writing, absent fields stay out of the JSON, and order plays no part in equality or hashing.
 */
#include <gtest/gtest.h>

#include "web3_wallet/src/models/wallet_models.h"

namespace korvella::web3 {
namespace {

using models::TokenInfo;

TEST(WalletModels, NetworkFromStringIgnoresCaseAndFallsBackToEthereum) {
  // Case is ignored but white space is not trimmed: "bsc " with its trailing blank misses the BSC
  // name and falls back to ethereum, just as the unknown "tron" does.
  struct Case {
    std::string text;
    BlockchainNetwork expected;
  } cases[] = {
      {"BITCOINSEGWIT", BlockchainNetwork::bitcoinSegWit},
      {"bitcoinsegwit", BlockchainNetwork::bitcoinSegWit},
      {"bitcoinLegacy", BlockchainNetwork::bitcoinLegacy},
      {"Solana", BlockchainNetwork::solana},
      {"ALL", BlockchainNetwork::all},
      {"", BlockchainNetwork::ethereum},
      {"tron", BlockchainNetwork::ethereum},
      {"bsc ", BlockchainNetwork::ethereum},
  };
  for (const auto& c : cases) EXPECT_EQ(models::blockchainNetworkFromString(c.text), c.expected) << c.text;
}

TEST(WalletModels, EveryNetworkHasItsLabelInOrder) {
  std::vector<std::string> labels;
  for (auto n : models::allBlockchainNetworks()) labels.emplace_back(models::blockchainNetworkLabel(n));
  // Both Bitcoin forms share one label, so a label cannot be turned back into a network.
  EXPECT_EQ(labels, (std::vector<std::string>{"All", "Ethereum", "Solana", "BSC", "Polygon", "Bitcoin", "Bitcoin"}));
  EXPECT_EQ(models::allBlockchainNetworks().back(), BlockchainNetwork::bitcoinSegWit);
}

TEST(WalletModels, WalletItemNeedsAllThreeTexts) {
  const auto item = WalletItem::fromJson(Json::parse(R"({"name":"Ethereum","content":"0xabc","type":"ethereum"})"));
  EXPECT_EQ(item, (WalletItem{"Ethereum", "0xabc", "ethereum"}));
  // A missing key, a number where text is needed and a root that is no object must each be
  // refused, not filled with defaults.
  for (const char* bad :
       {R"({"name":"Ethereum","content":"0xabc"})", R"({"name":"Ethereum","content":1,"type":"x"})", R"(["Ethereum"])"})
    EXPECT_THROW(WalletItem::fromJson(Json::parse(bad)), RecordDecodeError) << bad;
}

TEST(WalletModels, TokenInfoReadsNumbersAndLeavesAbsentFieldsOut) {
  const auto onlySymbol = TokenInfo::fromJson(Json::parse(R"({"symbol":"USDT"})"));
  EXPECT_EQ(onlySymbol, TokenInfo{.symbol = "USDT"});
  EXPECT_EQ(onlySymbol.toJson().dump(), R"({"symbol":"USDT"})");

  // JSON number kinds are interchangeable here: 6.0 fills the integer field and the integer 2
  // fills the floating one.
  const auto numbers = TokenInfo::fromJson(Json::parse(R"({"decimals":6.0,"unit_price":2})"));
  EXPECT_EQ(numbers.decimals, 6);
  EXPECT_EQ(numbers.unitPrice, 2.0);

  // kClear empties a field, while an argument left out keeps the old value, so decimals is still
  // 6.
  const auto copy = numbers.copyWith("solana", kClear);
  EXPECT_EQ(copy.blockchain, "solana");
  EXPECT_FALSE(copy.unitPrice);
  EXPECT_EQ(copy.decimals, 6);
}

WalletInfo sampleWallet() {
  WalletInfo w;
  w.walletId = "0123456789abcdef0123456789abcdef";
  w.mnemonic = "abandon ability able";
  w.walletName = "Main";
  w.addressMap.insert(WalletItemMap::keyFor("0xA1", BlockchainNetwork::ethereum), {"Ethereum", "0xA1", "ethereum"});
  w.addressMap.insert(WalletItemMap::keyFor("So1", BlockchainNetwork::solana), {"Solana", "So1", "solana"});
  w.privateKeyMap.insert(WalletItemMap::keyFor("0xA1", BlockchainNetwork::ethereum), {"Ethereum", "0xk1", "ethereum"});
  w.privateKeyMap.insert(WalletItemMap::keyFor("So1", BlockchainNetwork::solana), {"Solana", "k2", "solana"});
  return w;
}

TEST(WalletModels, WalletJsonKeepsEntryOrderAndLeavesAbsentPasswordOut) {
  const auto w = sampleWallet();
  const Json json = w.toJson();
  EXPECT_FALSE(json.contains("password"));
  EXPECT_EQ(json["address_map"].begin().key(), "0xA1-ethereum");
  EXPECT_EQ(json["address_map"].dump(), R"({"0xA1-ethereum":{"name":"Ethereum","content":"0xA1","type":"ethereum"},)"
                                        R"("So1-solana":{"name":"Solana","content":"So1","type":"solana"}})");
  EXPECT_EQ(w.copyWith("verifier").toJson()["password"], "verifier");
  EXPECT_EQ(WalletItemMap::fromJson(json["private_key_map"]), w.privateKeyMap);
}

TEST(WalletModels, MapsInAnotherOrderAreEqualWithTheSameHash) {
  const auto w = sampleWallet();
  auto reordered = w;
  // Reverse iterators give the same pairs back to front; the inequality checked next proves that
  // the order really differs, without which the equality would show nothing.
  reordered.addressMap = WalletItemMap(std::vector(w.addressMap.entries().rbegin(), w.addressMap.entries().rend()));
  EXPECT_NE(reordered.addressMap.entries(), w.addressMap.entries());
  EXPECT_EQ(reordered, w);
  EXPECT_EQ(reordered.hash(), w.hash());

  auto changed = w;
  // Inserting under a key already present replaces its item, so the size stays 2 and only the
  // content differs.
  changed.privateKeyMap.insert("So1-solana", {"Solana", "other", "solana"});
  EXPECT_EQ(changed.privateKeyMap.size(), 2u);
  EXPECT_NE(changed, w);
}

TEST(WalletModels, TextFormShowsNoSecret) {
  auto w = sampleWallet().copyWith("verifier");
  // The private key item is printed on its own as well, because its content is the secret itself.
  const std::string text = w.toString() + w.privateKeyMap.entries()[0].second.toString();
  for (const char* secret : {"abandon", "0xk1", "k2", "verifier"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in " << text;
  // The name must still appear, so an empty text cannot pass this test.
  EXPECT_NE(text.find("Main"), std::string::npos);
}

}  // namespace
}  // namespace korvella::web3
