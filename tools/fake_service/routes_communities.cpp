// Communities, members and moderation, invitations, channels with their
// subscriptions, and roles.
#include <algorithm>

#include "tools/fake_service/message_events.h"
#include "tools/fake_service/routes_chat.h"
#include "tools/fake_service/routes_member_list.h"

namespace korvella::fake {

namespace community_routes {

using namespace chat;

std::string param(const Request& r, const char* name) { return r.params.value(QString::fromLatin1(name)).toStdString(); }
std::string queryText(const Request& r, const char* key) { return r.queryValue(QString::fromLatin1(key)).toStdString(); }
// std::stoll throws on absent, non-numeric or out-of-range text, and each of these gives the
// fallback. Digits followed by other text still count: "12abc" reads as 12.
int64_t queryInt(const Request& r, const char* key, int64_t fallback) {
  try {
    return std::stoll(queryText(r, key));
  } catch (...) {
    return fallback;
  }
}

// Relies on member keys starting with the community id and a slash. The slash is part of the
// prefix so that community "12" does not pick up the keys of community "123". The ids come from
// the records' "user_id", not from the key.
std::vector<std::string> memberIds(const FakeState& s, const std::string& communityId) {
  std::vector<std::string> out;
  const std::string prefix = communityId + "/";
  for (const auto& [key, m] : s.members)
    if (key.rfind(prefix, 0) == 0) out.push_back(textOr(m, "user_id"));
  return out;
}

bool isMember(const FakeState& s, const std::string& communityId, const std::string& userId) {
  return s.members.count(FakeState::memberKey(communityId, userId)) > 0;
}

// An existing record is left alone, so joining a second time keeps the member's roles, nickname
// and mute.
void addMember(FakeState& s, const std::string& communityId, const std::string& userId) {
  const std::string key = FakeState::memberKey(communityId, userId);
  if (!s.members.count(key))
    s.members[key] = Json{{"user_id", userId}, {"community_id", communityId}, {"roles", Json::array()}};
}

// Copies of the community's channels, lowest position first. A channel without a position counts
// as 0, and the stable sort keeps channels of equal position in the order the state holds them, so
// repeated reads list them alike.
std::vector<Json> channelsOf(const FakeState& s, const std::string& communityId) {
  std::vector<Json> out;
  for (const auto& [id, c] : s.channels)
    if (textOr(c, "community_id") == communityId) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Json& a, const Json& b) { return a.value("position", 0) < b.value("position", 0); });
  return out;
}

// Highest position first, the reverse of the channel order, so the everyone role at position 0
// comes after the roles placed above it.
std::vector<Json> rolesOf(const FakeState& s, const std::string& communityId) {
  std::vector<Json> out;
  for (const auto& [id, role] : s.roles)
    if (textOr(role, "community_id") == communityId) out.push_back(role);
  std::stable_sort(out.begin(), out.end(),
                   [](const Json& a, const Json& b) { return a.value("position", 0) > b.value("position", 0); });
  return out;
}

// The community as the service sends it, with channels and roles.
Json communityAnswer(const FakeState& s, const std::string& communityId) {
  // at() throws for an unknown id, so callers make sure first that the community exists. The
  // fields added below go into this copy and not into the stored record; they are worked out again
  // for each answer and cannot go stale.
  Json c = s.communities.at(communityId);
  c["member_count"] = memberIds(s, communityId).size();
  Json channels = Json::array();
  for (auto& ch : channelsOf(s, communityId)) channels.push_back(std::move(ch));
  c["channels"] = std::move(channels);
  Json roles = Json::array();
  for (auto& role : rolesOf(s, communityId)) roles.push_back(std::move(role));
  c["roles"] = std::move(roles);
  return c;
}

// A member as the member lists send it: the user with the community's part.
Json memberUser(FakeState& s, const std::string& communityId, const std::string& userId) {
  Json u = userJson(s, userId);
  // The member must exist: operator[] would add a null record for a missing one, and value()
  // throws on anything but an object. The callers take their ids from memberIds, which lists
  // existing members.
  const Json& m = s.members[FakeState::memberKey(communityId, userId)];
  u["roles"] = m.value("roles", Json::array());
  // The nickname goes under its own key, so the user's global "nickname" stays readable beside it.
  // userMatches searches both.
  if (m.contains("nickname")) u["community_nickname"] = m["nickname"];
  return u;
}

// Unlike memberUser, this takes a user who is not a member and gives an empty list without
// touching the state.
std::vector<std::string> memberRoles(const FakeState& s, const std::string& communityId, const std::string& userId) {
  auto it = s.members.find(FakeState::memberKey(communityId, userId));
  return it == s.members.end() ? std::vector<std::string>{} : textList(it->second, "roles");
}

// Stores the channel under a fresh id and returns a copy. A caller that adds fields to the
// returned record has to store it again, as createChannel does.
Json makeChannel(FakeState& s, const std::string& communityId, const std::string& name, int type,
                 const std::string& parentId, int64_t position) {
  const std::string id = s.newId();
  Json c{{"channel_id", id}, {"community_id", communityId}, {"name", name},
         {"type", type},     {"parent_id", parentId},       {"position", position}};
  s.channels[id] = c;
  return c;
}

// A create body's "permissions_overwrites" ({"action_type": 0 role / 1 member, "id", "allows", "denys"}) in the
// shape a channel record carries them, so the private channel stays private when it is read back.
Json storedOverwrites(const Json& sent, const std::string& channelId) {
  Json out = Json::array();
  if (!sent.is_array()) return out;
  // Permission bits travel as decimal text. Text is passed on as it is, an unsigned number is
  // written out (1024 becomes "1024"), and anything else, a missing key included, becomes "0".
  const auto bits = [](const Json& o, const char* key) {
    const Json v = o.value(key, Json(0));
    return v.is_string() ? v.get<std::string>() : std::to_string(v.is_number_unsigned() ? v.get<uint64_t>() : 0);
  };
  for (const auto& o : sent) {
    // An entry that names no role or member is dropped, since a reader could not tell whom it
    // applies to.
    if (!o.is_object() || textOr(o, "id").empty()) continue;
    // The keys change on the way in: {"action_type": 1, "id": "7", "allows": 1024} is stored with
    // "allow" "1024", "deny" "0" and "is_user" true. A missing "action_type" counts as 0, a role.
    out.push_back(Json{{"id", textOr(o, "id")},
                       {"channel_id", channelId},
                       {"allow", bits(o, "allows")},
                       {"deny", bits(o, "denys")},
                       {"is_user", o.value("action_type", 0) == 1}});
  }
  return out;
}

