/*
 * Turns a wallet and a few texts into the address, network and link shown for receiving.
 * WalletReceive::open() carries the flow: the constructor feeds it the top route's values, it
 * picks an address item, derives the network from that item and only then signals. chooseNetwork()
 * later changes network and address together within the same wallet. share() hands the current
 * values to the share dialog as a property map, and WalletShare::link() turns the same kinds of
 * text into a URL through shareLink().
 */
#include "app/pages/web3_wallet/src/receive_screens.h"

#include <QtCore/QUrl>

#include "app/components/media/src/media_saver.h"
#include "app/pages/web3_wallet/src/screen_support.h"
#include "app/pages/web3_wallet/src/wallet_screens.h"
#include "app/routes/generated/app_routes.h"
#include "business_layer/src/providers/web3/web3_wallet_selector.h"

namespace korvella::wallet_screens {
namespace {

// Search order of receiveNetwork(): an item whose name equals one code and whose type equals
// another gets the network listed first here.
constexpr BlockchainNetwork kReceiveOrder[] = {BlockchainNetwork::all,           BlockchainNetwork::ethereum,
                                               BlockchainNetwork::solana,        BlockchainNetwork::bsc,
                                               BlockchainNetwork::polygon,       BlockchainNetwork::bitcoinLegacy,
                                               BlockchainNetwork::bitcoinSegWit};

QString codeText(BlockchainNetwork n) { return QString::fromUtf8(models::blockchainNetworkCode(n).data()); }

// Whole texts are compared, ignoring case: "Solana" matches "solana", while "solana-mainnet" does
// not.
bool namesNetwork(const web3::WalletItem& item, const QString& text) {
  return QString::fromStdString(item.name).compare(text, Qt::CaseInsensitive) == 0 ||
         QString::fromStdString(item.type).compare(text, Qt::CaseInsensitive) == 0;
}

// The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing: "A&B/C" becomes
// "A%26B%2FC".
QString encoded(const QString& part) { return QString::fromLatin1(QUrl::toPercentEncoding(part)); }

}  // namespace

std::optional<web3::WalletItem> receiveItem(const web3::WalletInfo& wallet, const QString& blockchain,
                                            const QString& addressMapKey) {
  if (!blockchain.trimmed().isEmpty()) {
    for (const auto& [key, item] : wallet.addressMap.entries())
      if (namesNetwork(item, blockchain)) return item;
    // The address key is not tried once a named chain has missed, since it could give the address
    // of another chain.
    return std::nullopt;
  }
  if (const auto* item = wallet.addressMap.find(addressMapKey.toStdString())) return *item;
  // "solana-mainnet" is looked up again as "solana"; a key without a hyphen is simply looked up
  // twice.
  if (const auto* item = wallet.addressMap.find(addressMapKey.section(QChar('-'), 0, 0).toStdString())) return *item;
  return std::nullopt;
}

BlockchainNetwork receiveNetwork(const std::optional<web3::WalletItem>& item) {
  if (item)
    for (auto n : kReceiveOrder)
      if (namesNetwork(*item, codeText(n))) return n;
  // This is also the answer without an item, so open() then shows ethereum with an empty address.
  return BlockchainNetwork::ethereum;
}

std::optional<web3::WalletItem> itemForNetwork(const web3::WalletInfo& wallet, BlockchainNetwork network) {
  for (const auto& [key, item] : wallet.addressMap.entries())
    if (namesNetwork(item, codeText(network))) return item;
  return std::nullopt;
}

std::optional<std::pair<web3::WalletInfo, web3::WalletItem>> walletHolding(const std::vector<web3::WalletInfo>& wallets,
                                                                          const QString& address) {
  // An empty text would match an entry whose content is empty, so it is refused first.
  if (address.isEmpty()) return std::nullopt;
  const std::string wanted = address.toStdString();
  for (const auto& w : wallets)
    for (const auto& [key, entry] : w.addressMap.entries())
      if (entry.content == wanted) return std::pair(w, entry);
  return std::nullopt;
}

std::optional<ShareKind> shareKindFromText(const QString& text) {
  if (text == QLatin1String("assets-function")) return ShareKind::assetsFunction;
  if (text == QLatin1String("address")) return ShareKind::address;
  if (text == QLatin1String("nft")) return ShareKind::nft;
  return std::nullopt;
}

WalletShareSettings& walletShareSettings() {
  static WalletShareSettings s;
  return s;
}

QString shareLink(dal::Env env, const ShareLinkInput& in) {
  // The environment's number is the index, so its values must run from 0 to 2 in the order of
  // shareBase.
  QString link = walletShareSettings().shareBase[int(env)];
  switch (in.kind) {
    case ShareKind::assetsFunction:
      return link + "/token/" + encoded(in.networkName) + "/" + encoded(in.address);
    case ShareKind::address:
      // The path is the one of assetsFunction; the token follows as a query, as in
      // "/token/Ethereum/0xab?name=USD%20Coin&tokenAddress=0xcd".
      return link + "/token/" + encoded(in.networkName) + "/" + encoded(in.address) + "?name=" + encoded(in.tokenName) +
             "&tokenAddress=" + encoded(in.tokenAddress);
    case ShareKind::nft:
      return link + "/nft/" + encoded(in.chain) + "/" + encoded(in.identifier);
  }
  return link;
}

// ---- the receive page ------------------------------------------------------------------------

WalletReceive::WalletReceive(QObject* parent) : QObject(parent) {
  const auto r = support::topRoute<routes::WalletReceiveTokenPageRoute>();
  if (!r) return;
  QString type = QStringLiteral("address");
  if (r->type == routes::WalletShareType::assetsFunction) type = QStringLiteral("assets-function");
  if (r->type == routes::WalletShareType::nft) type = QStringLiteral("nft");
  open(r->walletId.value_or(""), r->addressMapKey.value_or(""), r->isFromAddressDetail.value_or(false), type,
       r->tokenName.value_or(""), r->thumbnail.value_or(""), r->blockchain.value_or(""), r->tokenAddress.value_or(""));
}

void WalletReceive::open(const QString& walletId, const QString& addressMapKey, bool detail, const QString& type,
                         const QString& tokenName, const QString& thumbnail, const QString& blockchain,
                         const QString& tokenAddress) {
  auto* c = support::root();
  const auto* v = c ? &c->read(bl::web3WalletProvider) : nullptr;
  // Stays empty for an unknown id; the search by address below runs only when no id was given at
  // all.
  wallet_ = v ? bl::Web3WalletSelector::walletById(*v, walletId.toStdString()) : std::nullopt;
  detail_ = detail;
  type_ = type;
  tokenName_ = tokenName;
  thumbnail_ = thumbnail;
  blockchain_ = blockchain;
  tokenAddress_ = tokenAddress;
  std::optional<web3::WalletItem> item = wallet_ ? receiveItem(*wallet_, blockchain, addressMapKey) : std::nullopt;
  // A receive link names an address only: the local wallet holding it, when one does.
  if (!wallet_ && walletId.isEmpty() && v && v->valueOrNull())
    if (auto held = walletHolding(v->valueOrNull()->walletInfoList, addressMapKey)) {
      wallet_ = std::move(held->first);
      item = std::move(held->second);
    }
  // Counted after the search by address, so selectable() is also right for a wallet found that
  // way.
  itemCount_ = wallet_ ? int(wallet_->addressMap.size()) : 0;
  network_ = receiveNetwork(item);
  address_ = item ? QString::fromStdString(item->content) : QString();
  emit changed();
}

QString WalletReceive::network() const { return codeText(network_); }
QString WalletReceive::networkLabel() const {
  return QString::fromUtf8(models::blockchainNetworkLabel(network_).data());
}

void WalletReceive::chooseNetwork(const QString& code) {
  const auto n = models::blockchainNetworkFromCode(code.toStdString());
  // Outside detail mode, for an unknown code or without a wallet, nothing changes and no signal
  // goes out.
  if (!detail_ || !n || !wallet_) return;
  network_ = *n;
  const auto item = itemForNetwork(*wallet_, *n);
  // Cleared when the wallet has no item for the network; otherwise the former network's address
  // would stand under the new label.
  address_ = item ? QString::fromStdString(item->content) : QString();
  emit changed();
}

void WalletReceive::saveImage(QQuickItem* boundary) { (void)components::ImageSaveUtils::savePhoto(std::nullopt, boundary); }

void WalletReceive::share() {
  const bool token = type_ == QLatin1String("address");
  showWalletCommonShareDialog(blockchain_, networkLabel(), type_,
                              {{"address", address_},
                               {"tokenName", token ? tokenName_ : QString()},
                               {"thumbnail", token ? thumbnail_ : QString()},
                               {"tokenAddress", token ? tokenAddress_ : QString()}});
}

// ---- the share card --------------------------------------------------------------------------

QString WalletShare::link(const QString& type, const QString& chain, const QString& networkName, const QString& address,
                          const QString& tokenName, const QString& tokenAddress, const QString& identifier) const {
  // An unknown type counts as an address. The values are positional and nearly all strings, so a
  // changed field order in ShareLinkInput would still compile and mix them up.
  ShareLinkInput in{shareKindFromText(type).value_or(ShareKind::address), chain, networkName, address, tokenName,
                    tokenAddress, identifier};
  // Before an environment is assigned, links go to the production site.
  return shareLink(dal::envAssigned() ? dal::env() : dal::Env::prod, in);
}

void WalletShare::saveImage(QQuickItem* boundary) const {
  (void)components::ImageSaveUtils::savePhoto(std::nullopt, boundary);
}

void showWalletCommonShareDialog(const QString& chain, const QString& networkName, const QString& type,
                                 const QVariantMap& named) {
  // The three inserts come after the copy, so they replace entries of the same name in the
  // caller's map.
  QVariantMap props = named;
  props.insert("chain", chain);
  props.insert("networkName", networkName);
  props.insert("shareType", type);
  (void)showPackageDialog(QStringLiteral("WalletCommonShareDialog.qml"), props, true);
}

}  // namespace korvella::wallet_screens
