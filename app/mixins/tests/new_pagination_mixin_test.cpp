/*
 * Checks a range-paged member list, and the Qt list model over it, against a scripted loader. The
 * mixin turns page numbers, ranges and row reads into requests for fifty rows; the loader notes
 * the range it is asked for, then answers, waits at a gate or throws. A test sets the script,
 * builds the mixin on it, starts loads, and compares the recorded ranges with what the mixin says
 * about its pages, entries and total. The script must outlive the loads, because the loader keeps
 * a pointer to it.
 */
#include "app/mixins/new_pagination_mixin.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <optional>
#include <stdexcept>

#include "app/mixins/tests/await_task.h"
#include "app/mixins/virtual_chunked_list.h"

namespace korvella::mixins {
namespace {

using Item = NewPaginationMixin::Item;

Item memberAt(int64_t n) {
  Item item;
  item.userId = std::to_string(n);
  item.nickname = "m" + std::to_string(n);
  return item;
}

using testing::await;
using testing::collect;

// A member list of `count` rows (user ids are the indices); the starts in `held` wait for the test to open
// their gate, those in `failing` raise; `reported` overrides the total once per start.
struct Members {
  int64_t count = 120;
  std::vector<std::pair<int64_t, int64_t>> asked;
  std::set<int64_t> failing;
  std::map<int64_t, SharedResult<bool>> held;
  std::map<int64_t, int64_t> reported;
  // The outer lambda is an ordinary function that reads the script at the moment of the call. The
  // inner coroutine captures nothing and gets it all as parameters, which are copied into its
  // frame; captures would live in the temporary lambda, which is gone once the coroutine waits at
  // a gate.
  NewPaginationMixin::Loader loader() {
    return [this](int64_t start, int64_t end) -> QCoro::Task<NewPaginationMixin::Page> {
      asked.emplace_back(start, end);
      std::optional<SharedResult<bool>> gate;
      // The copied gate shares its state with the one in the map, so a later `set` on
      // `held[start]` wakes the load.
      if (held.contains(start)) gate = held[start];
      const bool fail = failing.contains(start);
      const int64_t total = reported.contains(start) ? reported[start] : count;
      return [](int64_t start, int64_t end, int64_t count, int64_t total, bool fail,
                std::optional<SharedResult<bool>> gate) -> QCoro::Task<NewPaginationMixin::Page> {
        if (gate) co_await *gate;
        if (fail) throw std::runtime_error("refused");
        NewPaginationMixin::Page page;
        page.total = total;
        // Clipping to `count` makes the last page short: with 120 rows the range 100 to 150 gives
        // 20.
        for (int64_t i = start; i < std::min(end, count); ++i) page.items.push_back(memberAt(i));
        co_return page;
      }(start, end, count, total, fail, gate);
    };
  }
};

TEST(NewPaginationMixin, NegativePageAnswersFalseWithoutLoading) {
  Members members;
  NewPaginationMixin mixin(members.loader(), {});
  EXPECT_FALSE(await(mixin.loadPage(-1)));
  EXPECT_TRUE(members.asked.empty());
}

TEST(NewPaginationMixin, ConcurrentRequestsForAPageShareOneLoad) {
  Members members;
  // Page 3 starts at 3 * 50 = 150, past the default 120 rows, so the list must be longer here.
  members.count = 400;
  members.held[150] = SharedResult<bool>();
  NewPaginationMixin mixin(members.loader(), {});
  std::optional<bool> a, b;
  collect(mixin.loadPage(3), &a);
  collect(mixin.loadPage(3), &b);
  EXPECT_TRUE(mixin.isPageLoading(3));
  members.held[150].set(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return a && b; }, 10000));
  EXPECT_TRUE(*a && *b);
  EXPECT_EQ(members.asked, (std::vector<std::pair<int64_t, int64_t>>{{150, 200}}));
  EXPECT_TRUE(mixin.isPageLoaded(3));
  EXPECT_FALSE(mixin.isPageLoading(3));
  EXPECT_EQ(mixin.itemAt(150)->userId, "150");
  EXPECT_TRUE(await(mixin.loadPage(3)));  // loaded: no new call
  EXPECT_EQ(members.asked.size(), 1u);
}

