// The log's filters, sheet rows and paging against the loopback service's log table.
#include "app/pages/community/management_log/management_log.h"

#include <QtCore/QUrlQuery>
#include <QtTest/QTest>

#include "data_access_layer/src/api/tests/api_test_support.h"
#include "tools/fake_service/routes_community_extras.h"

namespace korvella::app::management_log {
namespace {

using F = OperationFilter;

// An entry of community 300 with one detail line. The id also sets its title and creation time, so
// entries can be told apart.
Json entry(int id, const std::string& user, int targetType, int operate, const std::string& iconType) {
  return Json{{"id", std::to_string(id)}, {"community_id", "300"}, {"user_id", user},
              {"nickname", "Nick" + user}, {"avatar", ""}, {"title", "Entry " + std::to_string(id)},
              {"icon_type", iconType}, {"created_at", 1700000000 + id}, {"target_type", targetType},
              {"operate", operate}, {"items", Json::array({Json{{"text", "detail"}}})}};
}

// Each test gets its own loopback service. `logs()` refers to the service's live table, so a
// change to it shows in the answers to later requests.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a service.
    ASSERT_TRUE(fx.started());
    fake::installCommunityExtrasAnswers(fx.opsOf(fake::Host::main), fx.opsOf(fake::Host::openPlatform),
                                        fx.state);
  }
  Json& logs() { return fx.state.tables["operationLogs"]["300"]; }
  void fill(int n, const std::string& user = "7") {
    // Replaces the whole log with ids 1 to n, all of them member bans: operate 3 on target type 5.
    logs() = Json::array();
    for (int i = 1; i <= n; ++i) logs().push_back(entry(i, user, 5, 3, "BanUser"));
  }
  // Waits for the model to settle on a status that is not a loading one.
  static void settle(ManagementLogModel& m) {
    // Matches both `firstLoading` and `moreLoading`, and gives up after about 200 x 5 ms = 1 s
    // without failing, which leaves the checks after it to report the state. The loop ends at once
    // if the status is not a loading one, so call this after the step that starts a request.
    for (int i = 0; i < 200 && m.status().endsWith(QLatin1String("Loading")); ++i) QTest::qWait(5);
    QTest::qWait(5);
  }
  std::vector<QUrlQuery> logQueries() const {
    std::vector<QUrlQuery> out;
    for (const auto& e : fx.log())
      if (e.request.path.endsWith(QLatin1String("/operate-logs"))) {
        QUrlQuery q;
        q.setQueryItems(e.request.query);
        out.push_back(q);
      }
    return out;
  }
  api::testing::ApiFixture fx;
};

// The operate code alone does not identify a filter: creating a role, dynamic settings and emoji
// management all send 1 and differ only in the target type, 4, 8 and 10.
TEST(OperationFilters, QueryCodesLabelsAndIcons) {
  struct Case {
    F filter;
    std::optional<int> operate, target;
    const char* label;
  } cases[] = {
      {F::all, std::nullopt, std::nullopt, "All operations"},
      {F::banMember, 3, 5, "Ban Member"},
      {F::createRoleGroup, 1, 4, "Create Role"},
      {F::updateDynamicSettings, 1, 8, "Update Dynamic Settings"},
      {F::communityEmojiManagement, 1, 10, "Community Emoji Management"},
  };
  for (const auto& c : cases) {
    const auto op = operationFilterOperate(c.filter);
    EXPECT_EQ(op.has_value(), c.operate.has_value()) << c.label;
    if (op) {
      EXPECT_EQ(models::operationLogOperateCode(*op), *c.operate) << c.label;
      EXPECT_EQ(models::operationLogTargetTypeCode(models::operationLogOperateTarget(*op)), *c.target) << c.label;
    }
    EXPECT_EQ(operationFilterLabel(c.filter), c.label);
  }
  for (const char* t : {"BanUser", "BanMember"}) EXPECT_EQ(iconFromType(t), 0xF138) << t;
  EXPECT_EQ(iconFromType("ManageEmoji"), operationFilterGlyph(F::communityEmojiManagement));
  // Case counts: the lower-case spelling gets a different glyph from `BanUser`.
  EXPECT_EQ(iconFromType("banuser"), 0xF156);
  // Every filter but "all" is in exactly one group.
  int grouped = 0;
  // Leaving `all` out gives 23 - 1 = 22. A new filter has to be put in a group and the hand-kept
  // count raised with it.
  for (const auto& g : operationFilterGroups(false)) grouped += int(g.filters.size());
  EXPECT_EQ(grouped, kOperationFilterCount - 1);
}

