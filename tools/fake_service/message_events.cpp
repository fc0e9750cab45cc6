/*
 * Builds the binary payloads of socket events from stored JSON messages or plain ids. Each
 * function fills a ProtoWriter with numbered fields and returns its bytes; a nested message gets a
 * writer of its own, whose finished bytes go into the outer one as a single field. The field
 * numbers are the contract with the receiver, so changing one changes what the receiver reads. The
 * functions only build bytes and leave the state untouched; sending is up to the caller.
 */
#include "tools/fake_service/message_events.h"

#include "tools/fake_service/proto_writer.h"
#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

using Writer = ProtoWriter;

// Ids may be stored as decimal text or as JSON integers. Neither gives 0, which callers use as "no
// id"; text that is not empty must start with a number, because std::stoll throws otherwise.
int64_t idOf(const Json& obj, const char* key) {
  const std::string text = chat::textOr(obj, key);
  if (!text.empty()) return std::stoll(text);
  if (obj.contains(key) && obj[key].is_number_integer()) return obj[key].get<int64_t>();
  return 0;
}

// Conversations are searched before channels and fall back to type 3 when their record has none; a
// channel without a type and an unknown id both give 0.
int channelTypeOf(const FakeState& s, const std::string& channelId) {
  if (auto it = s.dms.find(channelId); it != s.dms.end()) return it->second.value("type", 3);
  if (auto it = s.channels.find(channelId); it != s.channels.end()) return it->second.value("type", 0);
  return 0;
}

}  // namespace

QByteArray channelMessageEvent(const FakeState& state, const Json& m) {
  Writer w;
  w.int64(1, idOf(m, "message_id"));
  w.int64(2, idOf(m, "channel_id"));
  w.text(3, chat::textOr(m, "content"));
  w.int64(4, m.value("type", 0));
  if (m.contains("author") && m["author"].is_object()) {
    const Json& a = m["author"];
    Writer author;
    author.int64(1, idOf(a, "user_id"));
    author.text(2, chat::textOr(a, "username"));
    author.text(3, chat::textOr(a, "nickname"));
    author.text(4, chat::textOr(a, "avatar"));
    // The flag may be stored as a boolean or as a number: true and 1 mark a bot, while any other
    // value or a missing key does not.
    const bool bot =
        a.contains("bot") &&
        (a["bot"].is_boolean() ? a["bot"].get<bool>() : a["bot"].is_number_integer() && a["bot"].get<int64_t>() == 1);
    author.int64(6, bot ? 1 : 0);
    w.bytes(5, author.data());
  }
  if (m.contains("attachments") && m["attachments"].is_array())
    for (const Json& a : m["attachments"]) {
      // Entries that are not objects are skipped, and each remaining attachment adds one more
      // field 6, which is how a repeated field is laid out.
      if (!a.is_object()) continue;
      Writer file;
      file.text(2, chat::textOr(a, "filename"));
      file.text(3, chat::textOr(a, "url"));
      file.text(4, chat::textOr(a, "content_type"));
      for (const auto& [field, key] : {std::pair{5, "size"}, std::pair{6, "width"}, std::pair{7, "height"}})
        if (a.contains(key) && a[key].is_number_integer()) file.int64(field, a[key].get<int64_t>());
      if (a.contains("thumbnail")) file.text(8, chat::textOr(a, "thumbnail"));
      if (a.contains("duration_secs") && a["duration_secs"].is_number()) file.float64(9, a["duration_secs"].get<double>());
      if (a.contains("blur_hash") && a["blur_hash"].is_string()) file.text(10, a["blur_hash"].get<std::string>());
      w.bytes(6, file.data());
    }
  // A nonce that is missing or 0 leaves the field out altogether.
  if (const int64_t nonce = idOf(m, "nonce")) w.int64(7, nonce);
  // A reply's echo names what it quotes, or the sender's copy of it loses its quote when the echo comes first.
  if (const int64_t quoted = idOf(m, "reference_id")) {
    Writer reference;
    reference.int64(1, quoted);
    // The quote is given the replying message's own channel and community, so it is taken to lie
    // in the same channel.
    reference.int64(3, idOf(m, "channel_id"));
    if (const int64_t community = idOf(m, "community_id")) reference.int64(4, community);
    w.bytes(8, reference.data());
  }
  if (m.contains("flags") && m["flags"].is_number_integer()) w.int64(9, m["flags"].get<int64_t>());
  if (const int64_t community = idOf(m, "community_id")) w.int64(10, community);
  if (m.contains("ttl") && m["ttl"].is_number_integer()) w.int64(18, m["ttl"].get<int64_t>());
  // The kind comes from the state, not from the message. Writing field 16 after 18 does no harm,
  // as protocol-buffer readers accept fields in any order.
  w.int64(16, channelTypeOf(state, chat::textOr(m, "channel_id")));
  return w.data();
}

QByteArray retractEvent(int64_t messageId, int64_t channelId, int64_t retractId) {
  Writer w;
  w.int64(1, messageId);
  w.int64(2, channelId);
  w.int64(3, retractId);
  return w.data();
}

QByteArray readStateEvent(const std::vector<ReadStateEntry>& entries) {
  Writer w;
  // Each entry becomes its own field 1, in the order given; an empty list writes none.
  for (const auto& e : entries) {
    Writer entry;
    entry.int64(1, e.channelId);
    entry.int64(2, e.lastMessageId);
    entry.int64(3, e.count);
    if (e.communityId) entry.int64(4, e.communityId);
    w.bytes(1, entry.data());
  }
  return w.data();
}

QByteArray reactionEvent(int64_t messageId, int64_t channelId, int64_t userId, const std::string& name, bool enable,
                         bool clear) {
  Writer reaction;
  reaction.text(1, name);
  // The flags go out as 0 or 1, in the nested message next to the name rather than beside the ids.
  reaction.varint(2, enable);
  reaction.varint(3, clear);
  Writer w;
  w.int64(1, messageId);
  w.int64(2, channelId);
  w.int64(3, userId);
  w.bytes(4, reaction.data());
  return w.data();
}

QByteArray pinEvent(int64_t messageId, int64_t channelId, bool enable, int64_t pinListId, int64_t pinId) {
  Writer w;
  // An unpin carries only the message, the channel and a 0 flag, so pinListId and pinId are
  // ignored when enable is false.
  if (enable) w.int64(1, pinListId);
  w.int64(2, messageId);
  w.int64(3, channelId);
  w.varint(4, enable);
  if (enable) w.int64(5, pinId);
  return w.data();
}

QByteArray memberMuteEvent(int64_t communityId, int64_t userId, int64_t operatorId, int64_t endSeconds,
                           const std::string& reason) {
  // The member and the ban's details are nested in field 2, with the community outside; an empty
  // reason is left out.
  Writer disable;
  disable.int64(1, userId);
  disable.int64(2, operatorId);
  disable.int64(3, endSeconds);
  if (!reason.empty()) disable.text(4, reason);
  Writer w;
  w.int64(1, communityId);
  w.bytes(2, disable.data());
  return w.data();
}

}  // namespace korvella::fake
