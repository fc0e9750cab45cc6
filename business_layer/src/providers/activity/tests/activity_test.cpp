// Activity lists, detail, members and the creation draft against the
// loopback service's activity state.
#include "business_layer/src/providers/activity/activity_create.h"
#include "business_layer/src/providers/activity/activity_detail.h"
#include "business_layer/src/providers/activity/activity_list.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/event_calendar_exposed.h"
#include "data_access_layer/src/http/http_result.h"
#include "tools/fake_service/routes_content.h"

namespace korvella::bl {
namespace {

using fake::Answer;
using fake::Json;
using korvella::testing::run;
using models::ActivityStatus;
using S = models::ActivitySubscribeState;

// The add() helper files its rows under this channel and the providers are keyed with it. The
// draft key "activity_create_8001" in the last test spells out the same id.
constexpr const char* kChannel = "8001";

// Fixture for tests that write rows straight into the service's tables and then look at what the
// providers make of them. Each test goes through the container `c` and checks both the provider
// state and the requests logged by `fx`.
class ActivityTest : public testing::CommunityStateTest {
 protected:
  // The base set-up has to come first, because the content routes are attached to its service and
  // work on its state.
  void SetUp() override {
    CommunityStateTest::SetUp();
    fake::installContentState(fx.opsOf(fake::Host::main), fx.state);
  }
  // The clock is one shared function, so a test that replaced it must not leave its own behind.
  // The draft fixture installs a lambda that captures the fixture itself, which would dangle once
  // that test is over.
  void TearDown() override {
    ActivityCreate::clock() = [] { return QDateTime::currentDateTimeUtc(); };
    CommunityStateTest::TearDown();
  }
  // status 0 upcoming, 1 ongoing, 2 ended
  Json& add(const std::string& id, int64_t status = 0, bool featured = false) {
    // The start time grows by one second per stored row, so with an empty table the first activity
    // starts at 1900000000 and the second at 1900000001. Adding an id again replaces its row. The
    // returned reference lets a test change single fields afterwards, as the batch test does with
    // the start of "h30".
    Json a{{"activity_id", id},   {"channel_id", kChannel}, {"title", "Event " + id},
           {"status", status},    {"type", 1},              {"target", "Hall"},
           {"is_recommend", featured}, {"start_time", 1900000000 + int64_t(fx.state.tables["activities"].size())},
           {"end_time", 1900090000}};
    return fx.state.tables["activities"][id] = a;
  }
  // Counts by the end of the path, over what was logged since the last clearLog(). A test that
  // doesn't clear the log has to compare with an earlier count.
  size_t requestsTo(const QString& tail) {
    size_t n = 0;
    for (const auto& r : fx.log())
      if (r.request.path.endsWith(tail)) ++n;
    return n;
  }
  // Returns a copy of the settled state, which later changes don't reach. Tests read the provider
  // again after calling a method on the notifier from lists().
  ActivityListState list(ActivityTabType type) { return settled(activityListProvider({kChannel, type})).value(); }
  ActivityList& lists(ActivityTabType type) { return c.notifier(activityListProvider({kChannel, type})); }
  static std::vector<std::string> ids(const ActivityListState& s) {
    std::vector<std::string> out;
    for (const auto& a : s.data.list) out.push_back(a.activityId);
    return out;
  }
};

// Twelve upcoming rows against a page size of ten give a first page of 10, a total of 12 and a
// cursor. The featured list learns whether there is history from one extra request to the history
// route.
TEST_F(ActivityTest, ListsPageByCursorAndTheFeaturedListAsksTheHistoryForItsFlag) {
  for (int i = 0; i < 12; ++i) add("u" + std::to_string(10 + i));
  // Ended and featured, so it stays out of the upcoming total of 12 and gives the history request
  // something to find.
  add("e1", 2, true);
  const auto recent = list(ActivityTabType::recent);
  EXPECT_EQ(recent.data.list.size(), 10u);
  EXPECT_EQ(recent.data.total, 12);
  ASSERT_TRUE(recent.data.after);
  const auto featured = list(ActivityTabType::recommend);
  EXPECT_TRUE(featured.data.hasHistory);
  EXPECT_EQ(requestsTo("/activities/list/history"), 1u);

  // The next page has no "total": the old one stays; then no cursor: no request.
  fx.answer("EventApi.getActivityList", Answer::ok(Json{{"list", Json::array({add("u30")})}}));
  // The scripted answer holds one item, so the list grows from 10 to 11. It has no cursor either,
  // which ends the paging.
  run([&] { return lists(ActivityTabType::recent).loadMore(); });
  auto paged = c.read(activityListProvider({kChannel, ActivityTabType::recent})).value();
  EXPECT_EQ(paged.data.list.size(), 11u);
  EXPECT_EQ(paged.data.total, 12);
  EXPECT_FALSE(paged.data.after);
  // Cleared so that the empty log below speaks for the second loadMore() alone.
  fx.clearLog();
  run([&] { return lists(ActivityTabType::recent).loadMore(); });
  EXPECT_TRUE(fx.log().empty());
}

// An item is selected when it is in the baseline or flipped, but not both. The test follows one
// item from each side through paging, a refused save and an accepted one.
TEST_F(ActivityTest, BatchSelectionFlipsAgainstTheBaselineAndPagingWidensIt) {
  // Ids h10 to h19 fill the first page exactly, and only h11 is featured. That pushes h30 to the
  // second page.
  for (int i = 0; i < 10; ++i) add("h" + std::to_string(10 + i), 2, i == 1);
  add("h30", 2, true)["start_time"] = 1800000000;  // the oldest: on the second page
  list(ActivityTabType::history);
  ActivityList& history = lists(ActivityTabType::history);
  // The baseline is taken from the loaded items, so h30 is missing from it although the service
  // has it as featured.
  history.toggleBatchMode();
  // Reads the state anew on each call, so the same expression shows the effect of each step.
  // item() builds on it and returns an empty activity when the id isn't loaded.
  auto s = [&] { return c.read(activityListProvider({kChannel, ActivityTabType::history})).value(); };
  EXPECT_EQ(s().baselineFeaturedIds, (std::set<std::string>{"h11"}));
  auto item = [&](const std::string& id) {
    for (const auto& a : s().data.list)
      if (a.activityId == id) return a;
    return ActivityModel{};
  };
  history.toggleSelector(item("h10"));  // unfeatured: selected
  history.toggleSelector(item("h11"));  // featured: unselected
  EXPECT_TRUE(history.isSelectorSelected(item("h10")));
  EXPECT_FALSE(history.isSelectorSelected(item("h11")));
  EXPECT_TRUE(s().canSave());

  // Loading in batch mode adds the featured items of the new page to the baseline. Without that,
  // h30 would show as unselected although nobody flipped it. The flipped keys themselves stay as
  // they were.
  run([&] { return history.loadMore(); });
  EXPECT_EQ(s().baselineFeaturedIds, (std::set<std::string>{"h11", "h30"}));
  EXPECT_EQ(s().selectedIds, (std::vector<std::string>{"h10", "h11"}));

  // A refusal keeps the selection and every flag.
  fx.answer("EventApi.setActivityRecommend", Answer::fail(4003, "Only owners feature events"));
  // The refusal reaches the caller, while isSaving is reset and no item is patched, so the owner
  // can try again with the same selection.
  const auto refused = korvella::testing::failure<dal::HttpBusinessError>([&] { return history.saveBatch(); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, "Only owners feature events");
  EXPECT_EQ(s().selectedIds, (std::vector<std::string>{"h10", "h11"}));
  EXPECT_FALSE(s().isSaving);
  EXPECT_FALSE(item("h10").isRecommend);

  // Drops the scripted refusal, so that the service's own route handles the second save.
  fx.clearScriptedAnswers();
  fx.clearLog();
  EXPECT_TRUE(run([&] { return history.saveBatch(); }));
  // One request carries both flips. h30 is not in it, because it is featured but was not flipped.
  // Each flag is the opposite of the baseline: h10 was not featured and is sent as true, h11 was
  // and is sent as false.
  const auto sent = fx.onlyRequest();
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->request.json()["items"],
            Json::parse(R"([{"activity_id":"h10","enabled":true},{"activity_id":"h11","enabled":false}])"));
  // After an accepted save the loaded items take the new flags and batch mode ends with an empty
  // selection. h11 stays listed, as this is the ended list and not the featured one.
  EXPECT_TRUE(item("h10").isRecommend);
  EXPECT_FALSE(item("h11").isRecommend);
  EXPECT_FALSE(s().batchMode);
  EXPECT_TRUE(s().selectedIds.empty());
}

// Neither item has an id, so their keys come from the channel and either the start time or the
// title. Such keys work for selecting, but the service can't take them.
TEST_F(ActivityTest, ItemsWithoutIdsAreSelectableButNeverSentAndAnEmptyListSelectsNothing) {
  fx.answer("EventApi.getActivityList", Answer::ok(Json{{"list", Json::array({Json{{"channel_id", kChannel},
                                                                                   {"title", "No id"},
                                                                                   {"start_time", 1900000000}},
                                                                              Json{{"channel_id", kChannel},
                                                                                   {"title", "Untimed"}}})}}));
  list(ActivityTabType::history);
  ActivityList& history = lists(ActivityTabType::history);
  history.toggleBatchMode();
  // Both items are flipped, so allSelected() holds while canSave() is still false.
  history.toggleAll();
  const auto s = c.read(activityListProvider({kChannel, ActivityTabType::history})).value();
  EXPECT_TRUE(s.allSelected());
  // The start time is in seconds on the wire and in milliseconds in the key: 1900000000 becomes
  // 1900000000000.
  EXPECT_EQ(activityKey(s.data.list[0]), std::string(kChannel) + "_1900000000000");
  EXPECT_FALSE(s.canSave());
  fx.clearLog();
  // With nothing to send, saveBatch() returns false without a request.
  EXPECT_FALSE(run([&] { return history.saveBatch(); }));
  EXPECT_TRUE(fx.log().empty());

  // The upcoming list is another provider key, so it loads for itself and gets this empty page.
  // Toggling all items of an empty list must not leave a key behind.
  fx.answer("EventApi.getActivityList", Answer::ok(Json{{"list", Json::array()}}));
  list(ActivityTabType::recent);
  lists(ActivityTabType::recent).toggleBatchMode();
  lists(ActivityTabType::recent).toggleAll();
  EXPECT_TRUE(c.read(activityListProvider({kChannel, ActivityTabType::recent})).value().selectedIds.empty());
}

// The calls act on the activity they are given, not on the loaded one. The test can therefore take
// one early copy and give it the status and subscription that each case needs.
TEST_F(ActivityTest, SubscribingFollowsTheStatusAndTheCountNeverDropsBelowZero) {
  add("a1");
  const auto key = ActivityDetailKey{kChannel, "a1"};
  settled(activityDetailProvider(key));
  ActivityDetail& detail = c.notifier(activityDetailProvider(key));
  // Loaded before subscribing, so that the change to its item can be seen further down.
  list(ActivityTabType::recent);

  ActivityModel a = c.read(activityDetailProvider(key)).value();
  // Once an activity is ongoing or ended, subscribing is no longer possible: the state passed in
  // comes back and nothing is sent.
  for (auto status : {ActivityStatus::ongoing, ActivityStatus::ended}) {
    fx.clearLog();
    EXPECT_EQ(run([&] { return detail.subscribe(a.copyWith({.status = status, .subscribeState = S::subscribed})); }),
              S::subscribed);
    EXPECT_TRUE(fx.log().empty());
  }
  // An upcoming activity without a subscription gets one: the count goes from 0 to 1, and the same
  // item in the upcoming list is patched too.
  EXPECT_EQ(run([&] { return detail.subscribe(a); }), S::subscribed);
  EXPECT_EQ(c.read(activityDetailProvider(key)).value().subscribeCount, 1);
  EXPECT_EQ(c.read(activityListProvider({kChannel, ActivityTabType::recent})).value().data.list[0].subscribeState,
            S::subscribed);
  // Giving up the subscription keeps the attendance, so the two-part state becomes participated
  // and the count goes from 1 to 0.
  EXPECT_EQ(run([&] { return detail.subscribe(a.copyWith({.subscribeState = S::subscribedAndParticipated})); }),
            S::participated);
  EXPECT_EQ(c.read(activityDetailProvider(key)).value().subscribeCount, 0);
  // The passed copy claims a subscription while the count is already 0. Taking one off would give
  // -1, so the count has to stop at zero.
  EXPECT_EQ(run([&] { return detail.subscribe(a.copyWith({.subscribeState = S::subscribed})); }), std::nullopt);
  EXPECT_EQ(c.read(activityDetailProvider(key)).value().subscribeCount, 0);

  fx.clearLog();
  EXPECT_EQ(run([&] { return detail.participate(a); }), std::nullopt);  // not started yet
  EXPECT_TRUE(fx.log().empty());
  // Attending adds to a subscription instead of replacing it, which gives the combined state.
  EXPECT_EQ(run([&] { return detail.participate(a.copyWith({.status = ActivityStatus::ongoing,
                                                             .subscribeState = S::subscribed})); }),
            S::subscribedAndParticipated);
  EXPECT_EQ(requestsTo("/a1/attend"), 1u);
}

// The shown activity takes the new pin, so toggling from it again sends the inverse.
TEST_F(ActivityTest, TogglingThePinTwiceUnpins) {
  add("a1");
  const auto key = ActivityDetailKey{kChannel, "a1"};
  settled(activityDetailProvider(key));
  ActivityDetail& detail = c.notifier(activityDetailProvider(key));
  // Holds what togglePin() returned, while `bodies` below holds what was sent. Both must read
  // true, then false.
  std::vector<bool> sent;
  for (int i = 0; i < 2; ++i) {
    const ActivityModel shown = c.read(activityDetailProvider(key)).value();
    sent.push_back(run([&] { return detail.togglePin(shown); }));
    EXPECT_EQ(c.read(activityDetailProvider(key)).value().isPinned, sent.back());
  }
  EXPECT_EQ(sent, (std::vector<bool>{true, false}));
  // A body without the flag would read as false, so the leading true proves that the flag was
  // sent.
  std::vector<bool> bodies;
  for (const auto& r : fx.log())
    if (r.request.path.endsWith("/a1/pin")) bodies.push_back(r.request.json().value("enabled", false));
  EXPECT_EQ(bodies, (std::vector<bool>{true, false}));
}

TEST_F(ActivityTest, EndingAndDeletingUpdateTheListsAndTheCalendarExposure) {
  add("a1");
  add("a2");
  add("old", 2, true);
  // The lists are loaded before anything ends, since the point is how loaded lists are patched. A
  // list read for the first time afterwards would just show what the service holds.
  list(ActivityTabType::recent);
  EXPECT_TRUE(list(ActivityTabType::recommend).data.hasHistory);
  settled(eventCalendarExposedProvider(kChannel));
  const auto exposedBefore = requestsTo("/activities/exposed");

  const auto key = ActivityDetailKey{kChannel, "a1"};
  const ActivityModel a1 = settled(activityDetailProvider(key)).value();
  // Ending takes a1 out of the upcoming list and leaves a2 there. The loaded detail changes its
  // status to ended.
  run([&] { return c.notifier(activityDetailProvider(key)).endActivity(a1); });
  EXPECT_EQ(ids(c.read(activityListProvider({kChannel, ActivityTabType::recent})).value()),
            (std::vector<std::string>{"a2"}));
  EXPECT_TRUE(c.read(activityListProvider({kChannel, ActivityTabType::recommend})).value().data.hasHistory);
  EXPECT_EQ(c.read(activityDetailProvider(key)).value().status, ActivityStatus::ended);

  const auto key2 = ActivityDetailKey{kChannel, "a2"};
  const ActivityModel a2 = settled(activityDetailProvider(key2)).value();
  run([&] { return c.notifier(activityDetailProvider(key2)).deleteActivity(a2); });
  EXPECT_TRUE(c.read(activityListProvider({kChannel, ActivityTabType::recent})).value().data.list.empty());
  // More than one request above the earlier count means at least two, for the ending and the
  // deletion together. The test polls because these requests may come after the calls have
  // returned.
  EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo("/activities/exposed") > exposedBefore + 1; }, 10000));

  // An ended featured one leaves the featured list only.
  const auto key3 = ActivityDetailKey{kChannel, "old"};
  const ActivityModel old = settled(activityDetailProvider(key3)).value();
  run([&] { return c.notifier(activityDetailProvider(key3)).deleteActivity(old); });
  EXPECT_TRUE(c.read(activityListProvider({kChannel, ActivityTabType::recommend})).value().data.list.empty());

  // A refused delete changes nothing.
  add("a3");
  // a3 was written straight into the service's table, so the loaded list doesn't know it yet and
  // has to be fetched again.
  c.invalidate(activityListProvider({kChannel, ActivityTabType::recent}));
  list(ActivityTabType::recent);
  fx.answer("EventApi.deleteActivity", Answer::fail(4003, "No right"));
  ActivityModel a3 = settled(activityDetailProvider({kChannel, "a3"})).value();
  // The refusal is raised, and the check after it shows that the item is not removed ahead of the
  // answer.
  EXPECT_THROW(run([&] { return c.notifier(activityDetailProvider({kChannel, "a3"})).deleteActivity(a3); }),
               dal::HttpBusinessError);
  EXPECT_EQ(ids(c.read(activityListProvider({kChannel, ActivityTabType::recent})).value()),
            (std::vector<std::string>{"a3"}));
}

