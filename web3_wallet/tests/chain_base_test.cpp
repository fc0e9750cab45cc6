// The shared queries of the chain service base against loopback fakes: the
// token data API, the EVM data API, the asset RPC and the explorer.
#include <gtest/gtest.h>

#include <QtCore/QFile>

#include "tools/fake_service/demo_chains.h"
#include "tools/fake_service/fake_service.h"
#include "tools/fake_service/routes_esplora.h"
#include "tools/testing/await.h"
#include "tools/testing/log_capture.h"
#include "web3_wallet/src/services/bitcoin/web3_bitcoin_service.h"
#include "web3_wallet/src/services/chain_http.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/services/ethereum/web3_eth_service.h"
#include "web3_wallet/src/services/solana/web3_solana_service.h"
#include "web3_wallet/src/utils/bip39.h"
#include "web3_wallet/tests/chain_test_support.h"

namespace korvella::web3 {
namespace {

using korvella::testing::run;
using testing::kAbandonPhrase;

// A fixture that cannot be opened gives empty bytes without failing here; the test then fails
// later, where the service cannot read the answer.
QByteArray fixtureBytes(const char* name) {
  QFile file(QStringLiteral(WEB3_WALLET_FIXTURE_DIR "/") + name);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

fake::Answer jsonFile(const char* name) {
  fake::Answer a;
  a.headers = {{"Content-Type", "application/json"}};
  a.body = fixtureBytes(name);
  return a;
}

constexpr const char* kEvmAddress = "0x1f9090aae28b8a3dceadf281b0f12828e676c326";

// Points the token data, EVM data and asset RPC hosts, along with the explorer, at one fake, so a
// single request list shows all that the service sent. Those hosts live in process-wide settings,
// which is why each test saves and restores them.
class ChainBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fake.start());
    const std::string base = fake.httpUrl().toString().toStdString();
    chainSettings().tokenDataApiHost = base;
    chainSettings().evmDataApiHost = base;
    chainSettings().assetRpcHost = base;
    // Only the explorer sits under "/api"; the other hosts get the bare base URL and the service
    // adds the full path.
    service.explorerBaseUrl = base + "/api";
    service.dataApiKey = chainSettings().dataApiKey;
    service.init({{BlockchainNetwork::ethereum, Endpoint{"http://127.0.0.1:1", "", ""}}});
  }
  // Runs even when SetUp stops at its assertion, so the next test finds the settings as they were.
  void TearDown() override { chainSettings() = saved; }
  std::vector<fake::Request> requests(const QString& method, const QString& path) const {
    return fake.requests(method, path);
  }

  // Initialised while the fixture is being constructed, before SetUp changes the hosts, so it
  // holds the original values.
  ChainSettings saved = chainSettings();
  fake::FakeService fake;
  Web3BitcoinService service;
};

TEST_F(ChainBase, ConfigIsAnErrorBeforeInitAndInitNeedsItsEntry) {
  Web3BitcoinService fresh;
  EXPECT_THROW(fresh.config(), std::logic_error);
  EXPECT_THROW(fresh.init({}), std::invalid_argument);
  Web3SolanaService solana;
  // Each service looks for its own entry: Solana refuses a map holding only ethereum, while the
  // Bitcoin service accepts that same map.
  EXPECT_THROW(solana.init({{BlockchainNetwork::ethereum, Endpoint{"x", "", ""}}}), std::invalid_argument);
  // The assets key is a segment of the URL path, so anything that logs this URL has to mask it.
  EXPECT_EQ(service.config().walletAssembleUrl,
            fake.httpUrl().toString().toStdString() + "/data/v1/" + chainSettings().assetsApiKey + "/assets");
}

