// Member counts, community search, role creation and role member counts, and
// member data cards, against the loopback service and the real boxes.
#include "boxes/src/boxes.h"
#include "business_layer/src/providers/community/community_member_count.h"
#include "business_layer/src/providers/community/data_cards.h"
#include "business_layer/src/providers/community/periphery_support.h"
#include "business_layer/src/providers/community/role_settings.h"
#include "business_layer/src/providers/community/roles.h"
#include "business_layer/src/providers/community/search_communities.h"
#include "business_layer/src/providers/community/tests/community_test_support.h"

namespace korvella::bl {
namespace {

using namespace std::chrono_literals;
using fake::Answer;
using fake::Json;
using korvella::testing::run;

// Drives providers and role functions against scripted answers and checks the resulting state, the
// stored boxes and the request log. Answers are set by API name before the call that needs them;
// run waits for a task, while qWaitFor polls for work that nobody awaits. The derived fixtures add
// the subscriptions and readers of one topic. The keep-alive is shared by the tests, so TearDown
// restores it after a test has shortened it.
class PeripheryTest : public testing::CommunityStateTest {
 protected:
  void SetUp() override {
    CommunityStateTest::SetUp();
    installCommunityPeripheryLinks();
  }
  void TearDown() override {
    peripheryKeepAlive() = std::chrono::seconds(300);
    CommunityStateTest::TearDown();
  }
  // Requests whose path ends with `tail`.
  int requests(const QString& tail) {
    // Only the end of the path is compared, so requests for different communities are counted
    // together.
    int n = 0;
    for (const auto& r : fx.log())
      if (r.request.path.endsWith(tail)) ++n;
    return n;
  }
};

// ---- member count ----

class MemberCountTest : public PeripheryTest {
 protected:
  // The fallback of -1 tells an absent entry from a stored count of 0.
  int64_t stored(const std::string& id = "c") { return boxes::Boxes::communityCounts.get(id, -1); }
  // The caller must hold the returned subscription: once it is gone, the provider lives on only
  // for the keep-alive.
  provider::Subscription watch(const std::string& id = "c") {
    return c.listen(communityMemberCountProvider(id), [](const int64_t*, const int64_t&) {});
  }
  int64_t shown(const std::string& id = "c") { return c.read(communityMemberCountProvider(id)); }
};

TEST_F(MemberCountTest, ShowsTheStoredCountAtOnceThenTheFetchedOne) {
  struct Case {
    const char* id;
    std::optional<int64_t> before;  // stored on this device
    Answer answer;
    int64_t after;
  } cases[] = {
      {"first-view", std::nullopt, Answer::ok(12), 12},
      {"after-restart", 7, Answer::ok(9), 9},
      {"no-data", 5, Answer::ok(), 0},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.id);
    // The box is filled before the provider is first listened to, as an earlier run would have
    // left it. Each case has its own id, so neither a stored count nor a provider carries over.
    if (k.before) run([&] { return boxes::Boxes::communityCounts.put(k.id, *k.before); });
    // Without the delay the answer could arrive before the first read below, and the stored count
    // would go unseen.
    k.answer.delay = 200ms;
    fx.answer("CommunityApi.getCommunityMemberCount", k.answer);
    auto sub = watch(k.id);
    EXPECT_EQ(shown(k.id), k.before.value_or(0));
    // The fetched count has to reach both the provider and the box. A successful answer without
    // data counts as 0 and replaces the stored 5, unlike a failed one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown(k.id) == k.after && stored(k.id) == k.after; }, 10000));
  }
}

TEST_F(MemberCountTest, ARefusedOrFailedFetchKeepsTheStoredCount) {
  run([&] { return boxes::Boxes::communityCounts.put("c", 5); });
  // Capturing starts before the fetch, because the log line is the only sign that the failure was
  // handled; the count itself does not move.
  korvella::testing::LogCapture logs;
  fx.answer("CommunityApi.getCommunityMemberCount", Answer::fail(1012, "no right"));
  auto sub = watch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return logs.contains("fetching the member count of c failed"); }, 10000));
  EXPECT_EQ(shown(), 5);
  EXPECT_EQ(stored(), 5);
}

