// The Secret Service form of the legacy wallet store: the items of the
// session's Secret Service whose "xdg:schema" attribute is the store's schema,
// each named by its "key" attribute, listed in the order of their keys.
//
// Items of a locked keyring are unlocked only where that needs no prompt;
// otherwise the store cannot be read (SecureStoreError), so the migration does
// not start and the next start tries again.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusObjectPath>

#include "web3_wallet/src/web3_wallet_sdk.h"

namespace korvella::web3 {

// The Secret Service's secret record (oayays): its session, the algorithm's
// parameters, the value and its content type.
struct ServiceSecret {
  QDBusObjectPath session;
  QByteArray parameters;
  QByteArray value;
  QString contentType;
};
QDBusArgument& operator<<(QDBusArgument& argument, const ServiceSecret& secret);
const QDBusArgument& operator>>(const QDBusArgument& argument, ServiceSecret& secret);

class SecretServiceLegacyWalletStore : public LegacyWalletStore {
 public:
  static constexpr const char* kDefaultSchema = "korvella.legacy-wallets";

  explicit SecretServiceLegacyWalletStore(QDBusConnection bus = QDBusConnection::sessionBus(),
                                          QString schema = QString::fromLatin1(kDefaultSchema));
  QCoro::Task<std::vector<std::pair<std::string, std::string>>> list() override;
  QCoro::Task<> remove(std::string key) override;

 private:
  QDBusConnection bus_;
  QString schema_;
};

}  // namespace korvella::web3

Q_DECLARE_METATYPE(korvella::web3::ServiceSecret)