TEST(SheetRows, SearchKeepsMatchesAndDropsTheAllRow) {
  // The search ignores case and the blanks around it. One match gives two rows, the group's title
  // and the item, and a lone item has no divider.
  auto rows = operationSheetRows(F::muteUser, QStringLiteral("  mute USER "));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "Member Management");
  EXPECT_EQ(rows[1].text, "Mute User");
  EXPECT_EQ(rows[1].divider, false);
  EXPECT_EQ(rows[1].selected, true);
  // A group without a match loses its title too, so nothing is left.
  EXPECT_TRUE(operationSheetRows(F::all, QStringLiteral("zzz")).empty());
  rows = operationSheetRows(F::all, {});
  EXPECT_EQ(rows[0].kind, SheetRow::all);
  EXPECT_EQ(rows[0].selected, true);

  models::OperationLogOperatorGroups service;
  service.groups.push_back({std::nullopt, {{"1", "Alice", "", "zed"}, {"2", "Bob", "", "alice_fan"}}});
  const auto groups = memberGroupsOf(service);
  EXPECT_EQ(groups[0].name, "Unknown Role Group");
  // Nicknames only: Bob's user name holds the text too.
  rows = memberSheetRows(groups, "1", QStringLiteral("ALI"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].text, "Alice");
  EXPECT_EQ(rows[1].selected, true);
  EXPECT_EQ(rows[1].divider, false);
  EXPECT_TRUE(memberSheetRows(groups, "", QStringLiteral("carol")).empty());
  EXPECT_EQ(memberSheetRows({}, "", {}).size(), 1u);  // operators unknown: "All members" alone
}

TEST(SheetRows, FuzzySearchKeepsCharactersInOrder) {
  auto items = [](const std::vector<SheetRow>& rows) {
    QStringList out;
    for (const auto& r : rows)
      if (r.kind == SheetRow::item) out << r.text;
    return out;
  };
  // Each label is walked once for u, then c, then s. "Update Dynamic Settings" passes because the
  // c may come from the end of "Dynamic", while "Update Role Settings" has no c at all.
  const QStringList ucs = items(operationSheetRows(F::all, QStringLiteral("ucs"), true));
  EXPECT_TRUE(ucs.contains("Update Community Settings"));
  EXPECT_TRUE(ucs.contains("Update Channel Settings"));
  EXPECT_TRUE(ucs.contains("Update Dynamic Settings"));
  EXPECT_FALSE(ucs.contains("Update Role Settings"));
  // The plain sheet search finds no such substring.
  EXPECT_TRUE(operationSheetRows(F::all, QStringLiteral("ucs")).empty());
  auto rows = operationSheetRows(F::all, QStringLiteral("kick"), true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "Member Management");
  // Both labels contain "ban", and they come in display order, not by how well they match.
  EXPECT_EQ(items(operationSheetRows(F::all, QStringLiteral(" Ban "), true)),
            QStringList({"Ban Member", "Unban Member"}));
  EXPECT_TRUE(operationSheetRows(F::all, QStringLiteral("xyz"), true).empty());

  models::OperationLogOperatorGroups service;
  service.groups.push_back({std::nullopt, {{"1", "MIRA Stone", "", "m"}}});
  // The letters are found as m in "mira", then s and t in "stone", once the nickname is
  // lower-cased.
  EXPECT_EQ(items(memberSheetRows(memberGroupsOf(service), "", QStringLiteral("mst"), true)), QStringList{"MIRA Stone"});
  // A query is never a substring walk past the target's end.
  EXPECT_FALSE(isFuzzyMatch(QStringLiteral("ab"), QStringLiteral("ba")));
  EXPECT_TRUE(isFuzzyMatch({}, {}));
}

