// Friend, profile and conversation frames from the fake's socket over the real
// user, relation, request and conversation stores; notifications through the
// desktop adapter on a private bus with a recording Notifications service.
#include <openssl/bn.h>
#include <QtCore/QProcess>
#include <QtDBus/QDBusConnection>

#include "business_layer/proto_gen/channel.pb.h"
#include "business_layer/proto_gen/relation.pb.h"
#include "business_layer/proto_gen/user.pb.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/last_message_id.h"
#include "business_layer/src/providers/notification/local_notification.h"
#include "business_layer/src/providers/online_handler/handle_dm_events.h"
#include "business_layer/src/providers/online_handler/hangup_helpers.h"
#include "business_layer/src/providers/online_handler/tests/event_test_support.h"
#include "business_layer/src/providers/preferences/user_prefs.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "business_layer/src/providers/user/relations.h"
#include "business_layer/src/providers/user/users_store.h"
#include "business_layer/src/utils/http_header_utils.h"
#include "data_access_layer/src/http/preferences.h"
#include "platform/src/desktop_notifications.h"
#include "tools/testing/notification_recorder.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using models::RelationType;
using testing::Cmd;
using testing::HangUp;

// Username and avatar derive from the nickname: "Ann" gives "Ann_name" and "Ann.png".
user::UserMessage userMessage(int64_t id, const std::string& nickname) {
  user::UserMessage m;
  m.set_user_id(id);
  m.set_nickname(nickname);
  m.set_username(nickname + "_name");
  m.set_avatar(nickname + ".png");
  return m;
}

// Follows the same username rule as userMessage(), so a stored user and a frame about the same
// person agree on it. The avatar is left at its default.
models::UserStruct user(std::string id, std::string nickname) {
  models::UserStruct u;
  u.userId = std::move(id);
  u.nickname = std::move(nickname);
  u.username = u.nickname + "_name";
  return u;
}

models::DmChannelStruct conversation(std::string id, ChannelType type, std::string recipient = "",
                                     std::optional<std::string> owner = {}, std::vector<std::string> admins = {}) {
  models::DmChannelStruct dm;
  dm.channelId = std::move(id);
  dm.type = type;
  dm.recipient = std::move(recipient);
  dm.ownerId = std::move(owner);
  // With no admins given, adminIds stays unset, which is a different value from an empty list.
  if (!admins.empty()) dm.adminIds = std::move(admins);
  return dm;
}

// An independent side of the key agreement: keys made and used by the openssl tool.
QByteArray openssl(const QStringList& args, const QByteArray& input = {}) {
  // Blocks until the tool ends, for at most ten seconds. A failed run is recorded as a test
  // failure, but whatever was printed is still returned, so a caller may go on with empty output.
  QProcess p;
  p.start("openssl", args);
  p.write(input);
  // Closing the input gives the tool an end of file, without which a command that reads standard
  // input would keep waiting.
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return p.readAllStandardOutput();
}
// Only the path is held; the key itself lives in the PEM file, so the temporary folder has to
// outlast this object.
struct OpensslKey {
  QString pem;
  explicit OpensslKey(const QString& path) : pem(path) {
    openssl({"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", pem});
  }
  // Base64 of the compressed point: the last 33 bytes of the public key's DER.
  std::string publicKey() const {
    // A compressed point is one prefix byte plus the 32 bytes of x, hence 33. What is cut off in
    // front is the DER header that secretWith() puts back for a peer's key.
    return openssl({"ec", "-in", pem, "-pubout", "-conv_form", "compressed", "-outform", "DER"})
        .right(33)
        .toBase64()
        .toStdString();
  }
  // The private scalar: 32 bytes after "30 77 02 01 01 04 20".
  QByteArray scalar() const { return openssl({"ec", "-in", pem, "-outform", "DER"}).mid(7, 32); }
  // The conversation secret with the peer: Base64 of the decimal x-coordinate.
  std::string secretWith(const std::string& peerPublicKey, const QString& folder) const {
    // The peer's key arrives as a bare point, but pkeyutl is told to expect DER, so the header
    // goes in front again.
    const QByteArray spki = QByteArray::fromHex("3039301306072a8648ce3d020106082a8648ce3d030107032200") +
                            QByteArray::fromBase64(QByteArray::fromStdString(peerPublicKey));
    // The name is fixed, so each call overwrites the peer file of the one before in the same
    // folder.
    const QString peer = folder + "/peer.der";
    QFile f(peer);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(spki);
    // Closing flushes the buffered bytes to disk; the tool reads the file in another process.
    f.close();
    const QByteArray x = openssl({"pkeyutl", "-derive", "-inkey", pem, "-peerform", "DER", "-peerkey", peer});
    // The derived bytes are read as one big-endian number and the Base64 is taken over its decimal
    // digits, not over the bytes. Bytes 01 00 would become "256" and then "MjU2". Leading zero
    // bytes therefore leave no mark in the secret.
    BIGNUM* n = BN_bin2bn(reinterpret_cast<const unsigned char*>(x.data()), int(x.size()), nullptr);
    char* digits = BN_bn2dec(n);
    const std::string out = QByteArray(digits).toBase64().toStdString();
    // BN_bn2dec() allocates the digits and hands them over, so they are released here, after the
    // copy into out.
    OPENSSL_free(digits);
    BN_free(n);
    return out;
  }
};

