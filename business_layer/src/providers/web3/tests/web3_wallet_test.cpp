// The wallet state over the real wallet core and its encrypted file, the
// per-user preference box, a file legacy store and the loopback wallet host.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QTcpServer>

#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/web3/web3_wallet.h"
#include "business_layer/src/providers/web3/web3_wallet_selector.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "provider/src/microtask.h"
#include "tools/fake_service/demo_chains.h"
#include "tools/fake_service/routes_esplora.h"
#include "tools/testing/await.h"
#include "web3_wallet/src/config/wallet_endpoints.h"
#include "web3_wallet/src/services/chain_settings.h"
#include "web3_wallet/src/services/ethereum/web3_eth_service.h"
#include "web3_wallet/src/web3_wallet_sdk.h"
#include "web3_wallet/tests/chain_test_support.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;
using korvella::testing::run;
using web3::testing::legacyValue;

// A published BIP-39 test phrase with a valid checksum. The id and address below are the values
// expected from it, and EvmSendTest funds its node with kEthKey and then sends from kPhraseEth, so
// these four constants have to change together.
constexpr const char* kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
constexpr const char* kPhraseId = "9b15219d8a265bea595193c611ad3e71";
constexpr const char* kPhraseEth = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
constexpr const char* kEthKey = "1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727";

web3::Web3WalletSdk& sdk() { return web3::Web3WalletSdk::instance(); }

// Runs the real notifier over a singleton SDK, with all files under one temporary folder. SetUp
// points the global settings at that folder, then opens user 42's preference box and wallet file;
// start builds the provider, and tests compare state, preferences and file. Because SDK, settings,
// boxes and signed-in user outlive a test, whatever SetUp or a test changes there has to be undone
// in TearDown.
class WalletStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    web3::walletSdkSettings().verifierIterations = 1000;
    sdk().init(web3::walletApi().at(dal::Env::prod));
    // Folder and secure store must be in place before web3DataBase opens the file further down, or
    // it would open with other settings.
    web3::walletDatabaseSettings().folder = dir.path();
    web3::walletDatabaseSettings().secureStore =
        std::make_shared<secure_store::FileSecureStore>(QDir(dir.path()).filePath("store"));
    QDir().mkpath(legacyFolder());
    legacy = std::make_shared<web3::FileLegacyWalletStore>(legacyFolder());
    sdk().setLegacyStore(legacy);
    auto& boxSettings = boxes::boxesSettings();
    // Starts from defaults, so no box setting from an earlier test carries over.
    boxSettings = boxes::BoxesSettings{};
    boxSettings.documentsFolder = dir.path();
    boxSettings.secureStore = std::make_shared<secure_store::FileSecureStore>(QDir(dir.path()).filePath("keys"));
    await(boxes::openDatabase("42"));
    auto me = std::make_shared<api::LoggedInUser>();
    me->userId = "42";
    // The signed-in user, the open box and the wallet file all name 42 before any test builds the
    // provider.
    loggedInUser().setValue({me});
    await(sdk().web3DataBase("42"));
    toastFunc() = [this](const std::optional<QString>& m) { toasts.push_back(m.value_or(QString())); };
    // Keeps each notice as a pair of showLoading and outcome, in order of arrival, for the legacy
    // import tests to check.
    events = GlobalEvents::instance().listen<GlobalEventLoadingWallet>(
        [this](const GlobalEventLoadingWallet& e) { loading.emplace_back(e.showLoading, e.outcome); });
  }
  void TearDown() override {
    events.cancel();
    // Both subscriptions go first and settle runs the remaining work, so that queued writes meet
    // databases that are still open.
    watching = {};
    current = {};
    settle();
    toastFunc() = {};
    await(sdk().web3DataBaseClose());
    // TearDown also runs when an ASSERT ended SetUp early, in which case no box may be open.
    if (boxes::Boxes::opened) await(boxes::Boxes::close());
    web3::walletDatabaseSettings() = {};
    web3::walletSdkSettings() = {};
    web3WalletSettings() = {};
    loggedInUser().setValue({});
  }
  QString legacyFolder() const { return QDir(dir.path()).filePath("legacy"); }
  // The file name is the key's bytes in hex, so any key gives a valid name: "42" becomes
  // 3432.secret. The import reads the store during the provider's build, so files must be written
  // before start.
  void putLegacy(const std::string& key, const std::string& value) {
    QFile file(legacyFolder() + "/" + QByteArray::fromStdString(key).toHex() + ".secret");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(value));
  }
  // Besides microtasks and Qt events this delivers the queued global events; without that step a
  // fired event such as logout would not reach its listeners here.
  void settle() {
    for (int i = 0; i < 5; ++i) {
      provider::microtask::drain();
      GlobalEvents::instance().deliverPending();
      QCoreApplication::processEvents();
    }
  }
  // Builds the state and keeps it watched.
  const WalletState& start() {
    watching = c.listen(web3WalletProvider, [](const auto*, const auto&) {});
    run([this]() -> QCoro::Task<> { co_await provider::futureOf(c, web3WalletProvider); });
    return state();
  }
  const WalletState& state() { return c.read(web3WalletProvider).value(); }
  Web3Wallet& wallet() { return c.notifier(web3WalletProvider); }
  std::string pref(const char* key) {
    const auto v = boxes::Boxes::userPrefs.get(key);
    return v && v->kind() == boxes::BoxValue::Kind::text ? v->asText() : "<none>";
  }
  int64_t counter() {
    const auto v = boxes::Boxes::userPrefs.get(kWeb3WalletCounterKey);
    return v ? v->asInt() : 0;
  }

  api::testing::ApiFixture fx;
  QTemporaryDir dir;
  std::shared_ptr<web3::FileLegacyWalletStore> legacy;
  provider::Container c;
  provider::Subscription watching;
  provider::Subscription current;
  GlobalEventSubscription events;
  std::vector<QString> toasts;
  std::vector<std::pair<bool, int>> loading;
};

