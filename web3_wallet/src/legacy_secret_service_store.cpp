/*
 * Reads and deletes old wallet entries in the desktop keyring by calling the freedesktop Secret
 * Service over D-Bus. Both public operations find their items through searchItems, which also
 * unlocks them, and send their requests through callService, which turns an error reply into
 * SecureStoreError. Reading secrets needs a session, which list opens and closes itself; deleting
 * does not. A step that would need a prompt to the user counts as a failure.
 */
#include "web3_wallet/src/legacy_secret_service_store.h"

#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusPendingCall>
#include <QtDBus/QDBusVariant>

#include <algorithm>
#include <mutex>

#include <qcoro/qcorodbuspendingcall.h>

#include "boxes/src/secure_store.h"

namespace korvella::web3 {

// The field order is the wire format of the service's secret structure and must stay the same as
// in the reading operator below.
QDBusArgument& operator<<(QDBusArgument& argument, const ServiceSecret& secret) {
  argument.beginStructure();
  argument << secret.session << secret.parameters << secret.value << secret.contentType;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ServiceSecret& secret) {
  argument.beginStructure();
  argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
  argument.endStructure();
  return argument;
}

namespace {

const QString kService = QStringLiteral("org.freedesktop.secrets");
const QString kServicePath = QStringLiteral("/org/freedesktop/secrets");
const QString kServiceInterface = QStringLiteral("org.freedesktop.Secret.Service");
const QString kItemInterface = QStringLiteral("org.freedesktop.Secret.Item");
// The service returns a prompt's object path, and "/" stands for no prompt needed.
const QString kNoPrompt = QStringLiteral("/");

using Attributes = QMap<QString, QString>;

// Qt can marshal these types only once they are registered, so the constructor calls this before a
// request can be made.
void registerTypes() {
  static std::once_flag once;
  std::call_once(once, [] {
    qDBusRegisterMetaType<ServiceSecret>();
    qDBusRegisterMetaType<Attributes>();
  });
}

// The reply of one call; a D-Bus error (no service, refused, unknown item) cannot be read past.
QCoro::Task<QDBusMessage> callService(QDBusConnection bus, QString path, QString interface, QString method,
                                      QVariantList arguments) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, path, interface, method);
  message.setArguments(arguments);
  const QDBusMessage reply = co_await bus.asyncCall(message);
  if (reply.type() != QDBusMessage::ReplyMessage)
    throw secure_store::SecureStoreError("the Secret Service refused " + method.toStdString() + ": " +
                                         reply.errorMessage().toStdString());
  co_return reply;
}

template <class T>
T argumentAt(const QDBusMessage& reply, int index) {
  // Checks the count first, because at() on a missing index would abort or be undefined instead of
  // throwing.
  if (reply.arguments().size() <= index) throw secure_store::SecureStoreError("the Secret Service answered short");
  return qdbus_cast<T>(reply.arguments().at(index));
}

// Every item of the search, the locked ones unlocked where no prompt is needed.
QCoro::Task<QList<QDBusObjectPath>> searchItems(QDBusConnection bus, Attributes attributes) {
  const QDBusMessage found =
      co_await callService(bus, kServicePath, kServiceInterface, "SearchItems", {QVariant::fromValue(attributes)});
  // The search answers with two lists, unlocked items first and locked ones second. With two
  // unlocked and one locked, the result has three once the unlock succeeds.
  QList<QDBusObjectPath> items = argumentAt<QList<QDBusObjectPath>>(found, 0);
  const auto locked = argumentAt<QList<QDBusObjectPath>>(found, 1);
  if (locked.isEmpty()) co_return items;
  const QDBusMessage unlocked =
      co_await callService(bus, kServicePath, kServiceInterface, "Unlock", {QVariant::fromValue(locked)});
  // Fails outright instead of returning the unlocked part, so a caller cannot take a partial list
  // for the full one.
  if (argumentAt<QDBusObjectPath>(unlocked, 1).path() != kNoPrompt)
    throw secure_store::SecureStoreError("the keyring holding the legacy wallets is locked");
  items += argumentAt<QList<QDBusObjectPath>>(unlocked, 0);
  co_return items;
}

}  // namespace

SecretServiceLegacyWalletStore::SecretServiceLegacyWalletStore(QDBusConnection bus, QString schema)
    : bus_(std::move(bus)), schema_(std::move(schema)) {
  registerTypes();
}

QCoro::Task<std::vector<std::pair<std::string, std::string>>> SecretServiceLegacyWalletStore::list() {
  if (!bus_.isConnected()) throw secure_store::SecureStoreError("no session bus for the Secret Service");
  std::vector<std::pair<std::string, std::string>> out;
  const auto items = co_await searchItems(bus_, {{QStringLiteral("xdg:schema"), schema_}});
  // With nothing found there is no need for a session, so none is opened.
  if (items.isEmpty()) co_return out;
  // Plain transfer: the values stay on the session bus of this user.
  const QDBusMessage opened =
      co_await callService(bus_, kServicePath, kServiceInterface, "OpenSession",
                           {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
  const QDBusObjectPath session = argumentAt<QDBusObjectPath>(opened, 1);
  // A co_await is not allowed inside a catch block, so the error is kept here until the session
  // has been closed.
  std::exception_ptr failure;
  try {
    for (const QDBusObjectPath& item : items) {
      const QDBusMessage attributes =
          co_await callService(bus_, item.path(), QStringLiteral("org.freedesktop.DBus.Properties"), "Get",
                               {kItemInterface, QStringLiteral("Attributes")});
      const auto named = qdbus_cast<Attributes>(argumentAt<QDBusVariant>(attributes, 0).variant());
      const QDBusMessage secret =
          co_await callService(bus_, item.path(), kItemInterface, "GetSecret", {QVariant::fromValue(session)});
      // An item without a "key" attribute is listed under an empty key.
      out.emplace_back(named.value(QStringLiteral("key")).toStdString(),
                       argumentAt<ServiceSecret>(secret, 0).value.toStdString());
    }
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    co_await callService(bus_, session.path(), QStringLiteral("org.freedesktop.Secret.Session"), "Close", {});
  } catch (const secure_store::SecureStoreError&) {
    // The service ends a session with its client anyway.
  }
  // Comes after the close, and the entries read so far are dropped: the caller gets the full list
  // or the error.
  if (failure) std::rethrow_exception(failure);
  // A stable sort keeps entries that share a key in the order in which the service gave them.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  co_return out;
}

// Deletes every item that carries both the schema and the key, duplicates included. No match is a
// quiet success, but a failure partway leaves the earlier items deleted.
QCoro::Task<> SecretServiceLegacyWalletStore::remove(std::string key) {
  if (!bus_.isConnected()) throw secure_store::SecureStoreError("no session bus for the Secret Service");
  const auto items = co_await searchItems(
      bus_, {{QStringLiteral("xdg:schema"), schema_}, {QStringLiteral("key"), QString::fromStdString(key)}});
  for (const QDBusObjectPath& item : items) {
    const QDBusMessage deleted = co_await callService(bus_, item.path(), kItemInterface, "Delete", {});
    // A path other than "/" means the item is still waiting for the user's consent, so it cannot
    // be reported as deleted.
    if (argumentAt<QDBusObjectPath>(deleted, 0).path() != kNoPrompt)
      throw secure_store::SecureStoreError("the keyring refused to delete a legacy wallet entry without a prompt");
  }
}

}  // namespace korvella::web3