// Gives each test its own D-Bus daemon with two connections, "recorder" for the notification
// service and "client" for the adapter under test. A test pushes a frame and reads the outcome
// from the providers, the database, the recorder's calls, or the sent, tapped and hungUp lists.
class PeopleEventsTest : public testing::EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    ASSERT_TRUE(temp.isValid());
    // Preferences come from a path in this test's own temporary folder, so tests do not share
    // them.
    dal::Preferences::loadFrom(temp.filePath("prefs.json"));
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    // The daemon prints its address once it is up. Reading the line before it arrives would give
    // an empty address.
    ASSERT_TRUE(daemon.waitForReadyRead(10000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    // The recorder is serving before LocalNotification is initialised further down, so the adapter
    // finds a service on the bus.
    ASSERT_TRUE(recorder.serve(QDBusConnection::connectToBus(address, "recorder")));
    auto& s = localNotificationSettings();
    // The settings are one shared object, so they return to their defaults before this test's
    // values go in.
    s = LocalNotificationSettings{};
    s.facility = std::make_shared<platform::DesktopNotifications>(QDBusConnection::connectToBus(address, "client"));
    s.tempFolder = temp.path();
    s.fallbackPicture = [] { return QByteArray("ico"); };
    LocalNotification::instance().reset();
    tapListener = LocalNotification::instance().listenSelectNotification(
        [this](const std::optional<models::PushNotification>& p) { tapped.push_back(p); });
    korvella::testing::run([] { return LocalNotification::instance().init(); });

    // Mutes conversation 83. It has to be in the fake service before start(), and it is why the
    // join-request test expects a count but no notification there.
    const Json settings = Json::parse(R"({"dm_mute": {"83": {"duration": -1}}})");
    fx.state.tables["userSettings"][""] = settings;
    fx.state.tables["userSettings"]["42"] = settings;

    // Users 42, 8 and 9 are known from the start. 77 and 404 are left out deliberately, for the
    // tests about users not seen before.
    db::Preloader::users = {user("42", "Me"), user("8", "Ann"), user("9", "Bo")};
    start({});
    // The callbacks do nothing; what matters is the subscription, which keep holds on to.
    keep.push_back(c.listen(numFriendRequestProvider, [](const auto*, const auto&) {}));
    keep.push_back(c.listen(relationshipProvider, [](const auto*, const auto&) {}));
    keep.push_back(c.listen(userPrefsProvider, [](const auto*, const auto&) {}));
    for (const char* id : {"8", "9"}) keep.push_back(c.listen(userProvider(id), [](const auto*, const auto&) {}));
    // The counts load asynchronously, and the increments below need a loaded value to start from.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(numFriendRequestProvider).hasValue(); }, 10000));
    // Three is what the outcome test uses up: its table lowers each direction exactly three times,
    // from 3 to 0.
    for (int i = 0; i < 3; ++i) {  // three pending requests each way
      korvella::testing::run([&] { return c.notifier(numFriendRequestProvider).increaseReceived(); });
      korvella::testing::run([&] { return c.notifier(numFriendRequestProvider).increaseSent(); });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(relationshipProvider).hasValue(); }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.read(userPrefsProvider).hasValue(); }, 10000));

    // 70 is the direct conversation with user 8. The groups differ in the role of user 42: owner
    // of 80 and of the muted 83, admin of 81, neither in 82.
    auto& dms = c.notifier(dmsProvider);
    dms.add(conversation("70", ChannelType::directMessage, "8"));
    dms.add(conversation("80", ChannelType::groupChat, "", "42"));
    dms.add(conversation("81", ChannelType::groupChat, "", "1", {"42"}));
    dms.add(conversation("82", ChannelType::groupChat, "", "1"));
    dms.add(conversation("83", ChannelType::groupChat, "", "42"));
    settle();
    installPrivateConversationLink();
    // Routes the stores' request to end a call through the real helper, which leaves the call only
    // if the given conversation is the current room.
    storeLinks().hangUpIfCurrentRoom = [this](const std::string& id) { hangUpIfCurrentRoom(c, id); };
    // Subscribed after settle(), so that sent starts without anything the set-up caused.
    notifications = GlobalEvents::instance().listen<GlobalEventIMSendNotification>(
        [this](const GlobalEventIMSendNotification& e) { sent.push_back(e); });
  }
  // Listeners go first, then the settings with their hold on the adapter, then the bus
  // connections, and the daemon last.
  void TearDown() override {
    notifications.cancel();
    LocalNotification::instance().unlisten(tapListener);
    LocalNotification::instance().reset();
    localNotificationSettings() = LocalNotificationSettings{};
    // Qt keeps named connections for the whole process, and connecting again under a used name
    // returns the old one. Without this the next test would talk to a daemon that is gone.
    QDBusConnection::disconnectFromBus("recorder");
    QDBusConnection::disconnectFromBus("client");
    daemon.kill();
    daemon.waitForFinished();
    EventsTest::TearDown();
  }

  models::NumFriendRequestStruct counts() { return c.read(numFriendRequestProvider).value(); }
  std::optional<models::UserStruct> heldUser(const std::string& id) { return c.read(userProvider(id)); }
  // Dereferences without a check, so it is only for conversations known to exist. Tests for
  // absence read dmProvider directly.
  models::DmChannelStruct dm(const std::string& id) { return *c.read(dmProvider(id)); }
  // The fatal assertion returns from this helper only: after a timeout the failure is recorded and
  // the test body carries on.
  void waitFor(const std::function<bool()>& done) { ASSERT_TRUE(QTest::qWaitFor(done, 10000)); }

  QTemporaryDir temp;
  QProcess daemon;
  korvella::testing::NotificationRecorder recorder;
  std::uint64_t tapListener = 0;
  std::vector<std::optional<models::PushNotification>> tapped;
  std::vector<GlobalEventIMSendNotification> sent;
  GlobalEventSubscription notifications;
};