// These three create their table on first use, so no setup is needed before the first invitation,
// ban or subscription.
std::map<std::string, Json>& invites(FakeState& s) { return s.tables["invites"]; }
std::map<std::string, Json>& bans(FakeState& s) { return s.tables["bans"]; }
std::map<std::string, Json>& subscriptions(FakeState& s) { return s.tables["subscriptions"]; }

// The part of an invitation its creator gets back. Invitations are indexed here without a check,
// so the record must come from makeInvite or carry the same keys.
Json inviteResult(const Json& invite) {
  return Json{{"code", invite["code"]},         {"created_at", invite["created_at"]}, {"uses", invite["uses"]},
              {"max_uses", invite["max_uses"]}, {"max_age", invite["max_age"]},       {"expired_at", invite["expired_at"]}};
}

Json makeInvite(FakeState& s, const std::string& inviter, const std::string& channelId, const Json& body) {
  // substr(10) throws when the text is shorter than 10 characters, so this needs ids of at least
  // that length. What is left after the cut has to differ from id to id, because the code is the
  // key in the invitation table.
  const std::string code = "k" + s.newId().substr(10);
  const int64_t now = nowSeconds();
  const int64_t maxAge = body.value("max_age", 0);
  std::string communityId;
  // A direct message or group chat is not in the channel table, so its invitation keeps an empty
  // community id. joinCommunity tells by this that the code does not lead into a community.
  if (auto it = s.channels.find(channelId); it != s.channels.end()) communityId = textOr(it->second, "community_id");
  // "max_age" is a length in seconds and "expired_at" the moment it ends: 3600 asked for at time
  // 1000 gives 4600. A zero "max_age" gives a zero "expired_at", and a zero "max_uses" sets no
  // limit on uses.
  Json invite{{"code", code},
              {"inviter", inviter},
              {"channel_id", channelId},
              {"community_id", communityId},
              {"created_at", now},
              {"uses", 0},
              {"max_uses", body.value("max_uses", 0)},
              {"max_age", maxAge},
              {"expired_at", maxAge ? now + maxAge : 0},
              {"type", body.value("type", 0)}};
  invites(s)[code] = invite;
  return invite;
}

// The invitation as the management lists show it, with the channel's present name and type looked
// up at each call. Community channels are tried first, then direct messages, where a missing type
// counts as 4. If the channel is gone, the name is empty and the type 0.
Json managedInvite(FakeState& s, const Json& invite) {
  const std::string channelId = textOr(invite, "channel_id");
  std::string channelName;
  int64_t channelType = 0;
  if (auto it = s.channels.find(channelId); it != s.channels.end()) {
    channelName = textOr(it->second, "name");
    channelType = it->second.value("type", 0);
  } else if (auto dm = s.dms.find(channelId); dm != s.dms.end()) {
    channelName = textOr(dm->second, "name");
    channelType = dm->second.value("type", 4);
  }
  const int64_t maxUses = invite.value("max_uses", 0);
  const int64_t uses = invite.value("uses", 0);
  return Json{{"id", invite["code"]},
              {"user_id", invite["inviter"]},
              {"status", 0},
              {"max_count", maxUses},
              {"remaining_count", maxUses ? std::max<int64_t>(0, maxUses - uses) : 0},
              {"code", invite["code"]},
              {"inviter", userJson(s, textOr(invite, "inviter"))},
              {"community_id", invite["community_id"]},
              {"expired_at", invite["expired_at"]},
              {"max_age", invite["max_age"]},
              {"channel_id", channelId},
              {"channel_name", channelName},
              {"channel_type", channelType},
              {"used_count", uses}};
}

// The common end of the three ways to join. The checks come before addMember, so a refused user
// leaves no member record behind.
Answer joined(FakeState& s, const std::string& communityId, const std::string& userId, const std::string& channelId) {
  if (!s.communities.count(communityId)) return notFound("community");
  // The key must be built just as addToCommunityBlacklist builds it, or the ban would not be
  // found.
  if (bans(s).count(communityId + "/" + userId)) return Answer::fail(1012, "banned from this community");
  addMember(s, communityId, userId);
  Json& member = s.members[FakeState::memberKey(communityId, userId)];
  // Set on the first join only, so a member who joins again keeps the original time.
  if (!member.contains("joined_at")) member["joined_at"] = nowSeconds();
  // Built after addMember, so "member_count" already includes the newcomer.
  Json out{{"community", communityAnswer(s, communityId)}};
  out["community"]["joined_at"] = member["joined_at"];
  // An unknown channel id is no error: the user has joined, and the answer simply carries no
  // "channel".
  if (auto it = s.channels.find(channelId); it != s.channels.end()) out["channel"] = it->second;
  return Answer::ok(out);
}

// The socket events take ids as numbers while the state keeps them as text. Text that is no number
// becomes 0 instead of failing the request.
int64_t idNumber(const std::string& id) {
  try {
    return std::stoll(id);
  } catch (...) {
    return 0;
  }
}

// The mute (or its lifting, end 0) of the request's member, as the socket tells it.
void pushMute(FakeState& s, const Request& r, int64_t end, const std::string& reason) {
  // The community and the member come from the request's path. The acting user comes from userOf
  // and not callerOf, so a request without a known token is sent with 0 as the acting user.
  s.emitEvent(event_code::communityMemberNotification,
              memberMuteEvent(idNumber(param(r, "communityId")), idNumber(param(r, "userId")), idNumber(s.userOf(r)),
                              end, reason));
}

}  // namespace community_routes

