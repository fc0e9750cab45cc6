// The app market of community "c1" against the loopback store: paging and its end, the added section, the
// keyword, shared refreshes, a stale load-more, re-marking rows, and failures.
#include "app/pages/robot/providers/app_integration.h"

#include <memory>

#include "app/pages/robot/tests/robot_test_support.h"

namespace korvella::robot {
namespace {

using korvella::testing::await;
using mixins::IndicatorResult;

// Drives a real `AppMarketPaging` for one community; the helpers read the market's state and the
// logged requests, so a test can check both what is held and what was asked.
class AppMarketTest : public testing::RobotTest {
 protected:
  void SetUp() override {
    RobotTest::SetUp();
    paging = std::make_unique<AppMarketPaging>(c, "c1", controller);
  }
  void TearDown() override {
    // Goes first because it holds a reference to the container `c` and a subscription in it.
    paging.reset();
    RobotTest::TearDown();
  }
  const AppIntegrationPageState& state() { return c.read(appIntegrationProvider(std::string("c1"))); }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const auto& row : state().allList) out.push_back(row->robot.name);
    return out;
  }
  std::vector<fake::LoggedRequest> storePages() const { return requests("GET", "/v1/app-store"); }
  size_t addedReads() const { return requests("GET", "/v1/communities/c1/apps").size(); }

  // Declared before `paging`, which keeps a reference to it, so it is destroyed later.
  mixins::ListController controller;
  std::unique_ptr<AppMarketPaging> paging;
};

TEST_F(AppMarketTest, AFullPageAllowsMoreAndAShortOneEndsBothIndicators) {
  struct Case {
    const char* what;
    int apps;
    IndicatorResult refresh, load;
    size_t rows;
  };
  // The page size is 10, so ten apps leave the end open: the refresh gives `success`, and only the
  // load-more that returns no rows gives `noMore`. Nine or none end the list at once.
  const Case cases[] = {{"exactly 10", 10, IndicatorResult::success, IndicatorResult::noMore, 10},
                        {"9", 9, IndicatorResult::noMore, IndicatorResult::noMore, 9},
                        {"none", 0, IndicatorResult::noMore, IndicatorResult::noMore, 0}};
  // The same market serves the whole table, so each refresh must also replace the rows of the case
  // before; the log is cleared to count this case's requests alone.
  for (const auto& k : cases) {
    fx.state.tables["appStore"].clear();
    fake::seedStoreApps(fx.state, "1", k.apps, "c1");
    fx.clearLog();
    EXPECT_EQ(await(paging->refresh()), k.refresh) << k.what;
    EXPECT_EQ(controller.refreshResult(), IndicatorResult::success) << k.what;
    EXPECT_EQ(controller.loadResult(),
              k.refresh == IndicatorResult::noMore ? IndicatorResult::noMore : IndicatorResult::none)
        << k.what;
    EXPECT_EQ(state().allList.size(), k.rows) << k.what;
    if (k.refresh == IndicatorResult::success) {
      EXPECT_EQ(await(paging->load(false)), k.load) << k.what;
      EXPECT_EQ(controller.loadResult(), IndicatorResult::noMore) << k.what;
      ASSERT_EQ(storePages().size(), 2u) << k.what;
      // The second request's cursor is the tenth row's id, still the last row since the load-more
      // added nothing.
      EXPECT_EQ(storePages()[1].request.queryValue("after").toStdString(), state().allList.back()->robot.appId);
    }
    ASSERT_FALSE(storePages().empty());
    EXPECT_EQ(storePages()[0].request.queryValue("after"), "0") << k.what;
    EXPECT_EQ(storePages()[0].request.queryValue("limit"), "10") << k.what;
    EXPECT_EQ(storePages()[0].request.queryValue("community_id"), "c1") << k.what;
    EXPECT_FALSE(paging->loading);
  }
}

TEST_F(AppMarketTest, MoreThanFourAddedAppsOfferTheWholeListAndTheirRowsAreMarked) {
  seedStore(8);
  const std::vector<std::string> ids{"700000000000000001", "700000000000000002", "700000000000000003",
                                     "700000000000000004", "700000000000000005"};
  // Five comes before four so that the button must turn off again on the same market, not just
  // stay at its initial false.
  for (const size_t added : {5u, 4u}) {
    fx.state.tables["addedApps"].clear();
    addApps("c1", std::vector<std::string>(ids.begin(), ids.begin() + added));
    await(paging->refresh());
    EXPECT_EQ(state().isShowAllButton, added > 4) << added;
    EXPECT_TRUE(state().isShowAddedList);
    EXPECT_FALSE(state().isSearch);
    ASSERT_EQ(state().addedList.size(), added);
    ASSERT_EQ(state().allList.size(), 10u);
    // With four added, rows 0 to 3 are marked, and row 4, marked in the round before, no longer
    // is.
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(state().allList[i]->isAdded, i < added) << added << " row " << i;
  }
}

TEST_F(AppMarketTest, AKeywordIsSentHidesTheAddedSectionAndSkipsTheAddedApps) {
  seedStore(21);
  addApps("c1", {"700000000000000001", "700000000000000002"});
  await(paging->refresh());
  ASSERT_TRUE(state().isShowAddedList);
  fx.clearLog();
  // Publishes nothing by itself; the refresh below reads it, skips `queryAdded` and sends it to
  // the store. `addedList` keeps its two apps, but `updateFlag` hides the section.
  paging->market().assignSearch("dice");
  EXPECT_EQ(await(paging->refresh()), IndicatorResult::noMore);
  ASSERT_EQ(storePages().size(), 1u);
  EXPECT_EQ(storePages()[0].request.queryValue("keyword"), "dice");
  EXPECT_EQ(addedReads(), 0u);
  EXPECT_TRUE(state().isSearch);
  EXPECT_FALSE(state().isShowAddedList);
  EXPECT_EQ(names(), std::vector<std::string>{"Dice"});
}

