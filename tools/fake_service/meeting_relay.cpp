/*
 * Runs a WebSocket server on loopback that lets sockets into meetings and passes JSON frames among
 * them. A token from admit has to exist before a socket can join: onConnection registers the
 * socket with a blank Peer, onText accepts only a join frame while attendeeId is blank, and join
 * checks the token and fills the Peer in. From then on onText relays the socket's frames, mostly
 * through fanOut, and both stop and a disconnect end in onGone, which drops the entry and
 * announces the leave. Attendees played by the relay sit in relayAttendees_ without a socket, so
 * they appear in presence lists but are sent no frames.
 */
#include "tools/fake_service/meeting_relay.h"

#include <QtCore/QDateTime>
#include <QtCore/QRandomGenerator>
#include <QtWebSockets/QWebSocket>
#include <QtWebSockets/QWebSocketServer>

namespace korvella::fake {

namespace {
constexpr const char* kContentSuffix = "#content";

// A missing key, a value that is not a string and a frame that is not an object all give an empty
// string, so callers can read client frames without checking types first.
std::string text(const MeetingRelay::Json& frame, const char* key) {
  const auto it = frame.find(key);
  return it != frame.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The attendee whose token a connection must show: a share uses its attendee's.
std::string baseAttendee(const std::string& attendeeId) {
  const std::string suffix(kContentSuffix);
  // "a1#content" has 10 characters against the suffix's 8, so the compare starts at 2 and "a1"
  // comes back. A bare "#content" is not longer than the suffix and is returned whole, so the
  // result is never cut down to nothing.
  if (attendeeId.size() > suffix.size() && attendeeId.compare(attendeeId.size() - suffix.size(), suffix.size(), suffix) == 0)
    return attendeeId.substr(0, attendeeId.size() - suffix.size());
  return attendeeId;
}

// Equal time whatever the mismatch, so a guess learns nothing from the answer's timing.
bool sameToken(const std::string& a, const std::string& b) {
  // An empty token never matches, so a join frame without a joinToken is refused. Tokens from
  // admit are all 32 characters long.
  if (a.size() != b.size() || a.empty()) return false;
  unsigned char diff = 0;
  // Differing bits pile up in diff over the full length instead of ending the loop at the first
  // mismatch.
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}
}  // namespace

MeetingRelay::MeetingRelay(UserLookup users, Clock clock, QObject* parent)
    : QObject(parent),
      users_(std::move(users)),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); })),
      server_(std::make_unique<QWebSocketServer>(QStringLiteral("meetings"), QWebSocketServer::NonSecureMode)) {
  connect(server_.get(), &QWebSocketServer::newConnection, this, &MeetingRelay::onConnection);
}

MeetingRelay::~MeetingRelay() {
  // The sockets are children of this object and outlive this body, so they are cut off first;
  // otherwise a late disconnected signal could run onGone during teardown.
  for (auto& [socket, peer] : peers_) socket->disconnect(this);
  server_->close();
}

// Repeated calls are harmless. Port 0 lets the system choose a free port, so signalingUrl is only
// meaningful after this has succeeded.
bool MeetingRelay::listen() { return server_->isListening() || server_->listen(QHostAddress::LocalHost, 0); }

QUrl MeetingRelay::signalingUrl() const {
  return QUrl(QStringLiteral("ws://127.0.0.1:%1/signal").arg(server_->serverPort()));
}

std::string MeetingRelay::admit(const std::string& meetingId, const std::string& attendeeId,
                                const std::string& userId) {
  // Four 32-bit words fill the 16 bytes, which become 32 hex characters.
  QByteArray bytes(16, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 4);
  const std::string token = bytes.toHex().toStdString();
  // Creates the meeting on its first admission. Admitting the same attendee again replaces the
  // token but leaves a connection that has already joined in place.
  meetings_[meetingId][attendeeId] = Attendee{userId, token};
  return token;
}

void MeetingRelay::endMeeting(const std::string& meetingId) {
  // stop erases from peers_ through onGone, so the sockets are collected before any is stopped;
  // stopping them inside the loop would invalidate its iterator.
  std::vector<QWebSocket*> members;
  for (const auto& [socket, peer] : peers_)
    if (peer.meetingId == meetingId) members.push_back(socket);
  for (QWebSocket* socket : members) stop(socket, "MeetingEnded", 6);
  // With the admissions gone, old tokens no longer open the meeting.
  meetings_.erase(meetingId);
  std::erase_if(relayAttendees_, [&](const Peer& peer) { return peer.meetingId == meetingId; });
}

