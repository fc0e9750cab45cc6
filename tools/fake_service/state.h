// In-memory state behind the fake service's answers. Records are kept in
// their wire form (JSON objects keyed by id) so answers hand them out as
// they are and screens see what the service would send.
#pragma once

#include <QtCore/QByteArray>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/fake_service/fake_service.h"

namespace korvella::fake {

class MeetingRelay;

// Sign-in identifiers and secrets of one account.
struct FakeAccount {
  std::string userId;
  std::string email;
  std::string phone;
  int64_t areaCode = -1;
  std::string password;
  std::string provider;  // bound external account, if any
  std::string uid;
  bool ipCheck = false;          // sign-ins answer 1113: the address changed
  bool emailUnverified = false;  // the record's e-mail "status" is 0
  int64_t banExpire = 0;         // "ban_expire" of sign-in and self-info answers (epoch seconds, -1 for good); 0 none
  std::string deviceDeletedAt;   // "device_deleted_at" of self-info answers; empty: none
};

struct FakeState {
  // user_id -> the user as the user endpoints send it ("user_id", "username", ...).
  std::map<std::string, Json> users;
  // user_id -> credentials; the token map says who is signed in with what.
  std::map<std::string, FakeAccount> accounts;
  std::map<std::string, std::string> tokens;  // token -> user_id
  // When set, tokens carry a MAC under this secret and are accepted by any state that holds their user, so
  // a session survives a restart of a service filled the same way (the demo); signed-out ones stay refused
  // for the life of this state.
  std::string tokenSecret;
  std::set<std::string> revokedTokens;
  std::map<std::string, std::string> tokenDevices;  // token -> the "device_id" it signed in with
  std::map<std::string, std::string> pushTokens;    // user_id -> the last "fcm_token" it sent
  // The last verification code sent per business type and "content" (address or number); see codeKey.
  std::map<std::string, std::string> codes;
  // Called with (b_type, content, code) whenever a code is sent; the demo prints it.
  std::function<void(const std::string&, const std::string&, const std::string&)> onCodeSent;
  // Called with the user id after a registration e-mail was sent; the demo answers with an emailVerify frame.
  std::function<void(const std::string&)> onRegisterEmailSent;
  // Per user: preference document, remarks (relate_id -> remark), devices.
  std::map<std::string, Json> prefs;
  std::map<std::string, std::map<std::string, Json>> remarks;
  std::map<std::string, std::vector<Json>> devices;
  // Whether the device list names the calling device (its client properties) when the user's list lacks it.
  bool listCallingDevice = true;
  // QR sign-in codes and their state ("waiting", "scanned", "confirmed", "cancelled").
  std::map<std::string, Json> qrcodes;
  // app_id -> app ("owner_id", "name", ...); open-platform apps.
  std::map<std::string, Json> apps;

