// Channel messages, pins, reactions, search, translation and meeting calls.
#include <algorithm>

#include <QtCore/QTimer>

#include "tools/fake_service/routes_chat.h"

#include "tools/fake_service/meeting_relay.h"
#include "tools/fake_service/message_events.h"
#include "tools/fake_service/offline_digest.h"

namespace korvella::fake {

namespace message_routes {

using namespace chat;

std::string param(const Request& r, const char* name) { return r.params.value(QString::fromLatin1(name)).toStdString(); }
std::string queryText(const Request& r, const char* key) { return r.queryValue(QString::fromLatin1(key)).toStdString(); }
// Tells a key sent with an empty value from one not sent at all; historyPage picks its branch by
// presence, not by value.
bool hasQuery(const Request& r, const char* key) {
  for (const auto& [k, v] : r.query)
    if (k == QLatin1String(key)) return true;
  return false;
}

// The channel's messages, oldest first (ids increase with time).
std::vector<Json> channelMessages(FakeState& s, const std::string& channelId) {
  // The hook runs before the store is read, so messages it adds are part of this answer. Pins and
  // search read through here too, so it fires for them as well.
  if (s.beforeHistoryRead) s.beforeHistoryRead(channelId);
  std::vector<std::pair<int64_t, Json>> list;
  for (const auto& [id, m] : s.messages)
    if (textOr(m, "channel_id") == channelId) list.emplace_back(std::stoll(id), m);
  // Ids are compared as numbers, since as text "10" would sort before "9". stoll throws on text
  // that is not a number, so stored message ids have to be decimal.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Json> out;
  for (auto& [id, m] : list) out.push_back(std::move(m));
  return out;
}

// Gives a pointer into the store, so handlers change the message in place. Null means that the id
// is unknown or belongs to a channel other than the one in the path, which keeps a request from
// changing a message through the wrong channel. The pointer holds until the message is erased.
Json* messageOf(FakeState& s, const Request& r) {
  auto it = s.messages.find(param(r, "messageId"));
  if (it == s.messages.end() || textOr(it->second, "channel_id") != param(r, "channelId")) return nullptr;
  return &it->second;
}

// A message as `caller` sees it: each reaction's "me" says whether the caller is among its reactors.
Json seenBy(const FakeState& s, Json m, const std::string& caller) {
  // Works on its own copy, because "me" differs from reader to reader and must not be written back
  // to the stored message.
  if (!m.contains("reactions") || !m["reactions"].is_object()) return m;
  // Reactors are kept under message id, slash and reaction name, the key that addReaction writes.
  // The lookup uses find because the state is const here and may not gain an entry.
  const auto table = s.tables.find("reactors");
  for (auto& [name, reaction] : m["reactions"].items()) {
    if (!reaction.is_object()) continue;
    bool me = false;
    if (table != s.tables.end())
      if (auto it = table->second.find(textOr(m, "message_id") + "/" + name);
          it != table->second.end() && it->second.is_array())
        me = std::find(it->second.begin(), it->second.end(), Json(caller)) != it->second.end();
    reaction["me"] = me;
  }
  return m;
}

// Empty for a direct message or an unknown channel.
std::string communityOfChannel(const FakeState& s, const std::string& channelId) {
  auto it = s.channels.find(channelId);
  return it == s.channels.end() ? std::string() : textOr(it->second, "community_id");
}

// Stores the message and returns a separate copy, so a caller that adds a field afterwards, such
// as "call", has to write to s.messages. The channel is not checked and no event is emitted here;
// callers do both where they need it. Optional fields are copied when the body has them, so an
// absent field stays distinct from an empty one.
Json newMessage(FakeState& s, const std::string& channelId, const std::string& author, const Json& body, int type) {
  const std::string id = s.newId();
  Json m{{"message_id", id},
         {"channel_id", channelId},
         {"community_id", communityOfChannel(s, channelId)},
         {"author", userJson(s, author)},
         {"content", textOr(body, "content")},
         {"type", type}};
  if (body.contains("nonce") && body["nonce"].is_string()) m["nonce"] = body["nonce"];
  if (body.contains("flags")) m["flags"] = body["flags"];
  if (body.contains("mentions")) m["mentions"] = body["mentions"];
  if (body.contains("mention_roles")) m["mention_roles"] = body["mention_roles"];
  if (body.contains("attachments")) m["attachments"] = body["attachments"];
  if (body.contains("ttl")) m["ttl"] = body["ttl"];
  if (body.contains("reference") && body["reference"].is_object())
    m["reference_id"] = textOr(body["reference"], "message_id");
  s.messages[id] = m;
  return m;
}

// The page of `all` (oldest first) that a history read asks for.
std::vector<Json> historyPage(const std::vector<Json>& all, const Request& r) {
  // A page holds at most 50 messages and stays oldest first in each branch. The examples below
  // assume 120 messages with the ids 1 to 120.
  const size_t limit = 50;
  auto idOf = [](const Json& m) { return std::stoll(m["message_id"].get<std::string>()); };
  std::vector<Json> out;
  if (hasQuery(r, "before")) {
    const int64_t before = std::stoll(queryText(r, "before"));
    std::vector<Json> older;
    for (const auto& m : all)
      if (idOf(m) < before) older.push_back(m);
    // Takes the tail of the older messages, the ones next to `before`: 100 leaves 99 older ones,
    // skips 49 and returns 50 to 99.
    const size_t from = older.size() > limit ? older.size() - limit : 0;
    out.assign(older.begin() + long(from), older.end());
  } else if (hasQuery(r, "after")) {
    const int64_t after = std::stoll(queryText(r, "after"));
    // Keeps the first 50 that follow, so a reader moving forward misses none: after 20 come 21 to
    // 70, after 100 come 101 to 120.
    for (const auto& m : all)
      if (idOf(m) > after && out.size() < limit) out.push_back(m);
  } else if (hasQuery(r, "around")) {
    const int64_t around = std::stoll(queryText(r, "around"));
    size_t at = 0;
    while (at < all.size() && idOf(all[at]) < around) ++at;
    // `at` is the first message whose id is not below `around`. For 60 it is index 59, so the page
    // starts at index 34 and returns 35 to 84. Near the newest end the page gets shorter instead
    // of shifting back: 118 gives 93 to 120. The comparison keeps the unsigned subtraction from
    // wrapping near the oldest end.
    const size_t from = at > limit / 2 ? at - limit / 2 : 0;
    for (size_t i = from; i < all.size() && out.size() < limit; ++i) out.push_back(all[i]);
  } else {
    // With no position given, the newest page is returned, here 71 to 120.
    const size_t from = all.size() > limit ? all.size() - limit : 0;
    out.assign(all.begin() + long(from), all.end());
  }
  return out;
}

// Answers an empty object when there is no call, so callers can add their field without a check.
Json callData(const Json& message) {
  return message.contains("call") && message["call"].is_object() ? message["call"] : Json::object();
}

}  // namespace message_routes

// Starts the relay on first use and keeps it in the state, so later calls share one relay and its
// port. The lambda holds a plain pointer to the state and looks a user up when it is called, so
// the state must stay alive as long as the relay may call it.
MeetingRelay& meetingRelay(FakeState& state) {
  if (!state.meetingRelay) {
    FakeState* st = &state;
    state.meetingRelay =
        std::make_shared<MeetingRelay>([st](const std::string& id) { return chat::userJson(*st, id); });
    state.meetingRelay->listen();
  }
  return *state.meetingRelay;
}

void installMessageAnswers(OperationRouter& main, FakeState& s) {
  using namespace message_routes;
  FakeState* st = &s;

  main.answer("MessageApi.sendMessage", [st](const Request& r) {
    const std::string channelId = param(r, "channelId");
    if (!st->channels.count(channelId) && !st->dms.count(channelId)) return notFound("channel");
    const Json body = r.json();
    // The message is in the store before anyone is told of it, so a listener that reads the
    // history at once finds it.
    const Json m = newMessage(*st, channelId, callerOf(*st, r), body, body.value("type", 0));
    // The copy is either held back in a list or handed to the callback now. The event below is
    // emitted in both cases.
    if (st->messageCopyAfterAnswer)
      st->heldMessageCopies.push_back(m);
    else if (st->onMessageSent)
      st->onMessageSent(m);
    st->emitEvent(event_code::imMessage, channelMessageEvent(*st, m));
    return Answer::ok(Json{{"message_id", m["message_id"]}});
  });
  main.answer("MessageApi.editMessage", [st](const Request& r) {
    Json* m = messageOf(*st, r);
    if (!m) return notFound("message");
    const Json body = r.json();
    (*m)["content"] = textOr(body, "content");
    // The body calls the list "mention_users" while the message keeps it as "mentions". The lists
    // change only when the body has them, so an edit of the text alone leaves mentions and
    // attachments as they were.
    if (body.contains("mention_users")) (*m)["mentions"] = body["mention_users"];
    if (body.contains("mention_roles")) (*m)["mention_roles"] = body["mention_roles"];
    if (body.contains("attachments")) (*m)["attachments"] = body["attachments"];
    (*m)["is_updated"] = true;
    st->emitEvent(event_code::messageEdited, channelMessageEvent(*st, *m));
    return Answer::ok();
  });
  // Sets one bit with an or, so the other flags stay and publishing twice changes nothing further.
  main.answer("MessageApi.publishMessage", [st](const Request& r) {
    Json* m = messageOf(*st, r);
    if (!m) return notFound("message");
    (*m)["flags"] = (*m).value("flags", 0) | 32;
    return Answer::ok();
  });
  main.answer("MessageApi.deleteMessage", [st](const Request& r) {
    Json* m = messageOf(*st, r);
    // A missing message is answered with a code of its own here, unlike the other message
    // operations, which answer notFound.
    if (!m) return Answer::fail(2403, "message already deleted");
    const std::string action = param(r, "action");
    if (action == "all") {
      // From here on `m` points at an erased entry, so nothing after this may use it.
      st->messages.erase(param(r, "messageId"));
    } else if (action == "user") {
      if (!(*m).contains("deleted_user")) (*m)["deleted_user"] = Json::array();
      (*m)["deleted_user"].push_back(callerOf(*st, r));
    } else {
      return Answer::fail(1001, "unknown delete action");
    }
    return Answer::ok();
  });
  main.answer("MessageApi.recallMessage", [st](const Request& r) {
    Json* m = messageOf(*st, r);
    if (!m) return notFound("message");
    const std::string author = textOr((*m)["author"], "user_id");
    // The author comes from the stored message, not from the request, so a caller cannot claim
    // someone else's message.
    if (author != callerOf(*st, r)) return Answer::fail(1012, "only the author can recall a message");
    (*m)["retract_id"] = author;
    (*m)["content"] = "";
    // The message stays in the store with empty content and a "retract_id", so histories go on
    // returning it. The event needs numeric ids, hence the conversions.
    st->emitEvent(event_code::recallMessage, retractEvent(std::stoll(param(r, "messageId")),
                                                          std::stoll(textOr(*m, "channel_id", "0")), std::stoll(author)));
    return Answer::ok();
  });
  main.answer("MessageApi.pinMessage", [st](const Request& r) {
    Json* m = messageOf(*st, r);
    if (!m) return notFound("message");
    // Pinning again replaces the earlier pin id. getPins recognises a pinned message by
    // "pin_list_id", while "pin_id" holds the user who pinned it.
    const std::string pin = st->newId();
    (*m)["pin_list_id"] = pin;
    (*m)["pin_id"] = callerOf(*st, r);
    return Answer::ok(Json{{"pin_list_id", pin}});
  });
  main.answer("MessageApi.unpinMessage", [st](const Request& r) {
    Json* m = messageOf(*st, r);
    if (!m) return notFound("message");
    m->erase("pin_list_id");
    m->erase("pin_id");
    return Answer::ok();
  });
  main.answer("MessageApi.addReaction", [st](const Request& r) {
    Json* m = messageOf(*st, r);
    if (!m) return notFound("message");
    const Json body = r.json();
    const std::string name = textOr(body, "name");
    const std::string user = callerOf(*st, r);
    // The list of reactors is the source and the message's "reactions" entry is derived from it.
    // With users 5 and 6 reacting the count is 2; when 5 withdraws it is 1, and when 6 does so the
    // entry disappears.
    Json& reactors = st->tables["reactors"][param(r, "messageId") + "/" + name];
    if (!reactors.is_array()) reactors = Json::array();
    if (body.value("enable", false)) {
      // A second reaction by the same user is not added, so repeating the request leaves the count
      // as it is.
      if (std::find(reactors.begin(), reactors.end(), Json(user)) == reactors.end()) reactors.push_back(user);
    } else {
      reactors.erase(std::remove(reactors.begin(), reactors.end(), Json(user)), reactors.end());
    }
    if (!(*m).contains("reactions") || !(*m)["reactions"].is_object()) (*m)["reactions"] = Json::object();
    // A reaction without reactors is removed rather than kept at zero. "me" is stored as false
    // because seenBy fills it in for the reader.
    if (reactors.empty())
      (*m)["reactions"].erase(name);
    else
      (*m)["reactions"][name] = Json{{"name", name}, {"count", reactors.size()}, {"me", false}, {"avatar", ""}};
    st->emitEvent(event_code::reactMessage,
                  reactionEvent(std::stoll(param(r, "messageId")), std::stoll(textOr(*m, "channel_id", "0")),
                                std::stoll(user), name, body.value("enable", false), false));
    return Answer::ok();
  });
  main.answer("MessageApi.reactionsRemove", [st](const Request& r) {
    Json* m = messageOf(*st, r);
    if (!m) return notFound("message");
    const Json body = r.json();
    const std::string name = textOr(body, "name");
    Json& reactors = st->tables["reactors"][param(r, "messageId") + "/" + name];
    if (!reactors.is_array()) reactors = Json::array();
    // "all" empties this one reaction; other reactions of the message are kept under other keys
    // and stay.
    if (body.value("all", false))
      reactors = Json::array();
    else
      reactors.erase(std::remove(reactors.begin(), reactors.end(), Json(textOr(body, "user_id"))), reactors.end());
    if (m->contains("reactions") && (*m)["reactions"].is_object()) {
      if (reactors.empty())
        (*m)["reactions"].erase(name);
      else
        (*m)["reactions"][name]["count"] = reactors.size();
    }
    // When the whole reaction is cleared, the event names the caller and its last argument is
    // true; otherwise it names the user whose reaction was taken.
    const bool all = body.value("all", false);
    const std::string who = all ? callerOf(*st, r) : textOr(body, "user_id", callerOf(*st, r));
    st->emitEvent(event_code::reactMessage,
                  reactionEvent(std::stoll(param(r, "messageId")), std::stoll(textOr(*m, "channel_id", "0")),
                                std::stoll(who), name, false, all));
    return Answer::ok();
  });

  main.answer("MessageApi.getMessages", [st](const Request& r) {
    const std::string channelId = param(r, "channelId");
    std::vector<Json> all = channelMessages(*st, channelId);
    // The start message is made for this answer and not stored. Added at the front, it counts
    // towards the page like the others: with 50 stored messages the list has 51, so the newest
    // page leaves it out and a read further back returns it.
    if (st->channelStartMessages && (st->channels.count(channelId) || st->dms.count(channelId)))
      all.insert(all.begin(), Json{{"message_id", channelId},
                                   {"channel_id", channelId},
                                   {"community_id", communityOfChannel(*st, channelId)},
                                   {"content", ""},
                                   {"type", 3}});
    Json list = Json::array();
    const std::string caller = callerOf(*st, r);
    // historyPage returns copies, so moving from them leaves the store untouched.
    for (auto& m : historyPage(all, r)) list.push_back(seenBy(*st, std::move(m), caller));
    Answer answer = Answer::ok(list);
    answer.delay = st->messagePageDelay;
    return answer;
  });
  main.answer("MessageApi.getMessagesByIds", [st](const Request& r) {
    const Json body = r.json();
    const std::string channelId = textOr(body, "channel_id");
    Json list = Json::array();
    // The answer follows the order of the requested ids. Unknown ids and messages of another
    // channel are left out without an error.
    for (const auto& id : textList(body, "message_ids")) {
      auto it = st->messages.find(id);
      if (it != st->messages.end() && textOr(it->second, "channel_id") == channelId)
        list.push_back(seenBy(*st, it->second, callerOf(*st, r)));
    }
    Answer answer = Answer::ok(list);
    answer.delay = st->messageIdsDelay;
    return answer;
  });
  main.answer("MessageApi.getPins", [st](const Request& r) {
    Json list = Json::array();
    // Pins come in the order of their messages, oldest first, not in the order they were pinned.
    for (const auto& m : channelMessages(*st, param(r, "channelId")))
      if (m.contains("pin_list_id")) list.push_back(seenBy(*st, m, callerOf(*st, r)));
    return Answer::ok(list);
  });
  // The catch-up payload is the hex text of a digest.
  main.answer("MessageApi.getOfflineMessages", [st](const Request& r) {
    // Scripted answers are used up one per request, in the order they were queued; a nonzero
    // failCode turns one into a failure. Once the queue is empty, the digest is computed from the
    // state.
    if (!st->offlineAnswers.empty()) {
      FakeState::ScriptedOffline next = st->offlineAnswers.front();
      st->offlineAnswers.pop_front();
      Answer answer = next.failCode ? Answer::fail(next.failCode, "offline list failed") : Answer::ok(next.data);
      answer.delay = next.delay;
      return answer;
    }
    return Answer::ok(offlineDigestOf(*st, r.json()).toHex().toStdString());
  });
  main.answer("MessageApi.read", [st](const Request& r) {
    const Json body = r.json();
    // Keeps the whole request body under each message id without checking that the message exists;
    // a later read of the same message replaces it.
    for (const auto& id : textList(body, "message_ids")) st->tables["read"][id] = body;
    return Answer::ok();
  });
  main.answer("MessageApi.searchChannelMessage", [st](const Request& r) {
    const std::string keyword = queryText(r, "keyword");
    const std::string type = queryText(r, "type");
    // Zero means no lower bound, and it stays zero when the text is missing or not a number.
    int64_t after = 0;
    try {
      if (const std::string a = queryText(r, "after"); !a.empty()) after = std::stoll(a);
    } catch (...) {
    }
    // "media": image or video attachments (a rich text's embeds count); "file": any attachment; "link": web links.
    auto hasType = [&type](const Json& m) {
      if (type.empty()) return true;
      const std::string content = textOr(m, "content");
      if (type == "link") return content.find("http") != std::string::npos;
      bool any = false, media = false;
      if (const auto a = m.find("attachments"); a != m.end() && a->is_array())
        for (const auto& item : *a) {
          any = true;
          const std::string ct = textOr(item, "content_type");
          media = media || ct.rfind("image/", 0) == 0 || ct.rfind("video/", 0) == 0;
        }
      const auto t = m.find("type");
      // A message of type 7 has its content searched for the quoted words, so an embed is found
      // without parsing the content.
      const bool embeds =
          t != m.end() && t->is_number_integer() && t->get<int>() == 7 &&
          (content.find("\"image\"") != std::string::npos || content.find("\"video\"") != std::string::npos);
      return type == "media" ? media || embeds : any || embeds;
    };
    std::vector<Json> hits;
    const auto all = channelMessages(*st, param(r, "channelId"));
    // Goes backwards, so the hits are newest first.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      int64_t id = 0;
      try {
        id = std::stoll(textOr(*it, "message_id"));
      } catch (...) {
      }
      // The bound is exclusive: after 100, message 100 itself is left out.
      if (after && id <= after) continue;
      if (!hasType(*it)) continue;
      if (keyword.empty() || textOr(*it, "content").find(keyword) != std::string::npos) hits.push_back(*it);
    }
    int64_t limit = 50;
    try {
      limit = std::stoll(queryText(r, "limit"));
    } catch (...) {
    }
    // "total" counts the hits before paging, so a client can tell how many pages there are. A
    // limit that cannot be read leaves 50.
    return Answer::ok(Json{{"total", hits.size()}, {"list", pageOf(hits, queryText(r, "page"), limit)}});
  });
  // Pages of `limit` (50) users in the order they reacted, after the user id `after`.
  main.answer("MessageApi.reactionsUsers", [st](const Request& r) {
    Json list = Json::array();
    // Looking up an unknown reaction creates a null entry, which the is_array test below turns
    // into an empty answer.
    const Json& reactors = st->tables["reactors"][param(r, "messageId") + "/" + queryText(r, "name")];
    size_t limit = 50;
    try {
      limit = std::stoul(queryText(r, "limit"));
    } catch (...) {
    }
    const std::string after = queryText(r, "after");
    bool taking = after.empty();
    if (reactors.is_array())
      for (const auto& id : reactors) {
        const std::string user = id.get<std::string>();
        // Adding comes before the test that starts the taking, so the user named by `after` is
        // left out: with reactors 5, 6, 7 and after 5, the page is 6, 7. If that user is not in
        // the list, the page is empty.
        if (taking && list.size() < limit) list.push_back(userJson(*st, user));
        if (!taking && user == after) taking = true;
      }
    return Answer::ok(list);
  });
  main.answer("MessageApi.translateMessage", [](const Request& r) {
    const Json body = r.json();
    // Puts the target in front of the unchanged text: target "de" and content "Hi" give "[de] Hi".
    return Answer::ok(Json{{"content", "[" + textOr(body, "target") + "] " + textOr(body, "content")}});
  });
  main.answer("MessageApi.reportsReasons",
              Answer::ok(Json::array({Json{{"id", 1}, {"text", "Spam"}},
                                      Json{{"id", 2},
                                           {"text", "Abuse"},
                                           {"children", Json::array({Json{{"id", 21}, {"text", "Harassment"}}})}}})));

