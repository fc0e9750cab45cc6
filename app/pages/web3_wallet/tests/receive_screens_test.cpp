// The receive page's choice of address and network, and the share links, which must keep their shape
// whatever a token's name holds.
#include <gtest/gtest.h>

#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

#include "app/pages/web3_wallet/src/receive_screens.h"

namespace korvella::wallet_screens {
namespace {

// Checks how a wallet's address items are chosen for display and how share links are put together,
// using hand-built data and no backend. wallet() supplies one Ethereum, two Bitcoin and one Solana
// item, which the lookup tests read. The item found by receiveItem or walletHolding goes on to
// receiveNetwork, so the tests compare both the address and the network that would be shown. The
// link test reuses one input struct and changes its fields between calls, so the order of its
// steps matters.
web3::WalletInfo wallet() {
  web3::WalletInfo w;
  w.addressMap = web3::WalletItemMap({{"0xE1-ethereum", {"Ethereum", "0xE1", "ethereum"}},
                                      {"1Leg-bitcoinLegacy", {"Bitcoin", "1Leg", "bitcoinLegacy"}},
                                      {"3Seg-bitcoinSegWit", {"Bitcoin", "3Seg", "bitcoinSegWit"}},
                                      {"So1-solana", {"Solana", "So1", "solana"}}});
  return w;
}

TEST(ReceiveRules, TheAddressAndNetworkShown) {
  struct Case {
    const char* chain;
    const char* key;
    const char* address;  // "" for none
    BlockchainNetwork network;
  };
  const Case cases[] = {
      {"bitcoinSegWit", "", "3Seg", BlockchainNetwork::bitcoinSegWit},
      {"bitcoinLegacy", "", "1Leg", BlockchainNetwork::bitcoinLegacy},
      {"BITCOIN", "", "1Leg", BlockchainNetwork::bitcoinLegacy},  // the first item named Bitcoin, by its type
      {"", "So1-solana", "So1", BlockchainNetwork::solana},
      {"", "0xE1-ethereum-extra", "", BlockchainNetwork::ethereum},
      {"", "tron", "", BlockchainNetwork::ethereum},
      {"dogecoin", "0xE1-ethereum", "", BlockchainNetwork::ethereum},  // a chain text wins over the key
  };
  const auto w = wallet();
  for (const auto& c : cases) {
    const auto item = receiveItem(w, c.chain, c.key);
    // A missing item compares as an empty address, while receiveNetwork still answers ethereum for
    // it. The network alone therefore does not prove that an item was found.
    EXPECT_EQ(item ? item->content : "", c.address) << c.chain << " " << c.key;
    EXPECT_EQ(receiveNetwork(item), c.network) << c.chain << " " << c.key;
  }
  // The key's part before the first hyphen names an entry of its own.
  web3::WalletInfo bare = w;
  bare.addressMap.insert("0xBARE", {"Ethereum", "0xBARE", "ethereum"});
  // By contrast, 0xE1-ethereum-extra finds nothing above, since neither the whole text nor its
  // first part, 0xE1, is a key of that map.
  EXPECT_EQ(receiveItem(bare, "", "0xBARE-ethereum")->content, "0xBARE");
  EXPECT_EQ(itemForNetwork(w, BlockchainNetwork::solana)->content, "So1");
  // The Ethereum item does not stand in for another network; a network without an item of its own
  // yields none.
  EXPECT_FALSE(itemForNetwork(w, BlockchainNetwork::bsc));
}

TEST(ReceiveRules, ALinkedAddressFindsTheWalletHoldingIt) {
  web3::WalletInfo first = wallet(), second;
  first.walletId = "first";
  second.walletId = "second";
  second.addressMap = web3::WalletItemMap({{"0xE2-ethereum", {"Ethereum", "0xE2", "ethereum"}}});
  const std::vector<web3::WalletInfo> wallets{first, second};
  const auto held = walletHolding(wallets, "0xE2");
  ASSERT_TRUE(held);
  EXPECT_EQ(held->first.walletId, "second");
  EXPECT_EQ(receiveNetwork(held->second), BlockchainNetwork::ethereum);
  EXPECT_EQ(walletHolding(wallets, "So1")->first.walletId, "first");
  // Only a whole address: not a key, a part of one or another letter case.
  for (const char* other : {"0xE2-ethereum", "0xE", "0xe2", ""}) EXPECT_FALSE(walletHolding(wallets, other)) << other;
}

TEST(ReceiveRules, ShareLinksKeepTheirShape) {
  ShareLinkInput in;
  in.kind = ShareKind::address;
  in.networkName = "BNB Smart Chain";
  in.address = "0xAb/c";
  in.tokenName = "Tom & Jerry";
  in.tokenAddress = "";
  const QUrl url(shareLink(dal::Env::prod, in));
  ASSERT_TRUE(url.isValid());
  EXPECT_EQ(url.host(), "share.korvella.app");
  EXPECT_EQ(url.path(QUrl::FullyDecoded), "/token/BNB Smart Chain/0xAb/c");
  // The slash inside the address must be escaped as %2F or it would start a new path segment. The
  // decoded path cannot show the difference, so both forms are checked.
  EXPECT_EQ(url.path(QUrl::FullyEncoded), "/token/BNB%20Smart%20Chain/0xAb%2Fc");
  const QUrlQuery query(url);
  // Unescaped, the & would end the value early and the name would read as "Tom ".
  EXPECT_EQ(query.queryItemValue("name", QUrl::FullyDecoded), "Tom & Jerry");
  EXPECT_TRUE(query.hasQueryItem("tokenAddress")) << "the key stays when the value is empty";

  in.kind = ShareKind::nft;
  in.chain = "eth";
  in.identifier = "";
  EXPECT_EQ(shareLink(dal::Env::dev, in), "https://share.dev.korvella.app/nft/eth/");
  in.kind = ShareKind::assetsFunction;
  in.address = "0xE1";
  // networkName and tokenName are still set from the first link. This kind uses the network, and
  // the exact text shows that no query is added for the name.
  EXPECT_EQ(shareLink(dal::Env::test, in), "https://share.test.korvella.app/token/BNB%20Smart%20Chain/0xE1");
}

}  // namespace
}  // namespace korvella::wallet_screens