// Direction follows from who sent the request: from user 42 it counts as sent, from anyone else as
// received.
TEST_F(PeopleEventsTest, ARequestFromAnotherDeviceCountsAsSentAndAReceivedOneNotifiesEachTime) {
  relation::AddFriendMessage mine;
  *mine.mutable_from() = userMessage(42, "Me");
  *mine.mutable_to() = userMessage(8, "Ann");
  // Drops the set-up traffic, so that the size check below sees only what the frame caused.
  fx.clearLog();
  push(Cmd::friendRequest, mine);
  waitFor([&] { return counts().numSent == 4; });
  EXPECT_EQ(heldUser("8")->relation, RelationType::friendRequestSent);
  EXPECT_EQ(fx.log().size(), 0u) << "the service already knows: nothing is sent";

  relation::AddFriendMessage theirs;
  *theirs.mutable_from() = userMessage(9, "Bo");
  theirs.set_validation("hi");
  push(Cmd::friendRequest, theirs);
  // The same frame twice on purpose: nothing is merged, so the count goes from 3 to 5 and two
  // notifications appear.
  push(Cmd::friendRequest, theirs);
  waitFor([&] { return counts().numReceived == 5 && recorder.calls.size() == 2; });
  EXPECT_EQ(counts().numSent, 4);
  EXPECT_EQ(heldUser("9")->relation, RelationType::friendRequestReceived);
  for (const auto& call : recorder.calls) {
    EXPECT_EQ(call.title, "Korvella");
    EXPECT_EQ(call.body, "Bo sent you a friend request");
  }
  // The click travels back over the bus and reaches tapped through the listener registered in
  // SetUp().
  recorder.click(recorder.lastId());
  waitFor([&] { return !tapped.empty(); });
  ASSERT_TRUE(tapped[0]);
  EXPECT_TRUE(tapped[0]->as<models::PushNotificationFriendRequest>());
}

