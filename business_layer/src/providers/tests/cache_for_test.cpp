// The keep-alive helpers on the real container and event bus.
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/cache_for.h"
#include "provider/src/microtask.h"
#include "provider/src/provider.h"

namespace korvella::bl {
namespace {

using namespace std::chrono_literals;
using provider::Container;
using provider::ProviderFamily;
using provider::Ref;

int g_disposed = 0;

// Key: how the provider extends its life ("logout", "logout:<name>", "for", "exit:<id>", "exit").
const ProviderFamily<int, std::string> keptProvider{"keptProvider", [](Ref& ref, const std::string& how) {
                                                      ref.onDispose([] { ++g_disposed; });
                                                      if (how.starts_with("logout")) cacheUntilLogout(ref);
                                                      if (how == "for") cacheFor(ref, 150ms);
                                                      if (how.starts_with("exit:"))
                                                        cacheForChannelExit(ref, how.substr(5));
                                                      if (how == "exit") cacheForChannelExit(ref);
                                                      return 1;
                                                    }};

class CacheForTest : public ::testing::Test {
 protected:
  void SetUp() override { g_disposed = 0; }
  // Delivers the bus and lets the container dispose what nobody holds.
  void settle() {
    GlobalEvents::instance().deliverPending();
    provider::microtask::drain();
    QCoreApplication::processEvents();
    provider::microtask::drain();
  }
  bool alive(const std::string& how) { return c.exists(keptProvider(how)); }
  Container c;
};

TEST_F(CacheForTest, UntilLogoutHoldsAnUnwatchedProviderUntilSignOut) {
  {
    auto sub = c.listen(keptProvider("logout"), [](const int*, const int&) {});
  }  // its last watcher leaves
  settle();
  EXPECT_TRUE(alive("logout"));
  GlobalEvents::instance().fire(GlobalEventExitChannel{.channelId = "Z"});
  settle();
  EXPECT_TRUE(alive("logout")) << "another event does not close it";
  GlobalEvents::instance().fire<GlobalEventLogout>();
  settle();
  EXPECT_FALSE(alive("logout"));
  EXPECT_EQ(g_disposed, 1);
}

TEST_F(CacheForTest, ASignOutClosesEveryLinkOpenedBeforeItWentOutAndNoLaterOne) {
  c.read(keptProvider("logout:a"));
  c.read(keptProvider("logout:b"));
  settle();
  GlobalEvents::instance().fire<GlobalEventLogout>();
  c.read(keptProvider("logout:late"));  // opened while the sign-out is on its way
  {
    Container other;
    other.read(keptProvider("logout:other"));
  }  // a container that goes before the sign-out arrives
  settle();
  EXPECT_FALSE(alive("logout:a"));
  EXPECT_FALSE(alive("logout:b"));
  EXPECT_TRUE(alive("logout:late"));
  GlobalEvents::instance().fire<GlobalEventLogout>();
  settle();
  EXPECT_FALSE(alive("logout:late"));
  EXPECT_EQ(g_disposed, 4);
}

// A provider still watched through a sign-out, which goes later, leaves alone the links opened since; a
// rebuild opens its provider a fresh link that the next sign-out closes.
TEST_F(CacheForTest, LinksOpenedAfterASignOutOutliveProvidersThatGoLater) {
  auto watcher = c.listen(keptProvider("logout:watched"), [](const int*, const int&) {});
  settle();
  GlobalEvents::instance().fire<GlobalEventLogout>();
  settle();
  c.read(keptProvider("logout:after"));
  watcher.close();
  settle();
  EXPECT_FALSE(alive("logout:watched"));
  EXPECT_TRUE(alive("logout:after"));
  for (int i = 0; i < 3; ++i) {
    c.invalidate(keptProvider("logout:after"));
    c.read(keptProvider("logout:after"));
  }
  settle();
  EXPECT_TRUE(alive("logout:after"));
  GlobalEvents::instance().fire<GlobalEventLogout>();
  settle();
  EXPECT_FALSE(alive("logout:after"));
}

TEST_F(CacheForTest, ForEndsAfterItsTimeAndOnSignOut) {
  c.read(keptProvider("for"));
  settle();
  QTest::qWait(60);
  settle();
  EXPECT_TRUE(alive("for"));
  QTRY_VERIFY_WITH_TIMEOUT((settle(), !alive("for")), 2000);

  c.read(keptProvider("for"));
  GlobalEvents::instance().fire<GlobalEventLogout>();
  settle();
  EXPECT_FALSE(alive("for")) << "sign-out ends it early";
}

TEST_F(CacheForTest, ADisposedProviderCancelsItsTimer) {
  c.read(keptProvider("for"));
  QTest::qWait(80);
  GlobalEvents::instance().fire<GlobalEventLogout>();  // disposed before its time is up
  settle();
  ASSERT_FALSE(alive("for"));
  c.read(keptProvider("for"));  // a new instance with a new 150 ms link
  settle();
  QTest::qWait(110);  // past the first timer's end: it must not touch the new instance
  settle();
  EXPECT_TRUE(alive("for"));
  EXPECT_EQ(g_disposed, 1);
}

TEST_F(CacheForTest, ChannelExitOfAnotherChannelIsIgnored) {
  c.read(keptProvider("exit:A"));
  c.read(keptProvider("exit"));
  settle();
  GlobalEvents::instance().fire(GlobalEventExitChannel{.channelId = "B"});
  settle();
  EXPECT_TRUE(alive("exit:A"));
  EXPECT_FALSE(alive("exit")) << "without an id any exit closes it";
  GlobalEvents::instance().fire(GlobalEventExitChannel{.channelId = "A"});
  settle();
  EXPECT_FALSE(alive("exit:A"));
}

}  // namespace
}  // namespace korvella::bl