TEST_F(WalletStateTest, AUserWithoutWallets) {
  using S = Web3WalletSelector;
  // Before the first value.
  const auto none = provider::AsyncValue<WalletState>::loading();
  // While the state is still loading, the selectors must answer without a value: no tokens, the
  // balance counted as loading, and nothing for the rest.
  EXPECT_TRUE(S::customTokens(none).empty());
  EXPECT_TRUE(S::loadingBalance(none));
  EXPECT_FALSE(S::network(none) || S::tokenBalance(none) || S::amount(none) || S::selectedWalletId(none) ||
               S::selectedWallet(none) || S::walletById(none, ""));
  current = c.listen(currentWalletProvider, [](const auto*, const auto&) {});
  // The current wallet is never absent: without a match it is an empty WalletInfo, even before the
  // wallet state exists.
  EXPECT_EQ(c.read(currentWalletProvider), WalletInfo{});

  const WalletState& s = start();
  EXPECT_TRUE(s.walletInfoList.empty());
  EXPECT_EQ(s.selectedWalletId, "");
  EXPECT_EQ(s.selectedNetwork, BlockchainNetwork::ethereum);
  const auto& value = c.read(web3WalletProvider);
  EXPECT_FALSE(S::loadingBalance(value));
  EXPECT_FALSE(S::selectedWallet(value));
  // Once the state is built the amount is a real zero, whereas during loading it was no value at
  // all.
  EXPECT_EQ(S::amount(value), 0.0);
  EXPECT_TRUE(loading.empty());
}

TEST_F(WalletStateTest, DashboardNetworkOnlyByItsExactName) {
  // Names are matched by exact case with ethereum as the fallback: "solana" is found, while
  // "SOLANA" and the empty text both give ethereum. "Ethereum" therefore passes through the
  // fallback and not through a match.
  const std::pair<const char*, BlockchainNetwork> cases[] = {{"ethereum", BlockchainNetwork::ethereum},
                                                             {"Ethereum", BlockchainNetwork::ethereum},
                                                             {"solana", BlockchainNetwork::solana},
                                                             {"SOLANA", BlockchainNetwork::ethereum},
                                                             {"bitcoinSegWit", BlockchainNetwork::bitcoinSegWit},
                                                             {"all", BlockchainNetwork::all},
                                                             {"", BlockchainNetwork::ethereum}};
  for (const auto& [text, network] : cases) EXPECT_EQ(dashboardNetworkFrom(text), network) << text;
  // Stored before start, because the build is what reads the preference.
  await(boxes::Boxes::userPrefs.put(kWeb3SelectedNetworkKey, boxes::BoxValue("polygon")));
  EXPECT_EQ(start().selectedNetwork, BlockchainNetwork::polygon);
  wallet().switchDashboardNetWork(BlockchainNetwork::solana);
  EXPECT_EQ(state().selectedNetwork, BlockchainNetwork::solana);
  // The switch shows in the state at once, but its preference is written asynchronously and needs
  // these rounds to land.
  settle();
  EXPECT_EQ(pref(kWeb3SelectedNetworkKey), "solana");
}

TEST_F(WalletStateTest, OnePhraseInAnyLayoutIsOneWallet) {
  start();
  run([&] { return wallet().importWalletByMnemonic(std::string(kPhrase)); });
  ASSERT_EQ(state().walletInfoList.size(), 1u);
  EXPECT_EQ(state().walletInfoList[0].walletId, kPhraseId);
  EXPECT_EQ(state().walletInfoList[0].walletName, "Wallet 1");
  EXPECT_EQ(pref(kWeb3SelectedWalletIdKey), kPhraseId);
  // Creating a second wallet moves the selection away from the phrase wallet, so the imports below
  // have to bring it back.
  run([&] { return wallet().createWallet(); });
  ASSERT_EQ(state().walletInfoList.size(), 2u);

  std::string lines = kPhrase, doubled = kPhrase;
  std::replace(lines.begin(), lines.end(), ' ', '\n');
  doubled = QString::fromStdString(doubled).replace(" ", "  ").toStdString();
  // Line breaks, single spaces and double spaces must all lead to the same wallet id. A layout
  // that slipped through would show up as a third wallet.
  for (const std::string& layout : {lines, std::string(kPhrase), doubled}) {
    run([&] { return wallet().importWalletByMnemonic(layout); });
    ASSERT_EQ(state().walletInfoList.size(), 2u);
    EXPECT_EQ(state().walletInfoList[0].walletId, kPhraseId);  // in place
    EXPECT_EQ(state().walletInfoList[0].walletName, "Wallet 1");
    EXPECT_EQ(state().selectedWalletId, kPhraseId);
  }
  // Five imports and creations have run, but the three repeated imports found their wallet and
  // took no number.
  EXPECT_EQ(counter(), 2);
  EXPECT_EQ(run([] { return sdk().getWallets(); }).size(), 2u);
}

