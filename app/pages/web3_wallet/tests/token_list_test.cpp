// The token list's composition, the view's filter, the amount formats, the Bitcoin tag, the custom token's
// chain text, where "Receive" goes and when the backup reminder is due.
#include <gtest/gtest.h>

#include <random>

#include "app/pages/web3_wallet/src/token_list.h"
#include "app/pages/web3_wallet/src/token_screens.h"
#include "web3_wallet/src/utils/big_int_util.h"

namespace korvella::wallet_screens {
namespace {

// Builds one token of the balance reply. Passing nullopt as the price leaves tokenPrices unset,
// and nullopt as the decimals leaves out the whole metadata, symbol and name included, so a test
// can tell a missing field from a zero one.
web3::TokenItem item(std::string network, std::optional<std::string> contract, std::string hexBalance,
                     std::optional<std::string> price = "2", std::optional<int64_t> decimals = 6) {
  web3::TokenItem i;
  i.address = "0xholder";
  i.network = std::move(network);
  i.tokenAddress = std::move(contract);
  i.tokenBalance = std::move(hexBalance);
  if (decimals) i.tokenMetadata = web3::TokenMetadata{.symbol = "TKN", .decimals = decimals, .name = "Token"};
  if (price) i.tokenPrices = std::vector<web3::TokenPrice>{{.currency = "usd", .value = *price}};
  return i;
}

// A token as the user stored it. Balance and decimals stay unset, and the price given here is the
// stored one, which a test can recognise later when no batch price has replaced it.
TokenInfo custom(std::string address, std::string chain, double price) {
  TokenInfo t;
  t.address = std::move(address);
  t.blockchain = std::move(chain);
  t.symbol = "CUS";
  t.unitPrice = price;
  return t;
}

// The emplace matters: prices({}) holds an empty list, while a default-made TokenPriceResult holds
// no list. The tests below use the second form to stand for a reply that carries no prices.
models::TokenPriceResult prices(std::vector<std::pair<std::string, double>> entries) {
  models::TokenPriceResult r;
  r.priceData.emplace();
  for (auto& [id, usd] : entries) {
    models::PriceDatum d;
    d.id = id;
    d.data = models::Data{.usd = usd};
    r.priceData->push_back(d);
  }
  return r;
}

// Ethereum, solana and bitcoin have a price here, but the other two ids that coinPriceIds() names,
// wbnb and polygon, have none. The expected lists below rely on that gap, so adding an entry would
// add a native row to them.
const models::TokenPriceResult kCoins = prices({{"ethereum", 3000}, {"solana", 150}, {"bitcoin", 60000}});

// Turns a list into "address/chain" texts so that one comparison checks content and order
// together. A "?" marks an unset field; an empty address shows as nothing before the slash, as in
// "/polygon".
std::vector<std::string> order(const std::vector<TokenInfo>& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(t.address.value_or("?") + "/" + t.blockchain.value_or("?"));
  return out;
}

web3::WalletTokenBalance reply(std::vector<web3::TokenItem> items) {
  web3::WalletTokenBalance b;
  b.data.tokens = std::move(items);
  return b;
}

TEST(TokenListTest, AnEmptyReplyListsBitcoinThePricedNativesAndEveryCustomToken) {
  // The two custom tokens cover an ordinary address and an empty one, which must still be listed.
  // Of the three numbers, 0.25 is the SegWit amount and 60000 the Bitcoin price, as the first
  // total shows: 0.25 * 60000 = 15000.
  TokenListInputs in{reply({}), {custom("0xAA", "ethereum", 5), custom("", "polygon", 7)}, {}, 0.5, 0.25, 60000.0};
  const auto list = composeTokenList(in, kCoins, std::nullopt);
  EXPECT_EQ(order(list), (std::vector<std::string>{"bitcoin/bitcoinSegWit", "bitcoin/bitcoinLegacy",
                                                   "solana/solana", "ethereum/ethereum", "0xAA/ethereum", "/polygon"}))
      << "bsc and polygon are unpriced: not shown";
  EXPECT_DOUBLE_EQ(*list[0].totalPrice, 0.25 * 60000);
  EXPECT_DOUBLE_EQ(*list[1].unitPrice, 60000);
  // Solana is in neither the reply nor the custom tokens. It is listed because it has a price,
  // with a balance of zero rather than an unset one.
  EXPECT_DOUBLE_EQ(*list[2].balance, 0.0);
  EXPECT_DOUBLE_EQ(*list[3].unitPrice, 3000);
}

// Puts the reply's special cases in one list. Rows are then read by index: 0 and 1 are Bitcoin, 2
// the added solana, 3 the reply's own ethereum, 4 to 6 its contract tokens and 7 the custom token
// left over. A change to the inputs shifts these indexes.
TEST(TokenListTest, ReplyTokensAreKeptBuiltAndOrderedAfterTheNatives) {
  TokenListInputs in;
  in.balance = reply({
      item("eth-mainnet", std::nullopt, "0x0", "3000", std::nullopt),  // native with zero balance: kept
      item("eth-mainnet", "0xdead", "0x0"),                             // contract with zero balance: dropped
      item("solana-mainnet", "Mint1", "0x3b9aca00", std::nullopt, std::nullopt),  // no metadata, no price
      item("matic-mainnet", "0xbeef", "0xf4240", "not a number"),
      item("unknown-net", "0xcafe", "0xf4240", "1.5"),
  });
  // The first address differs from the reply's 0xbeef in letter case alone, even in the "0X", and
  // must count as the same token. The second is in no reply text, so it is appended at the end.
  in.customTokens = {custom("0XBEEF", "polygon", 9), custom("0xfeed", "polygon", 9)};
  const auto list = composeTokenList(in, kCoins, std::nullopt);
  // Shows the chain mapping too: matic-mainnet becomes polygon, and a network the code doesn't
  // know falls back to ethereum, as 0xcafe does. The zero-balance contract 0xdead is missing,
  // while the zero-balance native stays.
  EXPECT_EQ(order(list), (std::vector<std::string>{"bitcoin/bitcoinSegWit", "bitcoin/bitcoinLegacy", "solana/solana",
                                                   "ethereum/ethereum", "Mint1/solana", "0xbeef/polygon",
                                                   "0xcafe/ethereum", "0xfeed/polygon"}))
      << "the native in the reply is not added again; a custom token the reply holds is listed once";
  const TokenInfo& mint = list[4];
  // 0x3b9aca00 is 1,000,000,000, so nine decimals give exactly 1. The fallback is used for the sum
  // only: the decimals field itself stays unset, as the next check says.
  EXPECT_DOUBLE_EQ(*mint.balance, 1.0) << "9 decimals on solana-mainnet without metadata";
  EXPECT_FALSE(mint.decimals.has_value());
  EXPECT_DOUBLE_EQ(*mint.unitPrice, 0.0) << "an unpriced token is worth nothing, not $1";
  EXPECT_EQ(*mint.thumbnail, "SOL");
  // Two kinds of missing price are kept apart: no price entry gives 0, as for Mint1 above, while a
  // price text that can't be read leaves the field unset. Code that reads unitPrice must therefore
  // allow for an empty optional.
  EXPECT_FALSE(list[5].unitPrice.has_value()) << "a price text that does not parse";
  // 0xf4240 is 1,000,000, which at six decimals is 1.
  EXPECT_DOUBLE_EQ(*list[6].balance, 1.0) << "6 decimals from metadata";
  EXPECT_DOUBLE_EQ(*list[7].unitPrice, 9) << "polygon tokens keep their stored price";
}

TEST(TokenListTest, BatchPricesReplaceCustomPricesOnlyWhenTheyCarryAList) {
  TokenListInputs in{reply({}), {custom("0xaa", "ethereum", 5), custom("0xbb", "bsc", 6)}, {}, {}, {}, {}};
  // Default-made, so it has no price list at all. It must act like nullopt and leave the stored
  // price of 6 alone, not wipe the custom prices.
  models::TokenPriceResult empty;
  EXPECT_DOUBLE_EQ(*composeTokenList(in, kCoins, empty).back().unitPrice, 6);
  const auto list = composeTokenList(in, kCoins, prices({{"0xAA", 1.25}}));
  // Custom tokens close the list in the order given, so 0xaa is last but one. Its price of 5 gives
  // way to 1.25 although the batch spells the address "0xAA".
  EXPECT_DOUBLE_EQ(*list[list.size() - 2].unitPrice, 1.25);
  EXPECT_DOUBLE_EQ(*list.back().unitPrice, 6) << "no matching entry: kept";
  // The request body sorts addresses by chain. The polygon address is in none of the three lists
  // checked, which fits with polygon tokens keeping their stored price.
  const auto body = priceBatchBody({custom("0xaa", "ethereum", 0), custom("s1", "solana", 0),
                                    custom("0xbb", "bsc", 0), custom("0xcc", "polygon", 0)});
  EXPECT_EQ(body.networks.ethereum, std::vector<std::string>{"0xaa"});
  EXPECT_EQ(body.networks.solana, std::vector<std::string>{"s1"});
  EXPECT_EQ(body.networks.bsc, std::vector<std::string>{"0xbb"});
  EXPECT_EQ(coinPriceIds(), "ethereum,solana,wbnb,polygon,bitcoin");
}

// Both lookups take the first text containing the address in any letter case, whatever the lengths, repeats and
// places of the addresses looked for.
TEST(TokenListTest, ACustomTokenMatchesTheFirstTextContainingItsAddress) {
  // "@[]" and "`{}" differ by the bit that tells letter cases apart, but are no letters.
  const std::vector<std::pair<std::string, double>> ids{
      {"", 1}, {"xx0xABCDEF", 2}, {"0xabc", 3}, {"ef0x", 4}, {"0x@BC[]", 5}};
  // Each pair is an address and the price expected for it; 9 is the stored price, kept when no
  // text matches. "0xabc" gives 2, not 3, because "xx0xABCDEF" comes before the exact "0xabc".
  // "0xabcdefg" is one character longer than what that text holds, so it gives 9. "x@b" finds the
  // fifth text, but "x`b" does not, since '@' and '`' are different characters and not two cases
  // of one letter.
  const std::vector<std::pair<std::string, double>> cases{
      {"0xab", 2}, {"0xAbC", 2}, {"0xab", 2}, {"0xabcdef", 2}, {"xx", 2}, {"f0x", 4},
      {"0xabcdefg", 9}, {"zz", 9}, {"0xabd", 9}, {"CDEF", 2}, {"ef0x", 4}, {"x0xabcde", 2}, {"0xabc", 2},
      {"0x`bc{}", 9}, {"0x@bc[]", 5}, {"x@b", 5}, {"x`b", 9}};
  TokenListInputs in{reply({}), {}, {}, {}, {}, {}};
  // Repeated addresses such as "0xab" go in twice on purpose: custom tokens are not merged with
  // each other, so each case keeps its own row at the end of the list.
  for (const auto& [address, _] : cases) in.customTokens.push_back(custom(address, "ethereum", 9));
  const auto list = composeTokenList(in, kCoins, prices(ids));
  // Must stop the test when it fails: the index below subtracts the two sizes, and with a shorter
  // list the unsigned result would wrap round and read out of bounds.
  ASSERT_GE(list.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_DOUBLE_EQ(*list[list.size() - cases.size() + i].unitPrice, cases[i].second) << cases[i].first;

  const std::vector<web3::TokenItem> items{item("eth-mainnet", "0xAAA1", "0x1"), item("eth-mainnet", "0xbbb", "0x1"),
                                           item("eth-mainnet", "0x[cc]", "0x1")};
  // The same matching rule decides which custom tokens are new. "aa1" is dropped because "0xAAA1"
  // contains it, and "0xbbb" because it is equal to a reply address. "0xbbbb" stays, as the
  // shorter "0xbbb" can't contain it. "0x{CC}" stays beside "0x[cc]" because brackets and braces
  // have no letter case, while "0x[CC]" differs in letters alone and is dropped.
  const auto added = customTokensToAppend(
      items, {custom("0xaaa1", "ethereum", 0), custom("aa1", "ethereum", 0), custom("0xbbbb", "ethereum", 0),
              custom("0xbbb", "ethereum", 0), custom("1x", "ethereum", 0), custom("0x{CC}", "ethereum", 0),
              custom("0x[CC]", "ethereum", 0)});
  EXPECT_EQ(order(added), (std::vector<std::string>{"0xbbbb/ethereum", "1x/ethereum", "0x{CC}/ethereum"}));
}

// Random texts and addresses over a few characters that come close to each other (letters in both cases, and
// '@' and '`', which differ by the letter-case bit), against a plain search: the lookups skip places and filter by
// folded loads, and must still find the first text holding each address, wherever in it and however long.
TEST(TokenListTest, BothLookupsAgreeWithAPlainSearchOnRandomTexts) {
  // A fixed seed makes a failing round come back on the next run. The distributions are not
  // specified bit for bit by the standard, so another standard library may draw other texts from
  // the same seed.
  std::mt19937 random(7);
  const std::string letters = "0xaAbB@`";
  // Draws a text of 0 to `most` characters. Empty texts and empty addresses are thus part of the
  // test, and the two lookups treat an empty address differently, as the expectations below show.
  const auto text = [&](size_t most) {
    std::string out(std::uniform_int_distribution<size_t>(0, most)(random), ' ');
    for (char& c : out) c = letters[std::uniform_int_distribution<size_t>(0, letters.size() - 1)(random)];
    return out;
  };
  // Folds A to Z by hand so that the result doesn't depend on the locale and '@' stays apart from
  // '`'. Folding by setting the letter-case bit would make those two equal and hide the very
  // mistake looked for.
  const auto lowered = [](std::string s) {
    for (char& c : s) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    return s;
  };
  // The plain model the lookups are compared with: the index of the first text that contains the
  // address, or -1. For an empty address it returns 0 as soon as there is a text, because find("")
  // succeeds at position 0.
  const auto firstHolding = [&](const std::vector<std::string>& texts, const std::string& address) {
    for (size_t t = 0; t < texts.size(); ++t)
      if (lowered(texts[t]).find(lowered(address)) != std::string::npos) return int(t);
    return -1;
  };
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> texts(std::uniform_int_distribution<size_t>(0, 12)(random));
    for (auto& t : texts) t = text(16);
    std::vector<TokenInfo> customs;
    const size_t count = std::uniform_int_distribution<size_t>(1, 12)(random);
    // The stored price 0.5 lies below the batch prices, which start at 1, so a kept price can't be
    // taken for a matched one.
    for (size_t i = 0; i < count; ++i) customs.push_back(custom(text(9), "ethereum", 0.5));

    std::vector<web3::TokenItem> items;
    for (const auto& t : texts) items.push_back(item("eth-mainnet", t, "0x1"));
    std::vector<std::string> expected;
    // An empty address counts as held once the reply has a token, so it is not expected among the
    // appended ones. With no reply tokens each custom token is expected, empty address or not.
    for (const auto& c : customs)
      if (texts.empty() || firstHolding(texts, *c.address) < 0) expected.push_back(*c.address + "/ethereum");
    ASSERT_EQ(order(customTokensToAppend(items, customs)), expected) << "round " << round;

    std::vector<std::pair<std::string, double>> ids;
    // The price is the text's index plus one, so a wrong price names the text that was wrongly
    // chosen.
    for (size_t t = 0; t < texts.size(); ++t) ids.emplace_back(texts[t], double(t + 1));
    TokenListInputs in{reply({}), customs, {}, {}, {}, {}};
    const auto list = composeTokenList(in, kCoins, prices(ids));
    ASSERT_GE(list.size(), customs.size());
    for (size_t i = 0; i < customs.size(); ++i) {
      // Here an empty address matches nothing and keeps its stored 0.5, unlike in the append check
      // above, where it counts as held. The guard has to come first, as firstHolding would return
      // 0 for it.
      const int t = customs[i].address->empty() || texts.empty() ? -1 : firstHolding(texts, *customs[i].address);
      EXPECT_EQ(*list[list.size() - customs.size() + i].unitPrice, t < 0 ? 0.5 : double(t + 1))
          << "round " << round << ": " << *customs[i].address;
    }
  }
}

// Each price text reads as std::stod reads it, and the total is what calculateTokenValue reckons, down to the last
// bit: the quick reading of short plain texts and the general one must agree.
TEST(TokenListTest, PriceTextsReadExactlyAndTotalAsTheTokenValue) {
  // Chosen around the limits of a double's 53-bit mantissa. Without its point, "9007199254.740992"
  // has the digits of 2^53, the last value up to which whole numbers are exact, and
  // "9007199254740993" is one more and can't be held exactly. The rest have too many digits,
  // leading zeros, no digits after the point, a sign, an exponent, or letters after the number,
  // where std::stod reads "2.5abc" as 2.5.
  const std::vector<std::string> texts{"1.25", "0.1", "0.3", "3", "1.23456789", "9007199254.740992", "0.30000000000000004", "123456789.123456789",
                                       "9007199254740993", "0.0000000000000000000001", "12345678901234567890",
                                       "007.50", "1.", "-2.5", "1e3", "2.5abc"};
  for (const auto& text : texts) {
    // The balance 0x2a5f is 10847, so six decimals make it 0.010847. Powers of ten are exact in a
    // double up to 10^22; 30 decimals goes past that and past 64-bit integers, where a short cut
    // in the arithmetic would show.
    for (const int64_t decimals : {int64_t(0), int64_t(6), int64_t(18), int64_t(30)}) {
      const auto token = item("eth-mainnet", "0xc0", "0x2a5f", text, decimals);
      const auto t = tokenFromBalance(token);
      ASSERT_TRUE(t.unitPrice.has_value()) << text;
      // EXPECT_EQ and not EXPECT_DOUBLE_EQ, which would let values up to four units in the last
      // place apart pass as equal.
      EXPECT_EQ(*t.unitPrice, std::stod(text)) << text;
      // Where calculateTokenValue rejects the price text, the token's total is expected to be 0,
      // not unset and not an exception from tokenFromBalance.
      double total = 0;
      try {
        total = web3::BigIntUtil::calculateTokenValue(token);
      } catch (const std::invalid_argument&) {
      }
      EXPECT_EQ(*t.totalPrice, total) << text << " at " << decimals << " decimals";
    }
  }
}

TEST(TokenListTest, AReplyWithoutPricesAddsNoNativeAndPricesBitcoinAtZero) {
  TokenListInputs in{reply({}), {}, {}, 1.0, 1.0, 100.0};
  // With no price list the natives have nothing to be listed for, which leaves the two Bitcoin
  // rows. Their unit price comes from the coin prices and reads 0, while the total uses the third
  // number of the inputs: 1.0 * 100 = 100.
  const auto list = composeTokenList(in, models::TokenPriceResult{}, std::nullopt);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_DOUBLE_EQ(*list[0].unitPrice, 0);
  EXPECT_DOUBLE_EQ(*list[0].totalPrice, 100) << "the total follows the wallet state's price";
}

TEST(TokenListTest, TheViewFiltersByNetworkThenKeyword) {
  TokenListInputs in{reply({item("eth-mainnet", "0xd0115", "0xf4240")}), {}, {}, 1.0, 1.0, 1.0};
  const auto list = composeTokenList(in, kCoins, std::nullopt);  // SegWit, legacy, sol, eth, TKN
  struct Case {
    BlockchainNetwork network;
    QString keyword;
    std::vector<std::string> shown;
  };
  // The network is applied before the keyword. With ethereum and "eth" the contract token drops
  // out although its chain is ethereum, so the chain is not searched. "tOKe" finds the name
  // "Token" in any letter case, and a full contract address finds nothing, so the address is not
  // searched either.
  const std::vector<Case> cases{
      {BlockchainNetwork::all, "", order(list)},
      {BlockchainNetwork::ethereum, "", {"ethereum/ethereum", "0xd0115/ethereum"}},
      {BlockchainNetwork::bitcoinSegWit, "", {"bitcoin/bitcoinSegWit"}},
      {BlockchainNetwork::bitcoinLegacy, "", {"bitcoin/bitcoinLegacy"}},
      {BlockchainNetwork::ethereum, "eth", {"ethereum/ethereum"}},
      {BlockchainNetwork::all, "tOKe", {"0xd0115/ethereum"}},
      {BlockchainNetwork::all, "0xd0115", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(order(filterTokens(list, c.network, c.keyword)), c.shown) << c.keyword.toStdString();
}

TEST(TokenListTest, AmountFormats) {
  // The sign "≈" appears when two decimals lose something: 12.5 is shown in full as "$12.50",
  // 0.123 is not. 0.1 must stay without the sign even though a double can't hold it exactly, so a
  // bare comparison of the bits would not do.
  const std::vector<std::pair<double, const char*>> price{
      {100, "$100.00"}, {0, "$0.00"}, {12.5, "$12.50"}, {0.123, "≈$0.12"}, {1234.5678, "≈$1,234.57"}, {0.1, "$0.10"}};
  for (auto [x, text] : price) EXPECT_EQ(priceText(x), QString::fromUtf8(text)) << x;
  // At most six decimals, with trailing zeros cut: 1234.5678901 rounds to 1234.567890 and shows as
  // "1234.56789". Zero has its own text, the limit 0.000001 is still written out, and what lies
  // below it, negative amounts included, shows as "<0.000001".
  const std::vector<std::pair<double, const char*>> quantity{{0, "0.00"},        {0.0000005, "<0.000001"},
                                                             {-3, "<0.000001"},  {0.000001, "0.000001"},
                                                             {0.5, "0.5"},       {1234.5678901, "1234.56789"},
                                                             {1000000, "1000000"}};
  for (auto [x, text] : quantity) EXPECT_EQ(quantityText(x), QString::fromUtf8(text)) << x;
}

TEST(TokenListTest, TagsAndChainTexts) {
  // Address, network and expected tag. The network name wins when it is given: "bc1p" alone would
  // be Taproot, but with bitcoinLegacy it is Legacy. Without one, the start of the address
  // decides.
  const std::vector<std::tuple<const char*, const char*, const char*>> tags{
      {"1Abc", "", "Legacy"},          {"mxyz", "", "Legacy"},          {"3J98", "", "Nested SegWit"},
      {"bc1qar0", "", "Native SegWit"}, {"bc1pxyz", "", "Taproot"},      {"xyz", "", "UNKNOW"},
      {"bc1p", "bitcoinLegacy", "Legacy"}, {"", "bitcoinSegWit", "Native SegWit"}};
  for (auto [a, n, text] : tags) EXPECT_EQ(tokenTagText(a, n), text) << a << " " << n;
  const std::vector<std::pair<const char*, const char*>> chains{
      {"ETH", "ethereum"}, {"", "ethereum"}, {"SOL", "solana"}, {"bsc", "bsc"}, {"polygon", "polygon"}};
  for (auto [in, out] : chains) EXPECT_EQ(normalisedBlockchain(in), out) << in;
  // Both Bitcoin rows share the address "bitcoin", so the address alone can't tell them apart, and
  // this lookup settles on legacy. A contract address is no native and gives nullopt.
  EXPECT_EQ(nativeNetworkOf("bitcoin"), BlockchainNetwork::bitcoinLegacy);
  EXPECT_EQ(nativeNetworkOf("0xabc"), std::nullopt);
  walletAssetSettings().tokenLogoBase = "";
  EXPECT_TRUE(tokenLogoUrl("0xabc").isEmpty()) << "no repository: the placeholder";
}

TEST(TokenListTest, ReceiveNeedsAnAddressOfTheTokensChain) {
  web3::WalletInfo keyWallet;
  // Entries are keyed "address-chain", and the item holds name, address and chain. The chain
  // decides here, since the token's own address is the word "bitcoin" and not one the wallet
  // holds.
  keyWallet.addressMap.insert("0x1-ethereum", web3::WalletItem{"Ethereum", "0x1", "ethereum"});
  TokenInfo btc;
  btc.address = "bitcoin";
  btc.blockchain = "bitcoinSegWit";
  EXPECT_EQ(receiveAddressKey(keyWallet, btc), std::nullopt) << "a key-imported wallet has no Bitcoin address";
  keyWallet.addressMap.insert("bc1q-bitcoinSegWit", web3::WalletItem{"BTC", "bc1q", "bitcoinSegWit"});
  // The key returned is made from the token, with the chain in lower case; it is not the wallet's
  // map key "bc1q-bitcoinSegWit".
  EXPECT_EQ(receiveAddressKey(keyWallet, btc), "bitcoin-bitcoinsegwit");
}

TEST(TokenListTest, TheBackupReminderShowsOncePerArming) {
  // A new reminder starts armed: the second call returns true without pending having been set. The
  // first call, made while loading, neither uses up the arming nor records "w1", or the second
  // would be refused.
  BackupReminder r;
  EXPECT_FALSE(r.examine(true, "w1")) << "not while balances load";
  EXPECT_TRUE(r.examine(false, "w1"));
  EXPECT_FALSE(r.examine(false, "w2")) << "disarmed";
  r.pending = true;
  // A refusal for the same wallet leaves the reminder armed, which is why "w2" succeeds next
  // without setting pending again. It also shows that the earlier disarmed call did not record
  // "w2" as examined.
  EXPECT_FALSE(r.examine(false, "w1")) << "the wallet last examined";
  EXPECT_TRUE(r.examine(false, "w2"));
  r.pending = true;
  EXPECT_TRUE(r.examine(false, std::nullopt)) << "none is a wallet of its own";
}

}  // namespace
}  // namespace korvella::wallet_screens
