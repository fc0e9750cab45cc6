// The send road: the input checks in their order, the balance and collectible rules, and real sends of the
// send-token state and the collectible page through the wallet core to the demo's ganache chain (the demo
// ERC-20 and ERC-721 deployed), with the address book over the loopback wallet host.
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include "app/pages/web3_wallet/src/send_screens.h"
#include "app/pages/web3_wallet/src/wallet_screens.h"
#include "app/pages/web3_wallet/tests/wallet_screens_support.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_esplora.h"
#include "tools/fake_service/routes_social.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/services/ethereum/web3_eth_service.h"
#include "web3_wallet/src/services/solana/solana_rpc_client.h"
#include "web3_wallet/tests/chain_test_support.h"

namespace korvella::wallet_screens {
namespace {

using korvella::testing::await;

// Follows a send from the input rules to the ledger that receives it. The plain tests call the
// rule functions with made-up state. The fixture tests import one mnemonic, write a balance onto
// the send state, run the send and then read the chain, explorer or node to prove what moved, with
// the toasts as the outcome the page would show. Chain settings, the identity check and the delays
// are shared by the whole process, so SetUp changes them and TearDown puts them back. A derived
// fixture must set its node's address before it calls the base SetUp.
constexpr const char* kPhraseEth = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
constexpr const char* kTo = "0x2CfF890f0378a11913B6129B2E97417a2c302680";

TEST(SendRules, ChecksRunInTheirOrder) {
  const std::optional<std::string> eth = "Ethereum";
  struct Case {
    const char* why;
    std::string recipient;
    std::optional<std::string> name;
    QString amount;
    double balance;
    std::optional<int64_t> decimals;
    SendCheck expected;
  };
  const std::string me = kPhraseEth;
  // Rows follow the order of the checks, and the first fault found is the answer. The first row
  // also lacks a token, an amount and a balance, yet only sameAddress is reported. Text that is no
  // plain number, such as "abc" or "0,5", counts as zero and has no result of its own. The
  // precision rows stay below the balance of 1, so that only the number of decimals can refuse
  // them.
  const Case cases[] = {
      {"to oneself, before anything else", me, std::nullopt, "", 0, {}, SendCheck::sameAddress},
      {"no token", kTo, std::nullopt, "1", 5, {}, SendCheck::noToken},
      {"empty token name", kTo, std::string(), "1", 5, {}, SendCheck::noToken},
      {"empty amount", kTo, eth, "", 5, {}, SendCheck::emptyAmount},
      {"letters", kTo, eth, "abc", 5, {}, SendCheck::zeroAmount},
      {"decimal comma", kTo, eth, "0,5", 5, {}, SendCheck::zeroAmount},
      {"zero", kTo, eth, "0.000", 5, {}, SendCheck::zeroAmount},
      {"the whole balance", kTo, eth, "2.5", 2.5, {}, SendCheck::ok},
      {"a millionth above", kTo, eth, "2.500001", 2.5, {}, SendCheck::overBalance},
      {"trailing zeros beyond 18", kTo, eth, "1.000000000000000000000", 1, 18, SendCheck::ok},
      {"a 19th decimal", kTo, eth, "0.0000000000000000001", 1, 18, SendCheck::precision},
      {"absent decimals read as 18", kTo, eth, "0.0000000000000000001", 1, {}, SendCheck::precision},
      {"six decimals", kTo, eth, "0.0000001", 1, 6, SendCheck::precision},
  };
  for (const auto& c : cases) {
    const SendCheck got = checkSend({me, c.recipient, c.name, c.amount, c.balance, c.decimals});
    EXPECT_EQ(int(got), int(c.expected)) << c.why;
  }
  // The recipient is worth recording once the checks have got as far as the amount, so an empty
  // amount still records it and a missing token does not.
  EXPECT_FALSE(recordsRecipient(SendCheck::noToken));
  EXPECT_TRUE(recordsRecipient(SendCheck::emptyAmount));
  EXPECT_EQ(sendCheckText(SendCheck::overBalance), "The quantity must be less than or equal to the balance");
  // Trailing zeros are dropped before counting: 1.2500000 has two decimals that count, within the
  // six allowed.
  EXPECT_FALSE(isDecimalExceed("1.2500000", 6));
  EXPECT_FALSE(isDecimalExceed("1.5e-3", 1)) << "what follows the e does not count";
  EXPECT_EQ(totalText(0), "0");
  EXPECT_EQ(totalText(3), "3");
  EXPECT_EQ(totalText(0.5), "0.5");
}

TEST(SendRules, BalanceOfTheChosenToken) {
  bl::WalletState s;
  auto item = [](std::string network, std::optional<std::string> address, std::string hex,
                 std::optional<int64_t> decimals) {
    web3::TokenItem t;
    t.network = std::move(network);
    t.tokenAddress = std::move(address);
    t.tokenBalance = std::move(hex);
    // Metadata is set only when decimals are given. The two native items have none, so their scale
    // must come from the network: 0xde0b6b3a7640000 is 10^18, or 1.0 at 18 decimals, and
    // 0x3b9aca00 is 10^9, or 1.0 at nine.
    if (decimals) t.tokenMetadata = web3::TokenMetadata{.decimals = decimals};
    return t;
  };
  s.walletTokenBalance.data.tokens = {item("matic-mainnet", std::nullopt, "0xde0b6b3a7640000", std::nullopt),
                                      item("solana-mainnet", std::nullopt, "0x3b9aca00", std::nullopt),
                                      item("eth-mainnet", "0xAbCd000000000000000000000000000000000001", "0xf4240", 6)};
  s.legacyBalance = 0.0225;
  EXPECT_DOUBLE_EQ(sendBalance(s, BlockchainNetwork::polygon, std::string("polygon")), 1.0);
  EXPECT_DOUBLE_EQ(sendBalance(s, BlockchainNetwork::solana, std::string("solana")), 1.0) << "nine decimals";
  // The address matches although the item spells it in mixed case. Its raw 0xf4240 is 1000000,
  // which the item's own six decimals turn into 1.0.
  EXPECT_DOUBLE_EQ(sendBalance(s, BlockchainNetwork::ethereum, std::string("0xabcd000000000000000000000000000000000001")),
                   1.0);
  EXPECT_DOUBLE_EQ(sendBalance(s, BlockchainNetwork::bitcoinLegacy, std::string("bitcoin")), 0.0225);
  // legacyBalance belongs to the legacy network alone; SegWit does not borrow it.
  EXPECT_DOUBLE_EQ(sendBalance(s, BlockchainNetwork::bitcoinSegWit, std::string("bitcoin")), 0.0);
  // The eth-mainnet item carries a contract address, so it must not be taken for the network's own
  // coin.
  EXPECT_DOUBLE_EQ(sendBalance(s, BlockchainNetwork::ethereum, std::string("ethereum")), 0.0) << "no native ETH item";
}

TEST(SendRules, CollectibleKindAndNetwork) {
  models::Nft nft;
  nft.blockchain = "ethereum";
  nft.tokenStandard = "ERC1155";
  EXPECT_FALSE(nftKindSupported(nft));
  nft.tokenStandard.reset();
  EXPECT_FALSE(nftKindSupported(nft)) << "no standard is not ERC-721";
  nft.tokenStandard = "erc721";
  EXPECT_TRUE(nftKindSupported(nft));
  nft.blockchain = "solana";
  nft.tokenStandard = "ERC1155";
  EXPECT_TRUE(nftKindSupported(nft)) << "only ethereum collectibles are held to ERC-721";
  EXPECT_EQ(nftPageNetwork("eth"), BlockchainNetwork::ethereum);
  EXPECT_EQ(nftPageNetwork("bitcoin"), std::nullopt) << "both Bitcoin networks contain it";
  // An unknown name gives no network here, whereas nftKeyNetwork below falls back to ethereum for
  // text it does not match.
  EXPECT_EQ(nftPageNetwork("tron"), std::nullopt);
  EXPECT_EQ(nftKeyNetwork("Solana"), BlockchainNetwork::solana);
  EXPECT_EQ(nftKeyNetwork("solana"), BlockchainNetwork::ethereum) << "exact text";
  EXPECT_EQ(contactNameError(QString(61, QChar('a'))), "The maximum length cannot be greater than 60 characters");
  EXPECT_EQ(contactAddressError(""), "Please enter the text");
  // The limit of 60 holds for names only. A hundred letters pass as an address, so this check
  // covers neither that length nor the address format.
  EXPECT_EQ(contactAddressError(QString(100, QChar('a'))), "");
}

// The demo chain is static and lives for one suite, so a test sees what earlier ones sent and
// should compare balances before and after. Each derived fixture is a suite of its own and starts
// a fresh chain.
class SendScreensTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { evm = new testing::DemoEvm; }
  static void TearDownTestSuite() { delete evm; }
  void SetUp() override {
    ASSERT_TRUE(evm->ready()) << "the demo chain did not start";
    ASSERT_TRUE(fx.started());
    fake::installSocialAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::wallet), fx.state);
    auto& chains = web3::chainSettings();
    chains.evmNodes[1] = evm->url();
    // Nothing is expected to answer on this local port, so the fee has to come from the node,
    // which the Ether test waits for.
    chains.ethGasStationHost = chains.polygonGasStationHost = "http://127.0.0.1:1";
    sendScreenSettings().balanceEventDelayMs = 10;
    home.start(1000);
    await(wallet().importWalletByMnemonic(testing::kPhrase));
    // The check reads the static flag each time it is called, so a test can refuse identity midway
    // without installing another check. The lambda captures nothing, so its coroutine holds no
    // reference to the fixture.
    biometricCheck() = []() -> QCoro::Task<BiometricAuthenticationResults> {
      co_return verified ? BiometricAuthenticationResults::success : BiometricAuthenticationResults::fail;
    };
    // The callback is empty because only the subscription matters: it gives the contacts provider
    // a listener until TearDown, and contacts() reads that provider's value.
    keepContacts = c.listen(bl::recentlyContactProvider, [](const auto*, const auto&) {});
    home.settle();
  }
  // The subscription is dropped before home stops, as it listens on home's container. Chain
  // settings are restored last, after home has stopped.
  void TearDown() override {
    keepContacts = {};
    biometricCheck() = saved;
    verified = true;
    sendScreenSettings() = {};
    home.stop();
    web3::chainSettings() = savedChains;
  }
  bl::Web3Wallet& wallet() { return c.notifier(bl::web3WalletProvider); }
  const bl::RecentlyContactState& contacts() { return c.read(bl::recentlyContactProvider).value(); }
  // Casting to a reference throws std::bad_cast if the service is of another type, where a pointer
  // cast would give null.
  web3::Web3EthService& eth() { return dynamic_cast<web3::Web3EthService&>(*web3::Web3WalletSdk::instance().serviceFor(BlockchainNetwork::ethereum)); }
  web3::BigInt balanceOf(const std::string& address) {
    return korvella::testing::run([&] { return eth().client().getBalance(address); });
  }
  // A token of `blockchain` with `balance`: the wallet state holds no balances here.
  WalletSendTokenState startOn(WalletSendToken& send, const std::string& address, const char* name, double balance,
                               const char* blockchain = "ethereum", int decimals = 18) {
    TokenInfo token;
    token.address = address;
    token.blockchain = blockchain;
    token.name = name;
    token.decimals = decimals;
    send.start(token);
    // start() has to come first, since the balance is written over the state it set up. The
    // returned copy is a snapshot: setting it again later also puts back the other fields as they
    // were at this moment.
    WalletSendTokenState s = send.state();
    s.balance = balance;
    send.setSendTokenState(s);
    return s;
  }
  // Runs a send to its end; the toasts it showed.
  QStringList sendAndWait(WalletSendToken& send, const QString& to, const QString& amount) {
    // The spy is attached before the send and read after home settles, so early and late toasts
    // are both caught. Callers compare the whole list, which also proves that no second toast
    // appeared.
    QSignalSpy toasts(&send, &WalletSendToken::toasted);
    await(send.sendToken(to, amount));
    home.settle();
    QStringList out;
    for (const auto& t : toasts) out << t.at(0).toString();
    return out;
  }

  static inline testing::DemoEvm* evm = nullptr;
  static inline bool verified = true;
  // This and savedChains are read when the fixture is constructed, before any SetUp runs. That is
  // why a derived SetUp may change the chain settings before calling the base one and still have
  // them undone.
  BiometricCheck saved = biometricCheck();
  web3::ChainSettings savedChains = web3::chainSettings();
  api::testing::ApiFixture fx;
  testing::WalletHome home;
  // Must stay declared after home, to whose container it refers.
  provider::Container& c = home.c;
  provider::Subscription keepContacts;
};