TEST_F(WalletStateTest, CreatedWalletsAreNumberedAndAFailureUsesUpItsNumber) {
  start();
  run([&] { return wallet().createWallet(); });
  run([&] { return wallet().createWallet(); });
  ASSERT_EQ(state().walletInfoList.size(), 2u);
  EXPECT_EQ(state().walletInfoList[0].walletName, "Wallet 1");
  EXPECT_EQ(state().walletInfoList[1].walletName, "Wallet 2");
  // Creating a wallet switches the dashboard to all networks, while a key import picks one
  // network.
  EXPECT_EQ(state().selectedNetwork, BlockchainNetwork::all);
  EXPECT_EQ(state().selectedWalletId, state().walletInfoList[1].walletId);
  // Nothing is written mid-selection: reopen shows the same two.
  EXPECT_EQ(run([] { return sdk().getWallets(); }).size(), 2u);

  const WalletState before = state();
  const std::string stored = pref(kWeb3SelectedWalletIdKey);
  // With the wallet file closed the insert has to fail, which is the simplest way to break
  // createWallet after it has begun.
  await(sdk().web3DataBaseClose());
  EXPECT_ANY_THROW(run([&] { return wallet().createWallet(); }));
  EXPECT_EQ(state(), before);
  EXPECT_EQ(pref(kWeb3SelectedWalletIdKey), stored);
  // The counter moves before the wallet is stored and isn't turned back: number 3 is spent
  // although no wallet carries it.
  EXPECT_EQ(counter(), 3);
  await(sdk().web3DataBase("42"));
}

TEST_F(WalletStateTest, KeyImportChoosesTheNetworkOfItsFirstAddress) {
  start();
  run([&] { return wallet().importWalletByPrivateKey(std::string(kEthKey)); });
  EXPECT_EQ(state().selectedNetwork, BlockchainNetwork::ethereum);
  EXPECT_TRUE(wallet().checkWalletExist(kEthKey));
  // The key without its first digit is still contained in the stored one, so this fails if the
  // check ever becomes a substring search.
  EXPECT_FALSE(wallet().checkWalletExist(std::string(kEthKey).substr(1)));

  // The pair's second part is the private key, here for the Solana address of the same phrase.
  const auto solana = run([] { return sdk().serviceFor(BlockchainNetwork::solana)->createAddress(kPhrase); });
  ASSERT_TRUE(wallet().isValidPrivateKey(solana.second));
  run([&] { return wallet().importWalletByPrivateKey(solana.second); });
  EXPECT_EQ(state().selectedNetwork, BlockchainNetwork::solana);
  // A key wallet's id is derived from the key itself, so it can be computed here without asking
  // the state.
  EXPECT_EQ(state().selectedWalletId, web3::walletIdOf(solana.second));
  // Imports and creations draw from the same counter, hence the number 2 for the second import.
  EXPECT_EQ(state().walletInfoList.back().walletName, "Wallet 2");

  EXPECT_FALSE(wallet().isValidPrivateKey("not a key"));
  // Validation accepts the same loose layouts as the import, so a phrase pasted over several lines
  // is not turned away.
  EXPECT_TRUE(wallet().isValidMnemonic(QString(kPhrase).replace(" ", "\n").toStdString()));
  EXPECT_FALSE(wallet().isValidMnemonic("abandon abandon"));
}

TEST_F(WalletStateTest, DeletingSelectsTheFirstRemainingAndRemembersIt) {
  start();
  for (int i = 0; i < 3; ++i) run([&] { return wallet().createWallet(); });
  const auto ids = [&] {
    std::vector<std::string> out;
    for (const auto& w : state().walletInfoList) out.push_back(w.walletId);
    return out;
  };
  // A copy of the ids in their original order; later calls to ids() show what is left.
  const auto three = ids();
  run([&] { return wallet().deleteWallet(three[0]); });
  EXPECT_EQ(ids(), (std::vector<std::string>{three[1], three[2]}));
  // The third wallet was selected and was not the one deleted, yet the selection moves to the
  // first remaining wallet. Deleting any wallet reselects; it doesn't keep the old choice.
  EXPECT_EQ(state().selectedWalletId, three[1]);
  EXPECT_EQ(pref(kWeb3SelectedWalletIdKey), three[1]);
  run([&] { return wallet().deleteWallet(three[2]); });
  run([&] { return wallet().deleteWallet(three[1]); });
  EXPECT_TRUE(state().walletInfoList.empty());
  // With no wallet left the state holds no id at all, while the preference holds an empty text. A
  // fresh build without wallets starts with an empty id instead, so code that tests for "nothing
  // selected" has to handle both.
  EXPECT_EQ(state().selectedWalletId, std::nullopt);
  EXPECT_EQ(pref(kWeb3SelectedWalletIdKey), "");
  EXPECT_TRUE(run([] { return sdk().getWallets(); }).empty());
}