// For statuses 1 and 2 the handler's side loses a received request and the other side a sent one;
// for -1 it is the reverse. Statuses 0 and 3 change neither count nor relation.
TEST_F(PeopleEventsTest, AnOutcomeLowersTheCountOfItsDirection) {
  struct Case {
    int status;
    bool isHandler;
    int64_t receivedDrop, sentDrop;
    RelationType relation;
  } cases[] = {
      {-1, false, 1, 0, RelationType::stranger},
      {-1, true, 0, 1, RelationType::stranger},
      {1, true, 1, 0, RelationType::friend_},
      {1, false, 0, 1, RelationType::friend_},
      {2, true, 1, 0, RelationType::stranger},
      {2, false, 0, 1, RelationType::stranger},
      {0, true, 0, 0, RelationType::friendRequestReceived},
      {3, false, 0, 0, RelationType::friendRequestReceived},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.status) + (k.isHandler ? " handler" : " other"));
    // Undoes a friendship left by the case before, then sets the pending relation, so that every
    // case starts from the same state.
    korvella::testing::run([&] { return c.notifier(relationshipProvider).deleteFriend("9"); });
    korvella::testing::run(
        [&] { return c.notifier(userProvider("9")).updateRelation(RelationType::friendRequestReceived); });
    // Taken anew for each case, because the counts carry over from one to the next.
    const auto before = counts();
    relation::ConfirmFriendMessage m;
    m.set_status(k.status);
    m.set_is_handler(k.isHandler);
    *m.mutable_user() = userMessage(9, "Bo");
    push(Cmd::confirmFriend, m);
    waitFor([&] {
      return counts().numReceived == before.numReceived - k.receivedDrop &&
             counts().numSent == before.numSent - k.sentDrop && c.read(relationshipWithUserProvider("9")) == k.relation;
    });
    // The wait above ends at once for cases that change nothing, and would miss a second decrement
    // arriving late. Settling and comparing again catches both.
    settle();
    EXPECT_EQ(counts().numReceived, before.numReceived - k.receivedDrop);
    EXPECT_EQ(counts().numSent, before.numSent - k.sentDrop);
  }
}