TEST_F(SendScreensTest, EtherReachesTheChainAndTheBalancesReload) {
  WalletSendToken send;
  WalletSendTokenState s = startOn(send, "ethereum", "Ether", 1);
  ASSERT_TRUE(home.waitFor([&] { return send.state().gasPrice > 0; })) << "the fee from the node";
  EXPECT_TRUE(send.showsFee());
  EXPECT_TRUE(send.feeText().contains("ETH"));

  const web3::BigInt before = balanceOf(kTo);
  int reloads = 0;
  auto sub = GlobalEvents::instance().listen<GlobalEventUpdateBalance>([&](const auto&) { ++reloads; });
  EXPECT_EQ(sendAndWait(send, kTo, "0.5"), QStringList{"Sending"});
  // The recipient gains exactly 0.5 ether, 5 followed by 17 zeros in wei; the network fee is
  // charged to the sender on top.
  EXPECT_EQ(balanceOf(kTo) - before, web3::BigIntUtil::multiplyByDecimals(18, 0.5));
  // The result is stored rather than asserted at once. A failed ASSERT returns from the test, and
  // the listener would then outlive the local counter it refers to, so it is cancelled first.
  const bool reloaded = home.waitFor([&] { return reloads == 1; });
  sub.cancel();
  ASSERT_TRUE(reloaded) << "the balance reload fires after the delay";
  ASSERT_FALSE(contacts().recently.empty());
  EXPECT_EQ(contacts().recently.front().address, kTo);

  // The identity check refused: nothing sent, no toast.
  verified = false;
  const web3::BigInt after = balanceOf(kTo);
  EXPECT_TRUE(sendAndWait(send, kTo, "0.1").isEmpty());
  EXPECT_EQ(balanceOf(kTo), after);

  // A refused amount still records the recipient first.
  const QString other = "0x000000000000000000000000000000000000dEaD";
  // The balance was set to 1, so 2 is refused. Identity is still set to fail here, yet the toast
  // appears, which shows that the amount is checked before the user is asked to verify.
  EXPECT_EQ(sendAndWait(send, other, "2"), QStringList{"The quantity must be less than or equal to the balance"});
  ASSERT_TRUE(home.waitFor([&] { return !contacts().recently.empty() && contacts().recently.front().address == other.toStdString(); }));

  // Leaving Ethereum keeps the old fee and hides its line.
  const double fee = send.state().gasPrice;
  // Read anew, because the copy from startOn was taken before the wait for the fee, and setting
  // that one could undo the fetched price.
  s = send.state();
  s.network = BlockchainNetwork::solana;
  send.setSendTokenState(s);
  await(send.updateGasPrice());
  EXPECT_EQ(send.state().gasPrice, fee);
  EXPECT_FALSE(send.showsFee());
}