// The result is a tuple of legacy balance, SegWit balance and price, with one slot for each
// address kind. A second legacy address therefore replaces the first: 1 BTC and then 0.25 BTC
// gives 0.25, not 1.25.
TEST_F(ChainBase, BitcoinBalancesTakeTheLastOfEachKindAndThePrice) {
  fake::EsploraLedger ledger{WEB3_WALLET_NODE_DIR "/btc_check.js"};
  ledger.install(fake);
  ledger.fund("1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMH", 100000000);
  ledger.fund("1LqBGSKuX5yYUonjxT5qGfpUsXKYYWeabA", 25000000);
  ledger.fund("bc1qcr8te4kr609gcawutmrza0j4xv80jy8z306fyu", 50000000);
  const auto [legacy, segWit, price] = run([&] {
    return service.getBitCoinWalletBalance({"1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMH", "1LqBGSKuX5yYUonjxT5qGfpUsXKYYWeabA",
                                            "bc1qcr8te4kr609gcawutmrza0j4xv80jy8z306fyu"});
  });
  EXPECT_DOUBLE_EQ(legacy, 0.25);  // the second legacy address, not the sum
  EXPECT_DOUBLE_EQ(segWit, 0.5);
  EXPECT_DOUBLE_EQ(price, 95000);

  // Forgets the requests made so far, so the count below covers only the call with no addresses.
  fake.clearRequests();
  // With no addresses both balances are zero, but the price is still fetched, and that is the
  // single request.
  EXPECT_EQ(run([&] { return service.getBitCoinWalletBalance({}); }), std::make_tuple(0.0, 0.0, 95000.0));
  ASSERT_EQ(fake.requests().size(), 1u);
  EXPECT_EQ(fake.requests()[0].path, "/api/v1/prices");

  // A price that is no number costs only the price, which becomes 0; the 0.5 BTC balance stays.
  ledger.prices = {{"USD", "n/a"}};
  EXPECT_EQ(run([&] { return service.getBitCoinWalletBalance({"bc1qcr8te4kr609gcawutmrza0j4xv80jy8z306fyu"}); }),
            std::make_tuple(0.0, 0.5, 0.0));
  // An answer that cannot be parsed at all costs the whole result: the balance reads 0 as well,
  // although the address still holds 0.5 BTC. A zero here does not prove an empty wallet.
  fake.route("GET", "/api/v1/prices", fake::Answer{200, {}, "not json"});
  EXPECT_EQ(run([&] { return service.getBitCoinWalletBalance({"bc1qcr8te4kr609gcawutmrza0j4xv80jy8z306fyu"}); }),
            std::make_tuple(0.0, 0.0, 0.0));
}

TEST_F(ChainBase, EvmHistoryPagesFollowTheCursor) {
  fake.route("GET", "/api/v2.2/wallets/:address/history", jsonFile("evm_wallet_history.json"));
  // An empty optional asks for the first page. The page's own cursor then goes back unchanged to
  // fetch the next one.
  const auto first = run([&] { return service.getTransfersByAddress(kEvmAddress, BlockchainNetwork::bsc, {}); });
  ASSERT_TRUE(first);
  const auto next =
      run([&] { return service.getTransfersByAddress(kEvmAddress, BlockchainNetwork::bsc, first->cursor); });
  ASSERT_TRUE(next);
  const auto sent = requests("GET", QStringLiteral("/api/v2.2/wallets/%1/history").arg(kEvmAddress));
  ASSERT_EQ(sent.size(), 2u);
  // The query is compared as an ordered list, so both the order of the parameters and the empty
  // cursor on the first page are part of what is checked.
  const QList<QPair<QString, QString>> expectedFirst{
      {"order", "DESC"}, {"limit", "25"}, {"cursor", ""}, {"chain", "bsc"}};
  EXPECT_EQ(sent[0].query, expectedFirst);
  EXPECT_EQ(sent[1].queryValue("cursor").toStdString(), *first->cursor);
  // The data API key travels in a header, unlike the assets key, which is part of the path.
  EXPECT_EQ(sent[0].header("x-api-key").toStdString(), chainSettings().dataApiKey);
  // A value from outside that is no address never reaches a path.
  EXPECT_FALSE(run([&] { return service.getTransfersByAddress("0x1/../../admin", BlockchainNetwork::bsc, {}); }));
  // Still the two requests from the paging above, so the malformed address was refused before
  // anything was sent.
  EXPECT_EQ(fake.requests().size(), 2u);
}