TEST_F(PeopleEventsTest, EndedFriendshipsAndBlocksSetTheRelationAndAlwaysEndTheCallWithThatUser) {
  struct Case {
    int block;
    RelationType relation;
  } cases[] = {
      {0, RelationType::stranger},
      {2, RelationType::blockedByMe},
      {-2, RelationType::blockedByOther},
      {1, RelationType::friend_},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.block);
    // Clears the block a former case may have left, then restores the friendship, so each case
    // ends an existing one.
    korvella::testing::run([&] { return c.notifier(relationshipProvider).unblock("8"); });
    korvella::testing::run([&] { return c.notifier(relationshipProvider).addFriend("8"); });
    // 70 is the direct conversation with user 8, so a call there is the call with that user.
    setCurrentRoom("70");
    hungUp.clear();
    relation::DelFriendMessage m;
    m.set_user_id(8);
    m.set_block(k.block);
    push(Cmd::friendDeleted, m);
    // For block 1 the relation is friend_ beforehand and this passes at once; the hang-up is
    // expected all the same.
    waitFor([&] { return c.read(relationshipWithUserProvider("8")) == k.relation; });
    EXPECT_EQ(hungUp, (std::vector<HangUp>{{"70", LeavingReason::notificationEnd}}));
  }
}

TEST_F(PeopleEventsTest, AProfileChangeTakesOnlyTheFieldsSentAndAnOpaqueBanner) {
  user::UpdateUserMessage m;
  m.set_user_id(8);
  m.set_nickname("Annie");
  // The top byte is the alpha: 0x40 is sent and 0xFF is stored, while the colour 12ABCD stays. The
  // cast is needed because the field is a signed 32-bit integer.
  m.set_banner_color(static_cast<int32_t>(0x4012ABCDu));
  push(Cmd::userInfoUpdated, m);
  waitFor([&] { return heldUser("8")->nickname == "Annie"; });
  EXPECT_EQ(heldUser("8")->username, "Ann_name");
  EXPECT_EQ(heldUser("8")->bannerColor, Color{0xFF12ABCDu});
  EXPECT_FALSE(heldUser("8")->introduction);
  EXPECT_EQ(count("SELECT COUNT(*) FROM users WHERE user_id = '8' AND nickname = 'Annie'"), 1);

  m.Clear();
  // An update for an unknown user must not create one, neither in the provider nor in the table.
  m.set_user_id(404);
  m.set_nickname("Nobody");
  push(Cmd::userInfoUpdated, m);
  EXPECT_FALSE(heldUser("404"));
  EXPECT_EQ(count("SELECT COUNT(*) FROM users WHERE user_id = '404'"), 0);
}

TEST_F(PeopleEventsTest, FlagsChangeOnlyOnAKnownConversation) {
  channel::UpdateDmChannel m;
  m.set_channel_id(70);
  m.set_flags(5);
  push(Cmd::updateDmChannel, m);
  auto expected = conversation("70", ChannelType::directMessage, "8");
  expected.flags = 5;
  // Copied from the held value, so the comparison covers every other field but not the time.
  expected.lastUpdateTime = dm("70").lastUpdateTime;
  EXPECT_EQ(dm("70"), expected);

  m.set_channel_id(404);
  push(Cmd::updateDmChannel, m);
  EXPECT_FALSE(c.read(dmProvider("404")));
}

TEST_F(PeopleEventsTest, AJoinRequestCountsForTheGroupsManagersAndNotifiesUnlessMuted) {
  struct Case {
    std::string channel;
    int64_t applyCount;
    bool notifies;
  } cases[] = {{"80", 1, true}, {"81", 1, true}, {"82", 0, false}, {"83", 1, false}};
  // A manager, whether owner or admin, sees the count rise. A mute silences only the notification
  // (83), and a plain member gets neither (82).
  for (const auto& k : cases) {
    SCOPED_TRACE(k.channel);
    sent.clear();
    channel::GroupApplyMessage m;
    m.set_channel_id(std::stoll(k.channel));
    *m.mutable_applicant() = userMessage(9, "Bo");
    push(Cmd::groupApplyMessage, m);
    EXPECT_EQ(dm(k.channel).applyCount, k.applyCount);
    // Fatal on a mismatch, because sent[0] is read next.
    ASSERT_EQ(sent.size(), k.notifies ? 1u : 0u);
    if (k.notifies) {
      EXPECT_TRUE(sent[0].isDm);
      EXPECT_EQ(sent[0].message->channelId, k.channel);
      EXPECT_EQ(sent[0].message->author, "9");
      EXPECT_EQ(sent[0].message->type, models::MessageType::friend_);
      EXPECT_EQ(sent[0].message->channelType, ChannelType::groupChat);
    }
  }
}

