// Drafts over user 42's real database, draft times and the conversation order.
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "data_access_layer/src/database/dao/dm_channels_dao.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/async.h"

namespace korvella::bl {
namespace {

using korvella::testing::run;
using models::DmChannelStruct;
using testing::ImTest;
using testing::settle;

// Follows a draft from its provider to the database row, on to the draft time of its conversation
// and from there into the order of the list. A conversation can have a plain draft under its id
// and a rich-text one under the id with `rt-` in front, and the later of the two counts. Closing a
// page works that time out again, and the sort takes the later of it and the last activity. The
// times used are minutes of one fixed UTC day, so they compare by clock alone.
QDateTime at(const char* hhmm) {
  return QDateTime::fromString(QStringLiteral("2026-12-01T%1:00Z").arg(hhmm), Qt::ISODate);
}

class DraftTest : public ImTest {
 protected:
  void TearDown() override {
    db::Preloader::drafts.clear();
    ImTest::TearDown();
  }
  // Waits for the first value of the key in the container it is given, so a test can load the same
  // draft again in a fresh one. The lambda names its return type because a coroutine cannot have
  // it deduced.
  std::optional<DraftRow> load(provider::Container& c, const std::string& key) {
    return run([&]() -> QCoro::Task<std::optional<DraftRow>> {
      co_return co_await provider::futureOf(c, draftProvider(key));
    });
  }
  // Asks the table directly, so the result does not depend on what a provider still holds in
  // memory.
  int64_t rowCount(const std::string& key) {
    auto rows = run([&] {
      return db::currentDatabase().sql().query({"SELECT key FROM drafts WHERE key = ?", {db::SqlValue(key)}});
    });
    return static_cast<int64_t>(rows.size());
  }
};

TEST_F(DraftTest, UpsertTrimsAndAnEqualOneWritesNothing) {
  auto& c = container();
  auto sub = c.listen(draftProvider("77"), [](const auto*, const auto&) {});
  load(c, "77");
  run([&] { return c.notifier(draftProvider("77")).upsert("  hello \n"); });
  ASSERT_TRUE(c.read(draftProvider("77")).value());
  EXPECT_EQ(c.read(draftProvider("77")).value()->content, "hello");
  EXPECT_EQ(run([] { return db::currentDatabase().draftDao().getDraft("77"); })->content, "hello");

  // The row is removed without the provider knowing, so it still holds "hello". If the equal
  // upsert wrote anything, the row would be back and the count would be 1.
  run([] { return db::currentDatabase().sql().execute({"DELETE FROM drafts WHERE key = '77'", {}}); });
  run([&] { return c.notifier(draftProvider("77")).upsert("hello"); });
  EXPECT_EQ(rowCount("77"), 0) << "an equal draft is not written again";
}

TEST_F(DraftTest, BlanksRemoveTheDraftUnlessAnExtraIsGiven) {
  auto& c = container();
  auto sub = c.listen(draftProvider("77"), [](const auto*, const auto&) {});
  load(c, "77");
  run([&] { return c.notifier(draftProvider("77")).upsert("text"); });
  run([&] { return c.notifier(draftProvider("77")).upsert("   "); });
  EXPECT_EQ(c.read(draftProvider("77")).value(), std::nullopt);
  EXPECT_EQ(rowCount("77"), 0);
  // Blanks alone removed the row above. With an extra the draft is kept, and its content is
  // trimmed to an empty string.
  run([&] { return c.notifier(draftProvider("77")).upsert("  ", std::string("{\"reply\":1}")); });
  const auto stored = run([] { return db::currentDatabase().draftDao().getDraft("77"); });
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->content, "");
  EXPECT_EQ(stored->extra, "{\"reply\":1}");
}

TEST_F(DraftTest, APreloadedRowIsUsedOnce) {
  run([] { return db::currentDatabase().draftDao().upsert("88", "from the database", std::nullopt); });
  // The same key has a different text in the database, so the content tells which source was used.
  db::Preloader::drafts["88"] = db::Draft{"88", "preloaded", std::nullopt, at("10:00")};
  {
    provider::Container c;
    EXPECT_EQ(load(c, "88")->content, "preloaded");
  }
  EXPECT_FALSE(db::Preloader::drafts.contains("88"));
  // The first load took the entry out of the preloader, so a new container has to go to the
  // database.
  provider::Container again;
  EXPECT_EQ(load(again, "88")->content, "from the database");
}

TEST_F(DraftTest, ContentMapIsOnlyAJsonObject) {
  const auto row = [](std::string content) { return std::optional(DraftRow{"k", std::move(content), {}, {}}); };
  EXPECT_EQ(draftContentMap(row(R"({"a":1})")), fake::Json::parse(R"({"a":1})"));
  EXPECT_EQ(draftContentMap(row("plain text")), std::nullopt);
  // Valid JSON, but an array and not an object, so it counts as no map, just like plain text.
  EXPECT_EQ(draftContentMap(row("[1,2]")), std::nullopt);
  EXPECT_EQ(draftContentMap(row("")), std::nullopt);
  EXPECT_EQ(draftContentMap(std::nullopt), std::nullopt);
}

TEST(DmDraftTimesTest, EachChannelGetsTheLaterOfItsPlainAndRichTextDraft) {
  std::unordered_map<std::string, db::Draft> drafts;
  // For 1 the rich-text draft is later and for 2 the plain one, so neither kind wins by being
  // first or last. 3 has no time and gets no entry.
  drafts["1"] = {"1", "a", {}, at("10:00")};
  drafts["rt-1"] = {"rt-1", "b", {}, at("10:05")};
  drafts["2"] = {"2", "a", {}, at("10:05")};
  drafts["rt-2"] = {"rt-2", "b", {}, at("10:00")};
  drafts["3"] = {"3", "a", {}, std::nullopt};
  const auto times = DmDraftTimes::fromDrafts(drafts);
  EXPECT_EQ(times.at("1"), at("10:05"));
  EXPECT_EQ(times.at("2"), at("10:05"));
  EXPECT_FALSE(times.contains("3"));
  EXPECT_TRUE(DmDraftTimes::fromDrafts({}).empty());
}

TEST(DmOrderTest, PinnedFirstThenLatestOfActivityAndDraftNoTimeLast) {
  const auto dm = [](std::string id, int64_t flags, std::optional<QDateTime> time) {
    DmChannelStruct d;
    d.channelId = std::move(id);
    d.flags = flags;
    d.lastUpdateTime = time;
    return d;
  };
  DmMap map;
  map.put(dm("none", 0, std::nullopt));
  map.put(dm("active1000", 0, at("10:00")));
  map.put(dm("draft1005", 0, at("09:00")));
  // Flags 5 include the pin bit, which puts this one on top although it has no time at all.
  map.put(dm("pinnedNoTime", 1 | 4, std::nullopt));
  map.put(dm("recent", 0, at("10:01")));
  // The draft lifts `draft1005` from 09:00 to 10:05, above `recent` at 10:01. `gone` has a draft
  // time but no conversation, so it must not appear in the result.
  const DmDraftTimeMap drafts{{"draft1005", at("10:05")}, {"gone", at("11:00")}};
  EXPECT_EQ(sortedDmChannelIds(map, drafts),
            (std::vector<std::string>{"pinnedNoTime", "draft1005", "recent", "active1000", "none"}));
}

TEST_F(DraftTest, ClosingAPageRecordsTheLaterDraftTimeOrRemovesIt) {
  auto& c = container();
  auto times = c.listen(dmDraftTimesProvider, [](const auto*, const auto&) {});
  // An old time to start from, so that the recalculation on closing can be seen as a change.
  c.notifier(dmDraftTimesProvider).setDraftTime("77", at("08:00"));
  run([] { return db::currentDatabase().draftDao().upsert("rt-77", "{}", std::nullopt); });
  {
    // The page counts as closed when this subscription ends with the scope. The new time is worked
    // out after that, so it is waited for below.
    auto page = c.listen(updateDirectMessageLastUpdateTimeByDraftProvider("77"), [](const auto*, const auto&) {});
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(dmDraftTimesProvider).at("77") != at("08:00"); }, 10000));
  const auto stored = run([] { return db::currentDatabase().draftDao().getDraft("rt-77"); });
  EXPECT_EQ(c.read(dmDraftTimesProvider).at("77"), stored->updateAt);

  // No draft of either kind is left for 77, so the next closing has to take its entry away and not
  // keep the last time.
  run([&] { return c.notifier(draftProvider(Draft::richTextKey("77"))).remove(); });
  {
    auto page = c.listen(updateDirectMessageLastUpdateTimeByDraftProvider("77"), [](const auto*, const auto&) {});
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.read(dmDraftTimesProvider).contains("77"); }, 10000));
}

}  // namespace
}  // namespace korvella::bl