TEST(NewPaginationMixin, ARefreshDiscardsAPageLoadInFlight) {
  Members members;
  members.held[100] = SharedResult<bool>();
  NewPaginationMixin mixin(members.loader(), {});
  std::optional<bool> page2;
  collect(mixin.loadPage(2), &page2);
  // Only the start 100 is held, so the refresh's own request for page 0 goes through while page 2
  // waits. The late rows then belong to a list that was replaced, and they are dropped.
  EXPECT_EQ(await(mixin.onRefreshData()), IndicatorResult::success);
  members.held[100].set(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page2.has_value(); }, 10000));
  EXPECT_FALSE(*page2);
  EXPECT_FALSE(mixin.isPageLoaded(2));
  EXPECT_FALSE(mixin.isPageLoading(2));
  EXPECT_EQ(mixin.itemAt(100), nullptr);
}

TEST(NewPaginationMixin, TheFirstPositiveTotalStays) {
  Members members;
  members.reported = {{0, 120}, {50, 130}};
  NewPaginationMixin mixin(members.loader(), {});
  await(mixin.loadPage(0));
  await(mixin.loadPage(1));
  EXPECT_EQ(mixin.total(), 120);
  // The model's length setter ends in the mixin's total, where a negative value counts as 0.
  mixin.list()->setLength(-5);
  EXPECT_EQ(mixin.total(), 0);
}

TEST(NewPaginationMixin, LoadDataLoadsEveryPageTheRangeTouches) {
  struct Case {
    int64_t start, end;
    std::vector<std::pair<int64_t, int64_t>> asked;
  };
  // An empty range at 0 still loads page 0. The range 100 to 200 ends on a page boundary, so page
  // 4 is not asked for although 400 rows would have it.
  for (const Case& c : std::vector<Case>{{0, 0, {{0, 50}}}, {100, 200, {{100, 150}, {150, 200}}}}) {
    Members members;
    members.count = 400;
    NewPaginationMixin mixin(members.loader(), {});
    EXPECT_EQ(await(mixin.onLoadData(c.start, c.end)), IndicatorResult::success);
    EXPECT_EQ(members.asked, c.asked) << c.start << ".." << c.end;
  }
  Members failing;
  failing.failing = {50};
  NewPaginationMixin mixin(failing.loader(), {});
  EXPECT_EQ(await(mixin.onLoadData(0, 100)), IndicatorResult::fail);
  EXPECT_TRUE(mixin.isPageLoaded(0));
  EXPECT_FALSE(mixin.isPageLoaded(1));
}

TEST(NewPaginationMixin, NextPageRangeCoversWholePages) {
  EXPECT_EQ(NewPaginationMixin::getNextPageRange(10, 60), (std::pair<int64_t, int64_t>{0, 100}));
  EXPECT_EQ(NewPaginationMixin::getNextPageRange(50, 99), (std::pair<int64_t, int64_t>{50, 100}));
  EXPECT_EQ(NewPaginationMixin::getNextPageRange(0, 0), (std::pair<int64_t, int64_t>{0, 50}));
}