TEST_F(PeopleEventsTest, GroupSettingsChangeWhatTheirTypeCarries) {
  channel::GroupChange m;
  m.set_channel_id(80);
  m.set_change_type(1);
  // A value without a matching mode must end as unknown; 2 is then accepted as ownerConfirm.
  m.set_close_invite(7);
  push(Cmd::groupChange, m);
  EXPECT_EQ(dm("80").inviteMode, models::InviteMode::unknown);
  m.set_close_invite(2);
  push(Cmd::groupChange, m);
  EXPECT_EQ(dm("80").inviteMode, models::InviteMode::ownerConfirm);

  m.Clear();
  m.set_channel_id(80);
  m.set_change_type(2);
  *m.add_admins() = userMessage(77, "Cy");
  push(Cmd::groupChange, m);
  EXPECT_EQ(dm("80").adminIds, std::vector<std::string>{"77"});
  waitFor([&] { return c.read(userProvider("77")) && c.read(userProvider("77"))->nickname == "Cy"; });
  // An empty list replaces the admins as well: it means there are none left, not that the list is
  // unchanged.
  m.clear_admins();
  push(Cmd::groupChange, m);
  EXPECT_EQ(dm("80").adminIds, std::vector<std::string>{});

  // At this point inviteMode is ownerConfirm from the first part, which lets the check below
  // notice an unwanted change.
  const auto before = dm("80");
  m.Clear();
  m.set_channel_id(80);
  m.set_change_type(3);
  // Type 3 must leave the invite mode alone even though close_invite is set explicitly.
  m.set_close_invite(0);
  m.set_host_only_share(true);
  push(Cmd::groupChange, m);
  auto expected = before;
  expected.hostOnlyShare = true;
  EXPECT_EQ(dm("80"), expected) << "only the option sent changes";
}

// A private conversation that `from` asked `to` to open, as the service holds it.
void requestOnService(fake::FakeState& state, const std::string& id, const std::string& from, const std::string& to,
                      const std::string& fromKey) {
  // Only fills the fake service's state and raises no event, so a test still has to push the frame
  // that announces the request.
  state.dms[id] = Json{{"channel_id", id},
                       {"type", 14},
                       {"peer_ids", Json::array({from, to})},
                       {"security", Json{{"channel_id", id},
                                         {"from_user_id", from},
                                         {"to_user_id", to},
                                         {"status", 0},
                                         {"from_public_key", fromKey}}}};
}

// The tests use event 1 for a request, 2 for an answer and 3 for a deletion.
channel::SecurityChannel securityEvent(int64_t channel, int64_t user, int event, const std::string& key) {
  channel::SecurityChannel m;
  m.set_channel_id(channel);
  m.set_user_id(user);
  m.set_event(event);
  m.set_public_key(key);
  return m;
}

// Reads the whole log of the test so far, so a size of one means that exactly one answer was sent.
std::vector<Json> agreeBodies(const api::testing::ApiFixture& fx) {
  std::vector<Json> out;
  for (const auto& e : fx.log())
    if (e.request.path.endsWith("/security/agree")) out.push_back(e.request.json());
  return out;
}