// 45 entries make pages of 20, 20 and 5; the last is shorter than the page length, which ends the
// list.
TEST_F(LogTest, PagesFollowTheCursorAndEndOnAShortPage) {
  fill(45);
  ManagementLogModel m;
  m.setCommunityId(QStringLiteral("300"));
  settle(m);
  EXPECT_EQ(m.count(), 20);
  EXPECT_EQ(m.status(), "hasMore");
  m.loadMore();
  m.loadMore();  // one request at a time
  settle(m);
  m.loadMore();
  settle(m);
  EXPECT_EQ(m.count(), 45);
  EXPECT_EQ(m.status(), "noMore");
  const auto queries = logQueries();
  // Four calls ask for a page, but the second of the two back-to-back ones sends nothing.
  ASSERT_EQ(queries.size(), 3u);
  // The first page has no cursor, and the `all` filter leaves its keys out instead of sending
  // empty ones.
  EXPECT_FALSE(queries[0].hasQueryItem("after"));
  EXPECT_FALSE(queries[0].hasQueryItem("operate"));
  EXPECT_FALSE(queries[0].hasQueryItem("target_type"));
  EXPECT_EQ(queries[0].queryItemValue("limit"), "20");
  EXPECT_EQ(queries[1].queryItemValue("after"), "20");
  EXPECT_EQ(queries[2].queryItemValue("after"), "40");
}

TEST_F(LogTest, ASeenIdShortensThePageAndEndsTheList) {
  fill(20);
  // The second page repeats entry 20: 19 new ones end the list.
  fx.answer("CommunityApi.getOperationLogs", [](const fake::Request& r) {
    Json list = Json::array();
    const bool second = !r.queryValue("after").isEmpty();
    // The first page holds ids 1 to 20 and the second 20 to 39, which is also a full 20 entries
    // before the repeated one is dropped.
    for (int i = second ? 20 : 1; i <= (second ? 39 : 20); ++i) list.push_back(entry(i, "7", 5, 3, "BanUser"));
    return fake::Answer::ok(second ? Json{{"list", list}} : Json{{"list", list}, {"after", "c1"}});
  });
  ManagementLogModel m;
  m.setCommunityId(QStringLiteral("300"));
  settle(m);
  m.loadMore();
  settle(m);
  // The cursor goes back exactly as the service gave it, and need not be an entry's id.
  EXPECT_EQ(logQueries().back().queryItemValue("after"), "c1");
  // 20 from the first page and 19 new ones from the second.
  EXPECT_EQ(m.count(), 39);
  EXPECT_EQ(m.status(), "noMore");
}

TEST_F(LogTest, FiltersReloadWithTheirKeysAndEmptyTextsDiffer) {
  fill(3, "7");
  ManagementLogModel m;
  m.setCommunityId(QStringLiteral("300"));
  settle(m);
  EXPECT_EQ(m.memberGroupCount(), 1);
  // The log holds only bans, so asking for kicks finds nothing although the community has entries.
  m.setOperationFilter(int(F::kickUser));
  settle(m);
  EXPECT_EQ(m.status(), "empty");
  EXPECT_EQ(m.emptyText(), "No relevant log data found");
  auto q = logQueries().back();
  EXPECT_EQ(q.queryItemValue("operate"), "2");
  EXPECT_EQ(q.queryItemValue("target_type"), "5");
  // Two changes without a wait between them: the last request has to carry both keys, and its
  // answer is the one shown.
  m.setOperationFilter(int(F::banMember));
  m.chooseMember(QStringLiteral("7"));
  settle(m);
  EXPECT_EQ(m.memberLabel(), "Nick7");
  EXPECT_EQ(m.count(), 3);
  q = logQueries().back();
  EXPECT_EQ(q.queryItemValue("user_id"), "7");
  EXPECT_EQ(q.queryItemValue("operate"), "3");
  // An empty id lifts the member filter, which takes the key out of the query.
  m.chooseMember({});
  settle(m);
  EXPECT_FALSE(logQueries().back().hasQueryItem("user_id"));
  EXPECT_EQ(m.memberLabel(), "All members");
  // Emptying the table changes nothing in the model by itself; the filter change after it causes
  // the reload. With no filter left, the empty text speaks of no data at all instead of no match.
  logs() = Json::array();
  m.setOperationFilter(int(F::all));
  settle(m);
  EXPECT_EQ(m.emptyText(), "No log data available");
  EXPECT_EQ(m.status(), "empty");
}

