// The hosted meeting service's signalling, on loopback: a WebSocket that admits an attendee only with the join
// token the service gave it for that meeting, tells every attendee who is present (with the service's names and
// avatars), relays data messages stamped with its own clock and the authenticated sender, and relays offers,
// answers and ICE between attendees so media flows browser to browser.
//
// Frames are JSON text. The first frame of a connection is {"type": "join", "meetingId", "attendeeId",
// "joinToken"}; a share joins as "<attendee id>#content" with its attendee's token. Anything before a valid join
// ends the connection.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUrl>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class QWebSocket;
class QWebSocketServer;

namespace korvella::fake {

class MeetingRelay : public QObject {
  Q_OBJECT
 public:
  using Json = nlohmann::ordered_json;
  // The service's user record for an external user id ("username", "nickname", "avatar").
  using UserLookup = std::function<Json(const std::string& userId)>;
  using Clock = std::function<std::int64_t()>;  // milliseconds since the epoch

  explicit MeetingRelay(UserLookup users, Clock clock = {}, QObject* parent = nullptr);
  ~MeetingRelay() override;

  bool listen();
  QUrl signalingUrl() const;

  // A fresh random join token for the attendee; an earlier token of the same attendee stops working.
  std::string admit(const std::string& meetingId, const std::string& attendeeId, const std::string& userId);
  // Stops every attendee of the meeting and forgets it.
  void endMeeting(const std::string& meetingId);

  int connectedAttendees(const std::string& meetingId) const;

  // An attendee the relay itself plays (the demo's): present to everyone in the meeting or joining later, with no
  // media. It answers a "device" message that asks for a sync with its own, as a desktop client does.
  void addRelayAttendee(const std::string& meetingId, const std::string& attendeeId, const std::string& userId);
  // A data message from a relay attendee to everyone in its meeting.
  void sendAs(const std::string& meetingId, const std::string& attendeeId, const std::string& topic,
              const std::string& data);

 private:
  struct Attendee {
    std::string userId;
    std::string token;
  };
  struct Peer {
    std::string meetingId;
    std::string attendeeId;
    std::string userId;
  };
  void onConnection();
  void onText(QWebSocket* socket, const QString& text);
  void onGone(QWebSocket* socket);
  void join(QWebSocket* socket, const Json& frame);
  void send(QWebSocket* socket, const Json& frame);
  void fanOut(const std::string& meetingId, const Json& frame, QWebSocket* except);
  Json presence(const Peer& peer) const;
  void stop(QWebSocket* socket, const char* statusCode, int statusCodeValue);

  UserLookup users_;
  Clock clock_;
  std::unique_ptr<QWebSocketServer> server_;
  // meeting id -> attendee id -> admission
  std::map<std::string, std::map<std::string, Attendee>> meetings_;
  std::map<QWebSocket*, Peer> peers_;
  std::vector<Peer> relayAttendees_;
};

}  // namespace korvella::fake
