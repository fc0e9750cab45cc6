/*
 * Checks paging by page number: a refresh asks for page 1, a further load for the page after the
 * last one that succeeded, and the rows gather in one list. A scripted loader records the requests
 * and serves numbered rows, so a value alone shows which page it came from. A test fills in the
 * script, builds the mixin on its loader, starts refreshes or loads, and reads the returned
 * result, the rows and the controller's indicators.
 */
#include "app/mixins/pagination_mixin.h"
#include "app/mixins/tests/await_task.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <optional>
#include <stdexcept>

namespace korvella::mixins {
namespace {

using testing::await;
using testing::collect;

// Pages of `sizes[n]` numbered rows (page*100 + i) held until the test opens `gate`; pages in `failing` raise.
struct ScriptedPages {
  std::vector<Pagination> asked;
  std::map<int, int> sizes;
  std::set<int> failing;
  std::optional<SharedResult<bool>> gate;
  // Size, failure and gate are read when the mixin calls and passed on by value, so changing the
  // sizes later does not touch a load already waiting. A page without an entry in `sizes` comes
  // back empty.
  PaginationMixin<int>::Loader loader() {
    return [this](Pagination p) -> QCoro::Task<std::vector<int>> {
      asked.push_back(p);
      const int size = sizes.contains(p.pageNumber) ? sizes[p.pageNumber] : 0;
      const bool fail = failing.contains(p.pageNumber);
      return
          [](int page, int size, bool fail, std::optional<SharedResult<bool>> gate) -> QCoro::Task<std::vector<int>> {
            if (gate) co_await *gate;
            if (fail) throw std::runtime_error("refused");
            std::vector<int> rows;
            for (int i = 0; i < size; ++i) rows.push_back(page * 100 + i);
            co_return rows;
          }(p.pageNumber, size, fail, gate);
    };
  }
};

TEST(PaginationMixin, ConcurrentRefreshesShareOneLoad) {
  ScriptedPages pages;
  pages.sizes = {{1, 3}};
  pages.gate = SharedResult<bool>();
  PaginationMixin<int> mixin(pages.loader());
  std::optional<IndicatorResult> first, second;
  collect(mixin.onRefresh(), &first);
  collect(mixin.onRefresh(), &second);
  // Both refreshes were started before the gate opened, so the second joins the first instead of
  // asking again.
  EXPECT_TRUE(mixin.loading());
  pages.gate->set(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return first && second; }, 10000));
  EXPECT_EQ(pages.asked.size(), 1u);
  EXPECT_EQ(*first, IndicatorResult::success);
  EXPECT_EQ(*second, IndicatorResult::success);
  EXPECT_FALSE(mixin.loading());
  // The shared refresh is over: the next one loads again.
  pages.gate.reset();
  await(mixin.onRefresh());
  EXPECT_EQ(pages.asked.size(), 2u);
}

TEST(PaginationMixin, FullPagesGoOnAndAShortLoadEndsTheList) {
  ScriptedPages pages;
  // Fifty rows make a full page, so a further load may follow; page 3 has no entry here, and its
  // empty answer ends the list.
  pages.sizes = {{1, 50}, {2, 50}};
  PaginationMixin<int> mixin(pages.loader());
  EXPECT_EQ(await(mixin.onRefresh()), IndicatorResult::success);
  EXPECT_EQ(await(mixin.onLoad()), IndicatorResult::success);
  EXPECT_EQ(pages.asked.back().pageNumber, 2);
  EXPECT_EQ(mixin.controller().refreshResult(), IndicatorResult::success);
  EXPECT_EQ(await(mixin.onLoad()), IndicatorResult::noMore);  // page 3 is empty
  EXPECT_EQ(pages.asked.back().pageNumber, 3);
  EXPECT_EQ(mixin.controller().loadResult(), IndicatorResult::noMore);
  EXPECT_EQ(mixin.items().size(), 100u);
  EXPECT_EQ(mixin.items()[50], 200);
}

