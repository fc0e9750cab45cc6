// What the assets home, the token picker and the custom-token page reach from QML: the token list as a
// list model, the token formats, the home's wallet, network and balances, the wallet list, the token
// sheet's buttons and the custom-token form. Rules live in token_list.
#pragma once

#include <memory>
#include <optional>

#include <QtCore/QAbstractListModel>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <qcoro/qcorotask.h>

#include "app/pages/web3_wallet/src/token_list.h"
#include "business_layer/src/global_events/global_events.h"
#include "kvl_design/src/components/button/pending.h"
#include "kvl_design/src/components/toast/toast.h"
#include "provider/src/provider.h"

namespace korvella::wallet_screens {

// The list state: "loading" while a build runs (or before the first balance reply), "error" when the coin
// prices failed, "data" otherwise. Every input change rebuilds; a newer build drops an older one's answer.
class WalletTokenList : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString network READ network WRITE setNetwork NOTIFY networkChanged FINAL)
  Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged FINAL)
  Q_PROPERTY(QString state READ state NOTIFY stateChanged FINAL)
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged FINAL)
 public:
  enum Role { Symbol = Qt::UserRole + 1, Name, Address, Blockchain, Thumbnail, IconSource, ShowBadge, BadgeSource,
              Tag, UnitPriceText, QuantityText, TotalText };
  explicit WalletTokenList(QObject* parent = nullptr);
  ~WalletTokenList() override;

  QString network() const { return network_; }
  void setNetwork(const QString& code);
  QString keyword() const { return keyword_; }
  void setKeyword(const QString& keyword);
  QString state() const { return state_; }

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  // The token of a row as the sheet and the pick take it.
  Q_INVOKABLE QVariantMap token(int row) const;

 signals:
  void networkChanged();
  void keywordChanged();
  void stateChanged();
  void countChanged();

 private:
  void read();
  QCoro::Task<> build(TokenListInputs in, int generation);
  void setState(const QString& s);
  void refilter();
  std::optional<TokenListInputs> inputs_;
  std::vector<TokenInfo> tokens_, rows_;
  QString network_ = QStringLiteral("all"), keyword_, state_ = QStringLiteral("loading");
  int generation_ = 0;
  provider::Subscription sub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The token vocabulary: formats, tags and network icons and choices.
class WalletTokens : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE static QString price(double x) { return priceText(x); }
  Q_INVOKABLE static QString quantity(double x) { return quantityText(x); }
  Q_INVOKABLE static QString currency(double x) { return currencyText(x); }
  Q_INVOKABLE static QString tag(const QString& address, const QString& network) {
    return tokenTagText(address, network);
  }
  Q_INVOKABLE static QString networkIcon(const QString& code);
  Q_INVOKABLE static QString networkLabel(const QString& code);
  // The single-choice items [{title, subtitle, value}] in enumeration order.
  Q_INVOKABLE static QVariantList networkChoices(bool excludeAll, bool excludeBitcoin);
  // The icon of a token: its network's for a native key, else the thumbnail, else the logo repository's.
  Q_INVOKABLE static QVariantMap iconOf(const QString& address, const QString& thumbnail);
};

// Whether the backup reminder is due: not while balances load, once per arming, never twice in a row for
// the same wallet (none counts as a wallet of its own).
struct BackupReminder {
  bool pending = true;
  std::optional<std::optional<std::string>> lastChecked;
  // True when the reminder should be examined for `walletId` now; it then disarms.
  bool examine(bool loadingBalance, const std::optional<std::string>& walletId);
};