TEST_F(SendScreensTest, TheDemoTokenMovesAndAMissingAddressFailsWithoutSecrets) {
  WalletSendToken send;
  WalletSendTokenState s = startOn(send, evm->token, "Demo Token", 100);
  EXPECT_EQ(sendAndWait(send, kTo, "2.5"), QStringList{"Sending"});
  // balanceOf(kTo) on the demo token.
  const web3::Bytes call = *web3::fromHex("70a08231" + std::string(24, '0') + std::string(kTo).substr(2));
  // The call data is a four-byte selector and one 32-byte word, in which 24 zero digits pad the
  // address's 40 to 64. The answer is one integer, and 2.5 tokens at 18 decimals are 25 followed
  // by 17 zeros. The exact match relies on the recipient holding none of this token beforehand.
  const web3::Bytes held = korvella::testing::run([&] { return eth().client().ethCall(evm->token, call); });
  EXPECT_EQ(*web3::parseHexBigInt(web3::toHex(held)), web3::BigIntUtil::multiplyByDecimals(18, 2.5));

  s.address.reset();  // no contract: the core is never asked
  send.setSendTokenState(s);
  // The list must hold just this general text, so no detail of the failure reaches the user.
  EXPECT_EQ(sendAndWait(send, kTo, "1"), QStringList{"Send failed, please try again later"});
}

