// What the wallet screens reach from QML: the identity check every reveal, backup and delete runs first,
// the add-wallet actions, the set-password and import forms, one wallet's account pages, the password
// setting and the backup reminder. Decisions sit in wallet_rules; this orders the calls on the wallet state.
//
// Secrets: a phrase, key or password passes through here only on its way to the wallet state or the
// clipboard; none is logged or stored. A secret view shows its secret only with a fresh proof from the
// identity check, or after running the check itself.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <QtQml/qqml.h>

#include <qcoro/qcorotask.h>

#include "app/pages/web3_wallet/src/wallet_rules.h"
#include "provider/src/provider.h"

namespace korvella::wallet_screens {

// The platform's user verification; on this system the host's "korvella/local_auth" channel reports no
// such facility. Tests replace it.
using BiometricCheck = std::function<QCoro::Task<BiometricAuthenticationResults>()>;
BiometricCheck& biometricCheck();
QCoro::Task<BiometricAuthenticationResults> onlyBiometricAuth();

VerifyType storedVerifyType(const QString& walletId);
QCoro::Task<> storeVerifyType(const QString& walletId, VerifyType type);

// A dialog route whose content is one of this package's QML files; a tap outside closes it when dismissible.
QCoro::Task<std::optional<QVariant>> showPackageDialog(QString file, QVariantMap properties, bool dismissible = false);

// The identity check for one wallet; anything but true is "not verified".
QCoro::Task<bool> authenticate(QString walletId);

// Per wallet, whether a manual or a cloud backup was made: true under the wallet id + "ManualOperation" or
// + "Cloud" in the per-user preferences; a missing key reads false. Nothing here clears the manual mark.
class WalletBackupStatusTracker {
 public:
  explicit WalletBackupStatusTracker(QString walletId) : walletId_(std::move(walletId)) {}
  bool isCloudBackedUp() const;
  bool isManuallyBackedUp() const;
  bool isBackedUp() const { return isCloudBackedUp() || isManuallyBackedUp(); }
  QCoro::Task<> markCloudBackedUp();
  QCoro::Task<> markManuallyBackedUp();
  QCoro::Task<> clearCloudBackup();
  // Marks every listed backup's wallet as cloud-backed-up; wallets missing from the list keep their mark.
  static QCoro::Task<> syncFromFiles(QStringList fileNames);

 private:
  std::string key(const char* suffix) const { return walletId_.toStdString() + suffix; }
  QString walletId_;
};

// The cloud document store of the user's account: staging, upload, listing, download and delete of backup
// files. This build registers no store, so every operation fails at once: an upload or delete answers
// false, a listing or download raises.
class CloudBackupRepository {
 public:
  QCoro::Task<bool> upload(QString content, QString walletId, QString walletName);
  QCoro::Task<QString> downloadMnemonic(QString fileName);
  QCoro::Task<QStringList> listFiles();
  QCoro::Task<bool> remove(QString fileName);
};

// The cloud backup page: the wallet's status read once, then a backup (verified first) or the delete prompt.
class WalletCloudBackup : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool backedUp READ backedUp CONSTANT FINAL)
  Q_PROPERTY(QString walletName READ walletName CONSTANT FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit WalletCloudBackup(QObject* parent = nullptr);
  ~WalletCloudBackup() override;
  bool backedUp() const { return backedUp_; }
  QString walletName() const { return walletName_; }
  bool busy() const { return busy_; }
  // "Go to Backup" or "Delete backup"; nothing while a backup runs.
  Q_INVOKABLE void act();

 signals:
  void changed();
  // The toast a backup ended with.
  void toasted(const QString& text);

 private:
  QCoro::Task<> backup();
  QCoro::Task<> deleteBackup();
  QString walletId_, walletName_, mnemonic_;
  bool backedUp_ = false, busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The restore page's list: the store's backups, listed once; none when the listing fails.
class WalletRestoreList : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int count READ count NOTIFY changed FINAL)
 public:
  explicit WalletRestoreList(QObject* parent = nullptr);
  ~WalletRestoreList() override;
  int count() const { return int(files_.size()); }

 signals:
  void changed();

 private:
  QCoro::Task<> load();
  QStringList files_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class WalletScreens : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE static QString formatMnemonic(const QString& text) { return wallet_screens::formatMnemonic(text); }
  Q_INVOKABLE static QString shortAddress(const QString& a) { return wallet_screens::shortAddress(a); }
  Q_INVOKABLE static QString walletNameError(const QString& n) { return wallet_screens::walletNameError(n); }
  // The add-wallet sheet as a modal sheet, the welcome page's when `welcomeEnter`.
  Q_INVOKABLE static void showImportWalletSheet(bool welcomeEnter);
  // The sheet's first row, run after the sheet closed.
  Q_INVOKABLE static void createNewWallet(bool welcomeEnter);
  // An import row, run after the sheet closed: the import page, with the password fields unless the
  // device verified its user.
  Q_INVOKABLE static void importCreateWallet(int method);
  // The backup reminder for a wallet that has none yet.
  Q_INVOKABLE static void showWalletBackupSheet(const QString& walletId, const QString& walletName);
};