// Twenty-five members give a first page of 20 and a total of 25. The scripted second page brings
// one more and neither total nor cursor, so the list has 21, the total stays 25 and paging ends.
TEST_F(ActivityTest, MembersPageByTwentyAndAPageWithoutTotalKeepsTheOldOne) {
  add("a1");
  Json members = Json::array();
  for (int i = 0; i < 25; ++i) members.push_back(Json{{"user_id", std::to_string(i)}, {"nickname", "n"}, {"avatar", ""}});
  fx.state.tables["activity_members"]["a1"] = Json{{"subscriber", members}};
  const ActivityMembersKey key{kChannel, "a1", models::ActivityMemberType::subscriber};
  const auto first = settled(activityMembersProvider(key)).value();
  EXPECT_EQ(first.data.list.size(), 20u);
  EXPECT_EQ(first.data.total, 25);
  fx.answer("EventApi.getActivitySubscribers", Answer::ok(Json{{"list", Json::array({members[20]})}}));
  run([&] { return c.notifier(activityMembersProvider(key)).loadMore(); });
  const auto next = c.read(activityMembersProvider(key)).value();
  EXPECT_EQ(next.data.list.size(), 21u);
  EXPECT_EQ(next.data.total, 25);
  EXPECT_FALSE(next.data.after);
}