// Three outcomes are kept apart: an address without transactions gives a page with no rows and an
// empty cursor, a known last txid gives the page after it, and a malformed txid gives no page at
// all.
TEST_F(ChainBase, BitcoinHistoryOfNothingIsAnEmptyPage) {
  fake.route("GET", "/api/address/:address/txs", fake::Answer::json(Json::array()));
  const auto page = run([&] { return service.getBtcTransfersByAddress("1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMH", {}); });
  ASSERT_TRUE(page);
  EXPECT_EQ(page->cursor, "");
  EXPECT_TRUE(page->transferList.empty());

  // Later pages use another path, which ends in the last txid seen, so this route answers only
  // when a cursor was passed.
  fake.route("GET", "/api/address/:address/txs/chain/:txid", jsonFile("esplora_address_txs.json"));
  // Sixty-four times "a" is a well-formed txid, since "a" is a hex digit; the fake does not need
  // it to exist.
  const std::string last(64, 'a');
  const auto more = run([&] { return service.getBtcTransfersByAddress("1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMH", last); });
  ASSERT_TRUE(more);
  EXPECT_FALSE(more->transferList.empty());
  EXPECT_EQ(fake.requests().back().path,
            QString::fromStdString("/api/address/1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMH/txs/chain/" + last));
  // A txid that is not 64 hex digits sends nothing.
  fake.clearRequests();
  EXPECT_FALSE(run([&] { return service.getBtcTransfersByAddress("1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMH", "../utxo"); }));
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(ChainBase, TokenBalancesAndMetadata) {
  const std::string assets = "/data/v1/" + chainSettings().assetsApiKey + "/assets/tokens/by-address";
  // The fake's fallback is a 404: nothing, not an empty balance.
  EXPECT_FALSE(run([&] { return service.getWalletBalanceByNetwork(R"({"addresses":[]})"); }));
  fake.route("POST", QString::fromStdString(assets), jsonFile("token_balances.json"));
  const auto balance = run([&] { return service.getWalletBalanceByNetwork(R"({"addresses":[]})"); });
  ASSERT_TRUE(balance);
  EXPECT_FALSE(balance->data.tokens.empty());
  // The caller's JSON text is posted as it stands, neither parsed nor rebuilt.
  EXPECT_EQ(fake.requests().back().body, R"({"addresses":[]})");

  // The asset RPC is posted to the root of its host, so the fake needs a route for "/".
  fake.route("POST", "/", jsonFile("sol_get_asset.json"));
  const auto sol = run([&] { return service.getNFTMetaData("So1anaMint", BlockchainNetwork::solana); });
  ASSERT_TRUE(sol);
  const auto rpc = fake.requests().back();
  // Here the key is a query parameter, the third way of passing one besides the header and the
  // path segment.
  EXPECT_EQ(rpc.queryValue("api-key").toStdString(), chainSettings().assetRpcKey);
  EXPECT_EQ(rpc.json(),
            (Json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "getAsset"}, {"params", {{"id", "So1anaMint"}}}}));
  // The call gives no token id, yet the path asks for token 1. Any other id would miss this route,
  // get the 404 and make the result empty.
  fake.route("GET", QStringLiteral("/api/v2.2/nft/%1/1").arg(kEvmAddress), jsonFile("evm_nft_metadata.json"));
  EXPECT_TRUE(run([&] { return service.getNFTMetaData(kEvmAddress, BlockchainNetwork::polygon); }));
}