void installCommunityAnswers(OperationRouter& main, FakeState& s) {
  using namespace community_routes;
  // The handlers run after this function has returned and each keeps a copy of this pointer, so
  // the FakeState must outlive the router. They work on the live state: what one handler writes,
  // the next request reads.
  FakeState* st = &s;

  // ---- communities ----
  main.answer("CommunityApi.getCommunities", [st](const Request& r) {
    const std::string me = callerOf(*st, r);
    Json list = Json::array();
    for (const auto& [id, c] : st->communities) {
      // Everything below relies on this check. It proves the member record exists, so the
      // operator[] lookups further down do not add an empty one.
      if (!isMember(*st, id, me)) continue;
      Json item = communityAnswer(*st, id);
      item["my_roles"] = memberRoles(*st, id, me);
      // The user's own membership, as the service sends it: the client's rights in the community follow from it.
      const Json& own = st->members[FakeState::memberKey(id, me)];
      Json member{{"roles", item["my_roles"]}};
      // Copied only when present, so a member who is not muted has no
      // "communication_disable_expire" key at all.
      for (const char* key : {"nickname", "communication_disable_expire"})
        if (own.contains(key)) member[key] = own[key];
      item["member"] = std::move(member);
      if (const Json& m = st->members[FakeState::memberKey(id, me)]; m.contains("joined_at")) item["joined_at"] = m["joined_at"];
      list.push_back(std::move(item));
    }
    Answer answer = Answer::ok(Json{{"community", list}});
    // Scripted delays, one per request in order: tables["delays"]["/v2/communities"]["ms"] = [300, 0].
    if (auto& delays = st->tables["delays"]["/v2/communities"]; delays.contains("ms") && !delays["ms"].empty()) {
      // The first value is used and then removed, so the list works as a queue. With [300, 0] the
      // first answer waits 300 ms and the second none, which lets the later answer arrive before
      // the earlier one. Once the list is empty, answers go out with no scripted delay.
      answer.delay = std::chrono::milliseconds(delays["ms"].front().get<int64_t>());
      delays["ms"].erase(0);
    }
    return answer;
  });
  main.answer("CommunityApi.getCommunityById", [st](const Request& r) {
    const std::string id = param(r, "communityId");
    // The user's own parts, "my_roles" and "member", are not in this answer; getCommunities adds
    // those.
    return st->communities.count(id) ? Answer::ok(communityAnswer(*st, id)) : notFound("community");
  });
  main.answer("CommunityApi.createCommunity", [st](const Request& r) {
    const Json body = r.json();
    const std::string name = textOr(body, "name");
    // Checked before an id is taken or anything is stored, so a refused request leaves no
    // half-made community.
    if (name.empty()) return Answer::fail(1001, "name is required");
    const std::string me = callerOf(*st, r);
    const std::string id = st->newId();
    st->communities[id] = Json{{"community_id", id}, {"name", name},   {"icon", textOr(body, "icon")},
                               {"description", ""},  {"owner_id", me}, {"flags", 0}};
    // Stored under the community's own id. The role counts, createRole and deleteRole recognise
    // the everyone role by this equality.
    st->roles[id] = everyoneRole(id);
    // A template (1-10) starts with a circle and two categories; without one only "general" is made.
    const std::string templateId = body.contains("template_id") && body["template_id"].is_string()
                                       ? body["template_id"].get<std::string>()
                                       : std::string();
    std::string welcome;
    // The template's number is not looked at: any non-empty text gives the same seven channels.
    if (!templateId.empty()) {
      // Positions run from 0 to 6 through the whole list, not from 0 within each category, so the
      // sort in channelsOf puts each category right before its own channels.
      makeChannel(*st, id, "Moments", 5, "", 0);
      // A category is made before its channels, because they need its id as their parent.
      const std::string info = textOr(makeChannel(*st, id, "Information", 127, "", 1), "channel_id");
      welcome = textOr(makeChannel(*st, id, "welcome", 0, info, 2), "channel_id");
      makeChannel(*st, id, "announcements", 0, info, 3);
      const std::string talk = textOr(makeChannel(*st, id, "Chat", 127, "", 4), "channel_id");
      makeChannel(*st, id, "general", 0, talk, 5);
      makeChannel(*st, id, "Lounge", 1, talk, 6);
    } else {
      welcome = textOr(makeChannel(*st, id, "general", 0, "", 0), "channel_id");
    }
    // Holds the channel's id, not its name: "welcome" with a template, "general" without.
    st->communities[id]["welcome_channel"] = welcome;
    st->communities[id]["onboarding_steps"] = 0;
    // The creator becomes an ordinary member record too, so getCommunities lists the new community
    // for them and the answer below counts one member.
    addMember(*st, id, me);
    return Answer::ok(communityAnswer(*st, id));
  });
  // A shallow merge: each top-level key of the body replaces the stored value as a whole, and keys
  // the body leaves out keep theirs. Nested objects are not merged.
  auto updateCommunity = [st](const Request& r) {
    auto it = st->communities.find(param(r, "communityId"));
    if (it == st->communities.end()) return notFound("community");
    // Kept in a named value because items() only refers to the object. Looping over
    // r.json().items() directly would, before C++23, read a temporary that is already destroyed.
    const Json body = r.json();
    for (const auto& [k, v] : body.items()) it->second[k] = v;
    return Answer::ok();
  };
  main.answer("CommunityApi.updateCommunity", updateCommunity);
  main.answer("CommunityApi.disbandCommunity", [st](const Request& r) {
    const std::string id = param(r, "communityId");
    auto it = st->communities.find(id);
    if (it == st->communities.end()) return notFound("community");
    // The owner has to be read before the erase below, which ends the life of the record "it"
    // points at.
    if (textOr(it->second, "owner_id") != callerOf(*st, r)) return Answer::fail(1012, "only the owner can disband");
    st->communities.erase(it);
    // Channels, roles and members each name their community in "community_id". Filtering on it
    // also removes the everyone role, whatever key a record is stored under.
    std::erase_if(st->channels, [&](const auto& e) { return textOr(e.second, "community_id") == id; });
    std::erase_if(st->roles, [&](const auto& e) { return textOr(e.second, "community_id") == id; });
    std::erase_if(st->members, [&](const auto& e) { return textOr(e.second, "community_id") == id; });
    return Answer::ok();
  });
  main.answer("CommunityApi.leaveCommunity", [st](const Request& r) {
    const std::string id = param(r, "communityId");
    // erase returns how many records it removed, so 0 means that the caller was not a member or
    // that the community is unknown.
    if (!st->members.erase(FakeState::memberKey(id, callerOf(*st, r)))) return notFound("member");
    return Answer::ok();
  });
  main.answer("CommunityApi.getCommunityMemberCount", [st](const Request& r) {
    const std::string id = queryText(r, "community_id");
    // An unknown community is not an error here: the answer succeeds but carries no count.
    return st->communities.count(id) ? Answer::ok(int64_t(memberIds(*st, id).size())) : Answer::ok();
  });
  main.answer("CommunityApi.getMutualCommunities", [st](const Request& r) {
    const std::string me = callerOf(*st, r);
    const std::string other = queryText(r, "user_id");
    Json ids = Json::array();
    for (const auto& [id, c] : st->communities)
      if (isMember(*st, id, me) && isMember(*st, id, other)) ids.push_back(id);
    return Answer::ok(ids);
  });
  main.answer("CommunityApi.searchCommunities", [st](const Request& r) {
    // Trimmed first, so a keyword of nothing but spaces counts as empty and lists every community
    // that is not private.
    const QString keyword = r.queryValue(QStringLiteral("keyword")).trimmed();
    // As the service does: matching words of the name and the description between "<h>" and "</h>".
    const auto tagged = [&keyword](const std::string& text, bool& hit) {
      QString out = QString::fromStdString(text);
      if (keyword.isEmpty()) return out.toStdString();
      // The closing tag goes in first because inserting it does not move "at". The next search
      // starts behind both tags, whose lengths 3 and 4 make the 7. With keyword "chat" and text
      // "Chat chat", the first round gives "<h>Chat</h> chat" and goes on at 11, so the tags
      // themselves are not searched. The text keeps its own capitals.
      for (qsizetype at = out.indexOf(keyword, 0, Qt::CaseInsensitive); at >= 0;
           at = out.indexOf(keyword, at, Qt::CaseInsensitive)) {
        hit = true;
        out.insert(at + keyword.size(), QStringLiteral("</h>"));
        out.insert(at, QStringLiteral("<h>"));
        at += keyword.size() + 7;
      }
      return out.toStdString();
    };
    std::vector<Json> hits;
    for (const auto& [id, c] : st->communities) {
      if (c.value("private", false)) continue;
      // tagged only ever sets this to true, so a match in either the name or the description is
      // enough.
      bool hit = keyword.isEmpty();
      // A copy, because the tags belong in the answer and must not get into the stored name.
      Json shown = c;
      shown["name"] = tagged(textOr(c, "name"), hit);
      shown["description"] = tagged(textOr(c, "description"), hit);
      // A stored "member_count" wins, so a community can show a size its member records do not add
      // up to. Otherwise the members are counted: their keys are sorted, so those of one community
      // lie together, and the loop stops at the first key without the prefix.
      if (!shown.contains("member_count")) {
        const std::string prefix = id + "/";
        int64_t count = 0;
        for (auto it = st->members.lower_bound(prefix); it != st->members.end() && it->first.rfind(prefix, 0) == 0; ++it)
          ++count;
        shown["member_count"] = count;
      }
      if (hit) hits.push_back(std::move(shown));
    }
    const int64_t size = queryInt(r, "page_size", 20);
    const int64_t page = queryInt(r, "page", 1);
    // "total" counts all matches before paging, so a client can work out how many pages there are.
    return Answer::ok(Json{{"page_size", size},
                           {"page", page},
                           {"total", hits.size()},
                           {"list", pageOf(hits, std::to_string(page), size)}});
  });
  // Shortcut commands per channel: tables["quickCommands"][communityId] = {channelId: [{command_id, app_id}]}.
  main.answer("CommunityApi.getCommunityCommands", [st](const Request& r) {
    const std::string id = param(r, "communityId");
    if (!st->communities.count(id)) return notFound("community");
    const auto it = st->tables["quickCommands"].find(id);
    // A community without commands answers with an empty object, not an empty array, since the
    // list is keyed by channel id.
    return Answer::ok(Json{{"list", it != st->tables["quickCommands"].end() ? it->second : Json::object()}});
  });
  main.answer("CommunityApi.communityInvitesPause", [st](const Request& r) {
    auto it = st->communities.find(param(r, "communityId"));
    if (it == st->communities.end()) return notFound("community");
    // "time" is a length in seconds and the end is stored: 600 sent at time 1000 gives 1600. A
    // missing "time" gives a pause that ends at once.
    const int64_t until = nowSeconds() + r.json().value("time", 0);
    it->second["invite_pause"] = until;
    return Answer::ok(Json{{"paused_at", until}});
  });
  main.answer("CommunityApi.deleteCommunityInvitesPause", [st](const Request& r) {
    auto it = st->communities.find(param(r, "communityId"));
    if (it == st->communities.end()) return notFound("community");
    it->second.erase("invite_pause");
    return Answer::ok();
  });

  // ---- members ----
  auto searchMembers = [st](const Request& r) {
    const std::string id = param(r, "communityId");
    const std::string includeRole = queryText(r, "include_role");
    const std::string excludeRole = queryText(r, "exclude_role");
    // Only the exact text "true" turns this on; "1" does not.
    const bool excludeBot = queryText(r, "exclude_bot") == "true";
    std::vector<Json> hits;
    for (const auto& userId : memberIds(*st, id)) {
      Json u = memberUser(*st, id, userId);
      const auto roles = textList(u, "roles");
      const bool hasInclude = std::find(roles.begin(), roles.end(), includeRole) != roles.end();
      const bool hasExclude = std::find(roles.begin(), roles.end(), excludeRole) != roles.end();
      if (!userMatches(u, queryText(r, "keyword"))) continue;
      // An unset role filter lets every member through. Without the empty() test, an absent
      // "include_role" would match nobody and empty the list.
      if (!includeRole.empty() && !hasInclude) continue;
      if (!excludeRole.empty() && hasExclude) continue;
      if (excludeBot && u.value("bot", 0) == 1) continue;
      hits.push_back(std::move(u));
    }
    return hits;
  };
  main.answer("CommunityApi.searchCommunityMembers", [searchMembers](const Request& r) {
    auto hits = searchMembers(r);
    for (Json& u : hits) u["role_ids"] = u["roles"];  // the user record's own name for them
    // "after" holds a page number in the two member searches, not the id of the last member seen
    // as in the ban and role member lists.
    return Answer::ok(pageOf(std::move(hits), queryText(r, "after"), queryInt(r, "limit", 50)));
  });
  main.answer("CommunityApi.searchCommunityMembersV3", [st, searchMembers](const Request& r) {
    auto hits = searchMembers(r);
    // This search's records carry each member's membership: its roles and the end of a speaking ban.
    for (Json& u : hits) {
      const Json& m = st->members[FakeState::memberKey(param(r, "communityId"), u.value("user_id", ""))];
      Json member{{"roles", u["roles"]}};
      if (m.contains("nickname")) member["nickname"] = m["nickname"];
      if (m.contains("communication_disable_expire"))
        member["communication_disable_expire"] = m["communication_disable_expire"];
      u["community_member"] = std::move(member);
    }
    // "total" is taken from all the matches, "list" only from the page asked for.
    return Answer::ok(Json{{"list", pageOf(hits, queryText(r, "after"), queryInt(r, "limit", 50))},
                           {"total", hits.size()}});
  });
  main.answer("CommunityApi.editCommunityMemberRoles", [st](const Request& r) {
    auto it = st->members.find(FakeState::memberKey(param(r, "communityId"), param(r, "userId")));
    if (it == st->members.end()) return notFound("member");
    // Replaces the whole list and does not add to it. A body without "role_ids" therefore takes
    // all roles away.
    it->second["roles"] = textList(r.json(), "role_ids");
    return Answer::ok();
  });
  main.answer("CommunityApi.updateCommunityNickname", [st](const Request& r) {
    // A moderator names the member of "user_id"; without it the caller renames themself.
    const std::string named = textOr(r.json(), "user_id");
    auto it = st->members.find(FakeState::memberKey(param(r, "communityId"), named.empty() ? callerOf(*st, r) : named));
    if (it == st->members.end()) return notFound("member");
    it->second["nickname"] = textOr(r.json(), "nickname");
    return Answer::ok();
  });
  main.answer("CommunityApi.removeFromCommunity", [st](const Request& r) {
    // The community is in the path but the member in the query. No ban is recorded, so the removed
    // user can join again.
    if (!st->members.erase(FakeState::memberKey(param(r, "communityId"), queryText(r, "user_id"))))
      return notFound("member");
    return Answer::ok();
  });
  main.answer("CommunityApi.addToCommunityBlacklist", [st](const Request& r) {
    const Json body = r.json();
    const std::string communityId = textOr(body, "community_id");
    const std::string userId = textOr(body, "user_id");
    if (communityId.empty() || userId.empty()) return Answer::fail(1001, "community_id and user_id are required");
    // Both steps are needed: the erase ends the present membership, and the ban makes joined
    // refuse a new one. A user who is not a member can be banned as well, since erasing nothing is
    // no error.
    st->members.erase(FakeState::memberKey(communityId, userId));
    bans(*st)[communityId + "/" + userId] = Json{{"community_id", communityId}, {"user_id", userId}};
    return Answer::ok();
  });
  main.answer("CommunityApi.communityBlacklists", [st](const Request& r) {
    const std::string id = param(r, "communityId");
    const std::string after = queryText(r, "after");
    // "after" is the last user id the client has seen. Rows are skipped up to and including that
    // one: with bans on 3, 5 and 8, "5" gives 8 alone. If the id is no longer banned, nothing is
    // listed.
    bool started = after.empty();
    Json list = Json::array();
    for (const auto& [key, ban] : bans(*st)) {
      if (textOr(ban, "community_id") != id) continue;
      const std::string userId = textOr(ban, "user_id");
      if (!started) {
        started = userId == after;
        continue;
      }
      Json u = userJson(*st, userId);
      // The cursor is handled before the keyword, so a cursor row that does not match the keyword
      // still starts the page.
      if (userMatches(u, queryText(r, "keyword")) && list.size() < size_t(queryInt(r, "limit", 50)))
        list.push_back(u);
    }
    return Answer::ok(list);
  });
  main.answer("CommunityApi.communityUnlock", [st](const Request& r) {
    // Only the ban goes; the user is not a member again until they join.
    if (!bans(*st).erase(param(r, "communityId") + "/" + queryText(r, "user_id"))) return notFound("ban");
    return Answer::ok();
  });
  main.answer("CommunityApi.muteMember", [st](const Request& r) {
    auto it = st->members.find(FakeState::memberKey(param(r, "communityId"), param(r, "userId")));
    if (it == st->members.end()) return notFound("member");
    const Json body = r.json();
    // Stored as its end, as the member records carry it; the request gives its length.
    const int64_t end = nowSeconds() + body.value("communication_disable_expire", int64_t(0));
    it->second["communication_disable_expire"] = end;
    it->second["mute_reason"] = textOr(body, "reson");
    // Every open socket hears it; the muted member's client starts its own countdown from it.
    pushMute(*st, r, end, textOr(body, "reson"));
    return Answer::ok();
  });
  main.answer("CommunityApi.unMuteMember", [st](const Request& r) {
    auto it = st->members.find(FakeState::memberKey(param(r, "communityId"), param(r, "userId")));
    if (it == st->members.end()) return notFound("member");
    // The keys are removed, not set to 0, because the member answers decide by their presence
    // whether to send them.
    it->second.erase("communication_disable_expire");
    it->second.erase("mute_reason");
    pushMute(*st, r, 0, "");
    return Answer::ok();
  });

  // ---- invitations ----
  main.answer("InviteApi.createInviteCode", [st](const Request& r) {
    const std::string channelId = param(r, "channelId");
    // Group chats and direct messages can be invited to as well, so the id may be in either table.
    if (!st->channels.count(channelId) && !st->dms.count(channelId)) return notFound("channel");
    return Answer::ok(inviteResult(makeInvite(*st, callerOf(*st, r), channelId, r.json())));
  });
  main.answer("InviteApi.getCodeInfo", [st](const Request& r) {
    auto it = invites(*st).find(param(r, "code"));
    if (it == invites(*st).end()) return Answer::fail(3100, "invalid invitation");
    const Json& invite = it->second;
    Json out{{"code", invite["code"]}, {"inviter", userJson(*st, textOr(invite, "inviter"))}};
    const std::string channelId = textOr(invite, "channel_id");
    // Looked up live, so the answer shows the present group or channel. A personal code names
    // neither and gets only the code and its inviter.
    if (auto dm = st->dms.find(channelId); dm != st->dms.end()) {
      Json group = dm->second;
      // The count has to be taken before "member_ids" is erased on the next line. A stored
      // "group_count" wins over the number of ids. Both lines change a copy, so the stored group
      // keeps its members.
      if (!group.contains("group_count") && group.contains("member_ids")) group["group_count"] = group["member_ids"].size();
      group.erase("member_ids");
      out["group"] = group;
    } else if (auto ch = st->channels.find(channelId); ch != st->channels.end()) {
      const std::string communityId = textOr(ch->second, "community_id");
      // The stored record goes out as it is, without the channels and roles communityAnswer would
      // add.
      if (st->communities.count(communityId)) out["community"] = st->communities[communityId];
      out["channel"] = ch->second;
    }
    return Answer::ok(out);
  });
  // Type 2 marks a personal invitation. The first one found for the user is reused, so asking
  // again gives the same code; one is made only when the user has none.
  auto personalCode = [st](const std::string& userId) {
    for (const auto& [code, invite] : invites(*st))
      if (invite.value("type", 0) == 2 && textOr(invite, "inviter") == userId) return inviteResult(invite);
    return inviteResult(makeInvite(*st, userId, "", Json{{"type", 2}}));
  };
  main.answer("InviteApi.getMyInvitationLink",
              [st, personalCode](const Request& r) { return Answer::ok(personalCode(callerOf(*st, r))); });
  main.answer("InviteApi.getInviteCode",
              [personalCode](const Request& r) { return Answer::ok(personalCode(param(r, "userId"))); });
  auto inviteList = [st](const Request& r, const std::string& communityId) {
    const std::string channelId = queryText(r, "channel_id");
    std::vector<Json> items;
    for (const auto& [code, invite] : invites(*st)) {
      if (!communityId.empty() && textOr(invite, "community_id") != communityId) continue;
      if (!channelId.empty() && textOr(invite, "channel_id") != channelId) continue;
      // With neither a community nor a channel to filter by, nothing is listed. Without this line,
      // groupInviteList would give out every invitation when "channel_id" is missing.
      if (communityId.empty() && channelId.empty()) continue;
      items.push_back(managedInvite(*st, invite));
    }
    Json out{{"list", pageOf(items, queryText(r, "page"), queryInt(r, "size", 20))}};
    if (!communityId.empty()) {
      // invitesLists has checked that the community exists, so this lookup does not add an empty
      // one.
      const Json& c = st->communities[communityId];
      // A pause whose end has passed stays in the record but is no longer reported.
      if (c.value("invite_pause", 0) > nowSeconds()) out["paused_at"] = c["invite_pause"];
    }
    return Answer::ok(out);
  };
  main.answer("InviteApi.groupInviteList", [inviteList](const Request& r) { return inviteList(r, {}); });
  main.answer("InviteApi.invitesLists", [st, inviteList](const Request& r) {
    const std::string id = param(r, "communityId");
    return st->communities.count(id) ? inviteList(r, id) : notFound("community");
  });
  main.answer("InviteApi.deleteInviteCode", [st](const Request& r) {
    return invites(*st).erase(param(r, "code")) ? Answer::ok() : Answer::fail(3100, "invalid invitation");
  });
  main.answer("InviteApi.joinCommunity", [st](const Request& r) {
    auto it = invites(*st).find(param(r, "code"));
    // Personal and group chat codes exist in the table but have no community, so they are refused
    // here like unknown ones.
    if (it == invites(*st).end() || textOr(it->second, "community_id").empty())
      return Answer::fail(3100, "invalid invitation");
    Json& invite = it->second;
    const int64_t maxUses = invite.value("max_uses", 0);
    // With "max_uses" 2, the code works at 0 and 1 uses and is refused at 2. A zero limit skips
    // the check.
    if (maxUses && invite.value("uses", 0) >= maxUses) return Answer::fail(3100, "invitation used up");
    invite["uses"] = invite.value("uses", 0) + 1;
    return joined(*st, textOr(invite, "community_id"), callerOf(*st, r), textOr(invite, "channel_id"));
  });
  main.answer("InviteApi.joinCommunityByWidget", [st](const Request& r) {
    // Joining by widget or by id needs no code and answers without a channel, but joined still
    // applies the community's bans.
    return joined(*st, param(r, "widgetCommunityId"), callerOf(*st, r), {});
  });
  main.answer("InviteApi.joinCommunityById", [st](const Request& r) {
    return joined(*st, param(r, "communityId"), callerOf(*st, r), {});
  });

  // ---- channels ----
  main.answer("ChannelApi.createChannel", [st](const Request& r) {
    const Json body = r.json();
    const std::string communityId = textOr(body, "community_id");
    if (!st->communities.count(communityId)) return notFound("community");
    Json c = makeChannel(*st, communityId, textOr(body, "name"), body.value("type", 0), textOr(body, "parent_id"),
                         body.value("position", 0));
    // These two fields are added only when sent, so a plain channel's record has neither key.
    if (body.contains("link") && body["link"].is_string()) c["link"] = body["link"];
    if (body.contains("permissions_overwrites"))
      c["overwrites"] = storedOverwrites(body["permissions_overwrites"], textOr(c, "channel_id"));
    // makeChannel stored the record without the link and overwrites; this second write puts the
    // completed one in its place.
    st->channels[c["channel_id"].get<std::string>()] = c;
    return Answer::ok(c);
  });
  main.answer("ChannelApi.updateChannel", [st](const Request& r) {
    const Json body = r.json();
    auto it = st->channels.find(textOr(body, "channel_id"));
    // A channel of another community counts as not found, so the community in the path limits what
    // can be changed.
    if (it == st->channels.end() || textOr(it->second, "community_id") != param(r, "communityId"))
      return notFound("channel");
    // A channel's shortcut commands are what the community's command list reads back.
    if (body.contains("commands") && body["commands"].is_array())
      st->tables["quickCommands"][param(r, "communityId")][textOr(body, "channel_id")] = body["commands"];
    for (const auto& [k, v] : body.items()) {
      // A null parent takes the channel out of its category. It is stored as empty text, the form
      // makeChannel uses for a channel without a parent.
      if (k == "parent_id" && v.is_null())
        it->second[k] = "";
      else
        it->second[k] = v;
    }
    return Answer::ok();
  });
  main.answer("ChannelApi.deleteChannel", [st](const Request& r) {
    const std::string id = param(r, "channelId");
    if (!st->channels.erase(id)) return notFound("channel");
    // Messages live in a table of their own and only name their channel, so they have to be
    // removed separately.
    std::erase_if(st->messages, [&](const auto& e) { return textOr(e.second, "channel_id") == id; });
    return Answer::ok(Json::object());
  });
  main.answer("ChannelApi.copyChannel", [st](const Request& r) {
    auto it = st->channels.find(param(r, "channelId"));
    if (it == st->channels.end()) return notFound("channel");
    // Type, parent, position and overwrites come along unchanged; only the id and, if the body
    // sends one, the name differ from the source.
    Json copy = it->second;
    const std::string id = st->newId();
    copy["channel_id"] = id;
    copy["name"] = textOr(r.json(), "name", textOr(copy, "name"));
    st->channels[id] = copy;
    return Answer::ok(copy);
  });
  main.answer("ChannelApi.communitiesBatchPosition", [st](const Request& r) {
    const std::string communityId = param(r, "communityId");
    const Json body = r.json();
    if (body.contains("channels") && body["channels"].is_array()) {
      for (const auto& item : body["channels"]) {
        auto it = st->channels.find(textOr(item, "channel_id"));
        // An entry for an unknown channel or another community's is passed over, and the remaining
        // entries still apply.
        if (it == st->channels.end() || textOr(it->second, "community_id") != communityId) continue;
        if (item.contains("position")) it->second["position"] = item["position"];
        // Null or anything else that is not text means no parent.
        if (item.contains("parent_id")) it->second["parent_id"] = item["parent_id"].is_string() ? item["parent_id"] : Json("");
      }
    }
    Json list = Json::array();
    // Read again after the changes, so the client gets all of the community's channels in their
    // new order, including those it did not move.
    for (auto& c : channelsOf(*st, communityId)) list.push_back(std::move(c));
    return Answer::ok(list);
  });
  main.answer("ChannelApi.putOverwrite", [st](const Request& r) {
    const std::string id = param(r, "channelId");
    if (!st->channels.count(id)) return notFound("channel");
    const Json body = r.json();
    // One entry for each pair of channel and "relate_id": a second put replaces the first as a
    // whole.
    st->tables["overwrites"][id + "/" + textOr(body, "relate_id")] = body;
    return Answer::ok();
  });
  main.answer("ChannelApi.deleteOverwrite", [st](const Request& r) {
    st->tables["overwrites"].erase(param(r, "channelId") + "/" + queryText(r, "relate_id"));
    // Deleting an entry that does not exist succeeds too, so the call can be repeated.
    return Answer::ok();
  });
  main.answer("ChannelApi.updateChannelCapabilities", [st](const Request& r) {
    // Kept per channel and caller; a later update replaces the earlier body.
    st->tables["capabilities"][param(r, "channelId") + "/" + callerOf(*st, r)] = r.json();
    return Answer::ok();
  });
  main.answer("ChannelApi.getChannelMembersV2", [st](const Request& r) { return memberListAnswer(*st, r); });
  main.answer("ChannelApi.mediaUsers", [st](const Request& r) {
    Json list = Json::array();
    const std::string prefix = param(r, "channelId") + "/";
    for (const auto& [key, m] : st->tables["media"])
      if (key.rfind(prefix, 0) == 0) list.push_back(m);
    return Answer::ok(list);
  });
  main.answer("ChannelApi.updateUserMedia", [st](const Request& r) {
    Json m = r.json();
    // The ids of the path overrule any in the body, so the record agrees with its key. mediaUsers
    // finds it by the channel part of that key.
    m["user_id"] = param(r, "userId");
    m["channel_id"] = param(r, "channelId");
    st->tables["media"][param(r, "channelId") + "/" + param(r, "userId")] = m;
    return Answer::ok();
  });

  // ---- subscriptions ----
  main.answer("ChannelApi.subscribe", [st](const Request& r) {
    const Json body = r.json();
    const std::string source = textOr(body, "source_channel_id");
    const std::string target = textOr(body, "target_channel_id");
    if (!st->channels.count(source) || !st->channels.count(target)) return notFound("channel");
    const Json& src = st->channels[source];
    const Json& community = st->communities[textOr(src, "community_id")];
    // Keyed by both channels, so subscribing twice leaves one entry, though under a new id. The
    // names and the icon are copied at this moment; a later rename does not reach the entry. Both
    // channel records must have a "name", as those from makeChannel do.
    subscriptions(*st)[source + "/" + target] = Json{{"id", st->newId()},
                                                     {"source_channel_id", source},
                                                     {"source_channel_name", src["name"]},
                                                     {"target_channel_id", target},
                                                     {"target_channel_name", st->channels[target]["name"]},
                                                     {"source_community_name", textOr(community, "name")},
                                                     {"source_community_icon", textOr(community, "icon")}};
    return Answer::ok();
  });
  main.answer("ChannelApi.cancelSubscribe", [st](const Request& r) {
    const std::string key = queryText(r, "source_channel_id") + "/" + queryText(r, "target_channel_id");
    return subscriptions(*st).erase(key) ? Answer::ok() : notFound("subscription");
  });
  main.answer("ChannelApi.getChannelSubscribedList", [st](const Request& r) {
    std::vector<Json> items;
    for (const auto& [key, sub] : subscriptions(*st))
      if (textOr(sub, "target_channel_id") == param(r, "channelId")) items.push_back(sub);
    const size_t limit = size_t(queryInt(r, "limit", 20));
    // "after" is the id of the last subscription the client has, and the page starts behind it. An
    // id that is not found leaves this at 0, so the list starts from the beginning.
    size_t from = 0;
    const std::string after = queryText(r, "after");
    if (!after.empty())
      for (size_t i = 0; i < items.size(); ++i)
        if (textOr(items[i], "id") == after) from = i + 1;
    Json page = Json::array();
    for (size_t i = from; i < items.size() && page.size() < limit; ++i) page.push_back(items[i]);
    Json out{{"total", items.size()}, {"subscriptions", page}};
    // The last shown id while more remain, else empty. With 5 entries and limit 2, the first page
    // gives the id at index 1; the third starts at 4, holds one entry, and 4 + 1 is not below 5,
    // so it ends the list.
    out["next"] = from + page.size() < items.size() ? textOr(page.back(), "id") : std::string();
    return Answer::ok(out);
  });
  main.answer("ChannelApi.getSubscribeTargetChannelIds", [st](const Request& r) {
    const std::string source = textOr(r.json(), "source_channel_id");
    Json ids = Json::array();
    // The other direction of getChannelSubscribedList: all targets fed by one source, without
    // paging.
    for (const auto& [key, sub] : subscriptions(*st))
      if (textOr(sub, "source_channel_id") == source) ids.push_back(sub["target_channel_id"]);
    return Answer::ok(Json{{"target_channel_ids", ids}, {"total", ids.size()}});
  });

  // ---- roles ----
  main.answer("RoleApi.getRolesMembersCount", [st](const Request& r) {
    const std::string id = param(r, "communityId");
    if (!st->communities.count(id)) return notFound("community");
    Json counts = Json::object();
    for (const auto& role : rolesOf(*st, id)) {
      const std::string roleId = textOr(role, "role_id");
      int64_t n = 0;
      for (const auto& userId : memberIds(*st, id)) {
        const auto roles = memberRoles(*st, id, userId);
        // Every member holds the everyone role without having it in their own list, so it is
        // recognised by its id and counts them all.
        if (roleId == id || std::find(roles.begin(), roles.end(), roleId) != roles.end()) ++n;
      }
      // Holders the demo counts without listing them one by one.
      if (const auto& unlisted = st->tables["roleUnlistedHolders"]; unlisted.count(roleId))
        n += unlisted.at(roleId).get<int64_t>();
      counts[roleId] = n;
    }
    return Answer::ok(counts);
  });
  main.answer("RoleApi.getRoleMembers", [st](const Request& r) {
    const std::string id = param(r, "communityId");
    const std::string roleId = param(r, "roleId");
    const std::string after = queryText(r, "after");
    bool started = after.empty();
    Json list = Json::array();
    for (const auto& userId : memberIds(*st, id)) {
      const auto roles = memberRoles(*st, id, userId);
      // Only holders of the role get as far as the cursor, so "after" has to name a holder; with
      // any other id the list stays empty.
      if (std::find(roles.begin(), roles.end(), roleId) == roles.end()) continue;
      if (!started) {
        started = userId == after;
        continue;
      }
      Json u = memberUser(*st, id, userId);
      // The limit counts rows that passed the keyword, so a page can be filled from far down the
      // list.
      if (userMatches(u, queryText(r, "keyword")) && list.size() < size_t(queryInt(r, "limit", 50)))
        list.push_back(std::move(u));
    }
    return Answer::ok(list);
  });
  main.answer("RoleApi.addRoleMembers", [st](const Request& r) {
    const std::string id = param(r, "communityId");
    const std::string roleId = param(r, "roleId");
    if (!st->roles.count(roleId)) return notFound("role");
    for (const auto& userId : textList(r.json(), "member_ids")) {
      auto it = st->members.find(FakeState::memberKey(id, userId));
      // Ids that are not members are passed over, and the others still get the role.
      if (it == st->members.end()) continue;
      auto roles = textList(it->second, "roles");
      // Checked first so that giving a role twice does not list it twice.
      if (std::find(roles.begin(), roles.end(), roleId) == roles.end()) roles.push_back(roleId);
      it->second["roles"] = roles;
    }
    return Answer::ok();
  });
  main.answer("RoleApi.removeRoleMembers", [st](const Request& r) {
    auto it = st->members.find(FakeState::memberKey(param(r, "communityId"), param(r, "userId")));
    if (it == st->members.end()) return notFound("member");
    auto roles = textList(it->second, "roles");
    // std::remove only moves the kept roles to the front; erase then cuts off the rest. Taking
    // away a role the member does not hold changes nothing and still succeeds.
    roles.erase(std::remove(roles.begin(), roles.end(), param(r, "roleId")), roles.end());
    it->second["roles"] = roles;
    return Answer::ok();
  });
  main.answer("RoleApi.createRole", [st](const Request& r) {
    const std::string communityId = param(r, "communityId");
    if (!st->communities.count(communityId)) return notFound("community");
    const Json body = r.json();
    const std::string id = st->newId();
    // A new role goes just above the everyone role.
    for (auto& [rid, role] : st->roles)
      if (textOr(role, "community_id") == communityId && rid != communityId)
        role["position"] = role.value("position", 0) + 1;
    st->roles[id] = Json{{"community_id", communityId},
                         {"role_id", id},
                         {"name", textOr(body, "name")},
                         {"color", body.value("color", 0)},
                         {"mentionable", body.value("mentionable", false)},
                         {"visible", body.value("visible", false)},
                         {"permissions", textOr(body, "permissions", "0")},
                         {"position", 1},
                         {"type", 0}};
    if (body.contains("icon")) st->roles[id]["icon"] = body["icon"];
    return Answer::ok(Json{{"role_id", id}});
  });
  main.answer("RoleApi.modifyRole", [st](const Request& r) {
    auto it = st->roles.find(param(r, "roleId"));
    if (it == st->roles.end() || textOr(it->second, "community_id") != param(r, "communityId"))
      return notFound("role");
    const Json body = r.json();
    // The two ids are kept as stored. The role's key in the table and the community filters depend
    // on them, so a changed id would cut the role off from its lookups.
    for (const auto& [k, v] : body.items())
      if (k != "role_id" && k != "community_id") it->second[k] = v;
    // The role as stored, as the service answers a change.
    return Answer::ok(it->second);
  });
  main.answer("RoleApi.deleteRole", [st](const Request& r) {
    const std::string communityId = param(r, "communityId");
    const std::string roleId = param(r, "roleId");
    // The everyone role shares the community's id, so comparing the ids is enough to recognise it.
    if (roleId == communityId) return Answer::fail(1012, "the everyone role cannot be deleted");
    if (!st->roles.erase(roleId)) return notFound("role");
    // Takes the role off every member of the community, so no record keeps the id of a role that
    // is gone.
    for (auto& [key, m] : st->members) {
      if (textOr(m, "community_id") != communityId) continue;
      auto roles = textList(m, "roles");
      roles.erase(std::remove(roles.begin(), roles.end(), roleId), roles.end());
      m["roles"] = roles;
    }
    return Answer::ok();
  });
  main.answer("RoleApi.reorderRoles", [st](const Request& r) {
    const Json body = r.json();
    if (body.contains("positions") && body["positions"].is_array())
      for (const auto& item : body["positions"]) {
        auto it = st->roles.find(textOr(item, "role_id"));
        // Only the roles named in the body change, and a missing position counts as 0. Nothing is
        // re-sorted here, because rolesOf sorts on each read.
        if (it != st->roles.end() && textOr(it->second, "community_id") == param(r, "communityId"))
          it->second["position"] = item.value("position", 0);
      }
    return Answer::ok();
  });
}

}  // namespace korvella::fake
