/*
 * Answers the wallet screens' questions with functions that keep no state between calls: text
 * checks return a message or an empty string for a pass, and mode choices turn their inputs into
 * an enum. State lives only in PasswordAttempts, which maps a wallet id to its wrong entries and
 * the end of its wait. It reports the wait but blocks nothing itself, so a caller asks waitLeft
 * before a try and then reports failed or succeeded.
 */
#include "app/pages/web3_wallet/src/wallet_rules.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include "business_layer/src/l10n/app_localizations.h"

namespace korvella::wallet_screens {

QString verifyTypeText(VerifyType type) {
  // These texts are also the stored form that verifyTypeFromStorage compares with, so they stay
  // fixed in every language. A changed password text would make wallets already stored as password
  // read as biometric.
  return type == VerifyType::password ? QStringLiteral("密码") : QStringLiteral("生物识别");
}

VerifyType verifyTypeFromStorage(const QString& stored) {
  return stored == verifyTypeText(VerifyType::password) ? VerifyType::password : VerifyType::biometric;
}

namespace {
// 6 to 18 characters; the two forms word "too short" differently.
QString passwordLengthError(const QString& entry, const QString& tooShort) {
  const auto& t = l10n::tr();
  if (entry.isEmpty()) return t.w3PasswordHint();
  // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
  // as two.
  if (entry.size() < 6) return tooShort;
  if (entry.size() > 18) return t.w3MaxLength18();
  return {};
}
}  // namespace

QString walletPasswordError(const QString& entry) { return passwordLengthError(entry, l10n::tr().w3PasswordMinLength()); }
QString setPasswordError(const QString& entry) { return passwordLengthError(entry, l10n::tr().w3PasswordTooShort()); }

QString confirmPasswordError(const QString& confirm, const QString& password) {
  const auto& t = l10n::tr();
  // Tested before the comparison, since two empty fields would otherwise match and pass.
  if (confirm.isEmpty()) return t.w3PasswordHint();
  return confirm == password ? QString() : t.w3PasswordMismatch();
}

QString walletNameError(const QString& name) {
  const auto& t = l10n::tr();
  if (name.isEmpty()) return t.w3EnterWalletName();
  if (name.size() > 30) return t.w3MaxLength30();
  return {};
}

QString formatMnemonic(const QString& text) {
  static const QRegularExpression space(QStringLiteral("\\s+"));
  const QStringList words = text.split(space);
  QString out;
  for (qsizetype i = 0; i < words.size(); ++i) {
    // The break goes before words 4, 8 and so on, counted from 0: "a b c d e" puts "e" on a second
    // line. An empty first word takes a place too, leaving three visible words on that line.
    if (i > 0) out += i % 4 == 0 ? QChar('\n') : QChar(' ');
    out += words[i];
  }
  return out;
}

QString shortAddress(const QString& address) {
  // A 42-character address shrinks to 15.
  if (address.size() <= 24) return address;
  return address.left(6) + QStringLiteral("...") + address.right(6);
}

SetPasswordMode setPasswordMode(bool onlySetPwd, bool hasMnemonic) {
  if (onlySetPwd) return SetPasswordMode::setPasswordOnly;
  return hasMnemonic ? SetPasswordMode::restore : SetPasswordMode::create;
}

IdentityStep identityStep(VerifyType kind, BiometricAuthenticationResults platform, bool walletHasPassword) {
  if (kind == VerifyType::biometric) {
    if (platform == BiometricAuthenticationResults::success) return IdentityStep::accept;
    if (platform == BiometricAuthenticationResults::fail) return IdentityStep::refuse;
  }
  // Biometric kind with notAvailable lands here as well, so a device without biometrics falls back
  // to a password.
  return walletHasPassword ? IdentityStep::walletPassword : IdentityStep::accountPasswordThenSet;
}

std::string privateKeyFor(const web3::WalletItemMap& keys, const std::string& addressMapKey) {
  // The full key wins; "abc-1" tries "abc" only when it has no entry itself.
  if (const auto* item = keys.find(addressMapKey)) return item->content;
  const auto dash = addressMapKey.find('-');
  if (dash != std::string::npos)
    if (const auto* item = keys.find(std::string_view(addressMapKey).substr(0, dash))) return item->content;
  return {};
}

QString backupFileName(const QString& walletId, const QString& walletName) {
  return walletId + QChar('.') + walletName;
}

BackupFileName splitBackupFileName(const QString& fileName) {
  // The first dot ends the id, so ids must be dot-free: "w1.main.bak" gives "w1" and "main".
  const qsizetype dot = fileName.indexOf(QChar('.'));
  if (dot < 0) return {fileName, {}};
  const QString rest = fileName.mid(dot + 1);
  const qsizetype next = rest.indexOf(QChar('.'));
  return {fileName.left(dot), next < 0 ? rest : rest.left(next)};
}

PasswordAttempts::PasswordAttempts(Clock clock) : clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return std::chrono::steady_clock::now(); };
}

std::chrono::seconds PasswordAttempts::waitLeft(const std::string& walletId) const {
  const auto it = records_.find(walletId);
  if (it == records_.end()) return {};
  const auto left = it->second.lockedUntil - clock_();
  if (left <= std::chrono::steady_clock::duration::zero()) return {};
  // Rounded up, because 200 ms cut down to zero would mean the try may go now.
  return std::chrono::ceil<std::chrono::seconds>(left);
}

void PasswordAttempts::failed(const std::string& walletId) {
  Record& r = records_[walletId];
  ++r.wrong;
  if (r.wrong < kFreeTries) return;
  // The fifth wrong entry makes the sixth wait 30 s, the sixth the seventh 60 s, and so on (capped).
  const int doublings = std::min(r.wrong - kFreeTries, 10);
  // The cap is reached at the 15th wrong entry: 30 s * 1024 = 30720 s, about 8.5 hours. It also
  // keeps the shift within int.
  r.lockedUntil = clock_() + kFirstWait * (1 << doublings);
}

void PasswordAttempts::succeeded(const std::string& walletId) { records_.erase(walletId); }

PasswordAttempts& PasswordAttempts::shared() {
  static PasswordAttempts attempts;
  return attempts;
}

}  // namespace korvella::wallet_screens