// Both Bitcoin kinds through the send state to a Bitcoin explorer's ledger that checks every signature: the
// recipient is paid, the sender's change comes back, and each send toasts "Sending".
class BitcoinSendTest : public SendScreensTest {
 protected:
  // The explorer must be running before its URL can be read, and the URL must be in the settings
  // before the base SetUp starts the wallet.
  void SetUp() override {
    ASSERT_TRUE(explorer.start());
    ledger.install(explorer);
    // Read when the wallet core starts.
    web3::chainSettings().explorerBaseUrl = explorer.httpUrl().toString().toStdString() + "/api";
    SendScreensTest::SetUp();
  }
  fake::FakeService explorer;
  fake::EsploraLedger ledger{WEB3_WALLET_NODE_DIR "/btc_check.js"};
};

TEST_F(BitcoinSendTest, BothKindsPayOnTheExplorersLedger) {
  const web3::WalletInfo w = home.state().walletInfoList.at(0);
  const struct {
    const char* type;
    const char* to;
  } kinds[] = {{"bitcoinLegacy", "1BoatSLRHtKNngkdXEeobR76b53LETtpyT"},
               {"bitcoinSegWit", "bc1qw508d6qejxtdg4y5r3zarvary0c5xw7kv8f3t4"}};
  for (const auto& k : kinds) {
    // The sender is looked up by item type, because the wallet holds an address for each Bitcoin
    // kind and the funds must lie on the one being spent.
    std::string from;
    for (const auto& [key, item] : w.addressMap.entries())
      if (item.type == k.type) from = item.content;
    ASSERT_FALSE(from.empty()) << k.type;
    // 1000000 satoshi are 0.01 BTC, the same balance that startOn gives the send state, so the
    // page's check and the ledger agree.
    ledger.fund(from, 1000000);
    WalletSendToken send;
    startOn(send, "bitcoin", "Bitcoin", 0.01, k.type, 8);
    const int posted = ledger.posts();
    EXPECT_EQ(sendAndWait(send, k.to, "0.001"), QStringList{"Sending"}) << k.type;
    EXPECT_EQ(ledger.posts(), posted + 1) << k.type;
    // 0.001 BTC is 100000 satoshi. Each kind pays a different recipient, so the total is not mixed
    // with the other round's payment.
    EXPECT_EQ(ledger.balanceOf(k.to), 100000u) << k.type;
    const uint64_t left = ledger.balanceOf(from);
    EXPECT_GT(left, 0u) << "the change returns";
    // Without a fee 900000 would be left. The test asks only for less than that, so it does not
    // depend on the fee rate.
    EXPECT_LT(left, 1000000u - 100000u) << "the fee is paid";
  }
}

