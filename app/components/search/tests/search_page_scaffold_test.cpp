/*
 * Drives the paging model with an in-memory loader that records each request and can be held or
 * made to fail. The tests compare the recorded requests with the model's rows, keys and flags,
 * which shows both what was loaded and what was rightly not asked for. Awaited calls cover plain
 * paging, while the event loop is run by hand where a load starts without a task to await or a
 * pause has to pass.
 */
#include "app/components/search/src/search_page_scaffold.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include <qcoro/qcorosignal.h>

#include "app/utils/src/keyed_debouncer.h"
#include "tools/testing/await.h"

namespace korvella::components {
namespace {

using korvella::testing::await;

// One recorded request; current is the number of items the model passed along, not the items
// themselves.
struct Call {
  QString keyword;
  int page = 0, size = 0, current = 0;
};

// Items "<keyword>-<n>" for any keyword, `total` of them; a load can be held until released, or fail.
class MemoryLoader : public SearchPageLoader {
  Q_OBJECT
 public:
  int total = 0;
  bool hold = false;
  bool fail = false;
  std::vector<Call> calls;
  // The call is recorded before the hold, so calls counts loads that have started, not those that
  // have finished. fail is read after the hold and can still be changed while a load waits.
  QCoro::Task<QVariantList> fetchPage(QVariantList current, QString keyword, SearchPagination page) override {
    calls.push_back({keyword, page.page, page.size, int(current.size())});
    if (hold) co_await qCoro(this, &MemoryLoader::released);
    if (fail) throw std::runtime_error("offline");
    QVariantList out;
    // Page 3 of size 20 starts at 40, and with a total of 45 it yields items 40 to 44. A page past
    // the end is empty.
    const int first = (page.page - 1) * page.size;
    for (int i = first; i < std::min(total, first + page.size); ++i) out.push_back(keyword + "-" + QString::number(i));
    co_return out;
  }
 signals:
  void released();
};

// The loader is declared before the model, so it outlives the model. A pageSize of 0 leaves the
// model at its default of 50.
struct Fixture {
  MemoryLoader loader;
  SearchPageScaffoldModel model;
  explicit Fixture(int total, int pageSize = 0) {
    loader.total = total;
    model.setLoader(&loader);
    model.setPageSize(pageSize);
  }
};

TEST(SearchPageScaffold, PagesOfFiftyUnlessGivenAndAShortPageEnds) {
  struct Case {
    int total;
    bool hasNext;
  };
  // The two sides of the limit: 49 items are a short page, while 50 fill it and leave the end
  // unknown.
  for (const Case c : {Case{49, false}, Case{50, true}}) {
    Fixture f(c.total);
    await(f.model.loadPage(false));
    ASSERT_EQ(f.loader.calls.size(), 1u);
    EXPECT_EQ(f.loader.calls[0].page, 1);
    EXPECT_EQ(f.loader.calls[0].size, 50);
    EXPECT_EQ(f.model.hasNextPage(), c.hasNext) << c.total;
    // Scrolling near the end asks for page 2 only while there is one.
    f.model.rowShown(c.total - 2);
    // Lets the event loop run once, so that an unwanted request would show in the count.
    QTest::qWait(0);
    EXPECT_EQ(f.loader.calls.size(), c.hasNext ? 2u : 1u) << c.total;
    if (c.hasNext) {
      EXPECT_EQ(f.loader.calls[1].page, 2);
      EXPECT_EQ(f.loader.calls[1].current, 50);
    }
  }
}

TEST(SearchPageScaffold, NoItemsShowEmptyWithoutKeywordAndNotFoundWithOne) {
  Fixture f(0);
  // Before the first load the list is unknown rather than empty, so no empty view may show.
  EXPECT_FALSE(f.model.showEmpty());  // nothing asked yet
  await(f.model.loadPage(false));
  EXPECT_TRUE(f.model.showEmpty());
  EXPECT_FALSE(f.model.showNotFound());
  f.model.submitKeyword("zz");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.model.loading(); }));
  EXPECT_FALSE(f.model.showEmpty());
  EXPECT_TRUE(f.model.showNotFound());
}

TEST(SearchPageScaffold, RefreshAfterFivePagesHoldsPageOneOnly) {
  Fixture f(1000, 10);
  for (int i = 0; i < 5; ++i) await(f.model.loadPage(false));
  EXPECT_EQ(f.model.keys(), (std::vector<int>{1, 2, 3, 4, 5}));
  // The fifth request was made with the four earlier pages of 10 in place.
  EXPECT_EQ(f.loader.calls.back().current, 40);
  QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy reset(&f.model, &QAbstractItemModel::modelReset);
  await(f.model.onRefresh());
  EXPECT_EQ(f.loader.calls.back().page, 1);
  EXPECT_EQ(f.loader.calls.back().current, 0);
  EXPECT_EQ(f.model.keys(), std::vector<int>{1});
  EXPECT_EQ(f.model.count(), 10);
  // All 50 old rows leave in one removal and no reset is sent.
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(reset.count(), 0);
}

