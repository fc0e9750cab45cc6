/*
 * Answers the fake service's requests about community stickers, templates, operation logs, member
 * data cards and the app store from JSON tables in one shared FakeState. Handlers are registered
 * by operation name on two routers, and a change made by one is visible to the next request.
 * seedStoreApps fills the store table that the store, command, join, install and bot profile
 * handlers look apps up in. Joining an app to a community writes the list that a command run is
 * checked against; an accepted run is stored and then answered in its channel as the app's bot
 * user.
 */
#include "tools/fake_service/routes_community_extras.h"
#include "tools/fake_service/message_events.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <map>

namespace korvella::fake {

namespace extras_routes {

std::string param(const Request& r, const char* name) { return r.params.value(name).toStdString(); }
std::string query(const Request& r, const char* key) { return r.queryValue(key).toStdString(); }

// True for a JSON string made of ASCII digits, such as "12". A JSON number 12, "-1" and "" give
// false; the empty string needs its own test because all_of is true for an empty range.
bool isWholeNumber(const Json& v) {
  if (!v.is_string() || v.get<std::string>().empty()) return false;
  const std::string s = v.get<std::string>();
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Returns a reference into the table, so assigning to the result changes the stored set. The first
// access for a community creates the set with group "0", which even a plain read therefore leaves
// behind.
Json& stickerSet(FakeState& state, const std::string& communityId) {
  Json& set = state.tables["communityStickers"][communityId];
  if (set.is_null())
    set = Json{{"groups", Json::array({Json{{"group_id", "0"},
                                            {"community_id", communityId},
                                            {"name", "Ungrouped Emojis"},
                                            {"position", 0},
                                            {"stickers", Json::array()}}})}};
  return set;
}

// The key joins both ids, so a member has a separate card list in each community. The reference
// lets the delete and reorder handlers edit the stored list in place.
Json& cardsOf(FakeState& state, const std::string& communityId, const std::string& userId) {
  Json& cards = state.tables["dataCards"][communityId + "/" + userId];
  if (cards.is_null()) cards = Json::array();
  return cards;
}

// Looking up an unknown key stores an empty array there, so callers can loop over the result or
// push to it without testing for null.
Json& arrayIn(FakeState& state, const char* table, const std::string& key) {
  Json& list = state.tables[table][key];
  if (list.is_null()) list = Json::array();
  return list;
}

// Empty pieces are dropped: ",12,,7," gives "12" and "7", and "" gives an empty list.
std::vector<std::string> splitIds(const std::string& ids) {
  std::vector<std::string> out;
  size_t start = 0;
  // After a trailing comma start equals the size, which substr still accepts and returns as an
  // empty piece; the missing comma then ends the loop.
  while (start <= ids.size()) {
    const size_t comma = ids.find(',', start);
    const std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!id.empty()) out.push_back(id);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// The demo bots answer a command in its channel, as their bot user, the way a real bot's service would.
std::string demoBotAnswer(const Json& data, uint64_t seed) {
  // Options are indexed by name, so if a name occurs twice the later value wins.
  std::map<std::string, Json> values;
  for (const auto& o : data.value("options", Json::array())) values[o.value("name", "")] = o.value("value", Json());
  // Falls back both when the option is absent and when its value is not a JSON integer, so "3" as
  // a string counts as missing.
  const auto number = [&](const char* name, long long fallback) {
    const auto it = values.find(name);
    return it != values.end() && it->second.is_number_integer() ? it->second.get<long long>() : fallback;
  };
  const std::string name = data.value("name", "");
  if (name == "roll") {
    // The limits keep the loop short and the modulus below above zero: a count of 0 rolls one die,
    // and 1 side is raised to 2.
    const long long count = std::clamp(number("count", 1), 1LL, 100LL), sides = std::max(2LL, number("sides", 6));
    std::string rolls;
    long long total = 0;
    for (long long i = 0; i < count; ++i) {
      // One step of a linear congruential generator, relying on unsigned wraparound. The low bits
      // of such a generator repeat quickly, so the roll uses the upper 31. With 6 sides, a shifted
      // value of 13 gives 13 % 6 + 1 = 2.
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      const long long v = static_cast<long long>((seed >> 33) % static_cast<uint64_t>(sides)) + 1;
      total += v;
      rolls += (i ? ", " : "") + std::to_string(v);
    }
    return "Rolled " + std::to_string(count) + " × d" + std::to_string(sides) + ": " + rolls + " (total " +
           std::to_string(total) + ")";
  }
  if (name == "coin") return seed % 2 ? "Heads" : "Tails";
  if (name == "weather") {
    const auto city = values.find("city");
    const std::string where = city != values.end() && city->second.is_string() ? city->second.get<std::string>() : "";
    return "Forecast for " + where + ": sunny, 21 °C for the next " + std::to_string(number("days", 1)) + " day(s)";
  }
  if (name == "alerts") return "No weather alerts right now.";
  if (name == "about") return "Try /weather with a city, or /alerts.";
  return "Received /" + name;
}

// Stays silent when the app is not in the store, the body names no channel, or the app has no bot
// id. The caller's request still succeeds in those cases.
void answerAsBot(FakeState& s, const Json& body) {
  const std::string appId = body.value("app_id", ""), channelId = body.value("channel_id", "");
  const auto app = s.tables["appStore"].find(appId);
  if (app == s.tables["appStore"].end() || channelId.empty()) return;
  const std::string botId = app->second.value("bot_id", "");
  if (botId.empty()) return;
  // The bot's user record is built from the store entry on its first answer. A record that already
  // exists is kept, so later changes to the app's name or icon do not reach it here.
  if (!s.users.count(botId))
    s.users[botId] = Json{{"user_id", botId},
                          {"username", app->second.value("bot_username", "bot" + botId)},
                          {"nickname", app->second.value("name", "")},
                          {"avatar", app->second.value("icon", "")},
                          {"gender", 0},
                          {"bot", 1}};
  // Seeding from the nonce makes the answer repeatable: within one run of the program, the same
  // nonce and options give the same dice or coin. A body without a nonce uses "0".
  const uint64_t seed = std::hash<std::string>{}(body.value("nonce", "0"));
  pushPeerMessage(s, channelId, botId, demoBotAnswer(body.value("data", Json::object()), seed));
}

}  // namespace extras_routes

// The BotApi operations go to openPlatform, except getAddedApp, which is registered on main beside
// the community routes.
void installCommunityExtrasAnswers(OperationRouter& main, OperationRouter& openPlatform, FakeState& state) {
  using namespace extras_routes;
  // The handlers copy this pointer and use it on later requests, so the state must outlive both
  // routers' use of them.
  FakeState* s = &state;

  // ---- community stickers ----
  main.answer("CommunityApi.getStickers",
              [s](const Request& r) { return Answer::ok(stickerSet(*s, param(r, "communityId"))); });
  main.answer("CommunityApi.updateStickers", [s](const Request& r) {
    Json body = r.json();
    // The object test has to come first, since indexing another JSON type by key throws. On an
    // object, a missing "groups" is created as null in this local copy and then fails the array
    // test.
    if (!body.is_object() || !body["groups"].is_array()) return Answer::fail(1001, "groups missing");
    for (auto& group : body["groups"]) {
      // Digit-only ids are kept so that existing groups, including "0", stay the same; anything
      // else is treated as a new group and gets a fresh id.
      if (!isWholeNumber(group["group_id"])) group["group_id"] = s->newId();
      // A sticker keeps an id it already has; a missing or empty one is filled in. A group without
      // "stickers" iterates as empty.
      for (auto& sticker : group["stickers"])
        if (!sticker.contains("sticker_id") || sticker["sticker_id"] == "") sticker["sticker_id"] = s->newId();
    }
    // Replaces the whole set, so a group or sticker left out of the request is gone. The reply is
    // the stored body, which is how the client learns the new ids.
    stickerSet(*s, param(r, "communityId")) = body;
    return Answer::ok(body);
  });
  main.answer("CommunityApi.createSticker", [s](const Request& r) {
    const Json body = r.json();
    Json& set = stickerSet(*s, param(r, "communityId"));
    // Stored group ids are strings, so a numeric 5 is dumped to "5" before the comparison.
    const std::string groupId = body.contains("group_id") ? body["group_id"].dump() : std::string("0");
    Json* target = nullptr;
    // An explicit group_id takes precedence over group_name. With neither, the search looks for
    // group "0"; a name alone creates a new group.
    if (body.contains("group_id") || !body.contains("group_name")) {
      for (auto& g : set["groups"])
        if (g["group_id"] == groupId) target = &g;
    } else {
      set["groups"].push_back(Json{{"group_id", s->newId()},
                                   {"community_id", param(r, "communityId")},
                                   {"name", body["group_name"]},
                                   {"position", set["groups"].size() - 1},
                                   {"stickers", Json::array()}});
      // Taken after the push because growing the array may move its elements and leave an earlier
      // pointer dangling.
      target = &set["groups"].back();
    }
    // A group id that matched nothing falls back to the first group instead of failing the
    // request.
    if (!target) target = &set["groups"][0];
    Json sticker{{"sticker_id", s->newId()},
                 {"name", body.value("name", "")},
                 {"image", body.value("image", "")},
                 {"user_id", s->userOf(r)},
                 {"position", body.value("position", 0)}};
    // The reply has the chosen group's own fields but lists just the new sticker, so the copied
    // list is replaced below. In the stored group the sticker goes in front of the older ones.
    Json answer = *target;
    (*target)["stickers"].insert((*target)["stickers"].begin(), sticker);
    answer["stickers"] = Json::array({sticker});
    return Answer::ok(answer);
  });

  // ---- templates ----
  main.answer("CommunityApi.getCommunityPreviewTemplate", [](const Request&) {
    return Answer::ok(
        Json{{"channels", Json::array({Json{{"id", "1"}, {"name", "Information"}, {"type", 127}},
                                       Json{{"id", "2"}, {"parent_id", "1"}, {"name", "welcome"}, {"type", 0}},
                                       Json{{"id", "3"}, {"name", "Moments"}, {"type", 5}},
                                       Json{{"id", "4"}, {"parent_id", "1"}, {"name", "Lounge"}, {"type", 1}}})}});
  });
  main.answer("CommunityApi.communityTemplates", [](const Request& r) {
    // The comparison is on query text, so a missing type, like any value other than "2", yields an
    // empty list rather than an error.
    if (r.queryValue("type") != "2") return Answer::ok(Json::array());
    return Answer::ok(Json::array(
        {Json{{"name", "Moderator"},
              {"type", 2},
              {"template_id", "1"},
              {"content", Json{{"name", "Moderator"},
                               {"mentionable", 1},
                               {"visible", 1},
                               {"permissions", "8198"},
                               {"description", "Keeps conversations friendly.\n\n- Kick members\n- Ban members\n"
                                               "- Manage messages"}}}},
         Json{{"name", "Member"},
              {"type", 2},
              {"template_id", "2"},
              {"content", Json{{"name", "Member"},
                               {"mentionable", 0},
                               {"visible", 1},
                               {"description", "A regular voice in the community.\n\n- Send messages\n- Add reactions"}}}}}));
  });

  // ---- operation log: entries kept in tables["operationLogs"][communityId] ----
  // Operators grouped by an entry's "role_group" (null: a group without a name), else under "Managers".
  main.answer("CommunityApi.getOperationLogOperators", [s](const Request& r) {
    Json groups = Json::array();
    // groupKeys runs parallel to groups: the key at index i belongs to the group at index i, so
    // both must be appended together.
    std::vector<std::string> seen, groupKeys;
    for (const auto& e : arrayIn(*s, "operationLogs", param(r, "communityId"))) {
      const std::string uid = e.value("user_id", "");
      // An operator is listed once, in the group of their first log entry; a different role_group
      // in a later entry has no effect.
      if (std::find(seen.begin(), seen.end(), uid) != seen.end()) continue;
      seen.push_back(uid);
      const Json name = e.contains("role_group") ? e["role_group"] : Json("Managers");
      // The newline key stands for the nameless group and keeps it apart from a group whose name
      // is an empty string.
      const std::string key = name.is_null() ? std::string("\n") : name.get<std::string>();
      auto at = std::find(groupKeys.begin(), groupKeys.end(), key);
      if (at == groupKeys.end()) {
        groupKeys.push_back(key);
        groups.push_back(name.is_null() ? Json{{"members", Json::array()}}
                                        : Json{{"name", name}, {"members", Json::array()}});
        // push_back invalidates the iterator found before it, so it is set again to the key just
        // added.
        at = groupKeys.end() - 1;
      }
      groups[size_t(at - groupKeys.begin())]["members"].push_back(
          Json{{"user_id", uid},
               {"nickname", e.value("nickname", "")},
               {"avatar", e.value("avatar", "")},
               {"username", e.value("username", e.value("nickname", ""))}});
    }
    return Answer::ok(Json{{"groups", groups}});
  });
  main.answer("CommunityApi.getOperationLogs", [s](const Request& r) {
    const std::string userId = query(r, "user_id"), targetType = query(r, "target_type"), operate = query(r, "operate"),
                      after = query(r, "after");
    // A missing or non-numeric limit parses as 0 and is raised to 1.
    const int limit = std::max(1, r.queryValue("limit").toInt());
    Json page = Json::array();
    // With a cursor, entries are skipped up to and including the one whose id equals it. This
    // happens before filtering, so the cursor entry need not match the filters. An unknown cursor
    // gives an empty list.
    bool started = after.empty();
    std::string last;
    for (const auto& e : arrayIn(*s, "operationLogs", param(r, "communityId"))) {
      if (!started) {
        started = e.value("id", "") == after;
        continue;
      }
      if (!userId.empty() && e.value("user_id", "") != userId) continue;
      // The type filter works as a pair: once target_type is given, operate must match too.
      // Without target_type, operate is ignored.
      if (!targetType.empty() &&
          (std::to_string(e.value("target_type", 0)) != targetType || std::to_string(e.value("operate", 0)) != operate))
        continue;
      // Reached only when the page is full and another matching entry exists, so "after" appears
      // only if there is more. With limit 2 and matches a, b, c, the first reply holds a and b
      // with after = b; the next holds c and no cursor.
      if (int(page.size()) == limit) return Answer::ok(Json{{"list", page}, {"after", last}});
      // Works on a copy, since the fields removed here are still needed in the table for filtering
      // and for grouping operators.
      Json entry = e;
      entry.erase("target_type");
      entry.erase("operate");
      entry.erase("username");
      entry.erase("role_group");
      page.push_back(entry);
      last = e.value("id", "");
    }
    return Answer::ok(Json{{"list", page}});
  });

  // ---- member data cards ----
  main.answer("CommunityUserDataCardApi.getCommunityUserDataCards", [s](const Request& r) {
    return Answer::ok(Json{{"cards", cardsOf(*s, query(r, "community_id"), query(r, "user_id"))}});
  });
  main.answer("CommunityUserDataCardApi.deleteCommunityUserDataCard", [s](const Request& r) {
    // Deleting and reordering act on the caller's own cards, whereas the read above takes the user
    // from the query.
    Json& cards = cardsOf(*s, query(r, "community_id"), s->userOf(r));
    const std::string appId = query(r, "app_id");
    // The size is noted so that an unchanged list can be reported as 1004; otherwise all cards of
    // the app are removed.
    const auto before = cards.size();
    cards.erase(
        std::remove_if(cards.begin(), cards.end(), [&](const Json& c) { return c.value("app_id", "") == appId; }),
        cards.end());
    return before == cards.size() ? Answer::fail(1004, "no such card") : Answer::ok();
  });
  main.answer("CommunityUserDataCardApi.reorderCommunityUserDataCards", [s](const Request& r) {
    const Json body = r.json();
    Json& cards = cardsOf(*s, body.value("community_id", ""), s->userOf(r));
    // Only the "rank" field is written; the array order stays as it is. A missing rank becomes 0,
    // and app ids without a card are passed over.
    for (const auto& set : body.value("sets", Json::array()))
      for (auto& c : cards)
        if (c.value("app_id", "") == set.value("app_id", "")) c["rank"] = set.value("rank", 0);
    return Answer::ok();
  });

  // ---- app store: apps in tables["appStore"] (app_id -> store entry) ----
  openPlatform.answer("BotApi.getAppStore", [s](const Request& r) {
    const std::string after = query(r, "after");
    const QString keyword = r.queryValue("keyword");
    const size_t limit = size_t(std::max(1, r.queryValue("limit").toInt()));
    // Ids are compared as numbers, so "9" comes before "10". Table keys and the cursor must be
    // decimal text that fits a long long, because std::stoll throws otherwise.
    std::vector<Json> apps;
    for (const auto& [id, app] : s->tables["appStore"])
      if (std::stoll(id) > std::stoll(after.empty() ? "0" : after) &&
          (keyword.isEmpty() || QString::fromStdString(app.value("name", "")).contains(keyword, Qt::CaseInsensitive)))
        apps.push_back(app);
    std::sort(apps.begin(), apps.end(), [](const Json& a, const Json& b) {
      return std::stoll(a.value("app_id", "0")) < std::stoll(b.value("app_id", "0"));
    });
    // Cut after sorting, so the page holds the lowest ids past the cursor and the last one can
    // serve as the next cursor.
    if (apps.size() > limit) apps.resize(limit);
    Answer answer = Answer::ok(Json(apps));
    // An unset switch reads as null and leaves the answer's delay untouched; an integer is taken
    // as milliseconds.
    const Json& delay = s->tables["botSwitches"]["storeDelayMs"];
    if (delay.is_number_integer()) answer.delay = std::chrono::milliseconds(delay.get<int64_t>());
    return answer;
  });
  // Results follow the order of the requested ids. Each is tried as an app id first and as a bot
  // id only if that fails; unknown ids are left out.
  auto byIds = [s](const Request& r) {
    Json out = Json::array();
    for (const auto& id : splitIds(query(r, "ids"))) {
      if (auto it = s->tables["appStore"].find(id); it != s->tables["appStore"].end()) {
        out.push_back(it->second);
        continue;
      }
      // An installation link names the app by its bot's id.
      for (const auto& [appId, app] : s->tables["appStore"])
        if (app.value("bot_id", "") == id) out.push_back(app);
    }
    return out;
  };
  openPlatform.answer("BotApi.getAppStoreApps", [byIds](const Request& r) { return Answer::ok(byIds(r)); });
  // By app ids (every command of the apps) or by command ids.
  openPlatform.answer("BotApi.getCommandList", [s, byIds](const Request& r) {
    Json commands = Json::array();
    for (const auto& app : byIds(r))
      for (const auto& c : app.value("commands", Json::array())) commands.push_back(c);
    // The same "ids" are now tried as command ids, so one request may mix app and command ids.
    const auto ids = splitIds(query(r, "ids"));
    for (const auto& [id, app] : s->tables["appStore"])
      for (const auto& c : app.value("commands", Json::array()))
        if (std::find(ids.begin(), ids.end(), c.value("command_id", "")) != ids.end()) commands.push_back(c);
    return Answer::ok(commands);
  });
  main.answer("BotApi.getAddedApp",
              [s](const Request& r) { return Answer::ok(arrayIn(*s, "addedApps", param(r, "communityId"))); });
  // tables["botSwitches"]["refuseJoin"] / ["refuseInstall"] set: the service refuses those requests.
  const auto refused = [s](const char* key) {
    const Json& on = s->tables["botSwitches"][key];
    return on.is_boolean() && on.get<bool>();
  };
  openPlatform.answer("BotApi.communitiesJoin", [s, refused](const Request& r) {
    if (refused("refuseJoin")) return Answer::fail(1403, "You may not add apps to this community");
    const Json body = r.json();
    // The desktop dialog names the app by its bot's id, the phone pages by the app's: both add the app.
    std::string appId = body.value("app_id", "");
    const std::string communityId = body.value("community_id", "");
    // Turns a bot id into its app id before the duplicate check, so adding an app once by each id
    // still counts as the same app. Seeded bot 700000000000000103 becomes app 700000000000000003.
    // An id the store does not know is kept as given.
    for (const auto& [id, app] : s->tables["appStore"])
      if (app.value("bot_id", "") == appId) appId = id;
    Json& added = arrayIn(*s, "addedApps", communityId);
    for (const auto& a : added)
      if (a.value("appid", "") == appId) return Answer::fail(1006, "the app is already added");
    added.push_back(Json{{"appid", appId},
                         {"user_id", s->userOf(r)},
                         {"community_id", communityId},
                         {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
                         {"app_type", "bot"}});
    return Answer::ok();
  });
  // A command run: kept in tables["interactions"]; refused for an app the community has not added, and by
  // the demo dice bot for more than 100 dice.
  openPlatform.answer("BotApi.commandInteractions", [s](const Request& r) {
    const Json body = r.json();
    const std::string appId = body.value("app_id", ""), communityId = body.value("community_id", "");
    // A run without a community id, as in a channel outside any community, skips the membership
    // check.
    bool added = communityId.empty();
    for (const auto& a : arrayIn(*s, "addedApps", communityId)) added = added || a.value("appid", "") == appId;
    if (!added) return Answer::fail(1004, "the app is not in this community");
    const Json data = body.value("data", Json::object());
    // Matched by command name, whichever app runs it. A count of 100 passes and 101 is refused;
    // returning here also keeps the refused run out of the table.
    if (data.value("name", "") == "roll")
      for (const auto& o : data.value("options", Json::array()))
        if (o.value("name", "") == "count" && o.value("value", Json(0)).is_number_integer() &&
            o["value"].get<long long>() > 100)
          return Answer::fail(1005, "too many dice");
    // Stored under its channel before the bot answers, so the run is on record even when the bot
    // stays silent.
    arrayIn(*s, "interactions", body.value("channel_id", "")).push_back(body);
    answerAsBot(*s, body);
    return Answer::ok();
  });
  openPlatform.answer("BotApi.joinUser", [s, refused](const Request& r) {
    if (refused("refuseInstall")) return Answer::fail(1403, "This app cannot be installed now");
    const Json body = r.json();
    const std::string appId = body.value("app_id", "");
    // A copy of the store entry, so later edits to the store do not alter the installed app. An
    // unknown app is still installed, with just its id.
    Json entry = s->tables["appStore"].count(appId) ? s->tables["appStore"][appId] : Json{{"app_id", appId}};
    // The body may name the user to install for; otherwise it is the caller. The entry is filed
    // under that same user.
    entry["user_id"] = body.value("user_id", s->userOf(r));
    arrayIn(*s, "userApps", entry["user_id"].get<std::string>()).push_back(entry);
    return Answer::ok();
  });
  // Apps after the cursor whose name holds "keyword" (any case), at most "limit" of them.
  openPlatform.answer("BotApi.getUserAuthorizedApps", [s](const Request& r) {
    Json out = Json::array();
    const long long after = r.queryValue("after").toLongLong();
    const QString keyword = r.queryValue("keyword");
    // No limit means up to 1000 apps, while an explicit 0 or a non-number parses as 0 and returns
    // an empty list.
    const int limit = r.queryValue("limit").isEmpty() ? 1000 : r.queryValue("limit").toInt();
    for (const auto& app : arrayIn(*s, "userApps", s->userOf(r))) {
      if (int(out.size()) >= limit) break;
      const QString id = QString::fromStdString(app.value("app_id", "0"));
      const QString name = QString::fromStdString(app.value("name", ""));
      if (id.toLongLong() > after && (keyword.isEmpty() || name.contains(keyword, Qt::CaseInsensitive)))
        out.push_back(app);
    }
    return Answer::ok(out);
  });
  // tables["switches"]["refuseRevoke"] set: every withdrawal is refused.
  openPlatform.answer("BotApi.removeUserAuthorizedApp", [s](const Request& r) {
    // This switch lives in the "switches" table, not in "botSwitches" like the join and install
    // ones, so the refused helper does not read it.
    if (s->tables["switches"]["refuseRevoke"].is_boolean() && s->tables["switches"]["refuseRevoke"].get<bool>())
      return Answer::fail(1403, "This authorization cannot be revoked now");
    // Removes all of the caller's entries for the app and succeeds even when there were none.
    Json& apps = arrayIn(*s, "userApps", s->userOf(r));
    const std::string appId = param(r, "appId");
    apps.erase(std::remove_if(apps.begin(), apps.end(), [&](const Json& a) { return a.value("app_id", "") == appId; }),
               apps.end());
    return Answer::ok();
  });
  openPlatform.answer("BotApi.botProfile", [s](const Request& r) {
    const std::string botId = param(r, "botId");
    for (const auto& [id, app] : s->tables["appStore"])
      if (app.value("bot_id", "") == botId) {
        // The route names a bot but installations are stored by app id, so the bot is first
        // resolved to its store entry and that id is looked for among the caller's apps.
        bool installed = false;
        for (const auto& mine : arrayIn(*s, "userApps", s->userOf(r)))
          installed = installed || mine.value("app_id", "") == id;
        return Answer::ok(Json{{"is_installed", installed},
                               {"commands", app.value("commands", Json::array())},
                               {"status", app.value("status", 0)}});
      }
    return Answer::fail(1004, "no such bot");
  });
  openPlatform.answer("BotApi.getBotDetail", [s](const Request& r) {
    const std::string botId = param(r, "botId");
    for (const auto& [id, app] : s->tables["appStore"])
      if (app.value("bot_id", "") == botId)
        return Answer::ok(Json{{"avatar", app.value("icon", "")},
                               {"bot_id", botId},
                               {"name", app.value("name", "")},
                               {"permissions", app.value("permissions", "0")},
                               {"created_at", app.value("created_at", 0)},
                               {"privacy_mode", 0},
                               {"type", 1}});
    return Answer::fail(1004, "no such bot");
  });
}

// Adds count apps to the store, overwriting entries with the same ids, and returns the command_id
// and app_id pairs of the commands it created. Keep count at 997 or less: beyond that the ids
// reach 20 digits, which std::stoll in the store listing rejects by throwing.
Json seedStoreApps(FakeState& state, const std::string& ownerId, int count, const std::string& applicableCommunity) {
  static const char* const kNames[] = {
      "Poll Maker", "Reminder",  "Translator", "Music Queue", "Trivia", "Welcome Cards", "Moderator Kit",
      "Giveaway",   "Leveling",  "Calendar",   "Ticket Desk", "Stats",  "Starboard",     "Feeds",
      "Quotes",     "Countdown", "Birthday",   "Role Picker", "Notes",  "Timezone",      "Word Chain"};
  static const char* const kVerbs[6][3] = {{"poll", "vote", "results"},        {"remind", "reminders", "snooze"},
                                           {"translate", "languages", "auto"}, {"play", "queue", "skip"},
                                           {"trivia", "score", "hint"},        {"welcome", "card", "preview"}};
  Json pinnable = Json::array();
  for (int i = 0; i < count; ++i) {
    const int n = i + 3;
    const std::string number = std::to_string(n);
    // Pads to two digits so ids below 100 have equal length: 3 becomes "03" and 12 stays "12".
    const std::string pad = std::string(number.size() < 2 ? 1 : 0, '0') + number;
    const std::string appId = "7000000000000000" + pad, botId = "7000000000000001" + pad;
    // Names run out after 21 apps; the next one, with i = 21, is called "App 24".
    const std::string name = i < int(std::size(kNames)) ? kNames[i] : "App " + number;
    Json app{{"app_id", appId},
             {"name", name},
             {"bot_id", botId},
             {"bot_username", "bot" + number},
             {"icon", ""},
             {"owner_id", ownerId},
             {"status", 0},
             {"created_at", 0},
             {"description", name + " for your community"},
             {"market", n % 5 != 0}};
    // The order of the tests matters for common multiples: 12 gets both scopes, 4 gets "commands"
    // alone, and 5 has no scopes field.
    if (n % 3 == 0)
      app["scopes"] = Json::array({"user.info", "commands"});
    else if (n % 4 == 0)
      app["scopes"] = Json::array({"commands"});
    // These are the same apps that have "market" false. Odd numbers such as 5 are limited to the
    // given community, even ones such as 10 to a different id: for "42" that is "142".
    if (n % 5 == 0)
      app["applicable_communities"] =
          n % 2 == 1 ? Json::array({applicableCommunity}) : Json::array({"1" + applicableCommunity});
    Json commands = Json::array();
    // The bound must match the rows of kVerbs. Later apps get an empty command list.
    if (i < 6)
      for (int k = 0; k < 3; ++k) {
        // Built from the app's number and the command's index, so ids do not clash between apps:
        // the first app's third command is 730000000000000032.
        const std::string commandId = "730000000000000" + pad + std::to_string(k);
        const std::string verb = kVerbs[i][k];
        pinnable.push_back(Json{{"command_id", commandId}, {"app_id", appId}});
        commands.push_back(Json{{"command_id", commandId},
                                {"name", verb},
                                {"type", 3},
                                {"app_id", appId},
                                {"visible_level", 0},
                                {"description", verb + " with " + name},
                                {"version", "1"}});
      }
    app["commands"] = commands;
    state.tables["appStore"][appId] = app;
  }
  return pinnable;
}

}  // namespace korvella::fake