// SOL and an SPL token through the send state to a local Solana node that runs every transaction with the
// real programs and checks its signatures; a transaction the node refuses shows "Failure".
class SolanaSendTest : public SendScreensTest {
 protected:
  // The node's URL goes to home before the base SetUp starts it, while the test's own client is
  // made afterwards, because it borrows the web client of the running Solana service.
  void SetUp() override {
    ASSERT_GT(node.port(), 0) << node.errors().toStdString();
    home.solanaNode = node.url();
    SendScreensTest::SetUp();
    auto* service = web3::Web3WalletSdk::instance().serviceFor(BlockchainNetwork::solana);
    rpc = std::make_unique<web3::solana::SolanaRpcClient>(service->webClient(), node.url());
    // 2500000000 lamports are 2.5 SOL at nine decimals, the balance the test gives the send state.
    call("test_airdrop", dal::Json::array({kSender, 2500000000LL}));
    mint = call("test_createMint", dal::Json::array({6})).get<std::string>();
    // The mint must exist first, as its address is passed here. With its six decimals, 1250000000
    // units are 1250 tokens.
    call("test_fundToken", dal::Json::array({kSender, mint, 1250000000LL}));
  }
  dal::Json call(const std::string& method, dal::Json params) {
    return korvella::testing::run([&] { return rpc->call(method, params); });
  }
  static constexpr const char* kSender = "HAgk14JpMQLgt6rVgv7cBQFJWFto5Dqxi472uT3DKpqk";
  static constexpr const char* kSolTo = "9WzDXwBbmkg8ZTbNMqUxvQRAyrZzDsGYdLVL9zYtAWWM";
  web3::testing::NodeHelper node{"solana_rpc.js"};
  std::unique_ptr<web3::solana::SolanaRpcClient> rpc;
  std::string mint;
};

