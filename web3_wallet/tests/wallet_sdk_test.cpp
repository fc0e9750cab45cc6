// The wallet facade over real chain services, a real wallet file and a file
// legacy store whose values `openssl enc` wrote: derivation order and
// vectors, key imports, the password verifier and the legacy migration.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include "boxes/src/secure_store.h"
#include "tools/testing/await.h"
#include "web3_wallet/src/config/wallet_endpoints.h"
#include "web3_wallet/src/services/solana/web3_solana_service.h"
#include "web3_wallet/src/utils/base_encoding.h"
#include "web3_wallet/src/utils/bip39.h"
#include "web3_wallet/src/web3_wallet_sdk.h"
#include "web3_wallet/tests/chain_test_support.h"

namespace korvella::web3 {
namespace {

using korvella::testing::await;
using testing::kAbandonPhrase;
using testing::legacyValue;

// Expected results for the shared test phrase: its wallet id, its EVM address and the private key
// behind that address. The key import tests start from the same key and must reach the same
// address.
constexpr const char* kAbandonId = "9b15219d8a265bea595193c611ad3e71";
constexpr const char* kAbandonEth = "0x9858EfFD232B4033E47d90003D41EC34EcaEda94";
constexpr const char* kAbandonEthKey = "1ab42cc412b618bdea3a599e3c9bae199ebf030895b039e9db1e30dafb12b727";

std::vector<std::string> typesOf(const WalletItemMap& map) {
  std::vector<std::string> out;
  for (const auto& [key, item] : map.entries()) out.push_back(item.type);
  return out;
}

// Gives each test its own temporary folder, a facade initialised with the production endpoints and
// a file-based secure store. The database and SDK settings are process-wide, so they are pointed
// at the folder before a test and put back to defaults after it.
class WalletSdk : public ::testing::Test {
 protected:
  void SetUp() override {
    walletSdkSettings().verifierIterations = 1000;
    sdk.init(walletApi().at(dal::Env::prod));
    walletDatabaseSettings().folder = dir.path();
    walletDatabaseSettings().secureStore =
        std::make_shared<secure_store::FileSecureStore>(QDir(dir.path()).filePath("store"));
  }
  void TearDown() override {
    // Closing comes before the settings are reset and before the folder is removed, since an open
    // database file can block the removal on Windows.
    if (opened) await(sdk.web3DataBaseClose());
    walletDatabaseSettings() = {};
    walletSdkSettings() = {};
  }
  void openDatabase(const std::string& user = "42") {
    await(sdk.web3DataBase(user));
    // Set only once the open has finished, so a failed open is not followed by a close in
    // TearDown.
    opened = true;
  }