TEST_F(MemberCountTest, EnteringTheCommunityAgainFetchesAgainWithinTheKeepAlive) {
  fx.answer("CommunityApi.getCommunityMemberCount", Answer::ok(3));
  auto sub = watch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == 3; }, 10000));
  fx.answer("CommunityApi.getCommunityMemberCount", Answer::ok(4));
  // The subscription is still held, so the provider stays alive and keeps showing 3; the
  // invalidation is what causes the second request.
  storeLinks().invalidateMemberCount("c");
  EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == 4; }, 10000));
  EXPECT_EQ(requests("/members/count"), 2);
}

TEST_F(MemberCountTest, AProviderDisposedBeforeTheAnswerStillStoresIt) {
  // With 20 ms of keep-alive against an answer that takes 3 s, the provider is gone while its
  // request is still under way.
  peripheryKeepAlive() = 20ms;
  Answer slow = Answer::ok(31);
  slow.delay = 3s;
  fx.answer("CommunityApi.getCommunityMemberCount", slow);
  { auto sub = watch(); }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !c.exists(communityMemberCountProvider("c")); }, 10000));
  // Only the box is read here, since shown() would build the provider again and hide whether the
  // late answer was stored on its own.
  EXPECT_TRUE(QTest::qWaitFor([&] { return stored() == 31; }, 10000));
  EXPECT_FALSE(c.exists(communityMemberCountProvider("c")));
}

// ---- community search ----

class SearchTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    servePages();
  }
  // `total` matches, served 20 a page; "slow" answers late.
  void servePages() {
    fx.answer("CommunityApi.searchCommunities", [this](const fake::Request& r) {
      const int page = r.queryValue("page").toInt();
      Json list = Json::array();
      // Pages count from 1: with 45 matches, page 2 gives ids 20 to 39 and page 3 only 40 to 44.
      // For page 4 the start, 60, is already past the end, so the list stays empty.
      for (int i = (page - 1) * 20; i < std::min(page * 20, total); ++i) {
        models::CommunityStruct found = testing::community(std::to_string(i));
        // The keyword comes back as the name, which lets a test tell which search a result belongs
        // to.
        found.name = r.queryValue("keyword").toStdString();
        list.push_back(found.toJson());
      }
      Answer a = Answer::ok({{"page_size", 20}, {"page", page}, {"total", total}, {"list", list}});
      if (r.queryValue("keyword") == "slow") a.delay = 800ms;
      return a;
    });
  }
  SearchCommunities& search() { return c.notifier(searchCommunitiesProvider); }
  const SearchCommunityState& state() { return c.read(searchCommunitiesProvider); }
  int total = 45;
  // Members are initialised before SetUp runs, so the provider is first listened to before any
  // answer is set.
  provider::Subscription keep = c.listen(searchCommunitiesProvider, [](auto*, auto&) {});
};

TEST_F(SearchTest, PagesLoadUntilTheTotalOrAnEmptyPage) {
  EXPECT_TRUE(state().isLoading);  // before any search
  EXPECT_TRUE(state().hasMore);
  EXPECT_EQ(state().result.total, 1);

  struct Step {
    bool refresh;
    size_t loaded;
    bool hasMore;
  } steps[] = {{true, 20, true}, {false, 40, true}, {false, 45, false}};
  // The refresh starts at page 1 and the plain calls append the next page: 20, then 20 + 20 = 40,
  // then 5 more make 45, which equals the total and ends hasMore.
  for (const auto& s : steps) {
    run([&] { return search().searchCommunities("k", s.refresh); });
    EXPECT_EQ(state().result.list.size(), s.loaded);
    EXPECT_EQ(state().hasMore, s.hasMore);
    EXPECT_FALSE(state().isLoading);
  }
  EXPECT_EQ(state().result.page, 3);
  EXPECT_EQ(state().result.list.back().communityId, "44");

  total = 100;  // a page past the end comes back empty
  // An empty page must not promise more, even though the answered total of 100 is above the 45
  // entries held.
  fx.answer("CommunityApi.searchCommunities", Answer::ok({{"page", 4}, {"total", 100}, {"list", Json::array()}}));
  run([&] { return search().searchCommunities("k", false); });
  EXPECT_EQ(state().result.list.size(), 45u);
  EXPECT_FALSE(state().hasMore);
}

