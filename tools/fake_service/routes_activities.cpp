#include "tools/fake_service/routes_activities.h"

#include <algorithm>

namespace korvella::fake {

namespace {

constexpr int64_t kEndedStatus = 2;

std::string param(const Request& r, const char* name) { return r.params.value(name).toStdString(); }

int64_t number(const QString& text, int64_t fallback) {
  bool ok = false;
  const int64_t n = text.toLongLong(&ok);
  return ok && n >= 0 ? n : fallback;
}

// One page of `all` after the cursor (an index); "after" is absent on the last page.
Json page(const Json& all, const Request& r, int64_t fallbackLimit) {
  const int64_t limit = std::max<int64_t>(1, number(r.queryValue("limit"), fallbackLimit));
  const int64_t from = std::min<int64_t>(number(r.queryValue("after"), 0), int64_t(all.size()));
  Json list = Json::array();
  for (int64_t i = from; i < int64_t(all.size()) && i < from + limit; ++i) list.push_back(all[size_t(i)]);
  Json out{{"list", list}, {"total", all.size()}};
  if (from + limit < int64_t(all.size())) out["after"] = std::to_string(from + limit);
  return out;
}

bool inList(const Json& a, const std::string& type) {
  const bool ended = a.value("status", int64_t(0)) == kEndedStatus;
  if (type == "recent") return !ended;
  if (type == "recommend") return a.value("is_recommend", false);
  if (type == "history") return ended;
  return false;
}

// Pinned first, then by start time (ended lists newest first).
Json listOf(FakeState& s, const std::string& channel, const std::string& type) {
  std::vector<Json> found;
  for (const auto& [id, a] : s.tables["activities"])
    if (a.value("channel_id", "") == channel && inList(a, type)) found.push_back(a);
  std::stable_sort(found.begin(), found.end(), [&](const Json& x, const Json& y) {
    if (x.value("is_pinned", false) != y.value("is_pinned", false)) return x.value("is_pinned", false);
    const int64_t a = x.value("start_time", int64_t(0)), b = y.value("start_time", int64_t(0));
    return type == "history" ? a > b : a < b;
  });
  return Json(found);
}

}  // namespace

void installActivityState(OperationRouter& main, FakeState& state) {
  FakeState* s = &state;
  auto activity = [s](const Request& r) -> Json* {
    auto& t = s->tables["activities"];
    const auto it = t.find(param(r, "activityId"));
    return it == t.end() ? nullptr : &it->second;
  };
  const auto gone = [] { return Answer::fail(2701, "The event does not exist"); };
  main.answer("EventApi.getActivityList", [s](const Request& r) {
    const std::string type = param(r, "listType");
    Json out = page(listOf(*s, param(r, "channelId"), type), r, 10);
    out["has_history"] = !listOf(*s, param(r, "channelId"), "history").empty();
    return Answer::ok(out);
  });
  main.answer("EventApi.getActivityDetail", [activity, gone](const Request& r) {
    Json* a = activity(r);
    return a ? Answer::ok(*a) : gone();
  });
  main.answer("EventApi.getActivitySubscribers", [s](const Request& r) {
    const std::string type = r.queryValue("type").isEmpty() ? "subscriber" : r.queryValue("type").toStdString();
    Json members = Json::array();
    if (const auto it = s->tables["activity_members"].find(param(r, "activityId"));
        it != s->tables["activity_members"].end() && it->second.contains(type))
      members = it->second[type];
    return Answer::ok(page(members, r, 20));
  });
  main.answer("EventApi.activityCreat", [s](const Request& r) {
    Json a = r.json().is_object() ? r.json() : Json::object();
    const std::string id = s->newId();
    a["activity_id"] = id;
    a["channel_id"] = param(r, "channelId");
    a["status"] = 0;
    a["user_id"] = s->userOf(r);
    s->tables["activities"][id] = a;
    return Answer::ok(Json{{"activity_id", id}});
  });
  main.answer("EventApi.editActivity", [activity, gone](const Request& r) {
    Json* a = activity(r);
    if (!a) return gone();
    const Json body = r.json();
    if (body.is_object())
      for (auto it = body.begin(); it != body.end(); ++it) (*a)[it.key()] = it.value();
    return Answer::ok(*a);
  });
  main.answer("EventApi.deleteActivity", [s](const Request& r) {
    return s->tables["activities"].erase(param(r, "activityId")) ? Answer::ok() : Answer::fail(2701, "The event does not exist");
  });
  main.answer("EventApi.endActivity", [activity, gone](const Request& r) {
    Json* a = activity(r);
    if (!a) return gone();
    (*a)["status"] = kEndedStatus;
    return Answer::ok();
  });
  main.answer("EventApi.pinActivity", [activity, gone](const Request& r) {
    Json* a = activity(r);
    if (!a) return gone();
    (*a)["is_pinned"] = r.json().value("enabled", false);
    return Answer::ok();
  });
  main.answer("EventApi.setActivityRecommend", [s](const Request& r) {
    const Json body = r.json();
    if (!body.is_object() || !body.contains("items")) return Answer::fail(1001, "Invalid parameters");
    for (const auto& item : body["items"]) {
      auto& t = s->tables["activities"];
      if (const auto it = t.find(item.value("activity_id", "")); it != t.end())
        it->second["is_recommend"] = item.value("enabled", false);
    }
    return Answer::ok();
  });
  // Subscribe codes: 1 subscribed, 2 took part, 3 both.
  // The caller joins or leaves the activity's roster of that kind.
  auto roster = [s](const Request& r, const char* type, bool in) {
    const std::string user = s->userOf(r);
    if (user.empty()) return;
    Json& list = s->tables["activity_members"][param(r, "activityId")][type];
    if (!list.is_array()) list = Json::array();
    const auto it = std::find_if(list.begin(), list.end(), [&](const Json& m) { return m.value("user_id", "") == user; });
    if (in && it == list.end()) {
      const auto known = s->users.find(user);
      const Json u = known != s->users.end() && known->second.is_object() ? known->second : Json::object();
      list.push_back(Json{{"user_id", user}, {"nickname", u.value("nickname", "")}, {"avatar", u.value("avatar", "")}});
    } else if (!in && it != list.end()) {
      list.erase(it);
    }
  };
  auto mark = [activity, gone, roster](const Request& r, int64_t add, int64_t drop) {
    Json* a = activity(r);
    if (!a) return gone();
    if (add == 1 || drop == 1) roster(r, "subscriber", add == 1);
    if (add == 2) roster(r, "attendee", true);
    const int64_t was = a->value("subscribe_state", int64_t(0));
    const int64_t bits = (was | add) & ~drop;
    if (bits == 0) {
      a->erase("subscribe_state");
    } else {
      (*a)["subscribe_state"] = bits;
    }
    if (add == 1 && !(was & 1)) (*a)["subscribe_count"] = a->value("subscribe_count", int64_t(0)) + 1;
    if (drop == 1 && (was & 1)) (*a)["subscribe_count"] = std::max<int64_t>(0, a->value("subscribe_count", int64_t(0)) - 1);
    if (add == 2 && !(was & 2)) (*a)["attend_count"] = a->value("attend_count", int64_t(0)) + 1;
    return Answer::ok();
  };
  main.answer("EventApi.subscribeActivity", [mark](const Request& r) { return mark(r, 1, 0); });
  main.answer("EventApi.unsubscribeActivity", [mark](const Request& r) { return mark(r, 0, 1); });
  main.answer("EventApi.attendActivity", [mark](const Request& r) { return mark(r, 2, 0); });
}

}  // namespace korvella::fake