  // A meeting is kept on the channel: its id and its call message; a start while one runs there joins it. A test
  // refuses joining a channel's meeting with a business code under tables["meetingRefusals"][channel id]
  // ({"code": n, "message": text}).
  auto joinInfo = [st](const Request& r, bool start) {
    const std::string channelId = param(r, "channelId");
    // Refusal and room limit are checked before a meeting is looked up or created, so a refused
    // start leaves no meeting and no call message behind.
    if (auto t = st->tables.find("meetingRefusals"); t != st->tables.end())
      if (auto refusal = t->second.find(channelId); refusal != t->second.end() && refusal->second.is_object())
        return Answer::fail(refusal->second.value("code", 1001),
                            QString::fromStdString(refusal->second.value("message", std::string("meeting refused"))));
    const std::string user = callerOf(*st, r);
    // A voice channel holds at most its user limit; the client's own check is only an early answer.
    if (auto channel = st->channels.find(channelId); channel != st->channels.end())
      if (const Json limits = channel->second.value("media_properties", Json()); limits.is_object()) {
        const int limit = limits.value("user_limit", 10);
        // The caller is left out of the count, so someone already inside can join again. With a
        // limit of 10 and 10 inside, the caller among them, 9 others are counted and the join
        // passes; an outsider counts 10 and is refused.
        int inside = 0;
        for (const auto& [key, m] : st->tables["media"])
          if (m.value("channel_id", std::string()) == channelId && m.value("user_id", std::string()) != user) ++inside;
        if (inside >= limit) return Answer::fail(2417, QStringLiteral("room full"));
      }
    Json& meeting = st->tables["meetings"][channelId];
    // Looking the channel up creates a null entry, so a running meeting is recognised by being an
    // object and not by the key being there.
    if (!meeting.is_object()) {
      if (!start) return notFound("meeting");
      Json call{{"user_ids", Json::array({user})}};
      Json m = newMessage(*st, channelId, user, Json::object(), 6);
      // Written to the stored message, since `m` is a copy that the store does not see.
      st->messages[m["message_id"].get<std::string>()]["call"] = call;
      // The message id is kept with the meeting so that deleteMeeting can mark the end of the call
      // on that message.
      meeting = Json{{"meeting_id", st->newId()}, {"message_id", m["message_id"]}};
      // A scripted callee (tables["callAnswers"][channel id] = {"user_id", "after_ms"}) joins the new meeting
      // through the relay a moment later, as a person answering would.
      if (auto answers = st->tables.find("callAnswers"); answers != st->tables.end())
        if (auto answer = answers->second.find(channelId);
            answer != answers->second.end() && answer->second.value("user_id", std::string()) != user) {
          const std::string callee = answer->second.value("user_id", std::string());
          const std::string meetingId = meeting["meeting_id"].get<std::string>();
          MeetingRelay& relay = meetingRelay(*st);
          // The relay is the timer's context object, so the callback is dropped if the relay is
          // destroyed first. The ids are captured by value because the callback runs after this
          // handler has returned.
          QTimer::singleShot(answer->second.value("after_ms", 2000), &relay, [st, channelId, meetingId, callee] {
            // The meeting may have ended or been replaced during the wait. Comparing the id keeps
            // the callee from joining a meeting other than the one they were called to.
            const Json& running = st->tables["meetings"][channelId];
            if (!running.is_object() || running.value("meeting_id", std::string()) != meetingId) return;
            meetingRelay(*st).addRelayAttendee(meetingId, "att-" + callee, callee);
          });
        }
    }
    const std::string meetingId = meeting["meeting_id"].get<std::string>();
    MeetingRelay& relay = meetingRelay(*st);
    // Built from the user id, so a user who joins again has the same attendee id. The callee above
    // and the caller in ringFromPeer get theirs by the same pattern.
    const std::string attendeeId = "att-" + user;
    const std::string joinToken = relay.admit(meetingId, attendeeId, user);
    // Media goes browser to browser on loopback; the relay carries the signalling.
    const std::string host = "http://127.0.0.1:" + std::to_string(relay.signalingUrl().port()) + "/" + meetingId;
    const Json placement{{"audio_host_url", host + "/audio"},
                         {"audio_fallback_url", host + "/audio-fallback"},
                         {"signaling_url", relay.signalingUrl().toString().toStdString()},
                         {"turn_control_url", host + "/turn"},
                         {"event_ingestion_url", host + "/events"},
                         {"screen_data_url", host + "/screen"},
                         {"screen_sharing_url", host + "/share"},
                         {"screen_viewing_url", host + "/view"}};
    return Answer::ok(Json{{"meeting", Json{{"meeting_id", meetingId},
                                            {"external_meeting_id", channelId},
                                            {"media_region", "local"},
                                            {"media_placement", placement}}},
                           {"attendee", Json{{"external_user_id", user},
                                             {"attendee_id", attendeeId},
                                             {"join_token", joinToken}}},
                           {"message_id", meeting["message_id"]}});
  };
  main.answer("MessageApi.createMeeting", [joinInfo](const Request& r) { return joinInfo(r, true); });
  // Joins without starting: with no meeting running on the channel it answers notFound, where
  // createMeeting would open one.
  main.answer("MessageApi.createAttendees", [joinInfo](const Request& r) { return joinInfo(r, false); });
  main.answer("MessageApi.deleteMeeting", [st](const Request& r) {
    const std::string channelId = param(r, "channelId");
    // A copy, not a reference, because the entry is erased on the next line and its ids are needed
    // afterwards.
    Json meeting = st->tables["meetings"][channelId];
    st->tables["meetings"].erase(channelId);
    // Tests the pointer instead of calling meetingRelay, which would start a relay just to end a
    // meeting on it.
    if (st->meetingRelay && meeting.is_object()) st->meetingRelay->endMeeting(textOr(meeting, "meeting_id"));
    std::string messageId = queryText(r, "message_id");
    // The message named in the request comes first; the one kept with the meeting is used when the
    // request names none.
    if (messageId.empty() && meeting.is_object()) messageId = textOr(meeting, "message_id");
    auto it = st->messages.find(messageId);
    // An unknown message still gets an answer carrying "ended_at", but nothing is stored for it.
    Json call = it != st->messages.end() ? callData(it->second) : Json::object();
    call["ended_at"] = std::to_string(nowSeconds());
    if (it != st->messages.end()) it->second["call"] = call;
    return Answer::ok(call);
  });
  main.answer("MessageApi.deleteAttendees", Answer::ok());
  main.answer("MessageApi.meetingInvite", Answer::ok());
  main.answer("MessageApi.meetingMessage", [st](const Request& r) {
    const Json body = r.json();
    // Records a call message without opening a meeting; the users and the camera flag go to the
    // stored message because `m` is a copy.
    Json m = newMessage(*st, param(r, "channelId"), callerOf(*st, r), Json::object(), 6);
    st->messages[m["message_id"].get<std::string>()]["call"] =
        Json{{"user_ids", body.value("user_ids", Json::array())}, {"camera_on", body.value("video", false)}};
    return Answer::ok(Json{{"message_id", m["message_id"]}});
  });
  main.answer("MessageApi.onCall", [st](const Request& r) {
    Json* m = messageOf(*st, r);
    if (!m) return notFound("message");
    // Starts from the call data already there, so the users and the camera flag survive when the
    // start time is added.
    Json call = callData(*m);
    call["started_at"] = std::to_string(nowSeconds());
    (*m)["call"] = call;
    return Answer::ok(call);
  });
}

}  // namespace korvella::fake