TEST_F(LogTest, SheetRowsTickTheLogsChoiceAndASearchFiltersThem) {
  fill(3, "7");
  ManagementLogModel m;
  m.setCommunityId(QStringLiteral("300"));
  settle(m);
  ManagementLogFilterRows ops, members;
  ops.setLog(&m);
  members.setMembers(true);
  members.setFuzzy(true);
  members.setLog(&m);
  // Three rows: "All members", the group's title and Nick7. The operators come by a request of
  // their own, which `settle` does not watch, so this waits for them separately.
  ASSERT_TRUE(QTest::qWaitFor([&] { return members.count() == 3; }, 10000));
  auto selected = [](const ManagementLogFilterRows& rows) {
    QStringList out;
    for (const auto& r : rows.rows())
      if (r.selected) out << r.text;
    return out;
  };
  EXPECT_EQ(selected(ops), QStringList{"All operations"});
  m.setOperationFilter(int(F::kickUser));
  m.chooseMember(QStringLiteral("7"));
  // Checked without waiting: the tick follows the model's choice, not the service's answer.
  EXPECT_EQ(selected(ops), QStringList{"Kick User"});
  EXPECT_EQ(selected(members), QStringList{"Nick7"});
  // What QML reads: the role names over the kept rows.
  ops.setSearch(QStringLiteral(" KICK "));
  ASSERT_EQ(ops.count(), 2);
  // Looks the role numbers up by name, as QML does. The same map serves `members`, since both are
  // one class.
  const auto roles = ops.roleNames();
  EXPECT_EQ(ops.data(ops.index(0), roles.key("kind")), "title");
  EXPECT_EQ(ops.data(ops.index(1), roles.key("value")), int(F::kickUser));
  EXPECT_EQ(ops.data(ops.index(1), roles.key("selected")), true);
  // "nk7" is no substring of "nick7", so only the fuzzy match finds it. The "all" row is dropped,
  // which leaves the title and the member.
  members.setSearch(QStringLiteral("nk7"));
  EXPECT_EQ(members.count(), 2);
  EXPECT_EQ(members.data(members.index(1), roles.key("member")), true);
  members.setSearch(QStringLiteral("zz"));
  EXPECT_EQ(members.count(), 0);
}

TEST_F(LogTest, RefreshesShareOneRequestAndAFailedPageRetriesItsKey) {
  fill(25);
  ManagementLogModel m;
  m.setCommunityId(QStringLiteral("300"));
  settle(m);
  // Forgets the first load's request, so the count below covers the two refreshes alone.
  fx.clearLog();
  m.refresh();
  m.refresh();
  settle(m);
  EXPECT_EQ(logQueries().size(), 1u);
  EXPECT_EQ(m.count(), 20);

  // The scripted answer takes the place of the table's until it is cleared. A failure on a later
  // page keeps the rows already shown.
  fx.answer("CommunityApi.getOperationLogs", fake::Answer::fail(1001, "Not now"));
  m.loadMore();
  settle(m);
  EXPECT_EQ(m.status(), "moreError");
  EXPECT_EQ(m.count(), 20);
  fx.clearScriptedAnswers();
  fx.clearLog();
  m.retry();
  settle(m);
  // The retry asks with the failed page's cursor, not from the start; the 5 entries left make 25
  // and end the list.
  EXPECT_EQ(logQueries().at(0).queryItemValue("after"), "20");
  EXPECT_EQ(m.count(), 25);
  EXPECT_EQ(m.status(), "noMore");
}

TEST_F(LogTest, EntriesToggleAndCarryTheServicesTexts) {
  fill(1);
  // A creation time of 0 gives an empty date instead of one in 1970.
  logs()[0]["created_at"] = 0;
  ManagementLogModel m;
  m.setCommunityId(QStringLiteral("300"));
  settle(m);
  const auto i = m.index(0);
  EXPECT_EQ(m.data(i, ManagementLogModel::TitleRole), "Entry 1");
  EXPECT_EQ(m.data(i, ManagementLogModel::DateRole).toString(), "");
  EXPECT_EQ(m.data(i, ManagementLogModel::DetailsRole).toStringList(), QStringList{"detail"});
  EXPECT_EQ(m.data(i, ManagementLogModel::IconRole), 0xF138);
  // Toggled by the entry's id, not its row; a second toggle closes it again.
  m.toggle(QStringLiteral("1"));
  EXPECT_TRUE(m.data(i, ManagementLogModel::ExpandedRole).toBool());
  m.toggle(QStringLiteral("1"));
  EXPECT_FALSE(m.data(i, ManagementLogModel::ExpandedRole).toBool());
}

TEST_F(LogTest, AnAnswerForAnEarlierFilterIsDropped) {
  fill(5);
  ManagementLogModel m;
  m.setCommunityId(QStringLiteral("300"));
  // The request for `all` would bring 5 rows. They must not appear even if that answer arrives
  // late, as the log holds no kicks.
  m.setOperationFilter(int(F::kickUser));  // before the first answer came
  settle(m);
  EXPECT_EQ(m.count(), 0);
  EXPECT_EQ(m.status(), "empty");
}

}  // namespace
}  // namespace korvella::app::management_log