int MeetingRelay::connectedAttendees(const std::string& meetingId) const {
  // A share counts separately from its attendee. Sockets that have not joined and the relay's own
  // attendees are not counted.
  int count = 0;
  for (const auto& [socket, peer] : peers_) count += peer.meetingId == meetingId && !peer.attendeeId.empty();
  return count;
}

void MeetingRelay::addRelayAttendee(const std::string& meetingId, const std::string& attendeeId,
                                    const std::string& userId) {
  relayAttendees_.push_back(Peer{meetingId, attendeeId, userId});
  // Those already in the meeting see the newcomer arrive.
  fanOut(meetingId, Json{{"type", "presence"}, {"event", "join"}, {"attendee", presence(relayAttendees_.back())}},
         nullptr);
}

void MeetingRelay::sendAs(const std::string& meetingId, const std::string& attendeeId, const std::string& topic,
                          const std::string& data) {
  // An attendee id that was not added to this meeting sends nothing.
  for (const Peer& peer : relayAttendees_)
    if (peer.meetingId == meetingId && peer.attendeeId == attendeeId)
      fanOut(meetingId,
             Json{{"type", "data"}, {"topic", topic}, {"data", data}, {"senderAttendeeId", attendeeId},
                  {"senderExternalUserId", peer.userId}, {"timestampMs", clock_()}},
             nullptr);
}

void MeetingRelay::onConnection() {
  while (QWebSocket* socket = server_->nextPendingConnection()) {
    socket->setParent(this);
    // onText and onGone ignore sockets without an entry, so the blank one must be there before the
    // signals are connected.
    peers_[socket] = Peer{};
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& message) { onText(socket, message); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] { onGone(socket); });
  }
}

void MeetingRelay::send(QWebSocket* socket, const Json& frame) {
  socket->sendTextMessage(QString::fromStdString(frame.dump()));
}

void MeetingRelay::fanOut(const std::string& meetingId, const Json& frame, QWebSocket* except) {
  for (const auto& [socket, peer] : peers_)
    if (socket != except && peer.meetingId == meetingId && !peer.attendeeId.empty()) send(socket, frame);
}

MeetingRelay::Json MeetingRelay::presence(const Peer& peer) const {
  // Without a lookup function the record is an empty object, and name and avatar come out empty
  // rather than failing.
  const Json user = users_ ? users_(peer.userId) : Json::object();
  const std::string name = text(user, "nickname").empty() ? text(user, "username") : text(user, "nickname");
  return Json{{"attendeeId", peer.attendeeId},
              {"externalUserId", peer.userId},
              {"name", name},
              {"avatar", text(user, "avatar")}};
}

void MeetingRelay::stop(QWebSocket* socket, const char* statusCode, int statusCodeValue) {
  send(socket, Json{{"type", "stop"}, {"statusCode", statusCode}, {"statusCodeValue", statusCodeValue}});
  // Gone from the meeting at once; the socket closes after the frame is out.
  onGone(socket);
  // The pointer is still valid here because onGone only schedules the deletion with deleteLater.
  socket->close();
}

