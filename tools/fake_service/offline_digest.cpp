/*
 * Answers a client's catch-up request with one binary digest of what it has missed. For each
 * channel in the request, offlineDigestOf gathers the stored messages after the client's last id
 * and packs them as short records, then adds channel previews and read positions. The previews
 * come from the messages themselves for conversations and from the latest_posts table otherwise.
 * The state is only read, and sections the request does not name are left out. Ids arrive as
 * decimal text and are compared as numbers.
 */
#include "tools/fake_service/offline_digest.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "tools/fake_service/proto_writer.h"
#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

using chat::textOr;

// Record kinds of the digest.
constexpr int kNormal = 0, kRecall = 2, kMeeting = 7;
constexpr int kCallType = 6;  // stored message kind of a call

// Accepts an integer or decimal text; a missing key, an empty string, another type or a non-object
// gives 0, which callers treat as absent.
int64_t number(const Json& obj, const char* key) {
  if (!obj.is_object() || !obj.contains(key)) return 0;
  const Json& v = obj[key];
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_string() && !v.get<std::string>().empty()) return std::stoll(v.get<std::string>());
  return 0;
}

int64_t authorOf(const Json& m) { return m.contains("author") ? number(m["author"], "user_id") : 0; }

std::vector<int64_t> idList(const Json& m, const char* key) {
  std::vector<int64_t> out;
  // Text and integer ids may be mixed in one array; a key that is missing or not an array gives an
  // empty list.
  if (m.contains(key) && m[key].is_array())
    for (const auto& v : m[key]) out.push_back(v.is_string() ? std::stoll(v.get<std::string>()) : v.get<int64_t>());
  return out;
}

// The channel's messages after `after`, newest first.
std::vector<const Json*> newerMessages(const FakeState& s, const std::string& channelId, int64_t after) {
  // Ids are compared as numbers because text order would put "9" after "10". The bound is strict,
  // so the message with id `after` itself is left out, and 0 takes in every positive id.
  std::vector<std::pair<int64_t, const Json*>> list;
  for (const auto& [id, m] : s.messages)
    if (textOr(m, "channel_id") == channelId && std::stoll(id) > after) list.emplace_back(std::stoll(id), &m);
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // These point into the state's own messages, so they hold only while the state is unchanged.
  std::vector<const Json*> out;
  for (const auto& [id, m] : list) out.push_back(m);
  return out;
}

QByteArray messageInfo(int kind, int64_t messageId, int64_t userId, const std::vector<int64_t>& mentions = {},
                       const std::vector<int64_t>& roles = {}) {
  ProtoWriter w;
  w.int64(1, kind);
  w.int64(2, messageId);
  w.int64(3, userId);
  w.packed(4, mentions);
  w.packed(5, roles);
  return w.data();
}

QByteArray description(const Json& m) {
  ProtoWriter w;
  w.int64(1, authorOf(m));
  w.text(2, textOr(m, "content"));
  w.int64(4, number(m, "message_id"));
  w.int64(5, m.value("type", 0));
  // Written only for a recalled message, whose retract_id is not 0.
  if (const int64_t recall = number(m, "retract_id")) w.int64(9, recall);
  return w.data();
}

// A protocol-buffer map is sent as repeated entries with the key in field 1 and the value in field
// 2; this builds one such entry.
QByteArray mapEntry(int64_t key, const QByteArray& value) {
  ProtoWriter e;
  e.int64(1, key);
  e.bytes(2, value);
  return e.data();
}

}  // namespace

QByteArray offlineDigestOf(const FakeState& s, const Json& body) {
  // A t of 1 asks about conversations, and this decides below where the previews come from.
  const bool dm = number(body, "t") == 1;
  ProtoWriter digest;
  digest.int64(1, chat::nowSeconds());
  if (body.contains("channel") && body["channel"].is_object())
    for (const auto& [channelId, last] : body["channel"].items()) {
      // A channel the client has never seen (null) has missed nothing: its history comes by paging.
      const auto newer = last.is_string() ? newerMessages(s, channelId, std::stoll(last.get<std::string>()))
                                          : std::vector<const Json*>{};
      ProtoWriter data;
      for (const Json* m : newer) {
        // A stored type of 6 is listed as kind 7, any other type as kind 0.
        const int kind = m->value("type", 0) == kCallType ? kMeeting : kNormal;
        data.bytes(1, messageInfo(kind, number(*m, "message_id"), authorOf(*m), idList(*m, "mentions"),
                                  idList(*m, "mention_roles")));
      }
      // A recalled message appears twice: among the records above and again here as a recall.
      for (const Json* m : newer)
        if (const int64_t recall = number(*m, "retract_id"))
          data.bytes(2, messageInfo(kRecall, number(*m, "message_id"), recall));
      const int64_t id = std::stoll(channelId);
      // Written even when nothing is new, so each requested channel gets an entry, if need be an
      // empty one.
      digest.bytes(3, mapEntry(id, data.data()));
      if (dm) {
        // Starts from 0 rather than the client's last id, so a conversation that is up to date
        // still gets its newest message as a preview.
        const auto all = newerMessages(s, channelId, 0);
        if (!all.empty()) digest.bytes(2, mapEntry(id, description(*all.front())));
      }
    }
  if (!dm && body.contains("channel_description") && body["channel_description"].is_array()) {
    const auto posts = s.tables.find("latest_posts");
    for (const auto& id : body["channel_description"]) {
      // Channels without a row in latest_posts are passed over without an entry.
      if (posts == s.tables.end() || !id.is_string()) continue;
      if (auto p = posts->second.find(id.get<std::string>()); p != posts->second.end())
        digest.bytes(2, mapEntry(std::stoll(id.get<std::string>()), description(p->second)));
    }
  }
  if (s.offlineThreshold > 0) digest.int64(5, s.offlineThreshold);
  const auto positions = s.tables.find("read_positions");
  if (positions != s.tables.end() && body.contains("read_channel") && body["read_channel"].is_object())
    for (const auto& [key, ids] : body["read_channel"].items()) {
      // The ids in each list are looked up directly and the key they are grouped under is not
      // used; ids without a stored position are skipped.
      if (!ids.is_array()) continue;
      for (const auto& id : ids) {
        if (!id.is_string()) continue;
        auto p = positions->second.find(id.get<std::string>());
        if (p == positions->second.end()) continue;
        // The stored position with its unread count: the messages after it.
        Json state = p->second;
        // A stored count wins. Otherwise, with last_message_id 100 and messages 99, 100, 101 and
        // 105 in the channel, the count is 2. It is added to a copy, so it is worked out afresh
        // for each request.
        if (!state.contains("count"))
          state["count"] = newerMessages(s, id.get<std::string>(), number(state, "last_message_id")).size();
        ProtoWriter e;
        e.int64(1, std::stoll(id.get<std::string>()));
        // The position travels as JSON text inside the binary entry, not as numbered fields.
        e.text(2, state.dump());
        digest.bytes(6, e.data());
      }
    }
  return digest.data();
}

}  // namespace korvella::fake