TEST(NewPaginationMixin, RemovalShiftsEntriesAndFetchesTheShortPageAgain) {
  Members members;
  NewPaginationMixin mixin(members.loader(), {});
  await(mixin.loadPage(0));
  EXPECT_FALSE(mixin.removeDataAtIndex(120));  // the total
  EXPECT_FALSE(mixin.removeDataAtIndex(60));   // not loaded
  EXPECT_EQ(mixin.total(), 120);
  EXPECT_TRUE(mixin.removeDataAtIndex(10));
  EXPECT_EQ(mixin.total(), 119);
  // Only page 0 is loaded, so rows 11 to 49 move down to 10 to 48 and there is nothing to fill
  // slot 49.
  EXPECT_EQ(mixin.itemAt(10)->userId, "11");
  EXPECT_EQ(mixin.itemAt(48)->userId, "49");
  EXPECT_EQ(mixin.itemAt(49), nullptr);
  // Page 0 lacks its last slot now, so it is not loaded and the next request fetches it again.
  EXPECT_FALSE(mixin.isPageLoaded(0));
  // The service's list shrinks too, but it still numbers its rows from 0, so the slot 49 fetched
  // again holds user 49.
  members.count = 119;
  EXPECT_TRUE(await(mixin.loadPage(0)));
  EXPECT_EQ(members.asked.back(), (std::pair<int64_t, int64_t>{0, 50}));
  EXPECT_EQ(mixin.itemAt(49)->userId, "49");
}

TEST(NewPaginationMixin, RefreshEndsTheLoadIndicatorByTheTotal) {
  // Exactly 50 rows fit the first page and leave nothing to load; the 51st needs a second page.
  for (auto [count, load] : std::vector<std::pair<int64_t, IndicatorResult>>{
           {50, IndicatorResult::noMore}, {51, IndicatorResult::success}, {0, IndicatorResult::noMore}}) {
    Members members;
    members.count = count;
    NewPaginationMixin mixin(members.loader(), {});
    EXPECT_EQ(await(mixin.onRefreshData()), IndicatorResult::success);
    EXPECT_EQ(mixin.controller().refreshResult(), IndicatorResult::success);
    EXPECT_EQ(mixin.controller().loadResult(), load) << count;
    EXPECT_EQ(mixin.total(), count);
  }
  Members failing;
  failing.failing = {0};
  NewPaginationMixin mixin(failing.loader(), {});
  EXPECT_EQ(await(mixin.onRefreshData()), IndicatorResult::fail);
  EXPECT_EQ(mixin.controller().refreshResult(), IndicatorResult::fail);
  EXPECT_FALSE(mixin.isPageLoading(0));
}

TEST(VirtualChunkedList, PlaceholdersUntilReadingLoadsThePage) {
  Members members;
  members.count = 100000;
  NewPaginationMixin mixin(members.loader(), {});
  auto* list = mixin.list();
  await(mixin.onRefreshData());
  ASSERT_EQ(list->rowCount(), 100000);
  EXPECT_EQ(list->data(list->index(3), VirtualChunkedList::NameRole).toString(), "m3");
  // This read returns the placeholder and, as a side effect, asks for page 70000 / 50 = 1400.
  // Later reads find it loaded, which keeps the requests at two.
  EXPECT_EQ(list->data(list->index(70000), VirtualChunkedList::KindRole).toString(), "placeholder");
  ASSERT_TRUE(QTest::qWaitFor([&] { return mixin.isPageLoaded(1400); }, 10000));
  EXPECT_EQ(list->data(list->index(70000), VirtualChunkedList::KindRole).toString(), "member");
  EXPECT_EQ(members.asked.size(), 2u);
  mixin.removeDataAtIndex(3);
  EXPECT_EQ(list->rowCount(), 99999);
  // Outside the list a read is a placeholder and a removal is refused, not an error.
  for (const int64_t outside : {int64_t(-1), mixin.total()}) {
    EXPECT_FALSE(mixin.itemOrPlaceholder(outside).type.has_value()) << outside;
    EXPECT_FALSE(mixin.itemOrPlaceholder(outside).userId.has_value()) << outside;
    EXPECT_FALSE(mixin.removeDataAtIndex(outside)) << outside;
  }
  EXPECT_EQ(list->rowCount(), 99999);
}

}  // namespace
}  // namespace korvella::mixins