TEST_F(WalletStateTest, RenameNeedsTheServiceAndSelectsTheWallet) {
  start();
  run([&] { return wallet().createWallet(); });
  run([&] { return wallet().createWallet(); });
  const std::string first = state().walletInfoList[0].walletId;
  const WalletState before = state();

  // The service refuses first: neither the name, the selection nor the preference may change, and
  // its message reaches the toast.
  fx.answer("WalletApi.updateWalletGroupName", fake::Answer::fail(1001, "name taken"));
  EXPECT_ANY_THROW(run([&] { return wallet().updateWalletName(first, "Savings"); }));
  EXPECT_EQ(toasts, std::vector<QString>{"name taken"});
  EXPECT_EQ(state(), before);
  EXPECT_NE(pref(kWeb3SelectedWalletIdKey), first);

  fx.answer("WalletApi.updateWalletGroupName", fake::Answer::ok());
  // Clears the requests made so far, so that onlyRequest speaks for the successful rename alone.
  fx.clearLog();
  run([&] { return wallet().updateWalletName(first, "Savings"); });
  const auto request = fx.onlyRequest();
  ASSERT_TRUE(request);
  EXPECT_EQ(state().walletInfoList[0].walletName, "Savings");
  // Renaming also selects the wallet, although the second one was selected before.
  EXPECT_EQ(state().selectedWalletId, first);
  EXPECT_EQ(pref(kWeb3SelectedWalletIdKey), first);
  EXPECT_EQ(state().customTokens, before.customTokens);
  EXPECT_EQ(run([] { return sdk().getWallets(); })[0].walletName, "Savings");
}

TEST_F(WalletStateTest, PasswordReachesTheStateOnlyAsAVerifier) {
  start();
  run([&] { return wallet().createWallet(); });
  const std::string id = state().walletInfoList[0].walletId;
  run([&] { return wallet().saveWalletPassword(id, "hunter22"); });
  const auto& password = state().walletInfoList[0].password;
  ASSERT_TRUE(password);
  EXPECT_TRUE(web3::isPasswordVerifier(*password));
  // The stored text is not the password, so it can't be compared directly; verifyPassword has to
  // check a candidate against it.
  EXPECT_TRUE(web3::verifyPassword(*password, "hunter22"));
  // Importing the same wallet again keeps its row's password.
  run([&] { return wallet().importWalletByMnemonic(state().walletInfoList[0].mnemonic); });
  EXPECT_EQ(state().walletInfoList[0].password, password);
  // Asks the SDK as well as the state, so the password must have survived the repeated import
  // there too.
  EXPECT_TRUE(run([&] { return sdk().checkWalletPassword(id, "hunter22"); }));
}

TEST_F(WalletStateTest, SelectorsResolveTheSelectionTwoWays) {
  start();
  run([&] { return wallet().createWallet(); });
  run([&] { return wallet().createWallet(); });
  const WalletInfo first = state().walletInfoList[0];
  const WalletInfo second = state().walletInfoList[1];
  current = c.listen(currentWalletProvider, [](const auto*, const auto&) {});
  EXPECT_EQ(c.read(currentWalletProvider), second);

  // An unknown id is accepted without an error, which leaves a selection that matches no wallet.
  run([&] { return wallet().setCurrentWallet("no such wallet"); });
  settle();
  const auto& value = c.read(web3WalletProvider);
  // The two ways differ on a stray id: the selector falls back to the first wallet, the provider
  // gives an empty WalletInfo. Screens that mix them can show different wallets.
  EXPECT_EQ(Web3WalletSelector::selectedWallet(value), first);
  EXPECT_EQ(c.read(currentWalletProvider), WalletInfo{});
  EXPECT_FALSE(Web3WalletSelector::walletById(value, "no such wallet"));
  EXPECT_EQ(Web3WalletSelector::walletById(value, second.walletId), second);
  // Token checks and sends don't use that fallback; with a stray selection they throw.
  EXPECT_ANY_THROW(wallet().checkTokenExist("0x"));
  EXPECT_ANY_THROW(
      run([&] { return wallet().sendTokenTransaction("ethereum", "0x1", "0x2", BlockchainNetwork::ethereum, 18, 1); }));
}

