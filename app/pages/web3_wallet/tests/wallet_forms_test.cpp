// The set-password, import and password-dialog checks over the real wallet core, its encrypted file, the
// wallet state and the per-user preference box: what each stores, what it refuses and with which message.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "app/pages/web3_wallet/src/wallet_screens.h"
#include "app/pages/web3_wallet/tests/wallet_screens_support.h"
#include "business_layer/src/utils/api_future.h"
#include "data_access_layer/src/api/tests/api_test_support.h"

namespace korvella::wallet_screens {
namespace {

using korvella::testing::await;

using testing::kPhrase;
using testing::kPhraseId;

web3::Web3WalletSdk& sdk() { return web3::Web3WalletSdk::instance(); }

// Runs the forms against a started service and a real home, and records the toasts that the app
// would show. The service fixture stands before the home so that it outlives it, and `c` refers
// into `home`.
class WalletFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fx.started());
    // A toast without a message is recorded as an empty text, so it still counts. The function
    // holds `this`, which is why TearDown clears it before the fixture is destroyed.
    bl::toastFunc() = [this](const std::optional<QString>& m) { toasts.push_back(m.value_or(QString())); };
    home.start(1000);
  }
  void TearDown() override {
    bl::toastFunc() = {};
    home.stop();
  }
  void settle() { home.settle(); }
  const bl::WalletState& state() { return home.state(); }
  std::string pref(const std::string& key) {
    const auto v = boxes::Boxes::userPrefs.get(key);
    return v && v->kind() == boxes::BoxValue::Kind::text ? v->asText() : "<none>";
  }
  bool waitFor(const std::function<bool()>& done) { return home.waitFor(done); }

  api::testing::ApiFixture fx;
  testing::WalletHome home;
  provider::Container& c = home.c;
  std::vector<QString> toasts;
};

TEST_F(WalletFormsTest, CreatingWithAPasswordStoresItsVerifierAndThePasswordKind) {
  WalletSetPassword form;  // no route: the create mode
  EXPECT_EQ(form.buttonText(), "Create Wallet");
  // Each refusal breaks one rule at a time: the first pair is long enough but differs, the second
  // agrees but has five characters. The message then belongs to the field at fault.
  form.submit("abc123", "abc124");
  EXPECT_EQ(form.confirmError(), "The password you entered does not match");
  form.submit("abc12", "abc12");
  EXPECT_EQ(form.passwordError(), "Password is less than 6 digits");
  // Creation doesn't finish within submit(), so an empty list right after it would prove nothing.
  // Settling first lets a wrongly started creation appear.
  settle();
  EXPECT_TRUE(state().walletInfoList.empty()) << "refused entries create nothing";

  form.submit("abc123", "abc123");
  // Waits for the wallet and its password together, as the wallet may be listed before the
  // verifier is saved. The test for an empty list has to come first, since it guards the [0].
  ASSERT_TRUE(waitFor([&] { return !state().walletInfoList.empty() && state().walletInfoList[0].password; }));
  const auto& made = state().walletInfoList[0];
  EXPECT_TRUE(web3::isPasswordVerifier(*made.password)) << "never the password itself";
  // The kind is kept per wallet, under a key that ends in the wallet id. The text stored is the
  // one verifyTypeText() gives for the password kind, and a different spelling would read back as
  // biometric.
  ASSERT_TRUE(waitFor([&] { return pref("web3VerifyType" + made.walletId) == "密码"; }));
  EXPECT_EQ(storedVerifyType(QString::fromStdString(made.walletId)), VerifyType::password);
}