// How long the set-password page shows its busy state at least after a create or import, so a fast core does
// not flash it; 500 ms unless a test or benchmark sets another.
std::chrono::milliseconds& walletSetPasswordFloor();

// The set-password page: its mode comes from the route it is shown for.
class WalletSetPassword : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int mode READ mode CONSTANT FINAL)
  Q_PROPERTY(QString buttonText READ buttonText CONSTANT FINAL)
  Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed FINAL)
  Q_PROPERTY(QString confirmError READ confirmError NOTIFY changed FINAL)
 public:
  explicit WalletSetPassword(QObject* parent = nullptr);
  ~WalletSetPassword() override;
  int mode() const { return int(mode_); }
  QString buttonText() const;
  QString passwordError() const { return passwordError_; }
  QString confirmError() const { return confirmError_; }
  Q_INVOKABLE void submit(const QString& password, const QString& confirm);

 signals:
  void changed();
  // The submit's work is done and the page has given way.
  void finished();

 private:
  QCoro::Task<> run(QString password);
  SetPasswordMode mode_ = SetPasswordMode::create;
  QString walletId_, mnemonic_;
  QString passwordError_, confirmError_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The import page: the method and whether a password is set come from its route.
class WalletImport : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool mnemonic READ mnemonic CONSTANT FINAL)
  Q_PROPERTY(bool needSetPwd READ needSetPwd CONSTANT FINAL)
  Q_PROPERTY(QString secretError READ secretError NOTIFY changed FINAL)
  Q_PROPERTY(QString passwordError READ passwordError NOTIFY changed FINAL)
  Q_PROPERTY(QString confirmError READ confirmError NOTIFY changed FINAL)
 public:
  explicit WalletImport(QObject* parent = nullptr);
  ~WalletImport() override;
  bool mnemonic() const { return mnemonic_; }
  bool needSetPwd() const { return needSetPwd_; }
  QString secretError() const { return secretError_; }
  QString passwordError() const { return passwordError_; }
  QString confirmError() const { return confirmError_; }
  // The typed text as the field shows it.
  Q_INVOKABLE QString format(const QString& text) const;
  Q_INVOKABLE QString clipboardText() const;
  // Validates the secret alone (after a paste or scan).
  Q_INVOKABLE bool validateSecret(const QString& text);
  // Opens the scanner in result mode; onText receives what it read.
  Q_INVOKABLE void scan(const QJSValue& onText);
  Q_INVOKABLE void submit(const QString& secret, const QString& password, const QString& confirm);

 signals:
  void changed();

 private:
  QCoro::Task<> run(std::string secret, QString password);
  bool mnemonic_ = true, needSetPwd_ = true;
  QString secretError_, passwordError_, confirmError_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// One wallet as the detail, address list and key list pages show it; follows the wallet state.