TEST_F(WalletStateTest, KeptWithoutWatchersUntilSignOutThenReadAnewForTheNextUser) {
  start();
  run([&] { return wallet().createWallet(); });
  watching = {};
  // Gives the container its chance to drop the unwatched provider; without these rounds the next
  // check would prove nothing.
  settle();
  ASSERT_TRUE(c.exists(web3WalletProvider)) << "no screen watches it, yet it stays";
  EXPECT_EQ(c.read(web3WalletProvider).value().walletInfoList.size(), 1u);

  GlobalEvents::instance().fire<GlobalEventLogout>();
  // The logout event is queued when fired, so the provider goes only once settle has delivered it.
  settle();
  EXPECT_FALSE(c.exists(web3WalletProvider));
  // The next user's file: none of the previous user's wallets may show.
  await(sdk().web3DataBase("43"));
  // The provider was dropped at sign-out, so this start builds a new state from the file of user
  // 43.
  EXPECT_TRUE(start().walletInfoList.empty());
}
TEST_F(WalletStateTest, TokenChecksAreEqualityNotContainment) {
  start();
  run([&] { return wallet().importWalletByMnemonic(std::string(kPhrase)); });
  TokenInfo token;
  token.address = "0xdAC17F958D2ee523a2206206994597C13D831ec7";
  token.name = "Tether";
  run([&] { return wallet().addToken(token); });
  ASSERT_EQ(state().customTokens.size(), 1u);
  // Relies on the address map's order, where the second entry is the Solana one.
  const auto solana = state().walletInfoList[0].addressMap.entries()[1].second.content;
  // The check covers the wallet's own addresses as well as its tokens. 0x addresses match in any
  // case, Solana ones only exactly. The shortened address and the empty text are both contained in
  // a stored address and must still be refused.
  const std::pair<std::string, bool> cases[] = {
      {"0xdac17f958d2ee523a2206206994597c13d831ec7", true},
      {std::string(kPhraseEth), true},
      {QString(kPhraseEth).toLower().toStdString(), true},
      {"0xdAC17F958D2ee523", false},
      {"", false},
      {solana, true},
      {QString::fromStdString(solana).toLower().toStdString(), false},
  };
  for (const auto& [text, exists] : cases) EXPECT_EQ(wallet().checkTokenExist(text), exists) << text;
  fx.answer("WalletApi.getTokenInfoByContract", fake::Answer::fail(1404, "unknown token"));
  // A failed lookup does not throw; the caller recognises it by the empty address.
  EXPECT_EQ(run([&] { return wallet().getTokenInfoUsingAbi("0x01", "ethereum"); }).address, "");
  fx.answer("WalletApi.getTokenInfoByContract",
            fake::Answer::ok(Json{{"currency", {{"address", "0x01"}, {"symbol", "ONE"}, {"decimals", 6}}}}));
  const TokenInfo found = run([&] { return wallet().getTokenInfo("0x01", "ethereum"); });
  EXPECT_EQ(found.address, "0x01");
  EXPECT_EQ(found.decimals, 6);
  // The token is the wallet's own: it comes back on selection.
  run([&] { return wallet().setCurrentWallet(kPhraseId); });
  EXPECT_EQ(state().customTokens.size(), 1u);
}

// Adds an older wallet store on disk, which the provider's build imports in the background. Tests
// fill the store, start the provider and wait for the closing notice before looking at the state.
class LegacyImportTest : public WalletStateTest {
 protected:
  // Gives user 42 a named phrase wallet plus a password filed under its address, and user 77 a key
  // wallet. That makes three keys, of which two belong to the signed-in user.
  void putTwoUsers() {
    putLegacy("42", legacyValue(Json::array({{{"mnemonic", kPhrase}, {"wallet_name", "Old"}}}).dump()));
    putLegacy(std::string("wallet_password_") + kPhraseEth, legacyValue("secret"));
    putLegacy("77", legacyValue(Json::array({{{"private_key", kEthKey}}}).dump()));
  }
  std::vector<std::string> legacyKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, value] : await(legacy->list())) keys.push_back(key);
    // Sorted so that the comparisons don't depend on the order in which the store lists its files.
    std::sort(keys.begin(), keys.end());
    return keys;
  }
  // The import is over when the latest notice has showLoading false; a first notice with true
  // keeps the loop going. Returns false if that has not happened after about 10 seconds.
  bool waitForEvent() {
    for (int i = 0; i < 400 && (loading.empty() || loading.back().first); ++i) {
      settle();
      QTest::qWait(25);
    }
    return !loading.empty() && !loading.back().first;
  }
};