TEST_F(WalletFormsTest, ImportRefusesABadPhraseThenImportsWithAPassword) {
  WalletImport form;  // no route: the phrase, with a password
  EXPECT_TRUE(form.mnemonic());
  EXPECT_EQ(form.format("a b c d e"), "a b c d\ne");
  form.submit("abandon abandon abandon", "wallet1", "wallet1");
  EXPECT_EQ(form.secretError(), "Invalid mnemonic");
  // The phrase goes in as the field shows it, with a line break after each fourth word, so the
  // import has to accept those breaks. The earlier "Invalid mnemonic" must also clear once the
  // phrase is right.
  form.submit(form.format(kPhrase), "wallet1", "wallet2");
  EXPECT_EQ(form.secretError(), "");
  EXPECT_EQ(form.confirmError(), "The password you entered does not match");
  settle();
  EXPECT_TRUE(state().walletInfoList.empty());

  form.submit(form.format(kPhrase), "wallet1", "wallet1");
  // The stored kind is waited for because the checks after it need a finished import: one wallet,
  // the id known for this phrase, and a password that the core itself accepts.
  ASSERT_TRUE(waitFor([&] { return pref(std::string("web3VerifyType") + kPhraseId) == "密码"; }));
  ASSERT_EQ(state().walletInfoList.size(), 1u);
  EXPECT_EQ(state().walletInfoList[0].walletId, kPhraseId);
  EXPECT_TRUE(await(sdk().checkWalletPassword(kPhraseId, "wallet1")));
}

TEST_F(WalletFormsTest, ThePasswordDialogRefusesWrongEntriesAndThrottlesAfterFive) {
  await(c.notifier(bl::web3WalletProvider).importWalletByMnemonic(kPhrase));
  await(c.notifier(bl::web3WalletProvider).saveWalletPassword(kPhraseId, "wallet1"));
  WalletPasswordCheck check;
  check.setProperty("walletId", QString::fromLatin1(kPhraseId));
  int accepted = 0;
  QObject::connect(&check, &WalletPasswordCheck::accepted, [&] { ++accepted; });

  // Entries of 5 and 19 characters are refused on length, with the answer there right after
  // submit(). The limits are 6 and 18.
  check.submit("12345");
  EXPECT_EQ(check.error(), "The minimum password length cannot be less than 6 characters");
  check.submit(QString(19, 'a'));
  EXPECT_EQ(check.error(), "The maximum length cannot be greater than 18 characters");
  // A right password before the wrong ones shows that the dialog accepts it at all, and makes the
  // later check that `accepted` stays 1 mean something.
  check.submit("wallet1");
  ASSERT_TRUE(waitFor([&] { return accepted == 1; }));
  EXPECT_EQ(check.error(), "");

  // Each try has to end before the next begins, hence the wait on busy() as well as on the text.
  // The fifth failure still reads "password error"; the waiting message starts with the try after
  // it.
  for (int i = 0; i < 5; ++i) {
    check.submit("wrong12");
    ASSERT_TRUE(waitFor([&] { return !check.busy() && check.error() == "password error"; }));
  }
  // The sixth try waits, right password or not, and the core is not asked.
  check.submit("wallet1");
  EXPECT_TRUE(check.error().startsWith("Too many wrong passwords")) << check.error().toStdString();
  settle();
  EXPECT_EQ(accepted, 1);
}

TEST_F(WalletFormsTest, ARenameTheServiceRefusesKeepsTheName) {
  await(c.notifier(bl::web3WalletProvider).importWalletByMnemonic(kPhrase));
  WalletAccount account;
  account.setWalletId(kPhraseId);
  const QString before = account.name();
  ASSERT_FALSE(before.isEmpty());
  EXPECT_TRUE(account.hasMnemonic());
  EXPECT_EQ(account.verifyKindLabel(), "Biometric identification") << "no stored kind reads biometric";

  // The service's own text reaches the user as the toast, and the name shown goes back to, or
  // stays at, the one before.
  fx.answer("WalletApi.updateWalletGroupName", fake::Answer::fail(1001, "name refused"));
  account.rename("Savings");
  ASSERT_TRUE(waitFor([&] { return !toasts.empty(); }));
  EXPECT_EQ(toasts.back(), "name refused");
  EXPECT_EQ(account.name(), before);

  account.rename(QString(31, 'n'));  // too long: not sent
  fx.answer("WalletApi.updateWalletGroupName", fake::Answer::ok());
  account.rename("Savings");
  ASSERT_TRUE(waitFor([&] { return account.name() == "Savings"; }));
  // Counts the renames that were sent: the refused one and the accepted one. The name of 31
  // characters would have made it three.
  EXPECT_EQ(fx.fakeOf(fake::Host::wallet).requests("PUT", "/v1/wallet-groups").size(), 2u);
}

}  // namespace
}  // namespace korvella::wallet_screens
