// The picker decisions: the limit from the settings, taps against the room, the bodies, the letter sections.
#include "app/pages/chat/group_chat/src/group_pick_rules.h"

#include <gtest/gtest.h>

#include "business_layer/src/providers/contacts/friend_model.h"

namespace korvella::chat {
namespace {

using Ids = std::vector<std::string>;

// Checks the pure functions behind the group pickers with plain values, without a service,
// container or event loop. Most tests walk a table of cases and name the failing one in the
// message. The limit from the settings becomes a room through createRoom() or inviteRoom(), and
// pickMember() decides each tap against that room. The rest covers the request bodies, the texts,
// the letter sections and the invitee filter.
Ids numbered(int n) {
  Ids out;
  for (int i = 0; i < n; ++i) out.push_back("u" + std::to_string(i));
  return out;
}

TEST(GroupPickRules, TheLimitComesFromTheSettingsElse100) {
  models::CommonSettingsInfo none;
  EXPECT_EQ(groupMemberLimit(none), 100);
  // A limit object may be present without a number in it; that falls back to 100 just like a
  // missing object.
  models::CommonSettingsInfo noValue;
  noValue.limit = models::CommonLimit{};
  EXPECT_EQ(groupMemberLimit(noValue), 100);
  models::CommonSettingsInfo set;
  set.limit = models::CommonLimit{std::optional<int64_t>(16)};
  EXPECT_EQ(groupMemberLimit(set), 16);
}

TEST(GroupPickRules, TapsAgainstTheRoom) {
  struct Case {
    const char* name;
    Ids selection;
    std::string tapped;
    // How many people may be selected in total, not how many are still free. An empty value means
    // no limit.
    std::optional<int> room;
    PickOutcome outcome;
    Ids after;
  };
  Ids full99 = numbered(99), full98 = numbered(98);
  Ids with99 = full98;
  with99.push_back("x");
  // The creator uses one place, so createRoom(100) allows 99 picks: the 99th is added and the next
  // refused. For invites the present members are taken off, 100 - 98 = 2. Removal works even with
  // five picked and room for fewer.
  const Case cases[] = {
      {"create: the 99th of limit 100 fits", full98, "x", createRoom(100), PickOutcome::added, with99},
      {"create: the 100th is refused", full99, "x", createRoom(100), PickOutcome::refused, full99},
      {"removal above the limit", numbered(5), "u2", createRoom(3), PickOutcome::removed, {"u0", "u1", "u3", "u4"}},
      {"invite: 98 members, 2 fit", {"a"}, "b", inviteRoom(100, 98), PickOutcome::added, {"a", "b"}},
      {"invite: 98 members, the third is refused",
       {"a", "b"},
       "c",
       inviteRoom(100, 98),
       PickOutcome::refused,
       {"a", "b"}},
      {"no limit", numbered(300), "x", std::nullopt, PickOutcome::added,
       [] {
         auto v = numbered(300);
         v.push_back("x");
         return v;
       }()},
      {"order is kept", {"c", "a"}, "b", 10, PickOutcome::added, {"c", "a", "b"}},
  };
  for (const auto& c : cases) {
    // pickMember() changes the selection in place, so each case works on a copy. A refused tap
    // must leave it as it was.
    Ids selection = c.selection;
    EXPECT_EQ(pickMember(selection, c.tapped, c.room), c.outcome) << c.name;
    EXPECT_EQ(selection, c.after) << c.name;
  }
}

TEST(GroupPickRules, TheBodiesCarryOnlyWhatIsSet) {
  EXPECT_EQ(createGroupBody({"7", "8"}, false).toJson().dump(), R"({"member_ids":["7","8"]})");
  // The ids are deliberately out of order: the body keeps the order of selection and does not
  // sort.
  EXPECT_EQ(createGroupBody({"8", "7"}, true).toJson().dump(), R"({"member_ids":["8","7"],"private":true})");
  EXPECT_EQ(pullBody({"9"}).toJson().dump(), R"({"member_ids":["9"]})");
}

TEST(GroupPickRules, TextsCountTheCreator) {
  // The count is the selection plus the creator, so nobody picked reads 1 and two picked read 3.
  EXPECT_EQ(selectedMembersText(0, 100), QStringLiteral("Selected members 1/100"));
  EXPECT_EQ(selectedMembersText(2, 16), QStringLiteral("Selected members 3/16"));
  EXPECT_EQ(memberLimitText(100), QStringLiteral("The maximum number of group chat is 100 people"));
}

TEST(GroupPickRules, FriendsFallUnderTheirLetter) {
  // A Chinese name is filed under its Latin reading, 张 as Z. Digits, emoji and an empty name go
  // under "#", while leading blanks are skipped and lower case is raised.
  const std::pair<const char*, const char*> cases[] = {{"张三", "Z"},    {"1abc", "#"}, {"bea", "B"},
                                                       {"😀 smile", "#"}, {"", "#"},     {"  mira", "M"}};
  for (const auto& [name, tag] : cases) {
    models::UserStruct u;
    u.userId = "1";
    EXPECT_EQ(bl::makeFriendSortEntry(QString::fromUtf8(name), u).tagIndex, QString::fromLatin1(tag)) << name;
  }
}

InviteCandidate candidate(const std::string& id, const std::string& nickname, const std::string& username,
                          const QString& shown = {}) {
  models::UserStruct u;
  u.userId = id;
  u.nickname = nickname;
  u.username = username;
  // Without a separate shown name the nickname stands in for it.
  return {u, shown.isEmpty() ? QString::fromStdString(nickname) : shown};
}

TEST(GroupPickRules, InviteesAreFriendsMatchingByNicknameShownNameOrUserName) {
  const std::vector<InviteCandidate> candidates{candidate("1", "Mira", "mira"), candidate("2", "Bea", "bea_b"),
                                                candidate("3", "Chen", "chen", QStringLiteral("Uncle")),
                                                candidate("4", "Stranger", "stranger")};
  // The order differs from the candidates' on purpose: the results come out as 1, 2, 3, so friends
  // only filter and do not sort.
  const Ids friends{"3", "1", "2"};
  struct Case {
    const char* text;
    Ids shown;
  };
  // "uncle" matches Chen by shown name only, and "stranger" matches a candidate who is no friend,
  // so nothing is shown. The text is not trimmed here: " mira" with its leading blank finds
  // nobody.
  const Case cases[] = {{"", {"1", "2", "3"}}, {"MI", {"1"}}, {"bea_", {"2"}},  {"uncle", {"3"}},
                        {"stranger", {}},      {" mira", {}}, {"e", {"2", "3"}}};
  for (const auto& c : cases) {
    Ids ids;
    for (const auto& u : shownInvitees(candidates, friends, QString::fromUtf8(c.text))) ids.push_back(u.userId);
    EXPECT_EQ(ids, c.shown) << c.text;
  }
}

TEST(GroupPickRules, TheExpiryReadsSevenDaysUntilTheLinkIsKnown) {
  // An unknown age and an age of 0 are different: the first shows the 7-day text, the second means
  // the link does not expire. A single day (86400 seconds) takes the singular.
  EXPECT_EQ(inviteExpiryText(std::nullopt), QStringLiteral("7 days"));
  EXPECT_EQ(inviteExpiryText(0), QStringLiteral("never"));
  EXPECT_EQ(inviteExpiryText(604800), QStringLiteral("7 days"));
  EXPECT_EQ(inviteExpiryText(86400), QStringLiteral("1 day"));
}

}  // namespace
}  // namespace korvella::chat