class WalletAccount : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString walletId READ walletId WRITE setWalletId NOTIFY changed FINAL)
  Q_PROPERTY(QString name READ name NOTIFY changed FINAL)
  Q_PROPERTY(bool hasMnemonic READ hasMnemonic NOTIFY changed FINAL)
  Q_PROPERTY(QString verifyKindLabel READ verifyKindLabel NOTIFY changed FINAL)
  // [{key, name, type, address, shortAddress, bitcoin}] in the address map's order (a handful of chains).
  Q_PROPERTY(QVariantList addresses READ addresses NOTIFY changed FINAL)
  // Shown for the private-key list's route: the rows open the keys.
  Q_PROPERTY(bool keyList READ keyList CONSTANT FINAL)
 public:
  explicit WalletAccount(QObject* parent = nullptr);
  ~WalletAccount() override;
  QString walletId() const { return walletId_; }
  void setWalletId(const QString& id);
  QString name() const;
  bool hasMnemonic() const;
  QString verifyKindLabel() const;
  QVariantList addresses() const;
  bool keyList() const { return keyList_; }

  Q_INVOKABLE void rename(const QString& name);
  Q_INVOKABLE void openAddressList();
  Q_INVOKABLE void openPrivateKeyList();
  Q_INVOKABLE void openMnemonic();
  Q_INVOKABLE void openPrivateKey(const QString& addressMapKey);
  Q_INVOKABLE void openPasswordSetting();
  Q_INVOKABLE void openReceive(const QString& addressMapKey);
  Q_INVOKABLE void copyAddress(const QString& address);
  Q_INVOKABLE void deleteWallet();

 signals:
  void changed();

 private:
  void read();
  QCoro::Task<> verifyThen(std::function<void()> next);
  QCoro::Task<> runDelete();
  QString walletId_;
  std::optional<web3::WalletInfo> wallet_;
  int walletCount_ = 0;
  bool keyList_ = false;
  provider::Subscription sub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The secret view: the phrase or one key, shown after the identity check.
class WalletSecretView : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool mnemonicTag READ mnemonicTag CONSTANT FINAL)
  Q_PROPERTY(bool shown READ shown NOTIFY changed FINAL)
  Q_PROPERTY(QString secret READ secret NOTIFY changed FINAL)
  Q_PROPERTY(QStringList words READ words NOTIFY changed FINAL)
 public:
  explicit WalletSecretView(QObject* parent = nullptr);
  ~WalletSecretView() override;
  bool mnemonicTag() const { return mnemonicTag_; }
  bool shown() const { return shown_; }
  QString secret() const;
  QStringList words() const;
  Q_INVOKABLE void copy() const;

 signals:
  void changed();

 private:
  QCoro::Task<> verify();
  bool mnemonicTag_ = true, shown_ = false;
  QString walletId_, addressMapKey_;
  std::optional<web3::WalletInfo> wallet_;
  provider::Subscription sub_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The password dialog's check: the rules, the attempt throttle, then the stored verifier.
class WalletPasswordCheck : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString walletId MEMBER walletId_ NOTIFY changed FINAL)
  // The account password instead of the wallet's (a wallet that has none yet).
  Q_PROPERTY(bool account MEMBER account_ NOTIFY changed FINAL)
  Q_PROPERTY(QString error READ error NOTIFY changed FINAL)
  Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
 public:
  explicit WalletPasswordCheck(QObject* parent = nullptr);
  ~WalletPasswordCheck() override;
  QString error() const { return error_; }
  bool busy() const { return busy_; }
  Q_INVOKABLE void submit(const QString& entry);

 signals:
  void changed();
  void accepted();

 private:
  QCoro::Task<> run(QString entry);
  std::string attemptsKey() const;
  QString walletId_, error_;
  bool account_ = false, busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The password setting page: the wallet's kind and the change rule.
class WalletPasswordSetting : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString kind READ kind NOTIFY changed FINAL)
 public:
  explicit WalletPasswordSetting(QObject* parent = nullptr);
  ~WalletPasswordSetting() override;
  QString kind() const;
  Q_INVOKABLE void choose(const QString& value);

 signals:
  void changed();

 private:
  QCoro::Task<> run(QString value);
  QString walletId_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace korvella::wallet_screens
