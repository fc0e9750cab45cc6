// The exposed event of a channel: the box's copy at once, the service's
// answer in the background, and what each failure leaves.
#include "business_layer/src/providers/im/event_calendar_exposed.h"

#include "boxes/src/boxes.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace event_calendar_exposed_test {

using korvella::testing::await;
using testing::ImTest;
using testing::settle;

// Compares the sequence of values a watcher sees with the number of requests and the text left in
// the box. A usable entry is shown first and then refreshed from the service, while an empty or
// corrupt one makes the first value wait for the fetch. Each test fills the box and sets the
// service's answer before `counts` first watches the provider, because watching starts the load.
constexpr const char* kChannel = "9301";

// Builds both the service's answer and the cached text, so a stored answer can be compared with
// `dump()` of the same count.
Json exposed(int count) { return Json{{"activity_count", count}, {"list", Json::array()}}; }

class EventCalendarExposedTest : public ImTest {
 protected:
  void serveCount(int count) { fx.answer("EventApi.getEventExposed", fake::Answer::ok(exposed(count))); }
  void refuse() { fx.answer("EventApi.getEventExposed", fake::Answer::fail(1000, QStringLiteral("busy"))); }
  void cache(const std::string& text) { await(boxes::Boxes::eventCalendarExposed.put(kChannel, text)); }
  std::optional<std::string> cached() { return boxes::Boxes::eventCalendarExposed.get(kChannel); }
  // Gives nullopt when there is no model, which keeps "no event" apart from a count of 0.
  static std::optional<int64_t> countOf(const provider::AsyncValue<std::optional<models::ActivityExposedModel>>& v) {
    return v.value() ? std::optional(v.value()->activityCount) : std::nullopt;
  }
  // Every value the provider took, the first one as it was watched, after it settled.
  std::vector<std::optional<int64_t>> counts() {
    auto& c = container();
    watch = c.listen(eventCalendarExposedProvider(kChannel), [this](const auto*, const auto& next) {
      if (next.hasValue() && !next.isLoading()) seen.push_back(countOf(next));
    });
    // The listener only hears of later values, so one that is already there when the watch starts
    // is added by hand.
    if (const auto& now = c.read(eventCalendarExposedProvider(kChannel)); !now.isLoading())
      seen.push_back(countOf(now));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !c.read(eventCalendarExposedProvider(kChannel)).isLoading(); }, 10000));
    // With a cached entry the provider is not loading from the start, so the wait above ends at
    // once. These rounds let the background refresh come in before the list is returned.
    settle(30);
    return seen;
  }
  int fetches() { return int(requestsTo(QStringLiteral("/v1/channels/9301/activities/exposed")).size()); }

  std::vector<std::optional<int64_t>> seen;
  provider::Subscription watch;
};

TEST_F(EventCalendarExposedTest, AnEmptyEntryIsNoCacheAndTheFetchIsKept) {
  cache("");
  serveCount(3);
  EXPECT_EQ(counts(), (std::vector<std::optional<int64_t>>{3}));
  EXPECT_EQ(fetches(), 1);
  // The fetched answer replaces the empty entry, so the next start has a cache to show.
  EXPECT_EQ(cached(), exposed(3).dump());
}

TEST_F(EventCalendarExposedTest, ACorruptEntryIsLoggedAndOverwrittenByTheFetch) {
  cache("{not json");
  serveCount(2);
  korvella::testing::LogCapture log;
  EXPECT_EQ(counts(), (std::vector<std::optional<int64_t>>{2}));
  EXPECT_TRUE(log.contains("Failed to parse local event exposed cache: "));
  EXPECT_EQ(cached(), exposed(2).dump());
}

TEST_F(EventCalendarExposedTest, ACachedModelShowsAtOnceAndTheRefreshReplacesIt) {
  cache(exposed(1).dump());
  serveCount(5);
  // 1 comes from the box and 5 from the refresh, in that order. A provider that waited for the
  // service would give only 5.
  EXPECT_EQ(counts(), (std::vector<std::optional<int64_t>>{1, 5}));
  EXPECT_EQ(cached(), exposed(5).dump());
}

TEST_F(EventCalendarExposedTest, AFailingRefreshKeepsTheCachedModel) {
  cache(exposed(1).dump());
  refuse();
  korvella::testing::LogCapture log;
  EXPECT_EQ(counts(), (std::vector<std::optional<int64_t>>{1}));
  // The request was really made, so the single value above means that the failure was absorbed and
  // not that no refresh was tried.
  EXPECT_EQ(fetches(), 1);
  EXPECT_TRUE(log.contains("Failed to refresh remote detail for last event : "));
}

TEST_F(EventCalendarExposedTest, NoCacheAndAFailingFetchGiveNone) {
  refuse();
  korvella::testing::LogCapture log;
  // One value that holds no model: the failed fetch ends the loading with "none", and the provider
  // does not go into its error state.
  EXPECT_EQ(counts(), (std::vector<std::optional<int64_t>>{std::nullopt}));
  EXPECT_FALSE(container().read(eventCalendarExposedProvider(kChannel)).hasError());
  EXPECT_TRUE(log.contains("Failed to load remote detail for last event: "));
}

}  // namespace event_calendar_exposed_test
}  // namespace korvella::bl