void MeetingRelay::onText(QWebSocket* socket, const QString& message) {
  const auto found = peers_.find(socket);
  if (found == peers_.end()) return;
  // Parsing without exceptions turns malformed text into a non-object and so an empty type: before
  // the join that ends the connection, afterwards the frame is ignored.
  const Json frame = Json::parse(message.toStdString(), nullptr, false);
  const std::string type = frame.is_object() ? text(frame, "type") : std::string();
  if (found->second.attendeeId.empty()) {
    if (type == "join") {
      join(socket, frame);
    } else {
      peers_.erase(found);
      socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
    }
    return;
  }
  // A copy, because the leave branch erases the map entry while handling this frame.
  const Peer peer = found->second;
  if (type == "mute" || type == "unmute") {
    Json event = Json{{"type", "presence"}, {"event", type}, {"attendee", presence(peer)}};
    fanOut(peer.meetingId, event, socket);
  } else if (type == "data") {
    // What the sender claims about itself is not looked at.
    Json relayed{{"type", "data"},
                 {"topic", text(frame, "topic")},
                 {"data", text(frame, "data")},
                 {"senderAttendeeId", peer.attendeeId},
                 {"senderExternalUserId", peer.userId},
                 {"timestampMs", clock_()}};
    fanOut(peer.meetingId, relayed, socket);
    // The data field is itself JSON text. The sync answer goes out through sendAs, so the whole
    // meeting gets it, not just the one who asked.
    const Json body = Json::parse(text(frame, "data"), nullptr, false);
    if (body.is_object() && body.value("topic", std::string()) == "device" && body.value("requestSync", false))
      for (const Peer& own : relayAttendees_)
        if (own.meetingId == peer.meetingId)
          sendAs(own.meetingId, own.attendeeId, "chat",
                 Json{{"topic", "device"}, {"attendeeId", own.attendeeId}, {"clientType", "pc"}}.dump());
  } else if (type == "signal") {
    const std::string to = text(frame, "to");
    // Only a socket in the sender's own meeting can be the target; an unknown id drops the signal
    // silently. Relay attendees have no socket and are never matched.
    for (const auto& [other, otherPeer] : peers_)
      if (other != socket && otherPeer.meetingId == peer.meetingId && otherPeer.attendeeId == to) {
        send(other, Json{{"type", "signal"}, {"from", peer.attendeeId},
                         {"payload", frame.contains("payload") ? frame["payload"] : Json()}});
        break;
      }
  } else if (type == "leave") {
    stop(socket, "Left", 1);
  }
}

void MeetingRelay::join(QWebSocket* socket, const Json& frame) {
  const std::string meetingId = text(frame, "meetingId");
  const std::string attendeeId = text(frame, "attendeeId");
  const auto meeting = meetings_.find(meetingId);
  const auto admission =
      meeting == meetings_.end() ? std::map<std::string, Attendee>::iterator() : meeting->second.find(baseAttendee(attendeeId));
  if (meeting == meetings_.end() || admission == meeting->second.end() ||
      !sameToken(admission->second.token, text(frame, "joinToken"))) {
    send(socket, Json{{"type", "refused"}});
    peers_.erase(socket);
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
    return;
  }
  // The same attendee from another device: the older connection ends.
  std::vector<QWebSocket*> older;
  // Ids are compared with their suffix, so a new "a1" ends the old "a1" but leaves the share
  // "a1#content" running.
  for (const auto& [other, peer] : peers_)
    if (other != socket && peer.meetingId == meetingId && peer.attendeeId == attendeeId) older.push_back(other);
  for (QWebSocket* other : older) stop(other, "AudioJoinedFromAnotherDevice", 2);

  // Filled in only after the older connections are stopped. While the Peer is blank fanOut skips
  // this socket, so it does not receive the leave of its own former connection ahead of its joined
  // frame.
  Peer& peer = peers_[socket];
  peer = Peer{meetingId, attendeeId, admission->second.userId};
  Json present = Json::array();
  for (const auto& [other, otherPeer] : peers_)
    if (other != socket && otherPeer.meetingId == meetingId && !otherPeer.attendeeId.empty())
      present.push_back(presence(otherPeer));
  for (const Peer& own : relayAttendees_)
    if (own.meetingId == meetingId) present.push_back(presence(own));
  send(socket, Json{{"type", "joined"}, {"self", presence(peer)}, {"attendees", present}});
  fanOut(meetingId, Json{{"type", "presence"}, {"event", "join"}, {"attendee", presence(peer)}}, socket);
}

void MeetingRelay::onGone(QWebSocket* socket) {
  const auto found = peers_.find(socket);
  // stop and the disconnected signal can both lead here for one socket; the second call finds no
  // entry, so the leave is announced once.
  if (found == peers_.end()) return;
  const Peer peer = found->second;
  peers_.erase(found);
  socket->disconnect(this);
  socket->deleteLater();
  if (!peer.attendeeId.empty())
    fanOut(peer.meetingId, Json{{"type", "presence"}, {"event", "leave"}, {"attendee", presence(peer)}}, nullptr);
}

}  // namespace korvella::fake