TEST_F(LegacyImportTest, MergesTheSignedInUsersWalletsAndKeepsOthers) {
  putTwoUsers();
  // A wallet already in the file stays beside the imported one.
  await(sdk().saveWallestDataToDatabase({run([] { return sdk().createWallet("Mine"); })}));
  start();
  ASSERT_TRUE(waitForEvent());
  settle();
  EXPECT_EQ(loading.back(), std::make_pair(false, 1));
  ASSERT_EQ(state().walletInfoList.size(), 2u);
  EXPECT_EQ(state().walletInfoList[0].walletName, "Mine");
  EXPECT_EQ(state().walletInfoList[1].walletName, "Old");
  // The imported wallet becomes the selected one even though "Mine" stands first in the list.
  EXPECT_EQ(state().selectedWalletId, kPhraseId);
  EXPECT_EQ(state().selectedNetwork, BlockchainNetwork::all);
  EXPECT_EQ(pref(kWeb3SelectedWalletIdKey), kPhraseId);
  // User 42's wallets and password entry are removed after a successful import; the entry of user
  // 77 has to wait for that user to sign in.
  EXPECT_EQ(legacyKeys(), std::vector<std::string>{"77"});
  EXPECT_TRUE(run([] { return sdk().checkWalletPassword(kPhraseId, "secret"); }));
}