// Adds a fixed clock and a held draft to the activity fixture. Tests move time forward by
// assigning to `now`.
class ActivityDraftTest : public ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    // The lambda reads `now` through the fixture at each call, so a later change to it counts at
    // once. It replaces the real clock until the base TearDown().
    ActivityCreate::clock() = [this] { return now; };
    // Keeps a listener on the draft for the whole test, so the state carries over between the
    // separate calls of draft() and value().
    keep = c.listen(activityCreateProvider, [](auto*, auto&) {});
  }
  void TearDown() override {
    // The subscription is given up before the base fixture is torn down, while the container it
    // belongs to is still there.
    keep = {};
    ActivityTest::TearDown();
  }
  // Methods are called through creatEventProvider and the state is read through
  // activityCreateProvider. Both lead to the same draft.
  ActivityCreate& draft() { return c.notifier(creatEventProvider); }
  const ActivityModel& value() { return c.read(activityCreateProvider); }
  QDateTime now = QDateTime::fromSecsSinceEpoch(1900000000, Qt::UTC);
  provider::Subscription keep;
};

// A new draft starts 300 seconds from now and ends 172800 seconds, or two days, after that.
TEST_F(ActivityDraftTest, AFreshDraftAndItsTimeRules) {
  EXPECT_EQ(value().startTime, now.addSecs(300));
  EXPECT_EQ(value().endTime, now.addSecs(300 + 172800));
  EXPECT_EQ(value().type, ActivityType::offline);
  // The old end is two days and five minutes from now, so a start in five days passes it. The end
  // moves to two days after the new start, seven days from now.
  draft().setStartTime(now.addDays(5));  // past the end
  EXPECT_EQ(value().endTime, now.addDays(5).addSecs(172800));
  draft().setStartTime(now.addDays(4));  // earlier: the end stays
  EXPECT_EQ(value().endTime, now.addDays(5).addSecs(172800));
  // Here the end gives way and not the start: it becomes one hour after the start, not the two
  // days of the other rule.
  draft().setEndTime(now.addDays(3));  // before the start
  EXPECT_EQ(value().endTime, now.addDays(4).addSecs(3600));
}

