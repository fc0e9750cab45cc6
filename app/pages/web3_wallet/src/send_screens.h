// The send road of the wallet screens: the send-token state and page, the collectible send page and the
// address book of recent recipients and saved contacts. The input checks are plain functions here; the
// objects order the calls on the wallet state and report each outcome as one toast.
//
// Secrets: the signing key never passes through here; a failed send is logged by its error's type and the
// wallet core's message, which names no key or phrase.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtQml/QJSValue>
#include <QtQml/qqml.h>

#include <qcoro/qcorotask.h>

#include "app/pages/web3_wallet/src/token_list.h"
#include "business_layer/src/providers/web3/recently_contact.h"
#include "business_layer/src/providers/web3/web3_wallet.h"
#include "kvl_design/src/components/button/pending.h"
#include "provider/src/provider.h"

namespace korvella::wallet_screens {

// ---- rules ---------------------------------------------------------------------------------

// More significant decimal places in `amount` than `decimals` (trailing zeros and an exponent do not count).
bool isDecimalExceed(const QString& amount, int decimals);

// The checks of a send in their order; `ok` when all pass.
enum class SendCheck { sameAddress, noToken, emptyAmount, zeroAmount, overBalance, precision, ok };
struct SendInput {
  std::string sender, recipient;
  std::optional<std::string> name;
  QString amount;
  double balance = 0;
  std::optional<int64_t> decimals;
};
SendCheck checkSend(const SendInput& in);
// The recipient is recorded once the token check has passed, even when the amount is then refused.
inline bool recordsRecipient(SendCheck c) { return c > SendCheck::noToken; }
QString sendCheckText(SendCheck c);
// The amount a text reads as; 0 when it is no decimal number.
double amountOf(const QString& text);

// The sender's balance of the send state's token from the wallet state (0 without data).
double sendBalance(const bl::WalletState& state, BlockchainNetwork network, const std::optional<std::string>& address);
// The wallet's address item for `network`, else its first; nullptr without items.
const web3::WalletItem* senderItem(const web3::WalletInfo& wallet, BlockchainNetwork network);
// "Total": a whole balance as its integer text, else the shortest decimal text.
QString totalText(double balance);
// The recipient field's message for `text` on the active chain, or empty.
QString recipientError(const QString& text);

// The collectible send's refusals before the address: "ethereum" collectibles must be ERC-721; the page
// network is the one network whose code contains the chain text.
bool nftKindSupported(const models::Nft& nft);
std::optional<BlockchainNetwork> nftPageNetwork(const std::string& blockchain);
// The network the wallet state uses to find the sender's key, by exact chain text.
BlockchainNetwork nftKeyNetwork(const std::string& blockchain);

// The contact form's field messages, or empty.
QString contactNameError(const QString& text);
QString contactAddressError(const QString& text);
inline constexpr int kMaxContacts = 20;

struct SendScreenSettings {
  // From a submitted transfer to the balance reload.
  int balanceEventDelayMs = 5000;
};
SendScreenSettings& sendScreenSettings();

// ---- the send-token state ------------------------------------------------------------------

struct WalletSendTokenState {
  std::optional<BlockchainNetwork> network;
  std::optional<std::string> address, name, thumbnail;
  std::optional<int64_t> decimals;
  double gasPrice = 0, usdPrice = 0, balance = 0;
  bool operator==(const WalletSendTokenState&) const = default;
  std::string toJson() const;
};

class WalletSendToken : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString network READ network NOTIFY changed FINAL)
  Q_PROPERTY(QString address READ address NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(QString thumbnail READ thumbnail NOTIFY changed FINAL)
  Q_PROPERTY(bool hasToken READ hasToken NOTIFY changed FINAL)
  Q_PROPERTY(QString tag READ tag NOTIFY changed FINAL)
  Q_PROPERTY(double balance READ balance NOTIFY changed FINAL)
  Q_PROPERTY(QString balanceText READ balanceText NOTIFY changed FINAL)
  // The fee line is shown on Ethereum only; `feeText` stays empty until the fee is above 0.
  Q_PROPERTY(bool showsFee READ showsFee NOTIFY changed FINAL)
  Q_PROPERTY(QString feeText READ feeText NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit WalletSendToken(QObject* parent = nullptr);
  ~WalletSendToken() override;

  const WalletSendTokenState& state() const { return state_; }
  QString network() const;
  QString address() const { return q(state_.address); }
  QString name() const { return q(state_.name); }
  QString thumbnail() const { return q(state_.thumbnail); }
  bool hasToken() const { return state_.network && state_.name && !state_.name->empty(); }
  QString tag() const;
  double balance() const { return state_.balance; }
  QString balanceText() const;
  bool showsFee() const { return state_.network == BlockchainNetwork::ethereum; }
  QString feeText() const;
  bool busy() const { return busy_; }

  // Starts from a token: the active chain, the state, the balance and the fee.
  void start(const TokenInfo& token);
  void setSendTokenState(const WalletSendTokenState& changes);
  QCoro::Task<> refreshCurrentBalance();
  QCoro::Task<> updateGasPrice();
  QCoro::Task<> sendToken(QString recipient, QString amount);

  Q_INVOKABLE QString validateRecipient(const QString& text) const { return recipientError(text); }
  Q_INVOKABLE QString total() const { return totalText(state_.balance); }
  Q_INVOKABLE korvella::design::Pending* send(const QString& recipient, const QString& amount);
  // The picker in its change-of-token mode.
  Q_INVOKABLE void chooseToken();
  // The scanner and the address book; `onText` takes a non-empty answer.
  Q_INVOKABLE void scan(const QJSValue& onText);
  Q_INVOKABLE void openAddressBook(const QJSValue& onText);

 signals:
  void changed();
  void toasted(const QString& text);
  void sent(const QString& hash);

 private:
  static QString q(const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); }
  void networkChosen(BlockchainNetwork n);
  void say(int kind, const QString& text);
  WalletSendTokenState state_;
  bool busy_ = false;
  provider::Subscription contacts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- the collectible send page -------------------------------------------------------------

class WalletSendNft : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString name READ name CONSTANT FINAL)
  Q_PROPERTY(QString image READ image CONSTANT FINAL)
 public:
  explicit WalletSendNft(QObject* parent = nullptr);
  ~WalletSendNft() override;
  void setNft(const models::Nft& nft);
  QString name() const { return QString::fromStdString(nft_.name.value_or(nft_.identifier)); }
  QString image() const { return QString::fromStdString(nft_.cloudfrontUrl.value_or("")); }
  Q_INVOKABLE QString validateRecipient(const QString& text) const { return recipientError(text); }
  // "Confirm": the field's message comes back through `fieldError`.
  Q_INVOKABLE korvella::design::Pending* confirm(const QString& recipient);
  Q_INVOKABLE void scan(const QJSValue& onText);
  Q_INVOKABLE void openAddressBook(const QJSValue& onText);
  QCoro::Task<> run(QString recipient);

 signals:
  void toasted(const QString& text);
  void fieldError(const QString& text);

 private:
  void say(int kind, const QString& text);
  models::Nft nft_;
  std::optional<BlockchainNetwork> network_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// ---- the address book ------------------------------------------------------------------------

