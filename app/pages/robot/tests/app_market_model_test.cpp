// The phone market's model over the loopback store: the strip's cut, the view-all filter, a search only with
// the focus, the added section after a cleared keyword, re-marking after an add without a store read, and
// the profile record written from the store entry.
#include "app/pages/robot/components/src/app_market_model.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "app/pages/robot/tests/robot_test_support.h"
#include "business_layer/src/providers/user/users_store.h"

namespace korvella::robot {
namespace {

// Turns the event loop until `done` holds, for at most 10 s.
template <class F>
bool spin(F done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < 10000) QTest::qWait(5);
  // The condition is asked once more after the loop, so one that came true during the last wait
  // still counts. A timeout gives false and fails nothing by itself, which is why callers wrap the
  // call in ASSERT_TRUE.
  return done();
}

class AppMarketModelTest : public testing::RobotTest {
 protected:
  void SetUp() override {
    RobotTest::SetUp();
    seedStore(21);  // 23 apps in the store
  }
  // Waits until the model's refresh has come back.
  void settle(AppMarketModel& m) {
    // Both must be over: the model's own loading and the refresh of the added apps of c1, the
    // community this helper is fixed to. A failed ASSERT leaves just this helper, so the test body
    // would carry on after it.
    ASSERT_TRUE(spin([&] { return !m.loading() && !c.read(appIntegrationProvider(std::string("c1"))).refreshing; }));
  }
  std::vector<std::string> addedIds(int n) {
    std::vector<std::string> ids;
    // Pads to two digits, so n may go up to 99; 2 gives 700000000000000002, which is
    // testing::kDice.
    for (int i = 1; i <= n; ++i) ids.push_back("7000000000000000" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    return ids;
  }
  // The path is compared whole, so a read of /v1/app-store/apps does not count.
  size_t storePages() const { return requests("GET", "/v1/app-store").size(); }
};

TEST(AppMarketRules, TheStripCutsLongNamesAndTheFilterIgnoresLetterCase) {
  // 19 characters come back as the first 15, while a name of exactly 15 stays whole.
  EXPECT_EQ(stripName(QStringLiteral("Twenty characters!!")), QStringLiteral("Twenty characte"));
  EXPECT_EQ(stripName(QStringLiteral("Fifteen chars!!")), QStringLiteral("Fifteen chars!!"));
  std::vector<models::RobotListResult> added(3);
  added[0].name = "dice";
  added[1].name = "Weather";
  added[2].name = "Paradice Isle";
  struct Case {
    const char* filter;
    std::vector<std::string> names;
  };
  // "DICE" is also found inside "Paradice Isle", so the match may sit anywhere in the name. An
  // empty filter keeps the whole list, and the input order is kept.
  for (const Case& k : {Case{"DICE", {"dice", "Paradice Isle"}}, Case{"", {"dice", "Weather", "Paradice Isle"}},
                        Case{"storm", {}}}) {
    std::vector<std::string> names;
    for (const auto& a : filterAddedApps(added, QString::fromUtf8(k.filter))) names.push_back(a.name);
    EXPECT_EQ(names, k.names) << k.filter;
  }
}

TEST_F(AppMarketModelTest, TwelveAddedAppsShowTenInTheStripAndAllInTheSheet) {
  addApps("c1", addedIds(12));
  AppMarketModel market;
  market.setCommunityId(QStringLiteral("c1"));
  settle(market);
  EXPECT_TRUE(market.showAdded());
  EXPECT_TRUE(market.showAllButton());
  EXPECT_EQ(market.stripApps().size(), 10);
  EXPECT_EQ(market.addedApps({}).size(), 12);
  // These ten are store rows, not the strip: the count is also ten where fewer apps are added.
  EXPECT_EQ(market.count(), 10);
  // The sheet only watches the page's market: it reads the same twelve and asks the store nothing.
  const size_t pages = storePages();
  AppMarketModel sheet;
  // Set before the community id, so that setCommunityId already finds the model watching. The
  // property goes by name: after a rename this would still compile and just create a dynamic
  // property.
  sheet.setProperty("watchOnly", true);
  sheet.setCommunityId(QStringLiteral("c1"));
  EXPECT_EQ(sheet.addedApps(QStringLiteral("DICE")).size(), 1);
  EXPECT_EQ(storePages(), pages);
}

TEST_F(AppMarketModelTest, ASearchRunsOnlyWithTheFocusAndClearingItBringsTheAddedAppsBack) {
  addApps("c1", addedIds(2));
  AppMarketModel market;
  market.setCommunityId(QStringLiteral("c1"));
  settle(market);
  const size_t pages = storePages();
  market.searchDelivered(QStringLiteral("dice"));  // restored while the field has no focus
  settle(market);
  EXPECT_EQ(storePages(), pages);
  EXPECT_EQ(market.count(), 10);

  market.focusChanged(true);
  // The same word again: the delivery ignored above must not be remembered as already searched.
  market.searchDelivered(QStringLiteral("dice"));
  settle(market);
  EXPECT_EQ(market.count(), 1);
  EXPECT_TRUE(market.isSearch());
  EXPECT_FALSE(market.showAdded());

  market.searchDelivered(QString());
  settle(market);
  EXPECT_FALSE(market.isSearch());
  EXPECT_TRUE(market.showAdded());
  EXPECT_EQ(market.count(), 10);
}

TEST_F(AppMarketModelTest, AnAppAddedElsewhereReadsAddedInPlaceWithoutAStoreRead) {
  AppMarketModel market;
  market.setCommunityId(QStringLiteral("c1"));
  settle(market);
  ASSERT_EQ(market.count(), 10);
  // Row 1 is Dice, after Weather Bot. The index is used again after the add, which works because
  // the model is not reset in between.
  const QModelIndex dice = market.index(1);
  EXPECT_FALSE(market.data(dice, AppMarketModel::AddedRole).toBool());
  const size_t pages = storePages();
  // The spies start after the first load has settled, so its signals are not counted.
  QSignalSpy resets(&market, &QAbstractItemModel::modelReset);
  QSignalSpy changed(&market, &QAbstractItemModel::dataChanged);
  // This changes the service's table alone; the model learns of it through refreshAddedApp.
  addApps("c1", {testing::kDice});
  market.refreshAddedApp();
  ASSERT_TRUE(spin([&] { return market.data(dice, AppMarketModel::AddedRole).toBool(); }));
  EXPECT_EQ(storePages(), pages);
  EXPECT_EQ(resets.count(), 0);
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(AppMarketModelTest, OpeningABotWritesItsStoreEntryIntoTheLocalUser) {
  // Must be in the table before the model loads its entries, since storeApp leaves the icon empty
  // and the avatar is checked below.
  fx.state.tables["appStore"][testing::kDice]["icon"] = "dice.png";
  AppMarketModel market;
  market.setCommunityId(QStringLiteral("c1"));
  settle(market);
  EXPECT_EQ(market.prepareProfile(QString::fromLatin1(testing::kDice)), QString::fromLatin1(testing::kDiceBot));
  // The bot id comes back at once, but the user record arrives later, hence the wait.
  ASSERT_TRUE(spin([&] { return c.read(bl::userProvider(std::string(testing::kDiceBot))).has_value(); }));
  const auto& bot = *c.read(bl::userProvider(std::string(testing::kDiceBot)));
  EXPECT_EQ(bot.nickname, "Dice");
  EXPECT_EQ(bot.username, "Dice");
  EXPECT_EQ(bot.avatar, "dice.png");
  EXPECT_TRUE(bot.bot);
  EXPECT_EQ(market.prepareProfile(QStringLiteral("unknown")), QString());
}

}  // namespace
}  // namespace korvella::robot