// The assets home: the selected wallet, its network and total, the wallet list, the reminder and the
// transfer buttons.
class WalletAssets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString walletId READ walletId NOTIFY changed FINAL)
  Q_PROPERTY(QString walletName READ walletName NOTIFY changed FINAL)
  Q_PROPERTY(QString network READ network NOTIFY changed FINAL)
  Q_PROPERTY(QString amountText READ amountText NOTIFY changed FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  // [{id, name, selected}] in list order (a handful of wallets).
  Q_PROPERTY(QVariantList wallets READ wallets NOTIFY changed FINAL)
  // The home runs the reminder and the refresh; the wallet list sheet only shows the list.
  Q_PROPERTY(bool home MEMBER home_ NOTIFY changed FINAL)
 public:
  explicit WalletAssets(QObject* parent = nullptr);
  ~WalletAssets() override;
  QString walletId() const;
  QString walletName() const;
  QString network() const;
  QString amountText() const;
  bool loading() const;
  QVariantList wallets() const;

  Q_INVOKABLE void chooseNetwork(const QString& code);
  Q_INVOKABLE void openCustomTokens();
  Q_INVOKABLE void openCollectibleSettings();
  // The wallet list sheet closed with 1 (a wallet without backup chosen, or "Add new wallet"): arm again.
  Q_INVOKABLE void armReminder();
  // A wallet card: selects it and answers 1 when it has no backup, 0 otherwise; -1 for the selected one.
  Q_INVOKABLE int selectWallet(const QString& walletId);
  Q_INVOKABLE void openWalletDetail(const QString& walletId);
  // The transfer buttons; `token` empty in assets mode.
  Q_INVOKABLE void receive(const QVariantMap& token);
  // The picker in its start-of-a-transfer mode, or the send page of `token`.
  Q_INVOKABLE void send(const QVariantMap& token);
  Q_INVOKABLE void details();

 signals:
  void changed();

 private:
  void read();
  void refresh();
  void examineReminder();
  bool home_ = false;
  std::optional<std::string> lastWalletId_;
  bool lastLoading_ = true, seen_ = false;
  BackupReminder reminder_;
  provider::Subscription sub_;
  GlobalEventSubscription balanceEvents_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Where "Receive" goes and whether the token has an address in the wallet: the receive page's address key,
// or none ("Wallet address does not exist").
std::optional<QString> receiveAddressKey(const web3::WalletInfo& wallet, const TokenInfo& token);

// The send page's token, as the picker's change-of-token mode writes it.
struct SendTokenState {
  BlockchainNetwork network = BlockchainNetwork::ethereum;
  std::string address, thumbnail, name;
  std::optional<int64_t> decimals;
};
std::optional<SendTokenState>& sendTokenState();

// The picker: its mode comes from the route.
class WalletTokenPicker : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool popToExitPage READ popToExitPage CONSTANT FINAL)
 public:
  explicit WalletTokenPicker(QObject* parent = nullptr);
  bool popToExitPage() const { return popToExitPage_; }
  // `network`: the badge's network, the page's result in the change-of-token mode.
  Q_INVOKABLE void pick(const QVariantMap& token, const QString& network);

 private:
  bool popToExitPage_ = true;
};

// One token lookup that may outlive its page.
class TokenLookup : public QObject {
  Q_OBJECT
 public:
  std::optional<TokenInfo> info;
  std::string failure;
 signals:
  void finished();
};

// The custom-token page: the address check against the chosen network, then the lookup and the store.
class WalletCustomToken : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString network MEMBER network_ NOTIFY changed FINAL)
  Q_PROPERTY(QString error READ error NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit WalletCustomToken(QObject* parent = nullptr);
  ~WalletCustomToken() override;
  QString error() const { return error_; }
  bool busy() const { return busy_; }
  // The field's check alone: the message, or empty.
  Q_INVOKABLE QString validate(const QString& address) const;
  // A changed text drops the last check's message.
  Q_INVOKABLE void clearError() {
    if (error_.isEmpty()) return;
    error_.clear();
    emit changed();
  }
  // The "Add" button shows the answer's pending state.
  Q_INVOKABLE korvella::design::Pending* submit(const QString& address);

 signals:
  void changed();
  // Stored and the page closed.
  void added();
  // Each toast the submit shows, as it shows it.
  void toasted(const QString& text);

 private:
  QCoro::Task<> run(QString address);
  void say(bool (design::Toast::*show)(const QString&, const QVariantMap&), const QString& text);
  QString network_ = QStringLiteral("ethereum"), error_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::wallet_screens
