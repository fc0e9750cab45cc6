#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "provider/src/microtask.h"
#include "provider/src/observable.h"

namespace korvella::provider {
namespace {

struct Selection {
  std::optional<std::string> communityId, channelId;
  bool operator==(const Selection&) const = default;
};

TEST(ObservableValueTest, NotifiesOnChangeOnlyAndStopsAfterRemoval) {
  ObservableValue<Selection> selection;
  int calls = 0;
  auto id = selection.addListener([&] { ++calls; });
  selection.setValue({"1", "2"});
  selection.setValue({"1", "2"});
  EXPECT_EQ(calls, 1);
  selection.removeListener(id);
  selection.setValue({});
  EXPECT_EQ(calls, 1);
}

TEST(ObservableValueTest, ListenerMayRemoveItselfWhileNotified) {
  ObservableValue<int> v;
  int a = 0, b = 0;
  ObservableValue<int>::ListenerId first = 0;
  first = v.addListener([&] {
    ++a;
    v.removeListener(first);
  });
  v.addListener([&] { ++b; });
  v.setValue(1);
  v.setValue(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
}

TEST(MicrotaskTest, RunsAfterCurrentCodeAndBeforeNormalEvents) {
  std::vector<std::string> order;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { order.push_back("event"); }, Qt::QueuedConnection);
  microtask::post([&] { order.push_back("micro"); });
  order.push_back("sync");
  microtask::afterNextFrame([&] { order.push_back("frame"); });
  EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 4; }, 10000));
  EXPECT_EQ(order[0], "sync");
  EXPECT_EQ(order[1], "micro");
}

}  // namespace
}  // namespace korvella::provider