TEST_F(SolanaSendTest, SolAndATokenMoveOnTheLedgerAndARefusalFails) {
  WalletSendToken send;
  startOn(send, "solana", "Solana", 2.5, "solana", 9);
  EXPECT_EQ(send.validateRecipient(kSolTo), "");
  EXPECT_FALSE(send.showsFee());
  EXPECT_EQ(send.validateRecipient(kTo), "Receive address error") << "an Ethereum address on Solana";
  EXPECT_EQ(sendAndWait(send, kSolTo, "0.5"), QStringList{"Sending"});
  EXPECT_EQ(korvella::testing::run([&] { return rpc->getBalance(kSolTo); }), 500000000u);

  // The same send object is started again with another token, so this also covers a switch from
  // the native coin to a mint.
  startOn(send, mint, "Demo Dollar", 1250, "solana", 6);
  EXPECT_EQ(sendAndWait(send, kSolTo, "2.5"), QStringList{"Sending"});
  EXPECT_EQ(call("test_tokenAccount", dal::Json::array({kSolTo, mint}))["amount"], "2500000");
  // 2.5 tokens are 2500000 units, and 1250000000 less 2500000 leaves 1247500000. The node gives
  // amounts as text, so they are compared as text.
  EXPECT_EQ(call("test_tokenAccount", dal::Json::array({kSender, mint}))["amount"], "1247500000");

  call("test_refuse", dal::Json::array({true}));
  // The count is read just before the send. One more attempt afterwards tells a refusal by the
  // node from a failure before it was reached, and also shows that the send is not retried.
  const int attempts = call("test_sent", dal::Json::array())["attempts"].get<int>();
  EXPECT_EQ(sendAndWait(send, kSolTo, "1"), QStringList{"Failure"});
  EXPECT_EQ(call("test_sent", dal::Json::array())["attempts"].get<int>(), attempts + 1) << "the node was asked";
  EXPECT_EQ(call("test_tokenAccount", dal::Json::array({kSolTo, mint}))["amount"], "2500000");
}