// Runs key creation, sends and lookups while the log is captured, then searches every line for
// each secret. Most results are ignored, because only the lines they cause matter.
TEST_F(ChainBase, LogsOfACreateAndSendRunHoldNoSecret) {
  // Has to exist before the first service call, or the lines about key creation would be missed.
  korvella::testing::LogCapture capture;
  fake::EsploraLedger ledger{WEB3_WALLET_NODE_DIR "/btc_check.js"};
  ledger.install(fake);
  const AddressAndKey legacy = run([&] { return service.createAddress(kAbandonPhrase); });
  ledger.fund(legacy.first, 80000);
  EXPECT_FALSE(run([&] {
                 return service.sendTokenTransaction("bitcoin", 8, legacy.first, legacy.second,
                                                     "bc1qw508d6qejxtdg4y5r3zarvary0c5xw7kv8f3t4", 0.0001);
               }).empty());
  Web3SolanaService solana;
  solana.init({{BlockchainNetwork::solana, Endpoint{fake.httpUrl().toString().toStdString(), "", ""}}});
  const AddressAndKey sol = run([&] { return solana.createAddress(kAbandonPhrase); });
  run([&] { return solana.sendTokenTransaction("solana", 9, sol.first, sol.second, sol.first, 1); });
  // No route is set for these lookups, so they log along the failing path, where whole URLs tend
  // to be printed.
  run([&] { return service.getWalletBalanceByNetwork("{}"); });
  run([&] { return service.getNFTMetaData("mint", BlockchainNetwork::solana); });
  run([&] { return service.getTransfersByAddress(kEvmAddress, BlockchainNetwork::ethereum, {}); });

  const auto lines = capture.lines();
  // These two lines must be present, so the search below cannot pass just because nothing was
  // logged. The send of 0.0001 BTC shows up as 10000 satoshi.
  EXPECT_TRUE(capture.contains("/data/v1/***/assets/tokens/by-address"));
  EXPECT_TRUE(capture.contains("Bitcoin send of 10000 satoshi"));
  std::vector<std::string> secrets = chainSettings().secrets();
  // Two words of the phrase are enough to find a part of it, not just the whole. The seed is added
  // as hex because it gives access to the same keys as the phrase.
  secrets.insert(secrets.end(),
                 {legacy.second, sol.second, "abandon abandon", toHex(Bip39::mnemonicToSeed(kAbandonPhrase).span())});
  // An empty secret would be found at position 0 of any line, so the list must not hold one.
  for (const auto& line : lines)
    for (const auto& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

}  // namespace
}  // namespace korvella::web3