TEST_F(LegacyImportTest, AFailedInsertKeepsTheStore) {
  putTwoUsers();
  // Without a delay the opening notice is sent even when the import fails quickly, and the check
  // of the first event below counts on it.
  web3WalletSettings().loadingNoticeDelay = std::chrono::milliseconds(0);
  await(sdk().web3DataBaseClose());
  // The build fails too without a database, but the import runs beside it.
  watching = c.listen(web3WalletProvider, [](const auto*, const auto&) {});
  for (int i = 0; i < 400 && (loading.empty() || loading.back().first); ++i) {
    settle();
    QTest::qWait(25);
  }
  await(sdk().web3DataBase("42"));
  // Must be an ASSERT: front and back on an empty vector are undefined.
  ASSERT_FALSE(loading.empty());
  EXPECT_EQ(loading.front(), std::make_pair(true, 2));
  EXPECT_EQ(loading.back(), std::make_pair(false, 0));
  // Neither the wallets nor the password were removed, so the import can be tried again later.
  EXPECT_EQ(legacyKeys().size(), 3u);
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

// The assets service and a Bitcoin explorer on one loopback host.
class BalanceTest : public WalletStateTest {
 protected:
  // The hosts and routes are set before the base SetUp runs, because that is where the SDK is
  // initialised.
  void SetUp() override {
    ASSERT_TRUE(chain.start());
    const std::string base = chain.httpUrl().toString().toStdString();
    auto& settings = web3::chainSettings();
    settings.tokenDataApiHost = settings.evmDataApiHost = settings.assetRpcHost = base;
    settings.explorerBaseUrl = base + "/api";
    ledger.install(chain);
    chain.route("POST", assetsPath(), [](const fake::Request&) { return fake::Answer::json(twoTokens()); });
    WalletStateTest::SetUp();
  }
  // The base class releases the provider first; only then do the chain settings return to their
  // saved values.
  void TearDown() override {
    WalletStateTest::TearDown();
    web3::chainSettings() = saved;
  }
  // The path contains the configured API key, so route and request count are built from the same
  // setting.
  static QString assetsPath() {
    return QString::fromStdString("/data/v1/" + web3::chainSettings().assetsApiKey + "/assets/tokens/by-address");
  }
  // The balances are hex in the smallest unit: 0xde0b6b3a7640000 is 10^18, with 18 decimals one
  // token at 2000; 0x0f4240 is 1000000, with 6 decimals one token at 1. Together they are worth
  // 2001, the sum the tests expect.
  static Json twoTokens() {
    const auto token = [](const char* balance, int decimals, const char* price) {
      return Json{{"address", "0xown"},
                  {"network", "eth-mainnet"},
                  {"tokenBalance", balance},
                  {"tokenMetadata", {{"symbol", "T"}, {"decimals", decimals}}},
                  {"tokenPrices",
                   Json::array({{{"currency", "usd"}, {"value", price}, {"lastUpdatedAt", "2026-12-30T08:00:00Z"}}})}};
    };
    return {{"data",
             {{"tokens", Json::array({token("0xde0b6b3a7640000", 18, "2000"), token("0x0f4240", 6, "1")})},
              {"page_key", nullptr}}}};
  }
  // Returns an empty text when the wallet has no address of that type.
  std::string addressOf(const WalletInfo& w, const char* type) {
    for (const auto& [key, item] : w.addressMap.entries())
      if (item.type == type) return item.content;
    return {};
  }
  size_t count(const QString& method, const QString& path) { return chain.requests(method, path).size(); }

  // Copied while the fixture is constructed, before SetUp changes the settings.
  web3::ChainSettings saved = web3::chainSettings();
  fake::FakeService chain;
  fake::EsploraLedger ledger{WEB3_WALLET_NODE_DIR "/btc_check.js"};
};

TEST_F(BalanceTest, ARefreshAsksOnceAndAddsBitcoinAtItsPrice) {
  start();
  run([&] { return wallet().importWalletByMnemonic(std::string(kPhrase)); });
  const WalletInfo w = state().walletInfoList[0];
  // Amounts are in satoshi: 1000000 is 0.01 BTC and 2000000 on the next line is 0.02 BTC.
  ledger.fund(addressOf(w, "bitcoinLegacy"), 1000000);
  ledger.fund(addressOf(w, "bitcoinSegWit"), 2000000);
  run([&] { return wallet().getWalletBalance(); });
  // The tokens give 2001 and the two Bitcoin balances together 0.03 × 95000 = 2850, so 4851 in
  // all.
  EXPECT_DOUBLE_EQ(state().walletAmount, 2001 + 0.03 * 95000);
  EXPECT_EQ(state().legacyBalance, 0.01);
  EXPECT_EQ(state().segWitBalance, 0.02);
  EXPECT_EQ(state().bitcoinPrice, 95000);
  EXPECT_EQ(state().walletTokenBalance.data.tokens.size(), 2u);
  EXPECT_EQ(count("POST", assetsPath()), 1u);
  EXPECT_EQ(count("GET", "/api/v1/prices"), 1u);
  // One EVM address stands for its three chains; the bsc and polygon entries are not sent.
  const Json body = chain.requests("POST", assetsPath()).front().json();
  // One entry for the EVM address and one for Solana. The Bitcoin addresses are left out, since
  // their balances come from the explorer.
  ASSERT_EQ(body["addresses"].size(), 2u);
  EXPECT_EQ(body["addresses"][0]["address"], addressOf(w, "ethereum"));
  EXPECT_EQ(body["addresses"][0]["networks"], Json::array({"eth-mainnet", "bnb-mainnet", "matic-mainnet"}));
  EXPECT_EQ(body["addresses"][1]["networks"], Json::array({"solana-mainnet"}));
}

TEST_F(BalanceTest, TheDemoPricesEveryAddressOfANewWallet) {
  fake::FakeService demo;
  ASSERT_TRUE(demo.start());
  fake::installDemoAssets(demo);
  web3::chainSettings().tokenDataApiHost = demo.httpUrl().toString().toStdString();
  // Initialises the SDK again after the host has changed, in the same order as SetUp.
  sdk().init(web3::walletApi().at(dal::Env::prod));
  start();
  run([&] { return wallet().createWallet(); });
  run([&] { return wallet().getWalletBalance(); });
  // ETH and the dollar token at the EVM address, SOL and the dollar token at the Solana one; no Bitcoin funded.
  EXPECT_EQ(state().walletTokenBalance.data.tokens.size(), 4u);
  // 8531.375 + 4000 + 456 + 1250 = 14237.375. The tolerance absorbs rounding in the floating-point
  // sum.
  EXPECT_NEAR(state().walletAmount, 2.5 * 3412.55 + 4000 + 2.5 * 182.40 + 1250, 1e-6);
  // The first host must see no asset request, which shows that the demo host really answered.
  EXPECT_EQ(count("POST", assetsPath()), 0u);
}

TEST_F(BalanceTest, KeyWalletsStrayIdsAndFailures) {
  start();
  EXPECT_ANY_THROW(run([&] { return wallet().getWalletBalance(); }));  // no wallet at all
  run([&] { return wallet().importWalletByPrivateKey(std::string(kEthKey)); });
  run([&] { return wallet().getWalletBalance(); });
  EXPECT_EQ(state().legacyBalance, 0.0);
  EXPECT_EQ(state().segWitBalance, 0.0);
  // A wallet made from an EVM key has no Bitcoin to count, but the price is still fetched and
  // stored.
  EXPECT_EQ(state().bitcoinPrice, 95000);
  EXPECT_DOUBLE_EQ(state().walletAmount, 2001);

  // A stray selection refreshes the first wallet; a refused token query counts as nothing.
  run([&] { return wallet().setCurrentWallet("gone"); });
  chain.route("POST", assetsPath(), [](const fake::Request&) { return fake::Answer::json(Json::object(), 500); });
  chain.route("GET", "/api/v1/prices", [](const fake::Request&) { return fake::Answer::json(Json::object(), 503); });
  run([&] { return wallet().getWalletBalance(); });
  // The earlier 2001 and 95000 are replaced by zero; a failed refresh does not leave the old
  // figures standing.
  EXPECT_EQ(state().walletAmount, 0.0);
  EXPECT_EQ(state().bitcoinPrice, 0.0);
  EXPECT_EQ(state().walletTokenBalance, emptyTokenBalance());

  wallet().switchTransactionNetWork(BlockchainNetwork::solana);
  EXPECT_EQ(run([&] { return wallet().getEstimateGas("x"); }), 0);
  wallet().switchTransactionNetWork(BlockchainNetwork::bitcoinSegWit);
  // Both Bitcoin networks share one service object, so choosing SegWit selects the same instance
  // as legacy.
  EXPECT_EQ(&sdk().service(), sdk().serviceFor(BlockchainNetwork::bitcoinLegacy));
  EXPECT_EQ(run([&] { return wallet().getEstimateGas("x"); }), 0);
  wallet().switchTransactionNetWork(BlockchainNetwork::all);
  // Choosing all networks leaves the service where it was, here on Bitcoin.
  EXPECT_EQ(&sdk().service(), sdk().serviceFor(BlockchainNetwork::bitcoinLegacy));
  // Whether an address is valid depends on the service chosen at the moment: a Bitcoin address
  // passes now and the EVM one does not.
  EXPECT_TRUE(wallet().isValidContractAddress("1BgGZ9tcN4rm9KBzDn7KprQz87SZ26SAMH"));
  EXPECT_FALSE(wallet().isValidContractAddress(kPhraseEth));
  // The chosen service lives in the singleton SDK and would otherwise still be Bitcoin in the next
  // test.
  wallet().switchTransactionNetWork(BlockchainNetwork::ethereum);
}

TEST_F(BalanceTest, ARefreshOvertakenByASelectionIsDropped) {
  start();
  run([&] { return wallet().createWallet(); });
  run([&] { return wallet().createWallet(); });
  const std::string first = state().walletInfoList[0].walletId;
  // The delay of 300 ms keeps the refresh open long enough for the selection to change in between.
  chain.route("POST", assetsPath(), [](const fake::Request&) {
    fake::Answer a = fake::Answer::json(twoTokens());
    a.delay = std::chrono::milliseconds(300);
    return a;
  });
  bool done = false;
  // The wallet and the flag come in as parameters, not captures: this lambda is a temporary that
  // is gone after the call, while the coroutine still runs. The task starts at once, so the
  // refresh is under way before the next line.
  auto refresh = [](Web3Wallet& w, bool& flag) -> QCoro::Task<> {
    co_await w.getWalletBalance();
    flag = true;
  }(wallet(), done);
  run([&] { return wallet().setCurrentWallet(first); });
  for (int i = 0; i < 400 && !done; ++i) QTest::qWait(25);
  ASSERT_TRUE(done);
  EXPECT_EQ(state().selectedWalletId, first);
  // The finished refresh would have brought at least 2001. Zero here and no Bitcoin price below
  // mean that none of its result was applied to the newly selected wallet.
  EXPECT_EQ(state().walletAmount, 0.0);
  EXPECT_EQ(state().bitcoinPrice, std::nullopt);
}

}  // namespace
}  // namespace korvella::bl