  // Messaging and community state, filled by the areas that serve it.
  std::map<std::string, Json> communities;  // community_id -> community
  std::map<std::string, Json> channels;     // channel_id -> channel
  std::map<std::string, Json> roles;        // role_id -> role (with "community_id")
  std::map<std::string, Json> members;      // memberKey(community, user) -> member
  std::map<std::string, Json> messages;     // message_id -> message (with "channel_id")
  std::map<std::string, Json> dms;          // channel_id -> direct-message channel
  // Called with a channel id before its history is read, so a large data set can make a channel's messages
  // only when someone looks at them.
  std::function<void(const std::string& channelId)> beforeHistoryRead;
  // The meeting service's signalling, started with the first meeting.
  std::shared_ptr<MeetingRelay> meetingRelay;
  // Histories begin with the channel's start message (type 3, id = the channel's id), as the service's do: the
  // client stops paging older at it and shows the channel's beginning. Set by the demo.
  bool channelStartMessages = false;
  // How long "/v1/message/ids" and the channel message pages wait before they answer.
  std::chrono::milliseconds messageIdsDelay{0};
  std::chrono::milliseconds messagePageDelay{0};
  // The server copy of each sent message (with the sender's nonce), as the
  // event socket hands it out. Given to `onMessageSent` before the send is
  // answered, or, with `messageCopyAfterAnswer`, held until
  // deliverHeldMessageCopies.
  std::function<void(const Json& message)> onMessageSent;
  // Called with (channel id, the invited user's public key) once an encrypted conversation is agreed.
  std::function<void(const std::string& channelId, const std::string& publicKey)> onSecurityAgreed;
  bool messageCopyAfterAnswer = false;
  std::vector<Json> heldMessageCopies;
  void deliverHeldMessageCopies() {
    auto copies = std::move(heldMessageCopies);
    heldMessageCopies.clear();
    for (const auto& m : copies)
      if (onMessageSent) onMessageSent(m);
  }
  // Event-socket pushes of the message routes: (command, protocol-buffer payload)
  // go to `pushEvent` (every open socket); while `holdEvents` is set they wait
  // in `heldEvents` until releaseEvents, so a test can order a push against
  // the HTTP answer of the same request.
  std::function<void(int command, const QByteArray& payload)> pushEvent;
  bool holdEvents = false;
  std::vector<std::pair<int, QByteArray>> heldEvents;
  void emitEvent(int command, const QByteArray& payload);
  void releaseEvents();
  // Answers of "/v1/messages/offline-list" scripted by a test, used first
  // and in order: the data text (hex of a digest, or anything else), a wait
  // before answering, and a failed envelope's code when not 0. With none
  // left the answer is built from the state (offline_digest.h).
  struct ScriptedOffline {
    std::string data;
    std::chrono::milliseconds delay{0};
    int failCode = 0;
  };
  std::deque<ScriptedOffline> offlineAnswers;
  // The digest's `notPullThreshold`; 0 leaves it out.
  int offlineThreshold = 0;
  // Further collections by name, for areas that need their own.
  std::map<std::string, std::map<std::string, Json>> tables;

  static std::string codeKey(const std::string& bType, const std::string& content) { return bType + ":" + content; }
  // The last code sent for (b_type, content); empty when none.
  std::string code(const std::string& bType, const std::string& content) const {
    const auto it = codes.find(codeKey(bType, content));
    return it == codes.end() ? std::string() : it->second;
  }

  static std::string memberKey(const std::string& communityId, const std::string& userId) {
    return communityId + "/" + userId;
  }

  // Decimal ids in increasing order, never repeated in one state. They carry the time they are made in the
  // client's id layout (milliseconds since 2024-06-30T17:00Z above the low 22 bits), since the client reads a
  // message's time from its id. While `demoIds` is set, ids are a plain counter instead and message ids step
  // a fixed clock, so a restarted fake builds the same demo (the tokens and databases of earlier runs name
  // those ids) with history spread over a few days rather than all at one instant.
  std::string newId();
  std::string newMessageId();
  bool demoIds = false;
  // Makes a user with its account; returns the user id.
  std::string addUser(const std::string& username, const std::string& email, const std::string& password,
                      const std::string& phone = {}, int64_t areaCode = -1);
  // A fresh token for `userId`, remembered in `tokens`.
  std::string signIn(const std::string& userId);
  // Forgets the token; with a token secret it is refused from now on too.
  void signOut(const std::string& token);
  // The user whose token the request's "authorization" carries; empty when none.
  std::string userOf(const Request& request) const;
  std::string userOfToken(const std::string& token) const;
  // The user's JSON with the account's identifiers, as the self-information answer.
  Json selfInfo(const std::string& userId) const;

 private:
  int64_t nextId_ = 100000000000000000;
  int64_t lastTimeId_ = 0;
  int64_t demoClockMs_ = 0;
  int tokenSerial_ = 0;
};

}  // namespace korvella::fake
