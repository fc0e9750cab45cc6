// Receiving: one address of a wallet as a QR code and text with its network, and the share card of an
// address or a collectible with its link. The choice of address and the links are plain functions here.
#pragma once

#include <memory>
#include <optional>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>

#include "data_access_layer/src/http/env.h"
#include "data_access_layer/src/models/wallet_records.h"
#include "web3_wallet/src/models/wallet_models.h"

namespace korvella::wallet_screens {

using models::BlockchainNetwork;

// The address item a receive page shows: by chain text when it is not blank, else by the address key (or
// its part before the first hyphen); none without such an item.
std::optional<web3::WalletItem> receiveItem(const web3::WalletInfo& wallet, const QString& blockchain,
                                            const QString& addressMapKey);
// The first network, in enumeration order, whose code equals the item's name or type; ethereum otherwise.
BlockchainNetwork receiveNetwork(const std::optional<web3::WalletItem>& item);
// The first item of the wallet whose name or type equals the network's code.
std::optional<web3::WalletItem> itemForNetwork(const web3::WalletInfo& wallet, BlockchainNetwork network);
// The first wallet holding `address` and its entry: a receive link names an address only.
std::optional<std::pair<web3::WalletInfo, web3::WalletItem>> walletHolding(const std::vector<web3::WalletInfo>& wallets,
                                                                          const QString& address);

enum class ShareKind { assetsFunction, address, nft };
std::optional<ShareKind> shareKindFromText(const QString& text);

struct WalletShareSettings {
  // The share site per environment (dev, test, prod) and the product site of the brand code.
  QString shareBase[3] = {QStringLiteral("https://share.dev.korvella.app"),
                          QStringLiteral("https://share.test.korvella.app"),
                          QStringLiteral("https://share.korvella.app")};
  QString brandSite = QStringLiteral("https://korvella.app");
};
WalletShareSettings& walletShareSettings();

struct ShareLinkInput {
  ShareKind kind = ShareKind::address;
  QString chain, networkName, address, tokenName, tokenAddress, identifier;
};
// The share link; every component is percent-encoded, so a name with "&" or "/" cannot change its shape.
QString shareLink(dal::Env env, const ShareLinkInput& in);

// The receive page: its inputs from the route, the chosen address and network.
class WalletReceive : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString network READ network NOTIFY changed FINAL)
  Q_PROPERTY(QString networkLabel READ networkLabel NOTIFY changed FINAL)
  Q_PROPERTY(QString address READ address NOTIFY changed FINAL)
  Q_PROPERTY(bool detailMode READ detailMode CONSTANT FINAL)
  Q_PROPERTY(bool selectable READ selectable CONSTANT FINAL)
  Q_PROPERTY(QString shareType READ shareType CONSTANT FINAL)
  Q_PROPERTY(QString tokenName READ tokenName CONSTANT FINAL)
  Q_PROPERTY(QString thumbnail READ thumbnail CONSTANT FINAL)
  Q_PROPERTY(QString tokenAddress READ tokenAddress CONSTANT FINAL)
 public:
  explicit WalletReceive(QObject* parent = nullptr);
  // What the route gives; tests set it directly.
  void open(const QString& walletId, const QString& addressMapKey, bool detail, const QString& type,
            const QString& tokenName, const QString& thumbnail, const QString& blockchain,
            const QString& tokenAddress);
  QString network() const;
  QString networkLabel() const;
  QString address() const { return address_; }
  bool detailMode() const { return detail_; }
  bool selectable() const { return itemCount_ > 1; }
  QString shareType() const { return type_; }
  QString tokenName() const { return tokenName_; }
  QString thumbnail() const { return thumbnail_; }
  QString tokenAddress() const { return tokenAddress_; }

  Q_INVOKABLE void chooseNetwork(const QString& code);
  Q_INVOKABLE void saveImage(QQuickItem* boundary);
  Q_INVOKABLE void share();

 signals:
  void changed();

 private:
  std::optional<web3::WalletInfo> wallet_;
  BlockchainNetwork network_ = BlockchainNetwork::ethereum;
  QString address_, type_ = QStringLiteral("address"), tokenName_, thumbnail_, blockchain_, tokenAddress_;
  bool detail_ = false;
  int itemCount_ = 0;
};

// The share card's link and picture.
class WalletShare : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // type: "assets-function", "address" or "nft".
  Q_INVOKABLE QString link(const QString& type, const QString& chain, const QString& networkName,
                           const QString& address, const QString& tokenName, const QString& tokenAddress,
                           const QString& identifier) const;
  Q_INVOKABLE QString brandSite() const { return walletShareSettings().brandSite; }
  Q_INVOKABLE void saveImage(QQuickItem* boundary) const;
};

// Opens the share card over the current screen; a tap outside closes it.
void showWalletCommonShareDialog(const QString& chain, const QString& networkName, const QString& type,
                                 const QVariantMap& named);

}  // namespace korvella::wallet_screens