  // Declared before the facade and therefore destroyed after it: the folder outlives whatever the
  // facade still holds.
  QTemporaryDir dir;
  Web3WalletSdk sdk;
  bool opened = false;
};

TEST_F(WalletSdk, MnemonicWalletHasSixEntriesInOrder) {
  // Extra white space normalises to the same id and keys.
  const std::string typed =
      "  abandon abandon\tabandon abandon abandon abandon abandon abandon abandon abandon abandon\n about ";
  EXPECT_EQ(walletIdOf(normalizeMnemonic(typed)), kAbandonId);
  const WalletInfo wallet = await(sdk.importWalletByMnemonic(typed, "Main", kAbandonId));
  // The indexes used below follow this order: 0 is ethereum, 2 is bsc, 4 and 5 are the two Bitcoin
  // forms.
  const std::vector<std::string> order = {"ethereum", "solana", "bsc", "polygon", "bitcoinLegacy", "bitcoinSegWit"};
  EXPECT_EQ(typesOf(wallet.addressMap), order);
  EXPECT_EQ(typesOf(wallet.privateKeyMap), order);
  EXPECT_EQ(wallet.mnemonic, kAbandonPhrase);
  EXPECT_FALSE(wallet.password);
  const auto& entries = wallet.addressMap.entries();
  EXPECT_EQ(entries[0].first, std::string(kAbandonEth) + "-ethereum");
  EXPECT_EQ(entries[0].second.name, "Ethereum");
  // The bsc entry repeats the ethereum address, as EVM chains share one key pair; only the network
  // suffix keeps the map keys apart.
  EXPECT_EQ(entries[2].second.content, kAbandonEth);
  EXPECT_EQ(entries[4].first, "1LqBGSKuX5yYUonjxT5qGfpUsXKYYWeabA-bitcoinLegacy");
  EXPECT_EQ(entries[5].second.name, "Bitcoin");
  // Both maps use the same key, address plus network, so an address entry leads straight to its
  // private key.
  EXPECT_EQ(wallet.privateKeyMap.find(entries[0].first)->content, kAbandonEthKey);

  const WalletInfo fresh = await(sdk.createWallet("New"));
  EXPECT_TRUE(Bip39::validateMnemonic(fresh.mnemonic));
  // Eleven blanks between words mean a phrase of twelve words.
  EXPECT_EQ(std::count(fresh.mnemonic.begin(), fresh.mnemonic.end(), ' '), 11);
  EXPECT_EQ(fresh.walletId, walletIdOf(fresh.mnemonic));
  EXPECT_EQ(fresh.addressMap.size(), 6u);
}

TEST_F(WalletSdk, KeyImportsNeverGiveBitcoin) {
  const WalletInfo evm = await(sdk.importWalletByPrivateKey(kAbandonEthKey, "Key"));
  // One hex key serves the three EVM networks. Without a mnemonic there is nothing to derive the
  // other chains from, so the wallet id comes from the key text and the mnemonic stays empty.
  EXPECT_EQ(typesOf(evm.addressMap), (std::vector<std::string>{"ethereum", "bsc", "polygon"}));
  for (const auto& [key, item] : evm.addressMap.entries()) EXPECT_EQ(item.content, kAbandonEth);
  EXPECT_EQ(evm.walletId, walletIdOf(kAbandonEthKey));
  EXPECT_TRUE(evm.mnemonic.empty());

  // A fixed seed of 32 bytes, each 7, makes the key pair the same on every run.
  const Ed25519KeyPair pair = Ed25519KeyPair::fromSeed(std::vector<uint8_t>(32, 7));
  const std::string solanaKey = base58Encode(pair.secretKey.span());
  const WalletInfo sol = await(sdk.importWalletByPrivateKey(solanaKey, "Sol"));
  EXPECT_EQ(typesOf(sol.addressMap), std::vector<std::string>{"solana"});

  // Text that is no key of either kind gives a wallet without entries instead of an exception, so
  // a caller has to look at the address map to learn that the import failed.
  EXPECT_TRUE(await(sdk.importWalletByPrivateKey("nothing", "x")).addressMap.empty());
}

TEST_F(WalletSdk, ServicesAndSwitching) {
  std::vector<BlockchainNetwork> order;
  for (const auto& [network, service] : sdk.services()) order.push_back(network);
  // Bitcoin has a single service, listed under bitcoinLegacy, which is why there are five services
  // for six wallet entries.
  EXPECT_EQ(order, (std::vector{BlockchainNetwork::ethereum, BlockchainNetwork::solana, BlockchainNetwork::bsc,
                                BlockchainNetwork::polygon, BlockchainNetwork::bitcoinLegacy}));
  // After init the current service is the first in the list.
  EXPECT_EQ(&sdk.service(), sdk.services()[0].second.get());
  // Addresses are compared: both Bitcoin networks must lead to the very same service object.
  EXPECT_EQ(&sdk.switchService(BlockchainNetwork::bitcoinSegWit), &sdk.switchService(BlockchainNetwork::bitcoinLegacy));
  // `all` names no single chain, so there is no service to switch to.
  EXPECT_THROW(sdk.switchService(BlockchainNetwork::all), std::invalid_argument);
  // This facade never had init called, so asking it for a service is an error of use.
  Web3WalletSdk fresh;
  EXPECT_THROW(fresh.service(), std::logic_error);

  const auto api = walletApi();
  ASSERT_EQ(api.size(), 3u);
  for (const auto& [env, endpoints] : api) {
    ASSERT_EQ(endpoints.size(), 2u);
    for (const auto& [network, endpoint] : endpoints) EXPECT_EQ(endpoint.walletAssembleApi, walletAssetsApi());
  }
}

TEST_F(WalletSdk, VerifierRfc7914VectorAndForm) {
  // PBKDF2-HMAC-SHA256("passwd", "salt", 1): the first 32 bytes of RFC 7914's 64.
  const QByteArray hash = QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
  // A verifier has four fields split by "$": scheme, iteration count, salt and hash, the last two
  // in Base64. Checking takes the count and salt from the text, so this one with count 1 works
  // although the settings say 1000.
  const std::string vector =
      "pbkdf2-sha256$1$" + QByteArray("salt").toBase64().toStdString() + "$" + hash.toBase64().toStdString();
  EXPECT_TRUE(verifyPassword(vector, "passwd"));
  EXPECT_FALSE(verifyPassword(vector, "passwe"));
  const std::string made = makePasswordVerifier("secret", 1000);
  EXPECT_TRUE(made.starts_with("pbkdf2-sha256$1000$"));
  EXPECT_EQ(made.find("secret"), std::string::npos);
  EXPECT_TRUE(verifyPassword(made, "secret"));
  EXPECT_NE(makePasswordVerifier("secret", 1000), made);  // a fresh salt each time
  // A count that is not a number makes the check fail quietly; it must not throw.
  EXPECT_FALSE(verifyPassword("pbkdf2-sha256$x$AA==$AA==", "secret"));
}

TEST_F(WalletSdk, PasswordsInTheDatabase) {
  // Database calls need an opened user database first; before that they throw.
  EXPECT_THROW(await(sdk.getWallets()), NoCurrentWalletDatabaseError);
  openDatabase();
  WalletInfo wallet = await(sdk.importWalletByPrivateKey(kAbandonEthKey, "Key"));
  const std::string id = wallet.walletId;
  sdk.saveWalletDataToDatabase(wallet);
  // A wallet without a password does not accept the empty one: no stored value means no match.
  EXPECT_FALSE(await(sdk.checkWalletPassword(id, "")));  // no stored value
  await(sdk.saveWalletPassword(id, "hunter22"));
  const auto stored = await(sdk.getWallets()).at(0).password;
  ASSERT_TRUE(stored);
  EXPECT_TRUE(isPasswordVerifier(*stored));
  EXPECT_EQ(stored->find("hunter22"), std::string::npos);
  EXPECT_TRUE(await(sdk.checkWalletPassword(id, "hunter22")));
  EXPECT_FALSE(await(sdk.checkWalletPassword(id, "hunter23")));

  // A value an earlier version stored as typed passes once and is replaced.
  await(WalletDatabase::current().setWalletPassword(id, "plain-old"));
  // A wrong guess must leave the old value in place, because the next check still has to match it.
  EXPECT_FALSE(await(sdk.checkWalletPassword(id, "plain-ol")));
  EXPECT_TRUE(await(sdk.checkWalletPassword(id, "plain-old")));
  const auto replaced = await(sdk.getWallets()).at(0).password;
  // The successful check turned the stored text into a verifier, and the same password must go on
  // passing against it.
  EXPECT_TRUE(isPasswordVerifier(*replaced));
  EXPECT_TRUE(await(sdk.checkWalletPassword(id, "plain-old")));

  // Another user gets another file.
  openDatabase("43");
  // Opening for user 43 switches the current database, so the wallet saved for 42 is not visible
  // here.
  EXPECT_TRUE(await(sdk.getWallets()).empty());
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("43-wallet-2.sqlite")));
}

