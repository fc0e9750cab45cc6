// Direct messages, encrypted conversations and group chats.
#include <algorithm>

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace dm_routes {

using namespace chat;

std::string param(const Request& r, const char* name) { return r.params.value(QString::fromLatin1(name)).toStdString(); }
std::string queryText(const Request& r, const char* key) { return r.queryValue(QString::fromLatin1(key)).toStdString(); }

// Members of a group chat are kept as ids under "member_ids"; answers carry users.
Json groupAnswer(FakeState& s, const Json& dm) {
  Json out = dm;
  out.erase("member_ids");
  out.erase("peer_ids");
  if (dm.value("type", 0) == 4) {
    Json members = Json::array();
    for (const auto& id : textList(dm, "member_ids")) members.push_back(userJson(s, id));
    out["members"] = std::move(members);
  }
  return out;
}

// The one-to-one answer as `viewer` sees it: "user" is the other side.
Json directAnswer(FakeState& s, const Json& dm, const std::string& viewer) {
  if (dm.value("type", 0) == 4) return groupAnswer(s, dm);
  Json out = dm;
  out.erase("peer_ids");
  for (const auto& id : textList(dm, "peer_ids"))
    if (id != viewer) out["user"] = userJson(s, id);
  return out;
}

bool involves(const Json& dm, const std::string& user) {
  for (const char* key : {"member_ids", "peer_ids"}) {
    const auto ids = textList(dm, key);
    if (std::find(ids.begin(), ids.end(), user) != ids.end()) return true;
  }
  return false;
}

Json* dmOf(FakeState& s, const Request& r) {
  auto it = s.dms.find(param(r, "channelId"));
  return it == s.dms.end() ? nullptr : &it->second;
}

Json* groupOf(FakeState& s, const Request& r) {
  Json* dm = dmOf(s, r);
  return dm && dm->value("type", 0) == 4 ? dm : nullptr;
}

void addMembers(Json& group, const std::vector<std::string>& ids) {
  auto current = textList(group, "member_ids");
  for (const auto& id : ids)
    if (std::find(current.begin(), current.end(), id) == current.end()) current.push_back(id);
  group["member_ids"] = current;
}

void removeMember(Json& group, const std::string& id) {
  auto current = textList(group, "member_ids");
  current.erase(std::remove(current.begin(), current.end(), id), current.end());
  group["member_ids"] = current;
  auto admins = textList(group, "admin_ids");
  admins.erase(std::remove(admins.begin(), admins.end(), id), admins.end());
  group["admin_ids"] = admins;
}

std::map<std::string, Json>& applies(FakeState& s) { return s.tables["group_applies"]; }

}  // namespace dm_routes