TEST_F(SearchTest, AFailedNextPageKeepsTheListAndARefreshStartsAgain) {
  run([&] { return search().searchCommunities("k"); });
  fx.answer("CommunityApi.searchCommunities", Answer::fail(1012, "busy"));
  run([&] { return search().searchCommunities("k", false); });
  EXPECT_EQ(state().result.list.size(), 20u);
  EXPECT_TRUE(state().hasError);
  EXPECT_FALSE(state().isLoading);
  // A failure says nothing about the end of the list, so hasMore stays true and the caller can ask
  // again.
  EXPECT_TRUE(state().hasMore);

  servePages();
  // The two earlier searches are dropped from the log, so that the refresh is the sole request in
  // it.
  fx.clearLog();
  run([&] { return search().searchCommunities("k"); });
  ASSERT_TRUE(fx.onlyRequest());
  EXPECT_EQ(fx.onlyRequest()->request.queryValue("page"), "1");
  EXPECT_FALSE(state().hasError);
  EXPECT_EQ(state().result.list.size(), 20u);
}

TEST_F(SearchTest, OnlyTheLatestSearchIsApplied) {
  bool oldDone = false;
  auto old = [&]() -> QCoro::Task<> {
    co_await search().searchCommunities("slow");
    oldDone = true;
  }();
  // A QCoro task starts running when it is called, so the slow search is already under way here.
  // Its answer comes 800 ms late, after "new" has been applied, and must not replace it.
  run([&] { return search().searchCommunities("new"); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return oldDone; }, 10000));
  EXPECT_EQ(state().result.list.front().name, "new");

  bool clearedDone = false;
  auto cleared = [&]() -> QCoro::Task<> {
    co_await search().searchCommunities("slow");
    clearedDone = true;
  }();
  // Clearing outdates a search in flight just as a newer search does: the late answer must leave
  // the initial state untouched.
  run([&] { return search().clear(); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return clearedDone; }, 10000));
  EXPECT_EQ(state(), SearchCommunityState::initial());
}

// ---- roles ----

TEST_F(PeripheryTest, ACreatedRoleIsMirroredInTheRolesStore) {
  auto keep = c.listen(rolesProvider, [](auto*, auto&) {});
  fx.answer("RoleApi.createRole", Answer::ok({{"role_id", "r9"}}));
  api::CreateRoleBody body;
  body.name = "  Mods \t";
  body.color = 0x00112233;  // no alpha
  body.mentionable = true;
  body.permissions = "x";
  // The service answers with nothing but the id; the other fields of the role are built from the
  // body that was sent.
  const models::RolePtr made = run([&] { return createRole("c", body, c); });
  const auto* held = c.read(rolesProvider).find("r9");
  ASSERT_TRUE(held);
  EXPECT_EQ(*held, made);
  EXPECT_EQ(made->name, "Mods");
  // A colour without alpha is made opaque: 0x00112233 becomes 0xFF112233.
  EXPECT_EQ(made->color.argb, 0xFF112233u);
  // The text "x" is not a decimal number; it reads as no permissions instead of making the
  // creation fail.
  EXPECT_EQ(made->permissions, 0u);
  EXPECT_EQ(made->position, 0);
  EXPECT_TRUE(made->mentionable);
  EXPECT_EQ(made->communityId, "c");
  EXPECT_EQ(fx.log().back().request.json()["name"], "  Mods \t");  // sent as typed

  fx.answer("RoleApi.createRole", Answer::fail(1012, "no right"));
  body.name = "Other";
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([&] { return createRole("c", body, c); }));
  // The one role held is r9: a refused creation adds nothing to the store, and the caller gets the
  // exception as well as the toast.
  EXPECT_EQ(c.read(rolesProvider).size(), 1u);
  EXPECT_EQ(toasts.back(), "no right");

  fx.answer("RoleApi.deleteRole", Answer::fail(1012, "no right"));
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([&] { return deleteRole("c", "r9", c); }));
  // The role leaves the store only once the service has accepted the deletion.
  EXPECT_TRUE(c.read(rolesProvider).find("r9"));
  fx.answer("RoleApi.deleteRole", Answer::ok());
  run([&] { return deleteRole("c", "r9", c); });
  EXPECT_FALSE(c.read(rolesProvider).find("r9"));
}