namespace korvella::fake {

// Stands in for a message sent by someone else: stored and announced as in sendMessage, but
// without a check of the channel and without calling onMessageSent or holding a copy back.
Json pushPeerMessage(FakeState& state, const std::string& channelId, const std::string& authorId,
                     const std::string& content, int type) {
  const Json m = message_routes::newMessage(state, channelId, authorId, Json{{"content", content}}, type);
  state.emitEvent(event_code::imMessage, channelMessageEvent(state, m));
  return m;
}

Json ringFromPeer(FakeState& state, const std::string& channelId, const std::string& callerId, bool video) {
  const Json m = message_routes::newMessage(state, channelId, callerId, Json::object(), 6);
  const std::string messageId = m["message_id"].get<std::string>();
  // A reference into the store, so the call data added next is part of both the event and the
  // returned message.
  Json& stored = state.messages[messageId];
  stored["call"] = Json{{"user_ids", Json::array({callerId})}, {"camera_on", video}};
  const std::string meetingId = state.newId();
  // The meeting and its first attendee are in place before the event goes out, so a client that
  // answers at once through createAttendees finds them. An earlier meeting entry of the channel is
  // replaced.
  state.tables["meetings"][channelId] = Json{{"meeting_id", meetingId}, {"message_id", messageId}};
  meetingRelay(state).addRelayAttendee(meetingId, "att-" + callerId, callerId);
  state.emitEvent(event_code::imMessage, channelMessageEvent(state, stored));
  return stored;
}

// Pins or unpins as another user would and emits the event, which the pinMessage handler does not
// do. It finds the message by id alone and returns false, with no event, when there is none.
bool pushPeerPin(FakeState& state, const std::string& messageId, const std::string& pinnerId, bool enable) {
  auto it = state.messages.find(messageId);
  if (it == state.messages.end()) return false;
  Json& m = it->second;
  // Stays 0 when unpinning, and the pinner is sent as 0 then too. The ids go through stoll, so
  // they have to be decimal text.
  int64_t pinListId = 0;
  if (enable) {
    const std::string pin = state.newId();
    m["pin_list_id"] = pin;
    m["pin_id"] = pinnerId;
    pinListId = std::stoll(pin);
  } else {
    m.erase("pin_list_id");
    m.erase("pin_id");
  }
  state.emitEvent(event_code::pinMessage, pinEvent(std::stoll(messageId), std::stoll(chat::textOr(m, "channel_id", "0")), enable,
                                                   pinListId, enable ? std::stoll(pinnerId) : 0));
  return true;
}

}  // namespace korvella::fake
