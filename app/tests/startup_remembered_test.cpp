// Start-up of a user remembered from an earlier run, against the loopback service under a temporary HOME.
// One test: start-up runs once per process.
#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include "app/src/startup.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/login_state.h"
#include "data_access_layer/src/api/tests/api_test_support.h"
#include "data_access_layer/src/database/app_database.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/http/preferences.h"
#include "provider/src/provider.h"
#include "tools/testing/await.h"
#include "web3_wallet/src/database/wallet_database.h"
#include "web3_wallet/src/web3_wallet_sdk.h"

#include <QtTest/QTest>

namespace korvella::app {
namespace {

using korvella::testing::run;

TEST(StartUp, RememberedUserHasItsStoresAndTheReporterItsTokenBeforeTheScreenTree) {
  api::testing::ApiFixture fx;
  ASSERT_TRUE(fx.started());
  QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"}) qunsetenv(name);
  dal::Preferences::loadFrom({});
  auto secrets = std::make_shared<secure_store::FileSecureStore>(secure_store::FileSecureStore::defaultFolder());
  secure_store::setDefaultSecureStore(secrets);
  bl::accountHooks().destroySocket = [] {};

  // What an earlier run left: the account without its token in the preferences, the token in the secure store.
  const std::string userId = fx.state.addUser("ann", "ann@example.org", "s3cret!", "13800138000", 86);
  api::LoggedInUser remembered;
  remembered.userId = userId;
  remembered.token = "tok-ann";
  auto record = remembered.toJson();
  record.erase("token");
  dal::Preferences::instance().setMap("loggedInUser", record);
  run([secrets] { return secrets->write(QStringLiteral("loggedInUser"), QByteArrayLiteral("tok-ann")); });
  qputenv("KORVELLA_API", fx.fakeOf(api::testing::Host::main).httpUrl().toString().toUtf8());
  const QString chains = fx.fakeOf(api::testing::Host::wallet).httpUrl().toString(QUrl::StripTrailingSlash);
  qputenv("KORVELLA_CHAIN_API", chains.toUtf8());
  qputenv("KORVELLA_SOLANA_RPC", "http://127.0.0.1:9/solana");

  run([] { return initApp(); });

  EXPECT_EQ(bl::loggedInUserId(), userId);
  EXPECT_TRUE(boxes::Boxes::opened);
  EXPECT_EQ(boxes::Boxes::userId(), userId);
  EXPECT_NE(db::currentDatabasePointer(), nullptr);
  EXPECT_EQ(dal::headerValue(sharedHeaders(), "authorization"), QByteArray("tok-ann"));
  // The HTTP clients get the token from the home screen, not from start-up.
  EXPECT_TRUE(dal::headerValue(dal::dio()->options().headers, "authorization").isEmpty());
  EXPECT_NE(provider::Container::root(), nullptr);
  EXPECT_EQ(dal::apiHost(), fx.fakeOf(api::testing::Host::main).httpUrl().toString(QUrl::StripTrailingSlash));

  // The wallet core is up and the remembered user's wallet file opens; the home's teardown step closes it.
  EXPECT_TRUE(web3::Web3WalletSdk::instance().isInitialized());
  // ... on the loopback chain providers the run command names.
  auto& sdk = web3::Web3WalletSdk::instance();
  EXPECT_EQ(sdk.serviceFor(models::BlockchainNetwork::ethereum)->config().walletAssembleUrl,
            chains.toStdString() + "/data/v1/" + web3::chainSettings().assetsApiKey + "/assets");
  EXPECT_EQ(sdk.serviceFor(models::BlockchainNetwork::bitcoinLegacy)->explorerBaseUrl, chains.toStdString() + "/api");
  EXPECT_EQ(sdk.serviceFor(models::BlockchainNetwork::solana)->config().nodeRpcUrl, "http://127.0.0.1:9/solana");
  EXPECT_TRUE(QTest::qWaitFor([&] {
    try {
      return web3::WalletDatabase::current().userId() == userId;
    } catch (const web3::NoCurrentWalletDatabaseError&) {
      return false;
    }
  }));
  EXPECT_TRUE(web3::WalletDatabase::current().path().ends_with(userId + "-wallet-2.sqlite"));
  run([] { return bl::accountHooks().closeWalletDatabase(); });
  EXPECT_THROW(web3::WalletDatabase::current(), web3::NoCurrentWalletDatabaseError);

  run([] { return db::currentDatabase().close(); });
  run([] { return boxes::Boxes::close(); });
}

}  // namespace
}  // namespace korvella::app