TEST_F(PeopleEventsTest, TheInvitedSideAnswersAndHoldsTheSecretBothSidesDerive) {
  // Capturing starts before the exchange, so the check that no line contains the secret covers all
  // of it.
  korvella::testing::LogCapture logs;
  const OpensslKey requester(temp.filePath("requester.pem"));
  requestOnService(fx.state, "90", "8", "42", requester.publicKey());
  push(Cmd::securityChannel, securityEvent(90, 8, 1, requester.publicKey()));
  waitFor([&] { return c.read(dmProvider("90")).has_value() && !sent.empty(); });

  const auto bodies = agreeBodies(fx);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["channel_id"], "90");
  EXPECT_EQ(bodies[0]["from_user_id"], "8");
  const std::string ours = bodies[0]["public_key"].get<std::string>();
  // Derived by the openssl tool from the requester's private key and the public key we answered
  // with. Equality shows that both sides reach the same secret, not merely that one was stored.
  const std::string secret = requester.secretWith(ours, temp.path());
  EXPECT_EQ(getCryptoChatSecret("90"), secret);
  for (const auto& line : logs.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;

  const auto held = dm("90");
  EXPECT_EQ(held.type, ChannelType::crypto);
  EXPECT_EQ(held.recipient, "8");
  ASSERT_TRUE(held.security);
  EXPECT_EQ(held.security->status, models::SecurityStatus::normal);
  EXPECT_EQ(held.security->fromUserId, "8");
  EXPECT_EQ(held.security->toUserId, "42");
  EXPECT_TRUE(held.lastUpdateTime);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].message->content, "Start a private conversation");
  EXPECT_EQ(sent[0].message->author, "8");
  EXPECT_EQ(sent[0].message->channelType, ChannelType::crypto);
}

TEST_F(PeopleEventsTest, ARefusedAnswerLeavesNoTrace) {
  const OpensslKey requester(temp.filePath("requester.pem"));
  requestOnService(fx.state, "93", "8", "9", requester.publicKey());  // 9 was invited, not us
  push(Cmd::securityChannel, securityEvent(93, 8, 1, requester.publicKey()));
  // Waits until the answer was attempted; otherwise the checks for absence below could pass before
  // anything had happened.
  waitFor([&] { return agreeBodies(fx).size() == 1; });
  settle();
  // Notifications are queued, so they are delivered before sent is required to be empty.
  GlobalEvents::instance().deliverPending();
  EXPECT_FALSE(getCryptoChatSecret("93"));
  EXPECT_FALSE(c.read(dmProvider("93")));
  EXPECT_TRUE(sent.empty());
}

TEST_F(PeopleEventsTest, TheSocketEventAndTheListCheckTogetherAnswerOnce) {
  const OpensslKey requester(temp.filePath("requester.pem"));
  requestOnService(fx.state, "95", "8", "42", requester.publicKey());
  auto listed = conversation("95", ChannelType::crypto, "8");
  models::SecurityInfo security;
  security.channelId = "95";
  security.fromUserId = "8";
  security.toUserId = "42";
  security.status = models::SecurityStatus::create;
  security.fromPublicKey = requester.publicKey();
  listed.security = security;

  // Settling is held back until the list check has been started too, so both are under way
  // together and compete to answer.
  rig->push(Cmd::securityChannel, testing::kProto, securityEvent(95, 8, 1, requester.publicKey()).SerializeAsString());
  c.notifier(dmsProvider).checkPrivateConversation(listed);
  rig->settle();
  waitFor([&] {
    const auto held = c.read(dmProvider("95"));
    return held && held->security && held->security->status == models::SecurityStatus::normal;
  });
  settle();
  // The copy still has status create, so the check has to notice that the request was answered
  // already.
  c.notifier(dmsProvider).checkPrivateConversation(listed);  // a later list that still shows the request
  settle();
  const auto bodies = agreeBodies(fx);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(getCryptoChatSecret("95"), requester.secretWith(bodies[0]["public_key"].get<std::string>(), temp.path()));
}

