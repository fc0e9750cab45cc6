/*
 * Answers each parsed bind frame of a known user with unread counts, and posts canned lines on a
 * timer. Both paths work on the shared FakeState: posting goes through pushPeerMessage, while a
 * bind reads positions and messages and pushes the result to the one connection that asked.
 * Posting needs the channel and author ids that the constructor takes from the "demo" table, so
 * the demo data must be in place first.
 */
#include "tools/fake_service/demo_peer.h"

#include <algorithm>
#include <iterator>

#include "tools/fake_service/demo_data.h"
#include "tools/fake_service/message_events.h"
#include "tools/fake_service/routes_chat.h"

namespace korvella::fake {

namespace {

const char* const kLines[] = {
    "Anyone around?",
    "I just pushed the new icons to showcase.",
    "Quick poll: tea or coffee?",
    "The build is green again.",
    "Reminder: the call is on Thursday.",
    "This channel is busy today!",
    "Back from lunch.",
    "Has anyone seen the new banner?",
};

// Ids are compared as numbers because text order differs: "10" sorts before "9". Empty,
// non-numeric or too large text gives 0.
int64_t idValue(const std::string& text) {
  try {
    return text.empty() ? 0 : std::stoll(text);
  } catch (...) {
    return 0;
  }
}

// With a community id, membership alone decides. Without one, the channel must be a direct or
// group conversation that lists the user under either key.
bool sees(const FakeState& s, const std::string& userId, const std::string& channelId, const std::string& community) {
  if (!community.empty()) return s.members.count(FakeState::memberKey(community, userId)) > 0;
  const auto dm = s.dms.find(channelId);
  if (dm == s.dms.end()) return false;
  for (const char* key : {"member_ids", "peer_ids"})
    for (const auto& id : chat::textList(dm->second, key))
      if (id == userId) return true;
  return false;
}

}  // namespace

std::vector<DemoReadState> demoReadStates(const FakeState& s, const std::string& userId) {
  std::vector<DemoReadState> out;
  const auto table = s.tables.find("read_positions");
  if (table == s.tables.end()) return out;
  // Maps a channel to its index in out; a pointer into out would break when the vector grows.
  std::map<std::string, size_t> at;
  for (const auto& [channel, position] : table->second) {
    const std::string community = chat::textOr(position, "community_id");
    if (!sees(s, userId, channel, community)) continue;
    at[channel] = out.size();
    out.push_back({channel, community, chat::textOr(position, "last_message_id"), 0});
  }
  // One pass over the messages: ids increase with time, so "after the position" is a larger id.
  for (const auto& [id, m] : s.messages) {
    const auto it = at.find(chat::textOr(m, "channel_id"));
    if (it == at.end()) continue;
    DemoReadState& entry = out[it->second];
    const std::string author = m.contains("author") && m["author"].is_object() ? chat::textOr(m["author"], "user_id")
                                                                               : chat::textOr(m, "user_id");
    // The user's own messages do not count. With position "100" and messages 99, 101 and 102,
    // where 102 is the user's own, the count is 1. An empty position reads as 0.
    if (author != userId && idValue(id) > idValue(entry.lastMessageId)) ++entry.count;
  }
  return out;
}

// Channel and author are read once, so later changes to the table have no effect here. The state
// and the socket peer are held by reference and must outlive this object.
DemoPeer::DemoPeer(FakeState& state, SocketPeer& peer, QObject* parent) : QObject(parent), state_(state), peer_(peer) {
  const auto& demo = state_.tables["demo"];
  if (const auto it = demo.find("random"); it != demo.end()) channel_ = it->second.get<std::string>();
  if (const auto it = demo.find("friend"); it != demo.end()) author_ = it->second.get<std::string>();
  connect(&timer_, &QTimer::timeout, this, &DemoPeer::post);
  connect(&peer_, &SocketPeer::frameParsed, this, &DemoPeer::answerBind);
}

void DemoPeer::startPosting(std::chrono::milliseconds interval) { timer_.start(interval); }

void DemoPeer::post() {
  if (channel_.empty() || author_.empty()) return;
  // Lines repeat in order: the ninth post has posted_ at 8, and 8 % 8 picks the first line again.
  const std::string text = kLines[size_t(posted_) % std::size(kLines)];
  ++posted_;
  pushPeerMessage(state_, channel_, author_, text);
}

void DemoPeer::answerBind(const PeerFrame& frame) {
  if (frame.command != 1) return;
  // Exceptions are off, so a malformed payload does not throw out of this slot.
  const Json body = Json::parse(frame.payload.begin(), frame.payload.end(), nullptr, false);
  const std::string userId = state_.userOfToken(chat::textOr(body, "token"));
  if (userId.empty()) return;
  std::vector<ReadStateEntry> entries;
  for (const auto& r : demoReadStates(state_, userId))
    entries.push_back({idValue(r.channelId), idValue(r.lastMessageId), r.count, idValue(r.communityId)});
  if (entries.empty()) return;
  // After the bind's answer, which the socket peer sends once this slot returns.
  const int connection = frame.connection;
  // The lambda keeps copies of the connection and payload, because frame and entries are gone when
  // it runs. With this as context, the call is dropped if the object is destroyed first.
  QTimer::singleShot(0, this, [this, connection, payload = readStateEvent(entries)] {
    peer_.push(event_code::readState, 2, payload, false, connection);
  });
}

}  // namespace korvella::fake