TEST_F(AppMarketTest, ALoadMoreOnAnEmptyCatalogueStartsAtZero) {
  seedStore(3);
  EXPECT_EQ(await(paging->load(false)), IndicatorResult::noMore);
  ASSERT_EQ(storePages().size(), 1u);
  EXPECT_EQ(storePages()[0].request.queryValue("after"), "0");
  EXPECT_EQ(state().allList.size(), 5u);
}

TEST_F(AppMarketTest, TwoRefreshesTogetherShareOneRun) {
  seedStore(21);
  // Holds the store's answer back so the first run is still waiting when the second call comes.
  fx.state.tables["botSwitches"]["storeDelayMs"] = 100;
  auto first = paging->refresh();
  auto second = paging->refresh();
  ASSERT_TRUE(state().refreshing.has_value());
  EXPECT_EQ(await(std::move(first)), IndicatorResult::success);
  EXPECT_EQ(await(std::move(second)), IndicatorResult::success);
  EXPECT_EQ(storePages().size(), 1u);
  EXPECT_EQ(addedReads(), 1u);
  EXPECT_FALSE(state().refreshing.has_value());
}

// Generations here: the first refresh leaves 2, the keyword refresh takes 3 and the load-more
// reads 3 as well. Publishing the refresh makes it 4, so the load-more's page no longer matches
// and comes back as `none`.
TEST_F(AppMarketTest, ALoadMoreOverlappingAKeywordRefreshIsDropped) {
  seedStore(21);
  await(paging->refresh());
  ASSERT_EQ(state().allList.size(), 10u);
  fx.state.tables["botSwitches"]["storeDelayMs"] = 200;
  paging->market().assignSearch("e");
  auto refreshing = paging->refresh();
  auto more = paging->load(false);  // pages on from the old list, answered after the refresh
  EXPECT_EQ(await(std::move(refreshing)), IndicatorResult::success);
  EXPECT_EQ(await(std::move(more)), IndicatorResult::none);
  // First refresh, keyword refresh, load-more, in that order; the last one's cursor is the old
  // list's tenth row, which shows it did page on from that list.
  ASSERT_EQ(storePages().size(), 3u);
  EXPECT_EQ(storePages()[2].request.queryValue("after"), "700000000000000010");
  ASSERT_EQ(state().allList.size(), 10u) << "no rows of the old list's next page";
  // Strictly rising ids rule out a repeated row as well as one out of order.
  for (size_t i = 1; i < state().allList.size(); ++i)
    EXPECT_LT(state().allList[i - 1]->robot.appId, state().allList[i]->robot.appId);
  EXPECT_EQ(names().front(), "Weather Bot");
  EXPECT_EQ(names().back(), "Calendar");
}

TEST_F(AppMarketTest, RefreshAddedAppMarksARowWithoutAStoreRequestAndAFailureEmptiesTheCatalogue) {
  seedStore(8);
  await(paging->refresh());
  // Rows are shared const objects, so this pointer keeps the old unmarked row after re-marking has
  // put a new one in its place.
  const RobotRow before = state().allList[2];
  ASSERT_FALSE(before->isAdded);
  addApps("c1", {before->robot.appId});  // added elsewhere
  fx.clearLog();
  await(paging->market().refreshAddedApp());
  EXPECT_TRUE(storePages().empty());
  ASSERT_EQ(state().allList.size(), 10u);
  EXPECT_TRUE(state().allList[2]->isAdded);
  EXPECT_EQ(state().allList[2]->robot, before->robot);
  EXPECT_FALSE(state().allList[1]->isAdded);
  ASSERT_EQ(state().addedList.size(), 1u);

  // `queryAdded` catches the failure and empties the rows, so `refreshAddedApp` has none left to
  // re-mark.
  fx.answer("BotApi.getAddedApp", fake::Answer::fail(1001, "down"));
  await(paging->market().refreshAddedApp());
  EXPECT_TRUE(state().allList.empty());
}

TEST_F(AppMarketTest, AFailedStorePageReadsAsAnEmptyPageAndIsLogged) {
  seedStore(8);
  fx.answer("BotApi.getAppStore", fake::Answer::fail(1001, "store down"));
  // `AppIntegration::loadData` catches the error, so paging sees zero rows, fewer than 10, and
  // reports `noMore` and not `fail`.
  EXPECT_EQ(await(paging->refresh()), IndicatorResult::noMore);
  EXPECT_TRUE(state().allList.empty());
  EXPECT_EQ(controller.loadResult(), IndicatorResult::noMore);
  EXPECT_TRUE(logs.contains("getAppStore error："));
}

TEST_F(AppMarketTest, EachCommunityHasItsOwnMarketDroppedWhenUnwatched) {
  EXPECT_EQ(appIntegrationProvider(std::string("c1")).toString(), "appIntegrationProvider(c1)");
  seedStore(3);
  await(paging->refresh());
  EXPECT_FALSE(c.exists(appIntegrationProvider(std::string("c2"))));
  paging.reset();
  // The subscription went with `paging`; the flush lets the container drop the unwatched market
  // before the check.
  c.flush();
  EXPECT_FALSE(c.exists(appIntegrationProvider(std::string("c1"))));
  paging = std::make_unique<AppMarketPaging>(c, "c1", controller);
  EXPECT_TRUE(state().allList.empty()) << "a new visit starts from the initial state";
}

}  // namespace
}  // namespace korvella::robot