class WalletRecentContacts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // [{address, name, id, network, icon}] (at most five recent, twenty contacts).
  Q_PROPERTY(QVariantList recently READ recently NOTIFY changed FINAL)
  Q_PROPERTY(QVariantList contacts READ contacts NOTIFY changed FINAL)
  Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
  // The contact count is known: "Add contact" waits for it.
  Q_PROPERTY(bool contactsLoaded READ contactsLoaded NOTIFY changed FINAL)
 public:
  explicit WalletRecentContacts(QObject* parent = nullptr);
  QVariantList recently() const;
  QVariantList contacts() const;
  bool loading() const;
  bool contactsLoaded() const;

  Q_INVOKABLE QString nameError(const QString& text) const { return contactNameError(text); }
  Q_INVOKABLE QString addressError(const QString& text) const { return contactAddressError(text); }
  // The form in add mode, or "Contact limit reached".
  Q_INVOKABLE void add();
  Q_INVOKABLE void edit(const QString& id, const QString& name, const QString& address);
  // The form's "Save": add without an id; the pending fails on a refusal (the form stays).
  Q_INVOKABLE korvella::design::Pending* save(const QString& id, const QString& name, const QString& address);
  Q_INVOKABLE void remove(const QString& id);
  // Closes the page with the address.
  Q_INVOKABLE void pick(const QString& address);

 signals:
  void changed();
  void toasted(const QString& text);

 private:
  const provider::AsyncValue<bl::RecentlyContactState>* value() const;
  provider::Subscription sub_;
};

}  // namespace korvella::wallet_screens