// The checks run as title, then time, then target, and the first problem found is returned. Each
// step below mends one so that the next shows.
TEST_F(ActivityDraftTest, ValidationGivesTheFirstProblemInOrder) {
  EXPECT_EQ(draft().validate(), "Please fill in a title first");
  draft().setTitle("  Meet-up ");
  draft().setStartTime(now.addSecs(-1));
  EXPECT_EQ(draft().validate(), "Please set a valid event time");
  // With true, as for an update, a start in the past is let through. The same draft then fails at
  // the next check, the missing address.
  EXPECT_EQ(draft().validate(true), "Please enter event address");
  // A start in the future clears the time check, so the cases below depend on the target alone.
  draft().setStartTime(now.addSecs(60));
  struct Case {
    ActivityType type;
    const char* target;
    std::optional<QString> message;
  };
  // What counts as a valid target depends on the type. A link needs an accepted scheme and a host,
  // a channel needs more than some text, and an address must not be blank. No message means that
  // the draft is valid.
  const std::vector<Case> cases{
      {ActivityType::link, "ftp://example.org/x", "Please enter a valid link"},
      {ActivityType::link, "https://", "Please enter a valid link"},
      {ActivityType::link, "https://example.org/meet", std::nullopt},
      {ActivityType::channel, "424242", "Please select a channel"},
      {ActivityType::offline, "   ", "Please enter event address"},
      {ActivityType::offline, "Hall 2", std::nullopt},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.target);
    draft().setLocationType(k.type);
    draft().setTarget(k.target);
    EXPECT_EQ(draft().validate(), k.message);
  }
}

