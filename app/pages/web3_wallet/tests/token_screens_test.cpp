// The token list model and the custom-token form over the loopback wallet service, the real wallet core and
// the wallet state: the list's error state, and every refusal, the time-out and the store of the form.
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "app/pages/web3_wallet/src/token_screens.h"
#include "app/pages/web3_wallet/src/wallet_screens.h"
#include "app/pages/web3_wallet/tests/wallet_screens_support.h"
#include "business_layer/src/global_events/global_events.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/demo_chains.h"
#include "web3_wallet/src/services/chain_settings.h"

namespace korvella::wallet_screens {
namespace {

using korvella::testing::await;

constexpr const char* kContract = "0x5FbDB2315678afecb367f032d93F642f64180aa3";

// The service fixture is declared before the home, so it is built first and destroyed last, and
// the home never outlives what it calls. `c` is a reference into `home` and has to stay below it.
class TokenScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    home.start(1000);
    await(wallet().importWalletByMnemonic(testing::kPhrase));
    try {
      await(wallet().getWalletBalance());
    } catch (const std::exception&) {
      // no chain here: the balances stay as the state has them
    }
    home.settle();
  }
  void TearDown() override {
    // The settings are shared by the whole process, and one test shortens the look-up time-out to
    // 200 ms. Setting them back to their defaults keeps that from reaching the next test.
    walletAssetSettings() = {};
    home.stop();
  }
  bl::Web3Wallet& wallet() { return c.notifier(bl::web3WalletProvider); }
  bool waitFor(const std::function<bool()>& done) { return home.waitFor(done); }

  api::testing::ApiFixture fx;
  testing::WalletHome home;
  provider::Container& c = home.c;
};

TEST_F(TokenScreensTest, TheListFailsWithTheCoinPricesAndRecoversOnTheNextInput) {
  // Set before the list is made, because the list asks for the prices on its own and no later call
  // in the test would start that request.
  fx.answer("WalletApi.getTokenPrice", fake::Answer::fail(1001, "prices down"));
  WalletTokenList list;
  // Waits for the end of loading and not for "error", so that a wrong end state fails at once on
  // the next line with its name shown.
  ASSERT_TRUE(waitFor([&] { return list.state() != "loading"; }));
  EXPECT_EQ(list.state(), "error");
  EXPECT_EQ(list.rowCount(), 0);

  // Bitcoin alone has a price in this answer, which is enough for its two rows. It must be in
  // place before the network switch below, as that sets off the rebuild.
  fx.answer("WalletApi.getTokenPrice", fake::Answer::ok(Json{{"price_data", Json::array({Json{
                                                                   {"id", "bitcoin"}, {"data", {{"usd", 60000}}}}})}}));
  wallet().switchDashboardNetWork(BlockchainNetwork::solana);  // a new input rebuilds
  ASSERT_TRUE(waitFor([&] { return list.state() == "data"; }));
  EXPECT_GE(list.rowCount(), 2) << "both Bitcoin tokens at least";
  EXPECT_EQ(list.token(0).value("blockchain"), "bitcoinSegWit");
  // Filters the rows already there: SegWit was row 0 of the full list, and now the legacy token is
  // the single row.
  list.setNetwork("bitcoinLegacy");
  ASSERT_EQ(list.rowCount(), 1);
  EXPECT_EQ(list.data(list.index(0), WalletTokenList::Tag), "Legacy");

  // The picker's change-of-token mode (the route's default) writes the row's token into the send state.
  WalletTokenPicker picker;
  ASSERT_TRUE(picker.popToExitPage());
  picker.pick(list.token(0), "bitcoinLegacy");
  ASSERT_TRUE(sendTokenState().has_value());
  EXPECT_EQ(sendTokenState()->network, BlockchainNetwork::bitcoinLegacy);
  EXPECT_EQ(sendTokenState()->address, "bitcoin");
  // Bitcoin's eight decimals, one satoshi being 10^-8 BTC. The row's network, address and decimals
  // must reach the send state together.
  EXPECT_EQ(sendTokenState()->decimals, 8);
  // The send state lives outside the picker and the fixture, so it is emptied by hand before
  // another test can see it.
  sendTokenState().reset();
}

TEST_F(TokenScreensTest, TheCustomTokenFormRefusesThenStores) {
  WalletCustomToken form;
  // The form answers in two ways. What it can refuse from the text alone goes to error() at once;
  // results that come later arrive as toasts, which are counted here.
  QSignalSpy toasts(&form, &WalletCustomToken::toasted);
  form.submit("  ");
  EXPECT_EQ(form.error(), "Please enter the contract address");
  form.submit("not-an-address");
  EXPECT_EQ(form.error(), "The contract address is incorrect, please re-enter");
  // validate() returns the message, and an empty one means accepted. It is called directly so that
  // the address rules can be checked per network without starting a look-up.
  form.setProperty("network", "solana");
  EXPECT_FALSE(form.validate("So11111111111111111111111111111111111111112").length())
      << "the chosen network's service checks the address";
  EXPECT_FALSE(form.validate(kContract).isEmpty()) << "an EVM address is no Solana mint";
  form.setProperty("network", "bsc");
  // The wallet's own address is well formed, so it passes the address check and reaches the
  // refusal that follows it. That one comes as a toast and must store nothing.
  const auto& own = home.state().selected()->addressMap.entries().front().second.content;
  form.submit(QString::fromStdString(own));
  ASSERT_TRUE(waitFor([&] { return toasts.size() > 0; }));
  EXPECT_EQ(toasts.last().at(0).toString(), "Token already exists");
  EXPECT_TRUE(home.state().customTokens.empty());

  // Echoes the query back instead of giving a fixed token. The stored blockchain can then be "bsc"
  // only if the form sent the network chosen above.
  fx.answer("WalletApi.getTokenInfoByContract", [](const fake::Request& r) {
    return fake::Answer::ok(Json{{"currency", Json{{"address", r.queryValue("contract_address").toStdString()},
                                                   {"blockchain", r.queryValue("blockchain").toStdString()}}}});
  });
  form.submit(kContract);
  // The refusal before has left one toast, so a second one is waited for. Checking busy() alone
  // would not show that this submit has reported its result.
  ASSERT_TRUE(waitFor([&] { return !form.busy() && toasts.size() > 1; }));
  EXPECT_EQ(toasts.last().at(0).toString(), "Add token successfully");
  ASSERT_EQ(home.state().customTokens.size(), 1u);
  EXPECT_EQ(home.state().customTokens[0].blockchain, "bsc");
  const auto seen = fx.fakeOf(fake::Host::wallet).requests();
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const fake::Request& r) {
    return r.queryValue("blockchain") == "bsc";
  })) << "the lookup names the chosen network";
}

