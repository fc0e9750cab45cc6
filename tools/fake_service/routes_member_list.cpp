/*
 * Builds the rows of a channel's member list and returns the slice between "start" and "end".
 * memberListAnswer looks for a community channel first and falls back to a group chat; for a
 * community channel, the hook stored by setMemberListHook may delay, refuse or replace the real
 * list. The real list is rebuilt from the state's roles and members on each request, header rows
 * included, and then cut. fillDemoMembers writes roles, users and members of the kind read here.
 */
#include "tools/fake_service/routes_member_list.h"

#include <algorithm>

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

using chat::textList;
using chat::textOr;

// A missing or malformed number gives the fallback, so "end=abc" reads as 50 in the calls below.
int64_t queryInt(const Request& r, const char* key, int64_t fallback) {
  bool ok = false;
  const int64_t v = r.queryValue(QString::fromLatin1(key)).toLongLong(&ok);
  return ok ? v : fallback;
}

// The channel's own hook wins over "*" and the two are not merged, so an empty object set for one
// channel switches the "*" hook off there.
Json hookFor(FakeState& s, const std::string& channelId) {
  auto& hooks = s.tables["memberListHooks"];
  if (auto it = hooks.find(channelId); it != hooks.end()) return it->second;
  if (auto it = hooks.find("*"); it != hooks.end()) return it->second;
  return Json::object();
}

Json memberEntry(FakeState& s, const std::string& communityId, const std::string& userId, const Json& member) {
  const Json u = chat::userJson(s, userId);
  Json entry{{"user_id", userId},
             {"nickname", u.value("nickname", "")},
             {"username", u.value("username", "")},
             {"avatar", u.value("avatar", "")},
             {"bot", u.value("bot", 0)},
             {"flags", u.value("flags", 0)}};
  // Left out when the member has no nickname in the community; the user's own one stays under
  // "nickname".
  if (member.contains("nickname")) entry["community_nickname"] = member["nickname"];
  Json roles = Json::array();
  // Ids that match no stored role are passed over, so the row carries no nameless role.
  for (const auto& roleId : textList(member, "roles")) {
    auto it = s.roles.find(roleId);
    if (it != s.roles.end()) roles.push_back(Json{{"role_id", roleId}, {"name", it->second.value("name", "")}});
  }
  entry["roles"] = std::move(roles);
  (void)communityId;
  return entry;
}

}  // namespace

void setMemberListHook(FakeState& state, const std::string& channelId, const Json& hook) {
  state.tables["memberListHooks"][channelId] = hook;
}

