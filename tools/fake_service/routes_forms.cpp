/*
 * Answers six form operations over question lists kept in the shared FakeState. A request first
 * passes its refusal switch, then finds its community's list through questionsOf and reads or
 * changes it in place, so the next request sees the result. Create, edit and submit take the
 * community from the first item of the body, while delete and sort read it from the body itself.
 * The handlers keep a plain pointer to the state, which must therefore outlive the router's use of
 * them.
 */
#include "tools/fake_service/routes_forms.h"

#include <algorithm>
#include <set>

#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

// Returns a reference into the state and creates an empty list on first use, so a community
// without questions is answered as [] and not as null.
Json& questionsOf(FakeState& s, const std::string& communityId) {
  Json& list = s.tables["formItems"][communityId];
  if (list.is_null()) list = Json::array();
  return list;
}

// An unset switch reads as null and does not refuse. It takes a boolean true, so 1 or "true"
// leaves the operation working.
bool refused(FakeState& s, const char* key) {
  const Json& on = s.tables["formSwitches"][key];
  return on.is_boolean() && on.get<bool>();
}

// The items of a create or edit body, each tied to the body's community.
bool readItems(const Json& body, std::string& communityId, Json& items) {
  items = body.value("items", Json::array());
  if (!items.is_array() || items.empty()) return false;
  communityId = items[0].value("community_id", "");
  return !communityId.empty();
}

}  // namespace

void installFormAnswers(OperationRouter& main, FakeState& state) {
  FakeState* s = &state;
  const Answer refusal = Answer::fail(1403, "The service refused the questions");
  main.answer("FormApiApi.getFormItems", [s, refusal](const Request& r) {
    if (refused(*s, "refuseGet")) return refusal;
    const std::string communityId = r.queryValue("community_id").toStdString();
    return Answer::ok(Json{{"list", questionsOf(*s, communityId)}});
  });
  main.answer("FormApiApi.createFormItem", [s, refusal](const Request& r) {
    if (refused(*s, "refuseCreate")) return refusal;
    std::string communityId;
    Json items;
    if (!readItems(r.json(), communityId, items)) return Answer::fail(1001, "no questions");
    Json& list = questionsOf(*s, communityId);
    // Checked before anything is appended, so a batch goes in whole or not at all: 7 stored plus 3
    // new pass, 8 plus 3 are refused.
    if (list.size() + items.size() > 10) return Answer::fail(1001, "at most 10 questions");
    // Iterates by copy so that the new id, which replaces one sent by the client, can be set.
    for (Json item : items) {
      item["id"] = s->newId();
      list.push_back(item);
    }
    return Answer::ok();
  });
  main.answer("FormApiApi.editFormItem", [s, refusal](const Request& r) {
    if (refused(*s, "refuseEdit")) return refusal;
    std::string communityId;
    Json items;
    if (!readItems(r.json(), communityId, items)) return Answer::fail(1001, "no questions");
    Json& list = questionsOf(*s, communityId);
    // The differing defaults "" and "-" keep an item without an id from matching a stored question
    // without one. The match is replaced whole, so fields left out of the item are lost.
    for (const Json& item : items) {
      auto it = std::find_if(list.begin(), list.end(),
                             [&](const Json& q) { return q.value("id", "") == item.value("id", "-"); });
      if (it == list.end()) return chat::notFound("question");
      *it = item;
    }
    return Answer::ok();
  });
  main.answer("FormApiApi.deleteFormItem", [s, refusal](const Request& r) {
    if (refused(*s, "refuseDelete")) return refusal;
    const Json body = r.json();
    const auto ids = body.value("ids", std::vector<std::string>{});
    const std::set<std::string> gone(ids.begin(), ids.end());
    Json& list = questionsOf(*s, body.value("community_id", ""));
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Json& q) { return gone.count(q.value("id", "")); }),
               list.end());
    return Answer::ok();
  });
  // The listed ids take the sorts 0, 1, ... in their order; the rest follow.
  main.answer("FormApiApi.sortFormItems", [s, refusal](const Request& r) {
    if (refused(*s, "refuseSort")) return refusal;
    const Json body = r.json();
    const auto ids = body.value("ids", std::vector<std::string>{});
    Json& list = questionsOf(*s, body.value("community_id", ""));
    // For stored questions a, b, c and ids c, a: c gets 0, a gets 1 and b gets 2. An id that
    // matches no question uses up no number.
    int64_t next = 0;
    for (const auto& id : ids)
      for (Json& q : list)
        if (q.value("id", "") == id) q["sort"] = next++;
    for (Json& q : list)
      if (std::find(ids.begin(), ids.end(), q.value("id", "")) == ids.end()) q["sort"] = next++;
    std::stable_sort(list.begin(), list.end(),
                     [](const Json& a, const Json& b) { return a.value("sort", 0) < b.value("sort", 0); });
    return Answer::ok();
  });
  // The roles of the chosen answers go to the member; the answers' roles are read from the stored questions, not
  // from what the member sent.
  main.answer("FormApiApi.submitFormItems", [s, refusal](const Request& r) {
    if (refused(*s, "refuseSubmit")) return refusal;
    std::string communityId;
    Json items;
    if (!readItems(r.json(), communityId, items)) return Answer::fail(1001, "no answers");
    const std::string user = chat::callerOf(*s, r);
    Json& member = s->members[FakeState::memberKey(communityId, user)];
    if (member.is_null()) return chat::notFound("member");
    // Starts from the roles the member already has, so submitting adds roles and takes none away;
    // the set drops duplicates.
    std::set<std::string> roles;
    for (const auto& id : member.value("roles", std::vector<std::string>{})) roles.insert(id);
    for (const Json& item : items)
      for (const Json& q : questionsOf(*s, communityId)) {
        if (q.value("id", "") != item.value("id", "-")) continue;
        for (const Json& chosen : item.value("answers", Json::array()))
          for (const Json& answer : q.value("answers", Json::array())) {
            if (answer.value("content", "") != chosen.value("content", "-")) continue;
            if (!answer.contains("ext") || !answer["ext"].is_string()) continue;
            // "ext" is a string holding JSON of its own: the text {"role_ids":["12"]} adds role
            // 12. Text that does not parse is passed over without an exception.
            const Json ext = Json::parse(answer["ext"].get<std::string>(), nullptr, false);
            if (ext.is_object())
              for (const auto& id : ext.value("role_ids", std::vector<std::string>{})) roles.insert(id);
          }
      }
    member["roles"] = std::vector<std::string>(roles.begin(), roles.end());
    // Keeps the latest submission of a member, replacing an earlier one.
    s->tables["formSubmissions"][communityId + "/" + user] = items;
    return Answer::ok();
  });
}

}  // namespace korvella::fake
