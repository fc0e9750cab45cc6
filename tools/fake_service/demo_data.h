// The one demo data set of the fake service's --demo run: accounts a person
// can sign in with, a friend, two communities to chat in with history, direct
// conversations and unread marks, and (for --demo=large) an account big enough
// to measure start-up with.
#pragma once

#include <QtCore/QByteArray>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/fake_service/state.h"

namespace korvella::fake {

// An account of the demo, as printed on the console.
struct DemoAccount {
  std::string label;  // what the account shows off
  std::string email;
  std::string phone;  // "+44 7700900123" style, empty when none
  std::string password;
};

struct DemoOptions {
  // Keeps a file where the client can download it and answers its address; without it attachments point at
  // "http://127.0.0.1/<key>", which is enough for tests that do not download them.
  std::function<std::string(const std::string& key, const QByteArray& bytes, const QByteArray& contentType)> storeFile;
  // Where the service's mini programs are ("mp://127.0.0.1:port"); when set, "Weather Bot" offers "/forecast" and
  // "general" links to it.
  std::string miniProgramBase;
  // Where the service's web pages are ("http://127.0.0.01:port": the chat takes a link's last host label only from
  // two characters, and the client reads the address as 127.0.0.1); when set, Mira shares one of them in "general"
  // beside a post, an invitation and her friend invitation.
  std::string webPageBase;
};

// The secret the demo's tokens are signed with unless the program is given another.
inline constexpr const char* kDemoTokenSecret = "korvella-demo-token-secret";

// Fills `state` and answers the accounts to print. The same calls make the same ids, so a restarted
// service knows the accounts of an earlier run.
std::vector<DemoAccount> fillDemo(FakeState& state, const DemoOptions& options = {});
// The searchable part: public communities (a few joined by `owner`, some with banners of their own), named
// group chats and the system conversations of `owner`.
void fillDemoSearch(FakeState& state, const std::string& owner, const std::string& friendId,
                    const DemoOptions& options = {});
// A public community `owner` has not joined, with a channel guests may read ("visitorCommunity" and
// "visitorChannel" under tables["demo"]).
void fillDemoVisitor(FakeState& state, const std::string& owner, const std::vector<std::string>& people);
// Invitation codes: "DemoOpen1" into the unjoined public community "Demo Open House" (tables["demo"]["openHouse"]),
// a code of the group chat "Weekend Hikers", the friend's own code, and five codes of `community` by `owner` and
// `friendId` over `channels` (three of its channels), with and without limits of age and use.
void fillDemoInvites(FakeState& state, const std::string& owner, const std::string& friendId,
                     const std::vector<std::string>& people, const std::string& community,
                     const std::vector<std::string>& channels);
// Claim-role questions: two of `community` (granting its `roles`: moderators, helpers, artists) and one of a kind
// the client does not show; "Demo Open House" switched on a day ago, with four roles and three questions.
void fillDemoClaimRoles(FakeState& state, const std::string& community, const std::vector<std::string>& roles);
// Direct conversations with history and the read positions that leave some of them unread.
void fillDemoConversations(FakeState& state, const std::string& owner, const std::vector<std::string>& people);

// Circle posts over three topics (pictures, pins, heat, likes, comments with replies) in `circle`, and questions
// with answers in `questionChannel`, by the community's members with roles and `owner`.
void fillDemoContent(FakeState& state, const std::string& circle, const std::string& questionChannel,
                     const std::string& owner, const DemoOptions& options = {});
// The guild's event channel: 14 upcoming, 6 ended (3 of them featured) activities with subscribers, one pinned;
// and three short video posts in `circle`.
void fillDemoActivities(FakeState& state, const std::string& events, const std::string& circle,
                        const std::string& owner, const DemoOptions& options = {});

// The chat panes' show pieces: the message `guideMessageId` becomes a rich-text guide by the friend, and the demo
// user and `community` get stickers (own ones, two groups of the community's).
void fillDemoPanes(FakeState& state, const std::string& owner, const std::string& community,
                   const std::string& guideMessageId, const DemoOptions& options = {});

// The friend's invitation of `owner` to an encrypted conversation ("cryptoDm" under tables["demo"]). With a file
// store, the user's agreement has the friend send a picture enciphered under the agreed secret.
void fillDemoCryptoConversation(FakeState& state, const std::string& owner, const std::string& friendId,
                                const DemoOptions& options = {});
// The friend's side of it: its public key (Base64 of the compressed point), the secret it agrees with the user's
// public key (none for a key that is no point of the curve), and the picture before it is enciphered.
std::string demoCryptoPublicKey(const FakeState& state);
std::optional<std::string> demoCryptoSecret(const FakeState& state, const std::string& peerPublicKey);
QByteArray demoCryptoPicture();

// The account for start-up measurement: 100 communities with 5,000 channels (categories included), 20,000
// users (the account included) and 200,000 messages, 50 in each text channel. The messages of a channel
// are made when its history is first read.
struct LargeDemo {
  DemoAccount account;
  std::string userId;
  int64_t messages = 0;  // made and still to make
};
LargeDemo fillLargeDemo(FakeState& state);

// Sets the state's `demoIds` for its lifetime: what is made meanwhile has the same ids in every run.
struct DemoIds {
  explicit DemoIds(FakeState& state) : state_(state), was_(state.demoIds) { state.demoIds = true; }
  ~DemoIds() { state_.demoIds = was_; }
  DemoIds(const DemoIds&) = delete;
  DemoIds& operator=(const DemoIds&) = delete;

 private:
  FakeState& state_;
  bool was_;
};

// Stores a plain text message of `author` (community empty for a conversation) with a new, newest id.
Json& addDemoMessage(FakeState& state, const std::string& channelId, const std::string& communityId,
                     const std::string& authorId, const std::string& content);

// A small real PNG (a colour gradient), `width` x `height`, RGB.
QByteArray demoPng(int width, int height);
// A square PNG picture of one colour (0xRRGGBB), for user avatars.
QByteArray demoAvatarPng(int size, uint32_t rgb);
// A 2:1 PNG of greens, for the default community banner.
QByteArray demoBannerPng(int width, int height);
// The same drawing from one colour (0xRRGGBB) at the top left to another at the bottom right.
QByteArray demoBannerPng(int width, int height, uint32_t from, uint32_t to);
// A two-second 320 x 240 H.264 clip made with GStreamer (once per process); empty where it cannot be made.
QByteArray demoClipMp4();
// Fills `dir` as the client's picture library for a demo run: a few gradient pictures, a "Trips" album of two and,
// when it can be made, the short clip; false when a file cannot be written.
bool writeDemoPictures(const QString& dir);

// The unread counts of `userId` for every read position the state keeps in a channel the user sees: the
// messages of others after the position.
struct DemoReadState {
  std::string channelId;
  std::string communityId;  // empty for a conversation
  std::string lastMessageId;
  int count = 0;
};
std::vector<DemoReadState> demoReadStates(const FakeState& state, const std::string& userId);

}  // namespace korvella::fake
