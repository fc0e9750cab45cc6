/*
 * Drives the pager by hand, with the test playing the data source: it reads page requests from one
 * signal spy, answers with deliver() or fail(), and checks the outcome on a second spy. The
 * answers carry a page number, which has to match the request in progress. A separate case checks
 * how a row's width is split between columns.
 */
#include "app/pages/web_pc/components/src/ratio_row_pager.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

namespace korvella::webpc {
namespace {

// Makes consecutive integers, so a row's value equals its index when the pages join without gap or
// overlap.
QVariantList rows(int from, int count) {
  QVariantList out;
  for (int i = 0; i < count; ++i) out.append(from + i);
  return out;
}

// The outcome is the second argument of settled; the signal must have been emitted at least once,
// as last() needs a non-empty spy.
RatioRowPager::Outcome lastOutcome(const QSignalSpy& spy) { return spy.last().at(1).value<RatioRowPager::Outcome>(); }

TEST(RatioRowPager, PagesOf50Then3EndWithNoMoreAndARefreshStartsAgain) {
  RatioRowPager pager;
  QSignalSpy asked(&pager, &RatioRowPager::pageRequested);
  QSignalSpy settled(&pager, &RatioRowPager::settled);
  pager.loadMore();  // nothing before the first page
  pager.refresh();
  pager.refresh();  // two at once: one request
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(asked.at(0), (QVariantList{1, 50}));
  EXPECT_TRUE(pager.firstLoad());
  pager.deliver(1, rows(0, 50));
  EXPECT_EQ(lastOutcome(settled), RatioRowPager::Success);
  pager.loadMore();
  EXPECT_EQ(asked.last(), (QVariantList{2, 50}));
  pager.deliver(2, rows(50, 3));
  EXPECT_EQ(pager.rowCount(), 53);
  EXPECT_EQ(lastOutcome(settled), RatioRowPager::NoMore);
  EXPECT_EQ(pager.data(pager.index(52), Qt::UserRole), QVariant(52));

  pager.refresh();
  // The old rows go as soon as the refresh starts, before its answer arrives.
  EXPECT_EQ(pager.rowCount(), 0);
  EXPECT_EQ(asked.last(), (QVariantList{1, 50}));
  pager.deliver(1, rows(0, 3));
  EXPECT_EQ(pager.rowCount(), 3);
  EXPECT_EQ(lastOutcome(settled), RatioRowPager::Success);  // a short refresh is still a success
}

TEST(RatioRowPager, AFailedFirstLoadOffersAReloadAndAFailedLoadMoreKeepsRowsAndThePage) {
  RatioRowPager pager;
  QSignalSpy asked(&pager, &RatioRowPager::pageRequested);
  QSignalSpy settled(&pager, &RatioRowPager::settled);
  pager.refresh();
  pager.fail(1);
  EXPECT_TRUE(pager.firstLoad());
  EXPECT_TRUE(pager.firstLoadFailed());
  EXPECT_FALSE(pager.loading());
  EXPECT_EQ(lastOutcome(settled), RatioRowPager::Failed);
  pager.refresh();
  pager.deliver(1, rows(0, 50));
  EXPECT_FALSE(pager.firstLoadFailed());

  pager.loadMore();
  pager.fail(2);
  EXPECT_EQ(pager.rowCount(), 50);
  EXPECT_EQ(lastOutcome(settled), RatioRowPager::Failed);
  pager.loadMore();
  EXPECT_EQ(asked.last(), (QVariantList{2, 50}));  // the failed page again, none skipped
  // A late answer to a page no longer asked for changes nothing.
  pager.deliver(7, rows(0, 50));
  EXPECT_EQ(pager.rowCount(), 50);
  // Page 2 is still awaited, so the stray answer must not end the loading state either.
  EXPECT_TRUE(pager.loading());
}

TEST(RatioRowPager, ColumnsShareTheWidthByRatio) {
  // The ratios sum to 390, so each unit gets 780 / 390 = 2 px: 150 becomes 300 and 90 becomes 180.
  const auto w = ratioColumnWidths({150, 90, 150}, 780);
  ASSERT_EQ(w.size(), 3);
  EXPECT_DOUBLE_EQ(w[0], 300);
  EXPECT_DOUBLE_EQ(w[1], 180);
  EXPECT_DOUBLE_EQ(w[2], 300);
  // A zero sum gives zero widths instead of a division by zero.
  EXPECT_EQ(ratioColumnWidths({0, 0}, 100), (QList<qreal>{0, 0}));
  EXPECT_TRUE(ratioColumnWidths({}, 100).isEmpty());
}

}  // namespace
}  // namespace korvella::webpc