TEST_F(SendScreensTest, TheCollectibleChangesOwnerOnce) {
  models::Nft nft;
  nft.walletAddress = kPhraseEth;
  nft.blockchain = "eth";
  nft.contract = evm->collectible;
  nft.tokenStandard = "ERC721";
  nft.tokenId = "one";
  WalletSendNft page;
  page.setNft(nft);
  QSignalSpy toasts(&page, &WalletSendNft::toasted);
  QSignalSpy field(&page, &WalletSendNft::fieldError);
  await(page.run("not an address"));
  ASSERT_EQ(field.size(), 1);
  EXPECT_EQ(field.at(0).at(0).toString(), "Receive address error");
  await(page.run(kTo));
  // One toast after two runs proves that the malformed address raised only the field error and no
  // toast.
  ASSERT_EQ(toasts.size(), 1);
  EXPECT_EQ(toasts.at(0).at(0).toString(), "Send failed, please try again later") << "a token id that is no number";

  nft.tokenId = "1";
  page.setNft(nft);
  await(page.run(kTo));
  ASSERT_EQ(toasts.size(), 2);
  EXPECT_EQ(toasts.at(1).at(0).toString(), "Successful transaction");
  // ownerOf(1) on the contract is now the recipient.
  const web3::Bytes call = *web3::fromHex("6352211e" + std::string(63, '0') + "1");
  const web3::Bytes owner = korvella::testing::run([&] { return eth().client().ethCall(evm->collectible, call); });
  // The answer is a 32-byte word with the address in its last 40 digits. Both sides are lowered
  // because kTo is written in mixed case.
  EXPECT_EQ(QString::fromStdString(web3::toHex(owner)).right(40).toLower(), QString(kTo).mid(2).toLower());
  EXPECT_TRUE(contacts().recently.empty() || contacts().recently.front().address != kTo)
      << "a collectible send records no recipient";

  nft.blockchain = "ethereum";
  nft.tokenStandard = "ERC1155";
  page.setNft(nft);
  await(page.run(kTo));
  // The spy keeps collecting over all the runs, so each refusal is read at the next index.
  EXPECT_EQ(toasts.at(2).at(0).toString(), "This type of NFT is not currently supported");
  // The standard is still ERC1155, yet the message is now about the network, since the ERC-721
  // rule applies to ethereum collectibles only.
  nft.blockchain = "bitcoin";
  page.setNft(nft);
  await(page.run(kTo));
  EXPECT_EQ(toasts.at(3).at(0).toString(), "This network is not currently supported.");
}

TEST_F(SendScreensTest, TheAddressBookAddsEditsAndKeepsARefusedDelete) {
  WalletRecentContacts book;
  ASSERT_TRUE(home.waitFor([&] { return book.contactsLoaded(); }));
  // The list may already hold entries, so later checks compare with this count and look for the
  // new contact at the end.
  const auto before = book.contacts().size();
  // The coroutine refers to the fixture through its lambda, a temporary that lives until this
  // whole expression ends, which includes the wait for the task.
  await([&]() -> QCoro::Task<> { co_await c.notifier(bl::recentlyContactProvider).addContact("0xabc", "Bo"); }());
  ASSERT_TRUE(home.waitFor([&] { return book.contacts().size() == before + 1; }));
  const QString id = book.contacts().back().toMap().value("id").toString();
  ASSERT_FALSE(id.isEmpty());
  EXPECT_EQ(book.save(id, QString(61, QChar('x')), "0xabc"), nullptr) << "a form fault stores nothing";
  // A valid form returns an object that finishes later, so the test waits for done() before it
  // reads the outcome or the changed name.
  auto* pending = book.save(id, "Bea", "0xabd");
  ASSERT_NE(pending, nullptr);
  ASSERT_TRUE(home.waitFor([&] { return pending->done(); }));
  EXPECT_TRUE(pending->succeeded());
  EXPECT_EQ(book.contacts().back().toMap().value("name"), "Bea");

  fx.answer("WalletApi.deleteContact", fake::Answer::fail(1001, "not now"));
  book.remove(id);
  home.settle();
  // A refused delete leaves nothing to wait for, as the list should stay the same. A fixed pause
  // between two settles gives a wrong removal time to show up.
  QTest::qWait(200);
  home.settle();
  EXPECT_EQ(book.contacts().size(), before + 1) << "a refused delete keeps the entry";
}

}  // namespace
}  // namespace korvella::wallet_screens