TEST_F(TokenScreensTest, ASlowLookupTimesOutAndAddsNothing) {
  // The answer takes 2000 ms, ten times the limit, so the time-out comes first even on a slow
  // machine. Apart from the delay the answer is a good one, which leaves the time-out as the
  // reason for the failure.
  walletAssetSettings().tokenInfoTimeoutMs = 200;
  fake::Answer slow = fake::Answer::ok(Json{{"currency", Json{{"address", kContract}, {"blockchain", "ETH"}}}});
  slow.delay = std::chrono::milliseconds(2000);
  fx.answer("WalletApi.getTokenInfoByContract", slow);
  WalletCustomToken form;
  QSignalSpy toasts(&form, &WalletCustomToken::toasted);
  form.submit(kContract);
  // One time-out gives two toasts in a fixed order: first its cause, then the general message that
  // adding failed. Waiting for the first alone would make the second check read past the end of
  // the list.
  ASSERT_TRUE(waitFor([&] { return !form.busy() && toasts.size() >= 2; }));
  EXPECT_EQ(toasts.at(0).at(0).toString(), "The request timed out, please try again later");
  EXPECT_EQ(toasts.at(1).at(0).toString(), "Add token faired");
  EXPECT_TRUE(home.state().customTokens.empty());

  // The same form is used again with a quick answer, to show that a time-out leaves it neither
  // busy nor blocked.
  fx.answer("WalletApi.getTokenInfoByContract",
            fake::Answer::ok(Json{{"currency", Json{{"address", kContract}, {"blockchain", "ETH"}}}}));
  form.submit(kContract);
  ASSERT_TRUE(waitFor([&] { return home.state().customTokens.size() == 1; }));
  EXPECT_EQ(home.state().customTokens[0].blockchain, "ethereum") << "\"ETH\" is stored as ethereum";
}

// The balance event asks the assets service again, from the home only (the wallet list sheet shares the object).
TEST(WalletAssetsBalanceEvent, ReloadsTheBalancesOnTheHomeOnly) {
  api::testing::ApiFixture fx;
  ASSERT_TRUE(fx.started());
  fake::FakeService assets;
  ASSERT_TRUE(assets.start());
  fake::installDemoAssets(assets);
  // chainSettings() is shared by the process, so a copy is kept and put back at the end. The host
  // has to point to the local service before a home exists, or the first load would go elsewhere.
  const web3::ChainSettings saved = web3::chainSettings();
  web3::chainSettings().tokenDataApiHost = assets.httpUrl().toString().toStdString();
  // The key is part of the path, so the path is built from the settings and not written out;
  // otherwise the count would stay at 0 whenever the key differs.
  const QString path =
      QString::fromStdString("/data/v1/" + web3::chainSettings().assetsApiKey + "/assets/tokens/by-address");
  const auto asked = [&] { return assets.requests("POST", path).size(); };
  {
    // The inner block makes sure that the home and both asset objects are gone before the saved
    // settings return, so none of them can ask the restored host.
    testing::WalletHome home;
    home.start(1000);
    await(home.c.notifier(bl::web3WalletProvider).importWalletByMnemonic(testing::kPhrase));
    await(WalletBackupStatusTracker(testing::kPhraseId).markManuallyBackedUp());  // no reminder over the home
    home.settle();

    WalletAssets sheet;  // not the home
    WalletAssets page;
    // Becoming the home is what starts the first load. The sheet is made before and stays alive
    // throughout, so a request of its own would show in the counts below.
    page.setProperty("home", true);
    ASSERT_TRUE(home.waitFor([&] { return asked() == 1; })) << "the home's first look loads once: " << asked();
    GlobalEvents::instance().fire(GlobalEventUpdateBalance{});
    ASSERT_TRUE(home.waitFor([&] { return asked() == 2; })) << asked();
    ASSERT_TRUE(home.waitFor([&] { return !home.state().walletTokenBalance.data.tokens.empty(); }));
    // Reaching 2 is not enough, as a third request from the sheet could still be on its way.
    // Settling first gives it time to show before the count is checked again.
    home.settle();
    EXPECT_EQ(asked(), 2u);
    home.stop();
  }
  web3::chainSettings() = saved;
}

}  // namespace
}  // namespace korvella::wallet_screens
