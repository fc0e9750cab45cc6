// The Secret Service legacy store against a real keyring daemon on a private
// session bus: only its own schema's items, in key order, removed by key; a
// locked keyring is unreadable; and the migration reads through it.
#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtDBus/QDBusConnectionInterface>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusVariant>

#include "boxes/src/secure_store.h"
#include "tools/testing/await.h"
#include "tools/testing/private_bus.h"
#include "web3_wallet/src/config/wallet_endpoints.h"
#include "web3_wallet/src/legacy_secret_service_store.h"
#include "web3_wallet/tests/chain_test_support.h"

namespace korvella::web3 {
namespace {

using korvella::testing::await;
using StringMap = QMap<QString, QString>;

// Written as the "xdg:schema" attribute by put. That attribute is how the store tells its own
// items from those of other programs.
constexpr const char* kSchema = "korvella.legacy-wallets";

// Each test gets its own bus, home directory and keyring daemon, so no state passes between tests
// or touches the user's keyring. SetUp starts them in that order and opens a session. After that
// put and countOf talk to the daemon directly, while the store under test uses the same bus
// connection.
class SecretServiceStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bus_.ok()) << "no dbus-daemon";
    bus = bus_.connect(QStringLiteral("keyring-test"));
    ASSERT_TRUE(bus.isConnected());
    // The environment must be complete before the start, since a running process doesn't see later
    // changes.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.path());  // its control socket, away from any keyring of the user's
    daemon.setProcessEnvironment(env);
    // A fresh login keyring, made and unlocked with this password.
    daemon.start("gnome-keyring-daemon", {"--foreground", "--unlock", "--components=secrets"});
    ASSERT_TRUE(daemon.waitForStarted(10000)) << "gnome-keyring-daemon is missing (tools/setup.sh installs it)";
    // The daemon reads the password from its standard input, and closing the channel marks the end
    // of it.
    daemon.write("test-password");
    daemon.closeWriteChannel();
    // A started process has not yet claimed its bus name, and calls made before that could fail.
    // The wait keeps the event loop running.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value(); },
        20000));
    // QtDBus can't send a custom type before it is registered, so this has to come before the
    // first put or countOf.
    qDBusRegisterMetaType<StringMap>();
    qDBusRegisterMetaType<ServiceSecret>();
    // "plain" means that secret values cross the bus unencrypted. The reply holds the algorithm's
    // output and then the session path, hence argument 1.
    const QDBusMessage opened = call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "OpenSession",
                                     {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    session = qdbus_cast<QDBusObjectPath>(opened.arguments().value(1));
  }
  // The daemon runs in the foreground until it is stopped. Waiting for its end keeps it from using
  // the home directory while that is being removed.
  void TearDown() override {
    daemon.kill();
    daemon.waitForFinished(5000);
  }
  // Blocks for up to 20 seconds. An error reply marks the test as failed but is still returned, so
  // callers read arguments with value(), which yields an empty variant when there is none.
  QDBusMessage call(const QString& path, const QString& interface, const QString& method, const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall("org.freedesktop.secrets", path, interface, method);
    message.setArguments(args);
    const QDBusMessage reply = bus.call(message, QDBus::Block, 20000);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
        << method.toStdString() << ": " << reply.errorMessage().toStdString();
    return reply;
  }
  // Stores one item as the old program would have left it. Searches go by the attributes; the
  // label is only for display. The final false asks the daemon not to replace an item that has the
  // same attributes.
  void put(const char* schema, const std::string& key, const std::string& value) {
    const QVariantMap properties{
        {"org.freedesktop.Secret.Item.Label", QString::fromStdString(key)},
        {"org.freedesktop.Secret.Item.Attributes",
         QVariant::fromValue(StringMap{{"xdg:schema", schema}, {"key", QString::fromStdString(key)}})}};
    const ServiceSecret secret{session, {}, QByteArray::fromStdString(value), "text/plain"};
    call("/org/freedesktop/secrets/aliases/default", "org.freedesktop.Secret.Collection", "CreateItem",
         {properties, QVariant::fromValue(secret), false});
  }
  // The search returns unlocked and locked items in two lists. Adding them up keeps the count
  // right when the keyring is locked.
  size_t countOf(const char* schema) {
    const QDBusMessage found = call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "SearchItems",
                                    {QVariant::fromValue(StringMap{{"xdg:schema", schema}})});
    return qdbus_cast<QList<QDBusObjectPath>>(found.arguments().value(0)).size() +
           qdbus_cast<QList<QDBusObjectPath>>(found.arguments().value(1)).size();
  }

  korvella::testing::PrivateBus bus_;
  // Only a placeholder, since the type has no default constructor. SetUp assigns the real
  // connection.
  QDBusConnection bus{QString()};
  QTemporaryDir home;
  QProcess daemon;
  QDBusObjectPath session;
};