TEST_F(WalletSdk, TokensAndDeletion) {
  openDatabase();
  const WalletInfo wallet = await(sdk.importWalletByPrivateKey(kAbandonEthKey, "Key"));
  await(sdk.saveWallestDataToDatabase({wallet}));
  models::TokenInfo token;
  token.address = "0xc5273abfb36550090095b1edec019216ad21be6c";
  token.symbol = "DEMO";
  token.unitPrice = 3.5;
  // The call hands back the token as given, but what is read from the table afterwards differs
  // from it, as the checks below show.
  EXPECT_EQ(await(sdk.insertTokenInfoToDatabase(token, wallet.walletId)), token);
  const auto listed = await(sdk.getTokenInfoList(wallet.walletId));
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].address, token.address);
  EXPECT_EQ(listed[0].name, "");  // absent texts are stored empty
  EXPECT_FALSE(listed[0].decimals);
  // The price of 3.5 given above is not kept by the insert: it reads back as 0.0, as does the
  // balance that was never set, while unset decimals stay absent.
  EXPECT_EQ(listed[0].unitPrice, 0.0);
  EXPECT_EQ(listed[0].balance, 0.0);

  await(sdk.updateWalletName(wallet.walletId, "Renamed"));
  EXPECT_EQ(await(sdk.getWallets()).at(0).walletName, "Renamed");
  await(sdk.deleteWalletById(wallet.walletId));
  EXPECT_TRUE(await(sdk.getWallets()).empty());
  // Deleting a wallet takes its tokens with it.
  EXPECT_TRUE(await(sdk.getTokenInfoList(wallet.walletId)).empty());
}