TEST_F(PeopleEventsTest, TheRequesterTakesTheAnswerOnlyWithItsKeyAndFromTheInvitedUser) {
  const OpensslKey mine(temp.filePath("mine.pem"));
  const OpensslKey peer(temp.filePath("peer.pem"));
  // Sets up a conversation that we asked user 8 to open. No private key is stored with it, so a
  // test chooses which one gets it.
  auto requested = [&](const std::string& id) {
    auto dm = conversation(id, ChannelType::crypto, "8");
    models::SecurityInfo security;
    security.channelId = id;
    security.fromUserId = "42";
    security.toUserId = "8";
    security.status = models::SecurityStatus::create;
    dm.security = security;
    c.notifier(dmsProvider).add(dm);
  };
  requested("91");
  requested("92");
  // Only 91 receives our private key; 92 has none to derive a secret with.
  korvella::testing::run([&] { return saveCryptoChatKey("91", mine.scalar()); });

  push(Cmd::securityChannel, securityEvent(91, 9, 2, peer.publicKey()));  // not the invited user
  push(Cmd::securityChannel, securityEvent(92, 8, 2, peer.publicKey()));  // no private key here
  // Both frames should be ignored, so there is no change to wait for; settling gives a wrong
  // reaction time to show.
  settle();
  EXPECT_FALSE(getCryptoChatSecret("91"));
  EXPECT_FALSE(getCryptoChatSecret("92"));
  EXPECT_EQ(dm("92").security->status, models::SecurityStatus::create);

  push(Cmd::securityChannel, securityEvent(91, 8, 2, peer.publicKey()));
  waitFor([&] { return dm("91").security->status == models::SecurityStatus::normal; });
  EXPECT_EQ(getCryptoChatSecret("91"), mine.secretWith(peer.publicKey(), temp.path()));
  EXPECT_EQ(dm("91").security->fromUserId, "42");

  // A repeated request on a known conversation from someone who did not make it.
  push(Cmd::securityChannel, securityEvent(91, 9, 1, peer.publicKey()));
  settle();
  // Covers the whole test: a requester never sends an answer, and neither does the repeated
  // request from user 9.
  EXPECT_TRUE(agreeBodies(fx).empty());
}

TEST_F(PeopleEventsTest, ADeletedPrivateConversationLeavesTheListAndEndsItsCall) {
  c.notifier(dmsProvider).add(conversation("94", ChannelType::crypto, "8"));
  settle();
  // Makes the conversation the current room, so that its removal has a call to end.
  setCurrentRoom("94");
  hungUp.clear();
  push(Cmd::securityChannel, securityEvent(94, 8, 3, ""));
  waitFor([&] { return !c.read(dmProvider("94")); });
  GlobalEvents::instance().deliverPending();
  EXPECT_EQ(hungUp, (std::vector<HangUp>{{"94", LeavingReason::notificationEnd}}));
  // The row must be gone from the database too, not just from the list in memory.
  EXPECT_EQ(count("SELECT COUNT(*) FROM dm_channels WHERE channel_id = '94'"), 0);
}

TEST_F(PeopleEventsTest, AForcedSignOutAppliesToThisDeviceOrEveryDevice) {
  std::vector<GlobalEventUnauthorizedReason> reasons;
  auto sub = GlobalEvents::instance().listen<GlobalEventUnauthorized>(
      [&](const GlobalEventUnauthorized& e) { reasons.push_back(e.reason); });
  const std::string mine = korvella::testing::run([] { return getDeviceId(); }).toStdString();
  for (const std::string& device : {mine, std::string(), std::string("another-device")}) {
    user::ForceOffline m;
    m.set_user_id(42);
    m.set_device_id(device);
    push(Cmd::forceOffline, m);
  }
  waitFor([&] {
    // Events wait in a queue until delivered, so each poll has to deliver them or the list would
    // never grow.
    GlobalEvents::instance().deliverPending();
    return reasons.size() >= 2;
  });
  // The wait stops at two reasons. Settling and delivering once more would bring out a third,
  // caused by the frame for another device.
  settle();
  GlobalEvents::instance().deliverPending();
  // The listener refers to the local vector, so it has to be cancelled before that vector goes out
  // of scope.
  sub.cancel();
  EXPECT_EQ(reasons,
            (std::vector{GlobalEventUnauthorizedReason::deviceDeleted, GlobalEventUnauthorizedReason::deviceDeleted}));
}

}  // namespace
}  // namespace korvella::bl