Answer memberListAnswer(FakeState& st, const Request& r) {
  const std::string channelId = r.params.value(QStringLiteral("channelId")).toStdString();
  auto it = st.channels.find(channelId);
  if (it == st.channels.end()) {
    // A group chat lists its members in join order, with no role groups.
    auto dm = st.dms.find(channelId);
    if (dm == st.dms.end() || dm->second.value("type", 0) != 4)
      return Answer::fail(404, QStringLiteral("channel not found"));
    const auto ids = textList(dm->second, "member_ids");
    const int64_t from = std::max<int64_t>(0, queryInt(r, "start", 0));
    // The range excludes its end. With 55 members, start 50 and end 100 give rows 50 to 54, and a
    // start of 60 gives an empty page whose count is still 55. The size is cast to signed so that
    // a negative "end" compares as negative.
    const int64_t to = std::min<int64_t>(int64_t(ids.size()), queryInt(r, "end", 50));
    Json items = Json::array();
    for (int64_t i = from; i < to; ++i) {
      Json u = chat::userJson(st, ids[size_t(i)]);
      if (!u.contains("avatar")) u["avatar"] = "";
      items.push_back(u);
    }
    return Answer::ok(Json{{"count", ids.size()}, {"items", items}});
  }
  const std::string communityId = textOr(it->second, "community_id");
  const Json hook = hookFor(st, channelId);
  const int64_t start = std::max<int64_t>(0, queryInt(r, "start", 0));
  const int64_t wantEnd = queryInt(r, "end", 50);
  // Without "slow_starts" the delay applies to any page; with [50], a request starting at 50 waits
  // and one starting at 0 does not.
  bool slow = true;
  if (hook.contains("slow_starts")) {
    slow = false;
    for (const auto& s : hook["slow_starts"]) slow = slow || s.get<int64_t>() == start;
  }
  // Holds the hook by reference, which works because the lambda is used within this call.
  // Refusals, made-up pages and real pages pass through it alike.
  const auto delayed = [&hook, slow](Answer a) {
    if (slow) a.delay = std::chrono::milliseconds(hook.value("delay_ms", 0));
    return a;
  };
  if (hook.contains("fail_starts"))
    for (const auto& s : hook["fail_starts"])
      if (s.get<int64_t>() == start) return delayed(Answer::fail(1001, QStringLiteral("member list refused")));

  if (hook.contains("size")) {  // a made-up community of any size, computed page by page
    // The size includes the header row: 100 means a header that counts 99 members, then rows 1 to
    // 99. Ids and names come from the row number, so row 50 is 7000000050 whichever page it is
    // read through.
    const int64_t size = hook["size"].get<int64_t>();
    const int64_t end = std::min(size, wantEnd);
    Json items = Json::array();
    for (int64_t i = start; i < end; ++i) {
      if (i == 0) {
        items.push_back(Json{{"type", "group"}, {"id", communityId}, {"name", "Members"}, {"count", size - 1}});
        continue;
      }
      const std::string id = std::to_string(7000000000LL + i);
      items.push_back(Json{{"user_id", id},
                           {"nickname", "Member " + std::to_string(i)},
                           {"username", "member" + std::to_string(i)},
                           {"avatar", ""},
                           {"bot", 0},
                           {"flags", 0},
                           {"roles", Json::array()}});
    }
    return delayed(Answer::ok(Json{{"count", size}, {"items", items}}));
  }

  // Each member under the highest of its roles, groups highest role first, "Members" last.
  std::vector<Json> roles;
  // The role whose id equals the community's is left out; that id heads the "Members" group below.
  for (const auto& [id, role] : st.roles)
    if (textOr(role, "community_id") == communityId && id != communityId) roles.push_back(role);
  std::stable_sort(roles.begin(), roles.end(),
                   [](const Json& a, const Json& b) { return a.value("position", 0) > b.value("position", 0); });
  // The pointers lead into st.members, so no member may be removed until the entries are built.
  std::map<std::string, std::vector<std::pair<std::string, const Json*>>> byRole;
  std::vector<std::pair<std::string, const Json*>> rest;
  // The slash keeps community 12 from taking in the members of community 123.
  const std::string prefix = communityId + "/";
  for (const auto& [key, m] : st.members) {
    if (key.rfind(prefix, 0) != 0) continue;
    const std::string userId = textOr(m, "user_id");
    std::string best;
    // Starting below zero lets a role at position 0 count. The strict comparison keeps the role
    // listed first when two share a position.
    int64_t bestPosition = -1;
    for (const auto& roleId : textList(m, "roles")) {
      auto role = st.roles.find(roleId);
      if (role == st.roles.end()) continue;
      const int64_t p = role->second.value("position", 0);
      if (p > bestPosition) best = roleId, bestPosition = p;
    }
    (best.empty() ? rest : byRole[best]).emplace_back(userId, &m);
  }
  std::vector<Json> entries;
  const auto group = [&](const std::string& id, const std::string& name,
                         const std::vector<std::pair<std::string, const Json*>>& members) {
    if (members.empty()) return;
    entries.push_back(Json{{"type", "group"}, {"id", id}, {"name", name}, {"count", members.size()}});
    for (const auto& [userId, m] : members) entries.push_back(memberEntry(st, communityId, userId, *m));
  };
  // Follows the sorted roles because byRole is ordered by id, not by position.
  for (const auto& role : roles) {
    const std::string id = textOr(role, "role_id");
    if (auto found = byRole.find(id); found != byRole.end()) group(id, role.value("name", ""), found->second);
  }
  group(communityId, "Members", rest);
  // Headers count as rows both in paging and in "count". The demo crowd alone makes 124 rows: 3
  // hosts, 9 regulars and 109 others under three headers, so rows 0 to 49 hold the three headers
  // and 47 members.
  const int64_t end = std::min<int64_t>(int64_t(entries.size()), wantEnd);
  Json items = Json::array();
  for (int64_t i = start; i < end; ++i) items.push_back(entries[size_t(i)]);
  return delayed(Answer::ok(Json{{"count", entries.size()}, {"items", items}}));
}

void fillDemoMembers(FakeState& s, const std::string& communityId) {
  const auto addRole = [&](const std::string& name, int64_t color, int position) {
    const std::string id = s.newId();
    s.roles[id] = Json{{"community_id", communityId},
                       {"role_id", id},
                       {"name", name},
                       {"color", color},
                       {"mentionable", true},
                       {"visible", true},
                       {"permissions", "0"},
                       {"position", position},
                       {"type", 0}};
    return id;
  };
  const std::string hosts = addRole("Hosts", 0x5865F2, 2);
  const std::string regulars = addRole("Regulars", 0x3BA55C, 1);
  const auto join = [&](const std::string& user, std::vector<std::string> roles) {
    s.members[FakeState::memberKey(communityId, user)] =
        Json{{"user_id", user}, {"community_id", communityId}, {"roles", roles}};
  };
  // People without accounts: nobody signs in as them.
  const auto person = [&](const std::string& username, const std::string& nickname) {
    const std::string id = s.newId();
    s.users[id] = Json{{"user_id", id}, {"username", username}, {"nickname", nickname},
                       {"avatar", ""},  {"gender", 0},          {"bot", 0}};
    return id;
  };
  const std::string bot = person("guildbot", "Guild Bot");
  s.users[bot]["bot"] = 1;
  s.users[bot]["flags"] = 1;  // an official bot
  join(bot, {});
  s.tables["demo"]["bot"] = bot;
  static const char* const kNames[] = {"Ada",  "Ben",  "Cleo", "Dev",  "Emil", "Fay",  "Gil",  "Hugo",
                                       "Iris", "Jack", "Kai",  "Lena", "Milo", "Nora", "Otto", "Pia"};
  // The 16 names repeat with a rising number: 0 is "Ada 1", 16 is "Ada 2" and 119 is "Hugo 8". The
  // first 3 become hosts, the next 9 regulars, and 108 have no role.
  for (int i = 0; i < 120; ++i) {
    const std::string name = std::string(kNames[i % 16]) + " " + std::to_string(i / 16 + 1);
    const std::string id = person("guest" + std::to_string(i + 1), name);
    join(id, i < 3    ? std::vector<std::string>{hosts}
             : i < 12 ? std::vector<std::string>{regulars}
                      : std::vector<std::string>{});
  }
}

}  // namespace korvella::fake