TEST(CreatedRole, PermissionsReadStrictlyAsUnsigned64BitDecimal) {
  struct Case {
    std::string text;
    uint64_t permissions;
  } cases[] = {
      {"8", 8},
      {"18446744073709551615", UINT64_MAX},
      {"9007199254740993", 9007199254740993ull},  // beyond a double's exact range
      {"18446744073709551616", 0},
      {"x", 0},
      {"", 0},
      {"1.5", 0},
      {"1e3", 0},
  };
  for (const auto& k : cases) {
    api::CreateRoleBody body;
    body.permissions = k.text;
    // The whole text must be a number that fits 64 bits, otherwise the result is 0.
    // 18446744073709551615 is the largest that fits; one more gives 0 instead of wrapping or
    // stopping at the maximum. "1.5" and "1e3" are not cut down to their leading 1.
    EXPECT_EQ(createdRole("c", "r", body)->permissions, k.permissions) << k.text;
  }
}

TEST_F(PeripheryTest, RoleMemberCountsNeverGoBelowZero) {
  // The count of r3 comes as a string and must be read like a number.
  fx.answer("RoleApi.getRolesMembersCount", Answer::ok({{"r1", 1}, {"r3", "4"}}));
  auto keep = c.listen(communityRolesSettingsProvider("c"), [](auto*, auto&) {});
  // The counts are still on their way, so the first change below is made during loading and has to
  // leave a usable value when it finishes.
  EXPECT_EQ(c.read(communityRolesSettingsProvider("c")).isLoading(), true);
  auto& settings = c.notifier(communityRolesSettingsProvider("c"));
  struct Step {
    std::string roleId;
    int64_t change;
    int64_t count;
  } steps[] = {{"r1", -3, 0}, {"r2", -3, 0}, {"r4", 2, 2}, {"r3", -1, 3}};
  // A role without a count starts from 0. So r1 goes 1 - 3 = -2 and is held at 0, r2 goes 0 - 3
  // and is held at 0 too, r4 becomes 0 + 2 = 2, and r3 becomes 4 - 1 = 3.
  for (const auto& s : steps) {
    run([&] { return settings.addMemberCount(s.roleId, s.change); });
    EXPECT_EQ(c.read(communityRolesSettingsProvider("c")).value().at(s.roleId), s.count) << s.roleId;
  }
}

// ---- data cards ----

Json card(const std::string& app, int rank) { return {{"app_id", app}, {"rank", rank}, {"data", Json::object()}}; }