namespace korvella::web3 {
namespace {

// What --demo funds: the phrase's Bitcoin, Solana and EVM addresses, read back through the services.
TEST(DemoChains, FundTheAbandonPhrasesAddresses) {
  fake::FakeService host;
  ASSERT_TRUE(host.start());
  fake::DemoChains chains(host, WEB3_WALLET_NODE_DIR);
  // The text has one NAME=url pair per line. The name is located first, then everything after it
  // up to the line break is taken.
  const QByteArray lines = chains.portLines();
  const qsizetype at = lines.indexOf("SOLANA_RPC_URL=");
  ASSERT_GE(at, 0) << lines.toStdString();
  // 15 is the length of "SOLANA_RPC_URL=".
  const std::string solanaUrl = lines.mid(at + 15).split('\n').front().toStdString();

  Web3BitcoinService bitcoin;
  bitcoin.explorerBaseUrl = host.httpUrl().toString().toStdString() + "/esplora/api";
  bitcoin.init({{BlockchainNetwork::ethereum, Endpoint{"http://127.0.0.1:1", "", ""}}});
  const AddressAndKey legacy = run([&] { return bitcoin.createAddress(kAbandonPhrase); });
  const AddressAndKey segWit = run([&] { return bitcoin.createSegWitAddress(kAbandonPhrase); });
  const auto [legacyBtc, segWitBtc, price] = run([&] {
    return bitcoin.getBitCoinWalletBalance({legacy.first, segWit.first});
  });
  EXPECT_DOUBLE_EQ(legacyBtc, 0.0225);
  EXPECT_DOUBLE_EQ(segWitBtc, 0.042);
  EXPECT_GT(price, 0);

  Web3SolanaService solana;
  solana.init({{BlockchainNetwork::solana, Endpoint{solanaUrl, "", ""}}});
  const AddressAndKey sol = run([&] { return solana.createAddress(kAbandonPhrase); });
  // 2.5 SOL, as one SOL is 1000000000 lamports.
  EXPECT_EQ(run([&] { return solana.getSolBalance(sol.first); }), BigInt(2500000000LL));

  // The demo's contracts are the holder's first two creations, so their addresses are fixed.
  const qsizetype evmAt = lines.indexOf("EVM_RPC_URL=");
  ASSERT_GE(evmAt, 0) << lines.toStdString();
  const ChainSettings saved = chainSettings();
  // Nodes are looked up by chain id, so key 1 sends the service's Ethereum calls to the demo node.
  // 12 is the length of "EVM_RPC_URL=".
  chainSettings().evmNodes[1] = lines.mid(evmAt + 12).split('\n').front().toStdString();
  Web3EthService eth;
  eth.init({{BlockchainNetwork::ethereum, Endpoint{"", "", ""}}});
  const AddressAndKey holder = run([&] { return eth.createAddress(kAbandonPhrase); });
  const evm::Address owner = *evm::parseAddress(holder.first);
  EXPECT_GT(run([&] { return eth.client().getBalance(holder.first); }), BigIntUtil::multiplyByDecimals(18, 2));
  // Builds the call data by hand: a 4-byte selector, then a 32-byte word for the address if there
  // is one and another for the id if it is not 0. balanceOf(address) thus takes 36 bytes. An id of
  // 0 means "no id argument", so token 0 cannot be asked for.
  auto word = [&](const char* contract, std::string_view signature, std::optional<evm::Address> address, int id) {
    const auto selector = evm::abi::selector(signature);
    Bytes data(selector.begin(), selector.end());
    if (address) evm::abi::appendAddress(data, *address);
    if (id) evm::abi::appendUint(data, id);
    return *parseHexBigInt(toHex(run([&] { return eth.client().ethCall(contract, data); })));
  };
  EXPECT_EQ(word("0xc5273abfb36550090095b1edec019216ad21be6c", "balanceOf(address)", owner, 0),
            BigIntUtil::multiplyByDecimals(18, 995));
  // ownerOf returns the address padded to 32 bytes. Comparing both as numbers makes the leading
  // zeros irrelevant.
  const BigInt ownerWord = *parseHexBigInt(toHex(owner));
  EXPECT_EQ(word("0x39529fda4cbb4f8bfca2858f9bfaeb28b904adc0", "ownerOf(uint256)", std::nullopt, 1), ownerWord);
  EXPECT_NE(word("0x39529fda4cbb4f8bfca2858f9bfaeb28b904adc0", "ownerOf(uint256)", std::nullopt, 2), ownerWord);

  // The token data API on the host reads what the nodes hold, on every request; an address they hold nothing
  // for gets the canned tokens. The EVM data API lists the holder's mined transfers, newest first.
  chainSettings().tokenDataApiHost = chainSettings().evmDataApiHost = host.httpUrl().toString().toStdString();
  // Created after the data API hosts were set, so its init sees them.
  Web3EthService assets;
  assets.init({{BlockchainNetwork::ethereum, Endpoint{"", "", ""}}});
  const std::string nobody = "0x1111111111111111111111111111111111111111";
  // Asks again on each call, so the results before and after the send can be compared. All three
  // addresses go in one request, and the address in the map key keeps the holder's ETH apart from
  // that of the unfunded address.
  auto tokensOf = [&] {
    const Json request = {{"addresses", Json::array({Json{{"address", holder.first}, {"networks", {"eth-mainnet"}}},
                                                     Json{{"address", sol.first}, {"networks", {"solana-mainnet"}}},
                                                     Json{{"address", nobody}, {"networks", {"eth-mainnet"}}}})}};
    std::map<std::string, std::string> out;  // "address/symbol" → the balance's hex text
    // A failed lookup has no value, so value() throws and ends the test here.
    const WalletTokenBalance balance = run([&] { return assets.getWalletBalanceByNetwork(request.dump()); }).value();
    for (const auto& t : balance.data.tokens)
      out[t.address + "/" + t.tokenMetadata.value_or(TokenMetadata{}).symbol.value_or("")] =
          t.tokenBalance.value_or("");
    return out;
  };
  const auto before = tokensOf();
  // Drops the "0x" before parsing.
  const auto amount = [](const std::string& hex) { return parseHexBigInt(std::string_view(hex).substr(2)).value(); };
  // Read from the node itself, to check the data API's figure and to serve as the starting point
  // for the fee check at the end.
  const BigInt ether = run([&] { return eth.client().getBalance(holder.first); });
  EXPECT_EQ(amount(before.at(holder.first + "/ETH")), ether);
  EXPECT_EQ(amount(before.at(holder.first + "/DEMO")), BigIntUtil::multiplyByDecimals(18, 995));
  EXPECT_EQ(amount(before.at(sol.first + "/SOL")), BigInt(2500000000LL));
  EXPECT_EQ(amount(before.at(sol.first + "/DUSD")), BigInt(1250000000LL));
  // 0x22b1c8c1227a0000 wei is 2.5 ether. The node holds nothing for this address, so the figure
  // can only be the canned one.
  EXPECT_EQ(before.at(nobody + "/ETH"), "0x22b1c8c1227a0000") << "canned";
  EXPECT_EQ(before.count(nobody + "/DEMO"), 0u);

  // 0.5 ETH from the node's unlocked holder.
  const fake::Json sent = fake::nodeCall(chains.nodes().evmPort, "eth_sendTransaction",
                                         fake::Json::array({{{"from", holder.first}, {"to", nobody},
                                                             {"value", "0x6f05b59d3b20000"}}})).value_or(nullptr);
  // A refused call becomes null through value_or and so fails this check; success gives the
  // transaction hash as text.
  EXPECT_TRUE(sent.is_string()) << sent.dump();
  const auto after = tokensOf();
  const TransferResult history =
      run([&] { return assets.getTransfersByAddress(holder.first, BlockchainNetwork::ethereum, std::nullopt); }).value();
  ASSERT_EQ(history.transferList.size(), 4u) << "the send, then the demo's token, ether and collectible";
  // Puts a transfer on one line as symbol, value, kind and receiver. Missing fields become empty
  // text but keep their spaces, so the collectible's row starts with two blanks.
  const auto row = [&](size_t i) {
    const auto& t = history.transferList[i];
    return t.tokenSymbol.value_or("") + " " + t.value.value_or("") + " " + std::string(t.transferType == models::TransferType::nft ? "nft" : "token") +
           " to " + t.toAddress.value_or("");
  };
  EXPECT_EQ(row(0), "ETH 0.5 token to " + nobody);
  EXPECT_EQ(row(1), "DEMO 5 token to 0x000000000000000000000000000000000000dead");
  EXPECT_EQ(row(2), "ETH 0.01 token to 0x000000000000000000000000000000000000dead");
  EXPECT_EQ(row(3), "  nft to 0x000000000000000000000000000000000000dead");
  EXPECT_EQ(history.transferList[0].sendingState, models::SendingState::success);
  EXPECT_EQ(history.transferList[0].transferDirection, models::TransferDirection::sent);
  EXPECT_FALSE(history.transferList[0].gasValue.value_or("").empty()) << "the fee";
  // Strictly less than the old balance minus 0.5 ether, because the sender paid the fee on top.
  EXPECT_LT(amount(after.at(holder.first + "/ETH")), ether - BigIntUtil::multiplyByDecimals(18, 0.5));
  // Exactly 0.5 ether, not 0.5 added to the canned 2.5: once the node holds something for an
  // address, the canned tokens are no longer used.
  EXPECT_EQ(amount(after.at(nobody + "/ETH")), BigIntUtil::multiplyByDecimals(18, 0.5)) << "now funded";
  chainSettings() = saved;
}

}  // namespace
}  // namespace korvella::web3