void installDmAnswers(OperationRouter& main, FakeState& s) {
  using namespace dm_routes;
  FakeState* st = &s;

  main.answer("DmApi.getDirectMessageByRecipientId", [st](const Request& r) {
    const std::string me = callerOf(*st, r);
    const std::string peer = param(r, "userId");
    for (const auto& [id, dm] : st->dms)
      if (dm.value("type", 0) == 3 && involves(dm, me) && involves(dm, peer)) return Answer::ok(directAnswer(*st, dm, me));
    const std::string id = st->newId();
    st->dms[id] = Json{{"channel_id", id}, {"type", 3}, {"flags", 0}, {"peer_ids", Json::array({me, peer})}};
    return Answer::ok(directAnswer(*st, st->dms[id], me));
  });
  // "time" 0 lists every conversation; a later time only those active since
  // then ("top_sort", seconds). Hidden ones are listed with "display" 1 only
  // when asked for changes, so a client learns that they were hidden.
  main.answer("DmApi.getDmList", [st](const Request& r) {
    const std::string me = callerOf(*st, r);
    const int64_t since = r.queryValue(QStringLiteral("time")).toLongLong();
    Json channels = Json::array();
    for (const auto& [id, dm] : st->dms) {
      if (!involves(dm, me)) continue;
      const bool hidden = dm.value("display", 0) == 1;
      if (since == 0 ? hidden : dm.value("top_sort", int64_t(0)) < since) continue;
      channels.push_back(directAnswer(*st, dm, me));
    }
    return Answer::ok(Json{{"time", nowSeconds()}, {"channels", channels}});
  });
  // Read positions, kept per channel as the last one received.
  main.answer("UserApi.setReadState", [st](const Request& r) {
    const Json body = r.json();
    if (!body.contains("list") || !body["list"].is_array()) return Answer::fail(1001, "list is required");
    for (const auto& item : body["list"]) st->tables["read_positions"][textOr(item, "id")] = item;
    return Answer::ok();
  });
  main.answer("DmApi.getDmChannelById", [st](const Request& r) {
    Json* dm = dmOf(*st, r);
    return dm ? Answer::ok(directAnswer(*st, *dm, callerOf(*st, r))) : notFound("channel");
  });
  main.answer("DmApi.patchDirectMessage", [st](const Request& r) {
    Json* dm = dmOf(*st, r);
    if (!dm) return notFound("channel");
    const Json body = r.json();
    if (body.contains("flags")) (*dm)["flags"] = body["flags"];
    if (body.contains("display")) (*dm)["display"] = body["display"];
    if (body.value("init_message", false)) {
      std::string last = "0";
      for (const auto& [id, m] : st->messages)
        if (textOr(m, "channel_id") == textOr(*dm, "channel_id")) last = id;
      (*dm)["init_message"] = last;
    }
    return Answer::ok();
  });
  main.answer("DmApi.getPrivateConversationById", [st](const Request& r) {
    Json* dm = dmOf(*st, r);
    return dm && dm->contains("security") ? Answer::ok((*dm)["security"]) : notFound("conversation");
  });
  main.answer("DmApi.securityCreate", [st](const Request& r) {
    const Json body = r.json();
    const std::string me = callerOf(*st, r);
    const std::string peer = textOr(body, "to_user_id");
    if (peer.empty()) return Answer::fail(1001, "to_user_id is required");
    const std::string id = st->newId();
    st->dms[id] = Json{{"channel_id", id},
                       {"type", 14},
                       {"peer_ids", Json::array({me, peer})},
                       {"security", Json{{"channel_id", id},
                                         {"from_user_id", me},
                                         {"to_user_id", peer},
                                         {"status", 0},
                                         {"from_public_key", textOr(body, "public_key")}}}};
    return Answer::ok(Json{{"channel_id", id}});
  });
  main.answer("DmApi.securityAgree", [st](const Request& r) {
    const Json body = r.json();
    auto it = st->dms.find(textOr(body, "channel_id"));
    if (it == st->dms.end() || !it->second.contains("security")) return notFound("conversation");
    Json& security = it->second["security"];
    if (textOr(security, "to_user_id") != callerOf(*st, r)) return Answer::fail(1012, "not the invited user");
    security["status"] = 1;
    security["to_public_key"] = textOr(body, "public_key");
    if (st->onSecurityAgreed) st->onSecurityAgreed(it->first, textOr(body, "public_key"));
    return Answer::ok();
  });
  main.answer("DmApi.securityDelete", [st](const Request& r) {
    Json* dm = dmOf(*st, r);
    if (!dm || !dm->contains("security")) return notFound("conversation");
    (*dm)["security"]["status"] = 2;
    return Answer::ok();
  });

  main.answer("DmApi.createGroup", [st](const Request& r) {
    const Json body = r.json();
    const std::string me = callerOf(*st, r);
    const std::string id = st->newId();
    Json group{{"channel_id", id},         {"type", 4},
               {"name", textOr(body, "name", "Group")}, {"icon", textOr(body, "icon")},
               {"owner_id", me},           {"admin_ids", Json::array()},
               {"private", body.value("private", false)}, {"invite_mode", 0},
               {"member_ids", Json::array({me})}};
    addMembers(group, textList(body, "member_ids"));
    st->dms[id] = group;
    return Answer::ok(groupAnswer(*st, group));
  });
  main.answer("DmApi.updateGroup", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    const Json body = r.json();
    for (const auto& [k, v] : body.items())
      if (k != "channel_id") (*g)[k] = v;
    return Answer::ok();
  });
  main.answer("DmApi.quitGroup", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    const std::string me = callerOf(*st, r);
    if (textOr(*g, "owner_id") == me) {
      const std::string owner = queryText(r, "owner");
      if (owner.empty()) return Answer::fail(1001, "the owner must name a new owner");
      (*g)["owner_id"] = owner;
    }
    removeMember(*g, me);
    return Answer::ok();
  });
  main.answer("DmApi.disbandGroup", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    if (textOr(*g, "owner_id") != callerOf(*st, r)) return Answer::fail(1012, "only the owner can disband");
    st->dms.erase(param(r, "channelId"));
    return Answer::ok();
  });
  main.answer("DmApi.kickInGroup", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    removeMember(*g, param(r, "userId"));
    return Answer::ok();
  });
  main.answer("DmApi.setGroupAdmin", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    (*g)["admin_ids"] = textList(r.json(), "admin_ids");
    return Answer::ok();
  });
  main.answer("DmApi.applyGroup", [st](const Request& r) {
    if (!groupOf(*st, r)) return notFound("group");
    applies(*st)[param(r, "channelId") + "/" + callerOf(*st, r)] =
        Json{{"channel_id", param(r, "channelId")}, {"user_id", callerOf(*st, r)}};
    return Answer::ok();
  });
  main.answer("DmApi.agreeGroupApply", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    const std::string user = queryText(r, "user_id");
    if (!applies(*st).erase(param(r, "channelId") + "/" + user)) return notFound("application");
    if (queryText(r, "agree") == "true") addMembers(*g, {user});
    return Answer::ok();
  });
  main.answer("DmApi.getGroupApplyCount", [st](const Request& r) {
    Json counts = Json::object();
    for (const auto& id : textList(r.json(), "channel_ids")) {
      int64_t n = 0;
      for (const auto& [key, a] : applies(*st))
        if (textOr(a, "channel_id") == id) ++n;
      counts[id] = n;
    }
    return Answer::ok(Json{{"counts", counts}});
  });
  main.answer("DmApi.getGroupApplyList", [st](const Request& r) {
    std::vector<Json> items;
    for (const auto& [key, a] : applies(*st))
      if (textOr(a, "channel_id") == param(r, "channelId")) items.push_back(Json{{"user", userJson(*st, textOr(a, "user_id"))}});
    int64_t limit = 20;
    try {
      limit = std::stoll(queryText(r, "limit"));
    } catch (...) {
    }
    size_t from = 0;
    try {
      if (!queryText(r, "after").empty()) from = size_t(std::stoll(queryText(r, "after")));
    } catch (...) {
    }
    Json list = Json::array();
    for (size_t i = from; i < items.size() && list.size() < size_t(limit); ++i) list.push_back(items[i]);
    Json out{{"list", list}, {"total", items.size()}};
    if (from + list.size() < items.size()) out["after"] = from + list.size();
    return Answer::ok(out);
  });
  main.answer("DmApi.pullToGroup", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    addMembers(*g, textList(r.json(), "member_ids"));
    return Answer::ok();
  });
  main.answer("DmApi.getGroupMemberIds", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    return g ? Answer::ok(textList(*g, "member_ids")) : notFound("group");
  });
  main.answer("DmApi.joinGroup", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    const std::string code = queryText(r, "code");
    const auto& invites = st->tables["invites"];
    auto it = invites.find(code);
    if (it == invites.end() || textOr(it->second, "channel_id") != param(r, "channelId"))
      return Answer::fail(3100, "invalid invitation");
    addMembers(*g, {callerOf(*st, r)});
    return Answer::ok(groupAnswer(*st, *g));
  });
  main.answer("DmApi.getGroupBlocks", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    Json users = Json::array();
    const auto& blocks = st->tables["blocks"];
    for (const auto& id : textList(*g, "member_ids"))
      if (blocks.count(callerOf(*st, r) + "/" + id)) users.push_back(userJson(*st, id));
    return Answer::ok(Json{{"users", users}});
  });
  main.answer("DmApi.searchGroupMembers", [st](const Request& r) {
    Json* g = groupOf(*st, r);
    if (!g) return notFound("group");
    std::vector<Json> hits;
    for (const auto& id : textList(*g, "member_ids")) {
      Json u = userJson(*st, id);
      if (userMatches(u, queryText(r, "keyword"))) hits.push_back(u);
    }
    int64_t limit = 50;
    try {
      limit = std::stoll(queryText(r, "limit"));
    } catch (...) {
    }
    return Answer::ok(Json{{"list", pageOf(hits, queryText(r, "after"), limit)}, {"total", hits.size()}});
  });
}

}  // namespace korvella::fake