TEST_F(SecretServiceStore, ListsItsOwnSchemaInKeyOrderAndRemovesByKey) {
  SecretServiceLegacyWalletStore store(bus);
  // A keyring without items gives an empty list, unlike one that can't be read, which throws.
  EXPECT_TRUE(await(store.list()).empty());
  put(kSchema, "wallet_password_0xAb", "v-password");
  put(kSchema, "77", "v-77");
  put(kSchema, "42", "v-42");
  put("another.app", "42", "not ours");

  using Entries = std::vector<std::pair<std::string, std::string>>;
  // The items were stored in another order, so the list has to be sorted. Keys compare as text,
  // with digits before letters.
  EXPECT_EQ(await(store.list()), (Entries{{"42", "v-42"}, {"77", "v-77"}, {"wallet_password_0xAb", "v-password"}}));
  await(store.remove("42"));
  // Removing a key that isn't there is no error and leaves the other items alone.
  await(store.remove("no such key"));
  EXPECT_EQ(await(store.list()), (Entries{{"77", "v-77"}, {"wallet_password_0xAb", "v-password"}}));
  EXPECT_EQ(countOf("another.app"), 1u) << "another program's item of the same key stays";
}

TEST_F(SecretServiceStore, ALockedKeyringOrNoBusCannotBeRead) {
  put(kSchema, "42", "v-42");
  call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service", "Lock",
       {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath("/org/freedesktop/secrets/collection/login")})});
  SecretServiceLegacyWalletStore locked(bus);
  // Throwing keeps a locked keyring from looking like one with no old wallets.
  EXPECT_THROW(await(locked.list()), secure_store::SecureStoreError);
  EXPECT_THROW(await(locked.remove("42")), secure_store::SecureStoreError);
  EXPECT_EQ(countOf(kSchema), 1u);

  // A name that was never opened gives a disconnected connection.
  SecretServiceLegacyWalletStore nowhere(QDBusConnection(QStringLiteral("never connected")));
  EXPECT_THROW(await(nowhere.list()), secure_store::SecureStoreError);
}

// Runs the migration from stored items to wallets. The wallets are a JSON array under the key that
// loadingExistingData is asked for, and the password is an item of its own, named after the
// wallet's address. That address belongs to the test phrase, which is how the two come together.
TEST_F(SecretServiceStore, TheMigrationReadsThroughIt) {
  // Fewer rounds keep the password hashing quick. This is a shared setting, so it has to be reset.
  walletSdkSettings().verifierIterations = 1000;
  Web3WalletSdk sdk;
  sdk.init(walletApi().at(dal::Env::prod));
  sdk.setLegacyStore(std::make_shared<SecretServiceLegacyWalletStore>(bus));
  EXPECT_FALSE(await(sdk.checkExistingData()));
  put(kSchema, "42", testing::legacyValue(Json::array({{{"mnemonic", testing::kAbandonPhrase}}}).dump()));
  // The non-ASCII letter shows that the text's encoding survives storage and migration.
  put(kSchema, "wallet_password_0x9858EfFD232B4033E47d90003D41EC34EcaEda94", testing::legacyValue("pässword"));
  EXPECT_TRUE(await(sdk.checkExistingData()));
  const auto wallets = await(sdk.loadingExistingData("42"));
  // Reset ahead of the fatal checks, which could otherwise leave the test early with the low count
  // still set. The password check at the end therefore runs under the default settings.
  walletSdkSettings() = {};
  ASSERT_EQ(wallets.size(), 1u);
  // A fixed text can be expected because the id is not random.
  EXPECT_EQ(wallets[0].walletId, "9b15219d8a265bea595193c611ad3e71");
  ASSERT_TRUE(wallets[0].password);
  EXPECT_TRUE(verifyPassword(*wallets[0].password, "pässword"));
}

}  // namespace
}  // namespace korvella::web3
