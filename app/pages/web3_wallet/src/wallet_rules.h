// The decisions of the wallet screens, free of Qt Quick: how a wallet is verified and where that is kept,
// the password and name rules, the phrase layout, the short address, the key lookup, the backup file name
// and how long a wallet's password dialog makes the user wait after repeated wrong entries.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include <QtCore/QString>

#include "web3_wallet/src/models/wallet_models.h"

namespace korvella::wallet_screens {

// A wallet's verification kind, kept in the per-user preferences under kVerifyTypeKey + wallet id.
enum class VerifyType { biometric, password };
inline constexpr const char* kVerifyTypeKey = "web3VerifyType";
QString verifyTypeText(VerifyType type);
// The kind whose stored text equals `stored` exactly; biometric otherwise (a missing entry too).
VerifyType verifyTypeFromStorage(const QString& stored);

enum class BiometricAuthenticationResults { notAvailable, success, fail };

// The password dialog's rules 1-3 (the stored-password check follows them); empty when they pass.
QString walletPasswordError(const QString& entry);
// The set-password fields: the new password, then its confirmation against it.
QString setPasswordError(const QString& entry);
QString confirmPasswordError(const QString& confirm, const QString& password);
// The wallet name on the detail page: required, at most 30 characters.
QString walletNameError(const QString& name);

// Words split at any run of white space, four to a line, so leading white space yields an empty first word
// and a trailing blank stays for the next word.
QString formatMnemonic(const QString& text);
// The first 6 characters, "..." and the last 6 of an address longer than 24 characters; else the address.
QString shortAddress(const QString& address);

// The set-password page's mode from its inputs.
enum class SetPasswordMode { setPasswordOnly, create, restore };
SetPasswordMode setPasswordMode(bool onlySetPwd, bool hasMnemonic);

// What the identity check does after the platform check answered `platform` (absent when the kind is the
// password and the platform is not asked): answer at once, ask the wallet password, or, for a wallet
// without one, confirm the account password before a wallet password is set.
enum class IdentityStep { accept, refuse, walletPassword, accountPasswordThenSet };
IdentityStep identityStep(VerifyType kind, BiometricAuthenticationResults platform, bool walletHasPassword);

// The private key of an address-map key: under the key, else under the address before its first "-",
// else empty.
std::string privateKeyFor(const web3::WalletItemMap& keys, const std::string& addressMapKey);

// A cloud backup's file name: wallet id, ".", name; the name shown stops at a further ".".
struct BackupFileName {
  QString walletKey;
  QString walletName;
};
QString backupFileName(const QString& walletId, const QString& walletName);
BackupFileName splitBackupFileName(const QString& fileName);

// Wrong wallet passwords per wallet, in memory: after kFreeTries wrong entries each further try waits
// kFirstWait, doubling with each wrong one; a right entry clears the count.
class PasswordAttempts {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  static constexpr int kFreeTries = 5;
  static constexpr std::chrono::seconds kFirstWait{30};

  explicit PasswordAttempts(Clock clock = {});
  // How long the next try for this wallet must still wait; zero when it may go now.
  std::chrono::seconds waitLeft(const std::string& walletId) const;
  void failed(const std::string& walletId);
  void succeeded(const std::string& walletId);

  static PasswordAttempts& shared();

 private:
  struct Record {
    int wrong = 0;
    std::chrono::steady_clock::time_point lockedUntil{};
  };
  Clock clock_;
  std::map<std::string, Record> records_;
};

}  // namespace korvella::wallet_screens