class DataCardsTest : public PeripheryTest {
 protected:
  void SetUp() override {
    PeripheryTest::SetUp();
    // The ranks arrive as 3, 1, 2, 4 and app "a" has two cards, so both a missing sort and a
    // removal that stops at the first match would show.
    fx.answer("CommunityUserDataCardApi.getCommunityUserDataCards",
              Answer::ok({{"cards", Json::array({card("b", 3), card("a", 1), card("c", 2), card("a", 4)})}}));
  }
  CommunityUserDataCardsKey key{"c", "u7"};
  std::vector<std::string> apps() {
    std::vector<std::string> out;
    for (const auto& card : c.read(communityUserDataCardsProvider(key)).value()) out.push_back(card.providerAppId);
    return out;
  }
  void load() {
    // The subscription goes into a member so that it outlasts load; later reads and changes then
    // meet the same provider state.
    keep = c.listen(communityUserDataCardsProvider(key), [](auto*, auto&) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(communityUserDataCardsProvider(key)).hasValue(); }, 10000));
  }
  provider::Subscription keep;
};

TEST_F(DataCardsTest, CardsShowInRankOrderAndAnAppsCardsGoTogether) {
  load();
  EXPECT_EQ(apps(), (std::vector<std::string>{"a", "c", "b", "a"}));
  const auto seen = fx.log().back().request;
  EXPECT_EQ(seen.queryValue("community_id"), "c");
  EXPECT_EQ(seen.queryValue("user_id"), "u7");

  // One DELETE naming the app takes away both of its cards, those with ranks 1 and 4.
  run([&] { return c.notifier(communityUserDataCardsProvider(key)).removeDataCard("a"); });
  EXPECT_EQ(apps(), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(fx.log().back().request.method, "DELETE");
  EXPECT_EQ(fx.log().back().request.queryValue("app_id"), "a");
}

TEST_F(DataCardsTest, AFailedChangeKeepsTheCards) {
  load();
  auto& cards = c.notifier(communityUserDataCardsProvider(key));
  fx.answer("CommunityUserDataCardApi.deleteCommunityUserDataCard", Answer::fail(1012, "not yours"));
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([&] { return cards.removeDataCard("a"); }));
  EXPECT_EQ(apps(), (std::vector<std::string>{"a", "c", "b", "a"}));

  DataCards reordered = c.read(communityUserDataCardsProvider(key)).value();
  // Reversing a, c, b, a gives a, b, c, a. The ends look alike, so the middle pair shows whether
  // the new order was applied.
  std::reverse(reordered.begin(), reordered.end());
  // Ranks are numbered again from 1 to match the new positions; the request carries them as
  // "rank", one entry for each card, so "a" appears with 1 and with 4.
  for (size_t i = 0; i < reordered.size(); ++i) reordered[i].displayOrder = static_cast<int64_t>(i + 1);
  fx.answer("CommunityUserDataCardApi.reorderCommunityUserDataCards", Answer::fail(1012, "busy"));
  EXPECT_TRUE(korvella::testing::failure<dal::HttpBusinessError>([&] { return cards.reorderDataCards(reordered); }));
  EXPECT_EQ(apps(), (std::vector<std::string>{"a", "c", "b", "a"}));

  fx.answer("CommunityUserDataCardApi.reorderCommunityUserDataCards", Answer::ok());
  // The same list is sent again, and only with this acceptance does the shown order change.
  run([&] { return cards.reorderDataCards(reordered); });
  EXPECT_EQ(apps(), (std::vector<std::string>{"a", "b", "c", "a"}));
  EXPECT_EQ(fx.log().back().request.json(), (Json{{"community_id", "c"},
                                                  {"sets", Json::array({{{"app_id", "a"}, {"rank", 1}},
                                                                        {{"app_id", "b"}, {"rank", 2}},
                                                                        {{"app_id", "c"}, {"rank", 3}},
                                                                        {{"app_id", "a"}, {"rank", 4}}})}}));
}

TEST_F(DataCardsTest, WithoutAUserTheQueryLeavesItOut) {
  // The user must be dropped before load, which builds the provider from the key.
  key.userId.reset();
  load();
  const auto log = fx.log();  // a copy: the loop must not run over a temporary's element
  // Comparing the names also rules out a user_id sent with an empty value.
  for (const auto& [k, v] : log.back().request.query) EXPECT_NE(k, "user_id");
}

}  // namespace
}  // namespace korvella::bl