TEST(PaginationMixin, AShortRefreshIsSuccessWithExactlyItsRows) {
  ScriptedPages pages;
  pages.sizes = {{1, 50}, {2, 50}};
  PaginationMixin<int> mixin(pages.loader());
  await(mixin.onRefresh());
  await(mixin.onLoad());
  // Three rows are short of a full page, yet the refresh reports success and the load indicator
  // stays at success, unlike a short load, which ends the list.
  pages.sizes = {{1, 3}};
  EXPECT_EQ(await(mixin.onRefresh()), IndicatorResult::success);
  EXPECT_EQ(mixin.items(), (std::vector<int>{100, 101, 102}));
  EXPECT_EQ(mixin.pagination().pageNumber, 1);
  EXPECT_EQ(mixin.controller().loadResult(), IndicatorResult::success);
}

TEST(PaginationMixin, AFailedLoadKeepsRowsAndAsksTheSamePageAgain) {
  ScriptedPages pages;
  pages.sizes = {{1, 50}, {2, 50}};
  pages.failing = {2};
  int rebuilds = 0;
  PaginationMixin<int> mixin(pages.loader(), [&] { ++rebuilds; });
  await(mixin.onRefresh());
  EXPECT_EQ(await(mixin.onLoad()), IndicatorResult::fail);
  EXPECT_EQ(mixin.items().size(), 50u);
  EXPECT_FALSE(mixin.loading());
  // A failure does not move the page number on: the retry asks for 2, not 3, and its first row, 2
  // * 100 + 0 = 200, lands at index 50 behind the kept rows.
  pages.failing.clear();
  EXPECT_EQ(await(mixin.onLoad()), IndicatorResult::success);
  EXPECT_EQ(pages.asked.back().pageNumber, 2);
  EXPECT_EQ(mixin.items()[50], 200);
  EXPECT_GT(rebuilds, 0);
}

TEST(PaginationMixin, KeptRowsStayUntilTheNewFirstPage) {
  ScriptedPages pages;
  pages.sizes = {{1, 2}};
  PaginationMixin<int> mixin(pages.loader());
  await(mixin.onRefresh());
  pages.sizes = {{1, 1}};
  // The gate holds the answer back so that the rows can be looked at between request and reply.
  pages.gate = SharedResult<bool>();
  std::optional<IndicatorResult> kept;
  collect(mixin.onRefresh(false), &kept);
  EXPECT_EQ(mixin.items(), (std::vector<int>{100, 101}));
  pages.gate->set(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return kept.has_value(); }, 10000));
  EXPECT_EQ(mixin.items(), (std::vector<int>{100}));

  // With clearing, the rows go at once.
  pages.gate = SharedResult<bool>();
  std::optional<IndicatorResult> cleared;
  collect(mixin.onRefresh(), &cleared);
  EXPECT_TRUE(mixin.items().empty());
  pages.gate->set(true);
  // The pending load refers to `cleared`, the mixin and the script, all local, so it must finish
  // before the test returns.
  ASSERT_TRUE(QTest::qWaitFor([&] { return cleared.has_value(); }, 10000));
}

TEST(PaginationMixin, AFailedFirstLoadKeepsTheFirstLoadFlag) {
  ScriptedPages pages;
  pages.failing = {1};
  PaginationMixin<int> mixin(pages.loader());
  EXPECT_EQ(await(mixin.onRefresh()), IndicatorResult::fail);
  EXPECT_TRUE(mixin.firstLoad());
  EXPECT_TRUE(mixin.items().empty());
  pages.failing.clear();
  pages.sizes = {{1, 1}};
  await(mixin.onRefresh());
  EXPECT_FALSE(mixin.firstLoad());
}

TEST(PaginationMixin, RemoveDataTakesTheFirstEqualItem) {
  ScriptedPages pages;
  PaginationMixin<int> mixin(pages.loader());
  // Rows can be added without a load; removal compares values, and a value that is absent changes
  // nothing.
  mixin.addDataList({1, 2, 1});
  mixin.removeData(1);
  EXPECT_EQ(mixin.items(), (std::vector<int>{2, 1}));
  mixin.removeData(7);
  EXPECT_EQ(mixin.items(), (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace korvella::mixins