// Title and target are sent trimmed, and a blank description becomes null. The whole body is
// compared, so an additional key would fail the test too.
TEST_F(ActivityDraftTest, PublishSendsSevenKeysInWholeSecondsAndAPastStartOnlyPassesAnUpdate) {
  draft().setTitle(" Meet-up ");
  draft().setDescription("   ");
  draft().setTarget(" Hall 2 ");
  // The milliseconds are there to show that times are cut and not rounded: 60.5 seconds from now
  // is sent as 1900000060, and 7200.999 as 1900007200.
  draft().setStartTime(now.addMSecs(60500));
  draft().setEndTime(now.addMSecs(7200999));
  auto recent = c.listen(activityListProvider({kChannel, ActivityTabType::recent}), [](auto*, auto&) {});
  fx.clearLog();
  run([&] { return draft().publishEvent(kChannel); });
  std::optional<Json> sent;
  for (const auto& r : fx.log())
    if (r.request.method == "POST") sent = r.request.json();
  ASSERT_TRUE(sent);
  EXPECT_EQ(*sent, Json::parse(R"({"cover":"","description":null,"end_time":1900007200,
      "start_time":1900000060,"target":"Hall 2","title":"Meet-up","type":1})"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return requestsTo("/activities/list/recent") >= 1; }, 5000));  // reloaded

  // The test added no row itself, so this finds the id that the service gave to the published
  // activity.
  std::string id;
  for (const auto& [k, v] : fx.state.tables["activities"]) id = k;
  // The start was 60.5 seconds after the old time, so 120 seconds on it has passed. Publishing is
  // refused before any request, with code -1, while updating with the same draft goes through.
  now = now.addSecs(120);  // the start is now past
  fx.clearLog();
  const auto refused = korvella::testing::failure<dal::HttpBusinessError>([&] { return draft().publishEvent(kChannel); });
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code, -1);
  EXPECT_EQ(refused->message, "Please set a valid event time");
  EXPECT_TRUE(fx.log().empty());
  const ActivityModel stored = run([&] { return draft().updateEvent(id, kChannel); });
  EXPECT_EQ(stored.activityId, id);
  // The draft takes over the id of the stored activity.
  EXPECT_EQ(value().activityId, id);
}

// An activity passed in for editing is used as it is. Without one, the draft saved under the given
// key is used.
TEST_F(ActivityDraftTest, TheInitialStateComesFromTheEditedActivityOrTheSavedDraft) {
  ActivityModel editing;
  editing.activityId = "a9";
  editing.title = "Edited";
  EXPECT_EQ(run([&] { return draft().resolveInitialState("activity_edit_a9", editing); }).title, "Edited");
  ActivityModel saved;
  saved.title = "Saved";
  // The saved draft is the whole activity as JSON text, under the same key that the next call
  // resolves.
  run([&] { return c.notifier(draftProvider("activity_create_8001")).upsert(saved.toJson().dump()); });
  EXPECT_EQ(run([&] { return draft().resolveInitialState("activity_create_8001", std::nullopt); }).title, "Saved");
  EXPECT_EQ(value().title, "Saved");
}

}  // namespace
}  // namespace korvella::bl
