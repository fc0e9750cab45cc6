/*
 * Checks the list helpers, the copy-on-change update, the order-blind array, the asynchronous map
 * and the hook that reports a notifier's last state on disposal. The plain helpers are compared
 * with literal results. The asynchronous map gets a coroutine whose delays run against the input
 * order, and the disposal test drains the microtask queue by hand so that publishing and disposal
 * happen at known points.
 */
#include <gtest/gtest.h>

#include <map>

#include <qcoro/qcorotimer.h>
#include <QtTest/QTest>

#include "business_layer/src/utils/collection_utils.h"
#include "provider/src/microtask.h"
#include "tools/testing/await.h"

namespace korvella::bl {
namespace {

using korvella::testing::await;

TEST(CollectionUtilsTest, ListHelpers) {
  // The first occurrence of each value survives, in its original place.
  EXPECT_EQ(unique(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
  const std::vector<std::string> words{"apple", "avocado", "banana"};
  EXPECT_EQ(uniqueBy(words, [](const std::string& w) { return w.substr(0, 1); }),
            (std::vector<std::string>{"apple", "banana"}));
  EXPECT_EQ(separate(std::vector<int>{7}, 0), (std::vector<int>{7}));
  EXPECT_EQ(separate(std::vector<int>{1, 2, 3}, 0), (std::vector<int>{1, 0, 2, 0, 3}));
  EXPECT_TRUE(separate(std::vector<int>{}, 0).empty());

  // Four items are filled up to six with empty slots, the first at index 4; seven items are
  // already past that length and come back unpadded.
  const auto four = padRight(std::vector<int>{1, 2, 3, 4});
  ASSERT_EQ(four.size(), 6u);
  EXPECT_FALSE(four[4]);
  EXPECT_EQ(padRight(std::vector<int>(7, 1)).size(), 7u);

  EXPECT_TRUE(isBlank(std::optional<std::vector<int>>{}));
  EXPECT_TRUE(isBlank(std::optional<std::vector<int>>{std::vector<int>{}}));
  EXPECT_TRUE(isNotBlank(std::optional<std::vector<int>>{std::vector<int>{1}}));

  const std::vector<std::pair<std::string, int>> entries{{"a", 1}, {"b", 2}, {"c", 3}};
  EXPECT_EQ(omit(entries, std::vector<std::string>{"b"}),
            (std::vector<std::pair<std::string, int>>{{"a", 1}, {"c", 3}}));
  EXPECT_EQ(andThen(std::optional<int>(2), [](int v) { return v * 10; }), 20);
  EXPECT_EQ(andThen(std::optional<int>(), [](int v) { return v * 10; }), std::nullopt);
}

TEST(CollectionUtilsTest, UpdateSingleWhereKeepsTheSameListWithoutAMatch) {
  const auto list = std::make_shared<const std::vector<int>>(std::vector<int>{1, 2, 3, 2});
  // Comparing shared pointers compares identity, so this demands the very same list object and not
  // just equal contents.
  EXPECT_EQ(updateSingleWhere(
                list, [](int v) { return v == 9; }, [](int v) { return v; }),
            list);
  const auto changed = updateSingleWhere(
      list, [](int v) { return v == 2; }, [](int v) { return v * 100; });
  EXPECT_NE(changed, list);
  // Only the first match changes: the 2 at index 1 becomes 200 and the 2 at index 3 stays. The
  // source list is left as it was.
  EXPECT_EQ(*changed, (std::vector<int>{1, 200, 3, 2}));
  EXPECT_EQ(*list, (std::vector<int>{1, 2, 3, 2}));
}

TEST(CollectionUtilsTest, SortedEqualityArrayIgnoresOrderAndRepeats) {
  using S = SortedEqualityArray<std::string>;
  EXPECT_EQ(S({"A", "B"}), S({"B", "A", "A"}));
  EXPECT_NE(S({"A", "B"}), S({"A"}));
  // Equality ignores order and repeats, but items() keeps the order of first appearance.
  EXPECT_EQ(S({"B", "A", "B"}).items(), (std::vector<std::string>{"B", "A"}));
}

QCoro::Task<int> slowly(int v) {
  // Smaller inputs wait longer: 1 sleeps 30 ms, 2 sleeps 20 ms and 3 sleeps 10 ms. If the calls
  // overlap, results arrive in reverse, so input order must come from the map itself.
  co_await QCoro::sleepFor(std::chrono::milliseconds(10 * (4 - v)));
  if (v == 2) throw std::runtime_error("two");
  co_return v * 2;
}

TEST(CollectionUtilsTest, AsyncMapKeepsInputOrderAndFailsWithTheError) {
  EXPECT_EQ(await(asyncMap(std::vector<int>{1, 3}, slowly)), (std::vector<int>{2, 6}));
  EXPECT_THROW(await(asyncMap(std::vector<int>{1, 2, 3}, slowly)), std::runtime_error);
}

// Kept outside the notifier so that the recorded value outlives it and can be read after disposal.
std::vector<std::optional<int>> g_lastStates;

class Player : public provider::Notifier<int> {
 public:
  int build(provider::Ref& ref) override;
  void set(int v) { setState(v); }
};
const provider::NotifierProvider<Player> playerProvider{"playerProvider"};
// Defined after playerProvider because the body names the provider, which in turn names the class.
int Player::build(provider::Ref& ref) {
  onDisposeWithState<int>(ref, playerProvider, [](const std::optional<int>& last) { g_lastStates.push_back(last); });
  return 0;
}

TEST(CollectionUtilsTest, OnDisposeWithStateGetsTheLastPublishedState) {
  provider::Container c;
  {
    // The subscription lives just for this block. Its end leaves the provider without a listener,
    // and the drain after the block lets the pending disposal run.
    auto sub = c.listen(playerProvider, [](const int*, const int&) {});
    c.notifier(playerProvider).set(5);
    c.notifier(playerProvider).set(7);
    provider::microtask::drain();
  }
  provider::microtask::drain();
  ASSERT_FALSE(c.exists(playerProvider));
  ASSERT_EQ(g_lastStates.size(), 1u);
  // The hook reports 7, the last state set, and neither the earlier 5 nor the initial 0.
  EXPECT_EQ(g_lastStates[0], 7);
}

}  // namespace
}  // namespace korvella::bl
