// The wallet screens' rules: passwords, names, the phrase layout, addresses, the identity step, the key
// lookup, the backup file name and the wait after wrong passwords.
#include <gtest/gtest.h>

#include "app/pages/web3_wallet/src/wallet_rules.h"

namespace korvella::wallet_screens {
namespace {

using B = BiometricAuthenticationResults;

TEST(WalletRules, PasswordRulesOfTheDialogAndTheSetPage) {
  struct Case {
    QString entry;
    QString dialog;  // the password dialog
    QString set;     // the set-password field
  };
  // The dialog and the set page share the limits, 6 to 18 characters with both ends allowed, and
  // they share the texts for an empty and a too long entry. They differ for an entry that is too
  // short but not empty, such as "12345".
  const Case cases[] = {
      {"", "Must not be less than 6 digits", "Must not be less than 6 digits"},
      {"12345", "The minimum password length cannot be less than 6 characters", "Password is less than 6 digits"},
      {"123456", "", ""},
      {QString(18, 'a'), "", ""},
      {QString(19, 'a'), "The maximum length cannot be greater than 18 characters",
       "The maximum length cannot be greater than 18 characters"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(walletPasswordError(c.entry), c.dialog) << c.entry.toStdString();
    EXPECT_EQ(setPasswordError(c.entry), c.set) << c.entry.toStdString();
  }
  // An empty confirmation asks for the length, not the match.
  EXPECT_EQ(confirmPasswordError("", "abcdef"), "Must not be less than 6 digits");
  // Both entries have six characters, so length is not the matter and the comparison decides.
  EXPECT_EQ(confirmPasswordError("abcdeg", "abcdef"), "The password you entered does not match");
  EXPECT_EQ(confirmPasswordError("abcdef", "abcdef"), "");
}

TEST(WalletRules, WalletName) {
  EXPECT_EQ(walletNameError(""), "Please enter your wallet name");
  // Thirty characters is the last length allowed; 31 is the first refused.
  EXPECT_EQ(walletNameError(QString(30, 'n')), "");
  EXPECT_EQ(walletNameError(QString(31, 'n')), "The maximum length cannot be greater than 30 characters");
}

TEST(WalletRules, MnemonicLaysOutFourWordsALine) {
  const struct {
    QString typed, shown;
  } cases[] = {
      {"a b c d e", "a b c d\ne"},
      {"a  b\tc\nd e f ", "a b c d\ne f "},  // runs of white space fold; the trailing blank stays
      {" a b", " a b"},                       // leading white space: an empty first word
      {"a b c d ", "a b c d\n"},              // the fifth (empty) word starts the next line
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(formatMnemonic(c.typed), c.shown) << c.typed.toStdString();
  QStringList words;
  // 24 words at four a line make six lines, so five breaks and none after the last word.
  for (int i = 0; i < 24; ++i) words << QStringLiteral("w%1").arg(i);
  EXPECT_EQ(formatMnemonic(words.join(' ')).count('\n'), 5);
}

TEST(WalletRules, ShortAddressKeepsTwentyFourCharacters) {
  // Twenty-four characters is the longest address shown whole. A longer one keeps its first six
  // and last six around three dots, so the 42 characters of the next address become 15.
  EXPECT_EQ(shortAddress(QString(24, 'x')), QString(24, 'x'));
  EXPECT_EQ(shortAddress("0x9858EfFD232B4033E47d90003D41EC34EcaEda94"), "0x9858...aEda94");
}

TEST(WalletRules, ModesAndVerifyKinds) {
  // With the first flag set the mode is setPasswordOnly even though the second is set as well.
  // When the first is off, the second chooses between restore and create.
  EXPECT_EQ(setPasswordMode(true, true), SetPasswordMode::setPasswordOnly);
  EXPECT_EQ(setPasswordMode(false, false), SetPasswordMode::create);
  EXPECT_EQ(setPasswordMode(false, true), SetPasswordMode::restore);
  // These texts are in users' stored preferences, so changing one would change how existing
  // wallets are read. Only an exact match gives the password kind here; an empty text and the
  // English word "password" both read as biometric.
  EXPECT_EQ(verifyTypeFromStorage("密码"), VerifyType::password);
  EXPECT_EQ(verifyTypeFromStorage("生物识别"), VerifyType::biometric);
  EXPECT_EQ(verifyTypeFromStorage(""), VerifyType::biometric);
  EXPECT_EQ(verifyTypeFromStorage("password"), VerifyType::biometric);
  EXPECT_EQ(verifyTypeText(VerifyType::password), "密码");
}

TEST(WalletRules, IdentityStep) {
  // What the user must pass, from the wallet's kind, the platform's answer and whether a wallet
  // password exists. A failed biometric check refuses outright even when there is a password. Only
  // a platform that can't check leads on to the password, or, without one, to the account password
  // and then setting a wallet password.
  const struct {
    VerifyType kind;
    B platform;
    bool hasPassword;
    IdentityStep step;
  } cases[] = {
      {VerifyType::biometric, B::success, false, IdentityStep::accept},
      {VerifyType::biometric, B::fail, true, IdentityStep::refuse},
      {VerifyType::biometric, B::notAvailable, true, IdentityStep::walletPassword},
      {VerifyType::biometric, B::notAvailable, false, IdentityStep::accountPasswordThenSet},
      // The password kind never takes the platform's word.
      {VerifyType::password, B::success, true, IdentityStep::walletPassword},
      {VerifyType::password, B::notAvailable, false, IdentityStep::accountPasswordThenSet},
  };
  for (const auto& c : cases) EXPECT_EQ(identityStep(c.kind, c.platform, c.hasPassword), c.step);
}

TEST(WalletRules, PrivateKeyLookupFallsBackToTheBareAddress) {
  // One key is stored with its chain and one under the bare address. "So1-sol" is not found as it
  // stands, so the part from the dash on is dropped and "So1" gives "key-sol". If neither form is
  // there the result is an empty text, which callers have to check for.
  web3::WalletItemMap keys({{"0xabc-eth", {"Ethereum", "key-eth", "eth"}}, {"So1", {"Solana", "key-sol", "sol"}}});
  EXPECT_EQ(privateKeyFor(keys, "0xabc-eth"), "key-eth");
  EXPECT_EQ(privateKeyFor(keys, "So1-sol"), "key-sol");
  EXPECT_EQ(privateKeyFor(keys, "missing-eth"), "");
}

TEST(WalletRules, BackupFileNames) {
  EXPECT_EQ(backupFileName("id1", "My wallet"), "id1.My wallet");
  const auto plain = splitBackupFileName("id1.My wallet");
  EXPECT_EQ(plain.walletKey, "id1");
  EXPECT_EQ(plain.walletName, "My wallet");
  // The id is the part before the first dot and the name the part up to the next one, so
  // "id1.a.b.c" gives "a". Without a dot there is no name.
  const auto dotted = splitBackupFileName("id1.a.b.c");
  EXPECT_EQ(dotted.walletName, "a");
  EXPECT_EQ(splitBackupFileName("id1").walletName, "");
}

TEST(WalletRules, WrongPasswordsWaitAfterFiveTries) {
  // The clock is a variable the test moves by hand, captured by reference below, so waits of 30
  // and 60 seconds pass without sleeping. It starts an hour in, away from the zero time point.
  auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  PasswordAttempts attempts([&] { return now; });
  for (int i = 0; i < 4; ++i) attempts.failed("w");
  EXPECT_EQ(attempts.waitLeft("w").count(), 0);
  attempts.failed("w");  // the fifth
  EXPECT_EQ(attempts.waitLeft("w").count(), 30);
  EXPECT_EQ(attempts.waitLeft("other").count(), 0);
  // The wait is over at exactly 30 seconds, but the failures still count: the next one is the
  // sixth and doubles the wait to 60.
  now += std::chrono::seconds(30);
  EXPECT_EQ(attempts.waitLeft("w").count(), 0);
  attempts.failed("w");  // the sixth
  EXPECT_EQ(attempts.waitLeft("w").count(), 60);
  now += std::chrono::seconds(60);
  // A success clears the count. The failure after it is a first one again and brings no wait,
  // where a seventh would have.
  attempts.succeeded("w");
  attempts.failed("w");
  EXPECT_EQ(attempts.waitLeft("w").count(), 0);
}

}  // namespace
}  // namespace korvella::wallet_screens
