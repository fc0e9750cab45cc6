// The backup marks over a real per-user preference box: a listing marks every listed wallet, even one not on
// this device, and never clears a wallet missing from it; the manual mark stays.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "app/pages/web3_wallet/src/wallet_screens.h"
#include "boxes/src/boxes.h"
#include "boxes/src/secure_store.h"
#include "tools/testing/await.h"

namespace korvella::wallet_screens {
namespace {

using korvella::testing::await;

class BackupStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = boxes::boxesSettings();
    s = boxes::BoxesSettings{};
    s.documentsFolder = dir.path();
    s.secureStore = std::make_shared<secure_store::FileSecureStore>(QDir(dir.path()).filePath("keys"));
    await(boxes::openDatabase("42"));
  }
  void TearDown() override {
    if (boxes::Boxes::opened) await(boxes::Boxes::close());
    boxes::boxesSettings() = {};
  }
  QTemporaryDir dir;
};

TEST_F(BackupStatusTest, ListingsMarkAndNeverClear) {
  WalletBackupStatusTracker kept("kept");
  await(kept.markCloudBackedUp());
  await(WalletBackupStatusTracker::syncFromFiles({"elsewhere.Old.phone", "a1.Main"}));
  EXPECT_TRUE(WalletBackupStatusTracker("elsewhere").isCloudBackedUp());
  EXPECT_TRUE(WalletBackupStatusTracker("a1").isBackedUp());
  EXPECT_TRUE(kept.isCloudBackedUp());

  WalletBackupStatusTracker fresh("fresh");
  EXPECT_FALSE(fresh.isBackedUp());
  await(fresh.markManuallyBackedUp());
  await(fresh.clearCloudBackup());
  EXPECT_TRUE(fresh.isManuallyBackedUp());
  EXPECT_FALSE(fresh.isCloudBackedUp());
  EXPECT_TRUE(fresh.isBackedUp());
}

// "Go to Backup" runs the identity check first; without a cloud store a verified backup ends in "Backup failed"
// and leaves the status unmarked, an unverified one tries nothing.
TEST_F(BackupStatusTest, GoToBackupVerifiesThenFailsWithoutAStore) {
  struct Case {
    BiometricAuthenticationResults platform;
    QStringList toasts;
  };
  const Case cases[] = {
      {BiometricAuthenticationResults::success, {"Backup failed"}},
      {BiometricAuthenticationResults::fail, {}},
  };
  const auto platformCheck = biometricCheck();
  for (const auto& c : cases) {
    int checks = 0;
    biometricCheck() = [&]() -> QCoro::Task<BiometricAuthenticationResults> {
      ++checks;
      co_return c.platform;
    };
    WalletCloudBackup page;  // no route: a wallet with no id, so the biometric kind
    ASSERT_FALSE(page.backedUp());
    QSignalSpy toasted(&page, &WalletCloudBackup::toasted);
    page.act();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.busy(); }, 10000));
    page.act();  // a second press after the first ended runs again
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page.busy(); }, 10000));
    EXPECT_EQ(checks, 2);
    QStringList texts;
    for (const auto& args : toasted) texts << args.at(0).toString();
    EXPECT_EQ(texts, c.toasts + c.toasts);
    EXPECT_FALSE(WalletBackupStatusTracker("").isCloudBackedUp());
  }
  biometricCheck() = platformCheck;
}

}  // namespace
}  // namespace korvella::wallet_screens