TEST(SearchPageScaffold, EditsCutTheItemsIntoPagesAgain) {
  Fixture f(45, 20);
  for (int i = 0; i < 3; ++i) await(f.model.loadPage(false));
  ASSERT_EQ(f.model.pageLengths(), (std::vector<int>{20, 20, 5}));
  // The nearest indexes outside 0 to 44; neither may change the rows.
  for (int outside : {-1, 45}) {
    f.model.removeDataByIndex(outside);
    f.model.updateData(outside, "x");
  }
  EXPECT_EQ(f.model.count(), 45);
  QSignalSpy removed(&f.model, &QAbstractItemModel::rowsRemoved);
  f.model.removeDataByIndex(3);
  EXPECT_EQ(removed.count(), 1);
  EXPECT_EQ(f.model.pageLengths(), (std::vector<int>{20, 20, 4}));
  EXPECT_EQ(f.model.keys(), (std::vector<int>{1, 2, 3}));
  // The keyword is empty, so items read "-0", "-1" and so on. With row 3 gone, "-4" has moved up
  // into its place.
  EXPECT_EQ(f.model.items().at(3).toString(), "-4");

  f.model.updateData(0, "first");
  EXPECT_EQ(f.model.data(f.model.index(0), SearchPageScaffoldModel::ItemRole).toString(), "first");
  f.model.removeData(QVariant("first"));
  f.model.removeData(QVariant("absent"));
  // 45 less the row removed by index and the one equal to "first"; "absent" takes nothing away.
  EXPECT_EQ(f.model.count(), 43);
  // The list ended with the short page; nothing is fetched to fill the gaps.
  EXPECT_EQ(f.loader.calls.size(), 3u);
}

TEST(SearchPageScaffold, RemovingTheOnlyItemLeavesNoPages) {
  Fixture f(1);
  await(f.model.loadPage(false));
  f.model.removeDataByIndex(0);
  EXPECT_TRUE(f.model.pageLengths().empty());
  EXPECT_TRUE(f.model.keys().empty());
  // The first load did take place, so a list emptied by an edit shows the same view as an empty
  // result.
  EXPECT_TRUE(f.model.showEmpty());
}

TEST(SearchPageScaffold, KeywordTypedDuringALoadReloadsPageOneWhenItEnds) {
  Fixture f(100, 10);
  await(f.model.loadPage(false));
  f.loader.hold = true;
  f.model.fetchNextPage();  // page 2 for ""
  ASSERT_TRUE(f.model.newPageLoading());
  f.model.submitKeyword("mi");  // refresh asked for while page 2 loads
  // The submit only leaves a note for the running load; no third request starts yet.
  EXPECT_EQ(f.loader.calls.size(), 2u);
  // Cleared before the release, otherwise the reload that follows would wait for a signal that
  // never comes.
  f.loader.hold = false;
  emit f.loader.released();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.model.loading(); }));
  ASSERT_EQ(f.loader.calls.size(), 3u);
  EXPECT_EQ(f.loader.calls[2].keyword, "mi");
  EXPECT_EQ(f.loader.calls[2].page, 1);
  EXPECT_EQ(f.model.keys(), std::vector<int>{1});
  // Rows of the dropped page would begin with "-", so a mixture of the two keywords would be
  // noticed.
  for (const auto& item : f.model.items()) EXPECT_TRUE(item.toString().startsWith("mi-"));
}

TEST(SearchPageScaffold, AFailedPageKeepsTheRowsAndReloadLoadsIt) {
  Fixture f(100, 10);
  await(f.model.loadPage(false));
  f.loader.fail = true;
  await(f.model.loadPage(false));
  EXPECT_TRUE(f.model.newPageError());
  EXPECT_EQ(f.model.error(), "offline");
  EXPECT_EQ(f.model.count(), 10);
  // Row 9 of 10 is near enough to the end to load; only the error holds it back.
  f.model.rowShown(9);  // no retry by itself
  QTest::qWait(0);
  EXPECT_EQ(f.loader.calls.size(), 2u);
  f.loader.fail = false;
  // An explicit call does retry. The failed page left no key, so page 2 is requested again.
  await(f.model.loadPage(false));
  EXPECT_FALSE(f.model.hasError());
  EXPECT_EQ(f.loader.calls.back().page, 2);
  EXPECT_EQ(f.model.count(), 20);
}

TEST(SearchPageScaffold, EveryScaffoldDebouncesUnderItsOwnTag) {
  Fixture a(5), b(5);
  a.model.setProperty("debounceMs", 30);
  b.model.setProperty("debounceMs", 30);
  EXPECT_NE(a.model.debounceTag(), b.model.debounceTag());
  a.model.search("a");
  b.model.search("b");
  // Under a shared tag the second search would replace the first, and one loader would never be
  // called.
  ASSERT_TRUE(QTest::qWaitFor([&] { return a.loader.calls.size() == 1 && b.loader.calls.size() == 1; }, 10000));
  EXPECT_EQ(a.loader.calls[0].keyword, "a");
  EXPECT_EQ(b.loader.calls[0].keyword, "b");
  // A submit drops its own pending pause: one load, not two.
  a.model.search("ab");
  a.model.submitKeyword("ab");
  EXPECT_FALSE(app::utils::KeyedDebouncer::pending(a.model.debounceTag()));
  // Twice the 30 ms pause, so a search that had survived the submit would have fired by now.
  QTest::qWait(60);
  // One load for "a" and one for the submitted "ab".
  EXPECT_EQ(a.loader.calls.size(), 2u);
}

TEST(SearchPageScaffold, APendingSearchDoesNotReachARemovedScaffold) {
  MemoryLoader loader;
  QString tag;
  {
    // The inner scope destroys the model while its search is still waiting; the loader and the tag
    // live on for the checks.
    SearchPageScaffoldModel model;
    model.setLoader(&loader);
    model.setProperty("debounceMs", 10);
    model.search("gone");
    tag = model.debounceTag();
  }
  EXPECT_FALSE(app::utils::KeyedDebouncer::pending(tag));
  QTest::qWait(30);
  EXPECT_TRUE(loader.calls.empty());
}

}  // namespace
}  // namespace korvella::components

#include "search_page_scaffold_test.moc"