// Adds a legacy store in a subfolder of the same temporary folder, which the tests fill by writing
// its files directly.
class LegacyMigration : public WalletSdk {
 protected:
  void SetUp() override {
    WalletSdk::SetUp();
    store = std::make_shared<FileLegacyWalletStore>(QDir(dir.path()).filePath("legacy"));
    sdk.setLegacyStore(store);
    // Opening a file for writing does not create its folder, so the folder must exist before the
    // first put.
    QDir().mkpath(QDir(dir.path()).filePath("legacy"));
  }
  void put(const std::string& key, const std::string& value) {
    // The file name is the key's bytes in hex: "42" becomes "3432.secret".
    QFile file(QDir(dir.path()).filePath("legacy/" + QByteArray::fromStdString(key).toHex() + ".secret"));
    // A failed assertion here leaves only this helper, not the calling test.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(value));
  }
  size_t entries() { return await(store->list()).size(); }

  std::shared_ptr<FileLegacyWalletStore> store;
};

TEST_F(LegacyMigration, OnlyTheSignedInUsersWalletsWithTheirPasswords) {
  EXPECT_FALSE(await(sdk.checkExistingData()));
  // Three records: one with a mnemonic, one with only a private key and one with neither. The last
  // yields no wallet, hence two results below.
  const Json mine =
      Json::array({{{"mnemonic", kAbandonPhrase}, {"private_key", kAbandonEthKey}, {"wallet_name", "Old"}},
                   {{"mnemonic", ""}, {"private_key", kAbandonEthKey}},
                   {{"wallet_name", "empty"}}});
  put("42", legacyValue(mine.dump()));
  // Another user's wallet in the same store; it must not turn up when loading for "42".
  put("77", legacyValue(Json::array({{{"mnemonic", kAbandonPhrase}}}).dump()));
  // Legacy passwords are stored by address. Both wallets have this address, so the one entry
  // serves both, and its non-ASCII letter shows that the text survives decryption.
  put(std::string("wallet_password_") + kAbandonEth, legacyValue("pässword"));
  put("wallet_password_0x0000000000000000000000000000000000000001", legacyValue("other"));
  put("unrelated", legacyValue("ignored"));
  EXPECT_TRUE(await(sdk.checkExistingData()));

  const auto wallets = await(sdk.loadingExistingData("42"));
  ASSERT_EQ(wallets.size(), 2u);
  EXPECT_EQ(wallets[0].walletId, kAbandonId);  // rebuilt from the mnemonic
  EXPECT_EQ(wallets[0].walletName, "Old");
  EXPECT_EQ(wallets[0].addressMap.size(), 6u);
  // Without a mnemonic the id is derived from the private key.
  EXPECT_EQ(wallets[1].walletId, walletIdOf(kAbandonEthKey));
  EXPECT_EQ(wallets[1].walletName, "");
  for (const auto& wallet : wallets) {
    ASSERT_TRUE(wallet.password);
    EXPECT_TRUE(verifyPassword(*wallet.password, "pässword"));
  }
  // Five entries were put in and all five remain: loading only reads.
  EXPECT_EQ(entries(), 5u);  // the caller deletes what it consumed
}

TEST_F(LegacyMigration, FailuresYieldNothingAndLeaveTheStore) {
  EXPECT_THROW(AesUtil::decrypt("a:b:c", "k"), std::invalid_argument);
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> stored;
  };
  // Each case breaks another step: splitting the value into its parts, finding a wallet list for
  // the user, decrypting it, and parsing the decrypted text.
  const Case cases[] = {
      {"three parts", {{"42", legacyValue("[]") + ":x"}}},
      {"only passwords", {{std::string("wallet_password_") + kAbandonEth, legacyValue("p")}}},
      {"wrong key", {{"42", legacyValue(Json::array({{{"mnemonic", kAbandonPhrase}}}).dump(), "1111")}}},
      {"not JSON", {{"42", legacyValue("{not json")}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty store; otherwise files of the case before would be loaded and
    // counted too.
    QDir(QDir(dir.path()).filePath("legacy")).removeRecursively();
    QDir().mkpath(QDir(dir.path()).filePath("legacy"));
    for (const auto& [key, value] : c.stored) put(key, value);
    // A failure shows as an empty list, not as an exception, and the count that follows proves
    // that the unreadable data was kept.
    EXPECT_TRUE(await(sdk.loadingExistingData("42")).empty());
    EXPECT_EQ(entries(), c.stored.size());
  }
}

}  // namespace
}  // namespace korvella::web3