namespace korvella::bl {
namespace {

// Sends from the phrase's funded EVM address through a ganache node on loopback.
class EvmSendTest : public WalletStateTest {
 protected:
  // The node runs as chain 1 with the phrase's key funded, and its URL goes under the same chain
  // number, before the base SetUp initialises the SDK.
  void SetUp() override {
    node = std::make_unique<web3::testing::Ganache>(1, kEthKey);
    ASSERT_TRUE(node->ready()) << node->error();
    auto& settings = web3::chainSettings();
    settings.evmNodes[1] = node->url();
    // Nothing is expected to answer there, so the gas price has to come from the node itself.
    settings.ethGasStationHost = settings.polygonGasStationHost = "http://127.0.0.1:1";
    WalletStateTest::SetUp();
  }
  // The node stops last, after the provider is released and the settings no longer point to it.
  void TearDown() override {
    WalletStateTest::TearDown();
    web3::chainSettings() = saved;
    node.reset();
  }
  web3::ChainSettings saved = web3::chainSettings();
  std::unique_ptr<web3::testing::Ganache> node;
};

TEST_F(EvmSendTest, SendsWithTheSelectedWalletsKey) {
  start();
  run([&] { return wallet().importWalletByMnemonic(std::string(kPhrase)); });
  wallet().switchTransactionNetWork(BlockchainNetwork::ethereum);
  const std::string to = "0x2CfF890f0378a11913B6129B2E97417a2c302680";
  // 0.5 with 18 decimals is 5 × 10^17 wei.
  const auto hash = run(
      [&] { return wallet().sendTokenTransaction("ethereum", kPhraseEth, to, BlockchainNetwork::ethereum, 18, 0.5); });
  ASSERT_TRUE(hash);
  // A transaction hash is "0x" followed by 64 hex digits.
  EXPECT_EQ(hash->size(), 66u);
  // An address the wallet holds no key for goes out with the empty key, which the chain refuses.
  EXPECT_THROW(
      {
        try {
          run([&] {
            return wallet().sendTokenTransaction("ethereum", to, kPhraseEth, BlockchainNetwork::ethereum, 18, 1);
          });
        } catch (const std::exception& e) {
          // EXPECT_THROW alone can't see the message, so it is checked here and the exception
          // thrown on for the outer macro.
          EXPECT_STREQ(e.what(), "Invalid private key");
          throw;
        }
      },
      std::exception);
  auto& evm = dynamic_cast<web3::Web3EthService&>(sdk().service());
  const web3::BigInt fee = run([&] { return wallet().getEstimateGas(kPhraseEth); });
  EXPECT_GT(fee, 0);
  // 21000 is the fixed gas of a plain transfer, so a fee of gas × price leaves no remainder.
  EXPECT_EQ(fee % 21000, 0);  // a plain transfer's gas at the node's price
  // The notifier passes the question on to the selected service and must not change the figure.
  EXPECT_EQ(fee, run([&] { return evm.getEstimateGas(kPhraseEth); }));
}

}  // namespace
}  // namespace korvella::bl
