// Message events from the fake's socket applied to the real message, read
// and conversation stores over a real encrypted database.
#include <limits>
#include <set>
#include <utility>

#include <QtCore/QDateTime>
#include <QtCore/QFile>

#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/proto_gen/message.pb.h"
#include "business_layer/src/offline/offline_utils.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/im/channel/channel_feature_links.h"
#include "business_layer/src/providers/im/channel/chat_pin.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/last_message.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/im/user_operations.h"
#include "business_layer/src/providers/online_handler/handle_im_message.h"
#include "business_layer/src/providers/online_handler/live_store_ops.h"
#include "business_layer/src/providers/preferences/user_channel_prefs.h"
#include "business_layer/src/providers/socket/tests/socket_rig.h"
#include "data_access_layer/src/database/dao/message_dao.h"
#include "data_access_layer/src/database/dao/reaction_dao.h"
#include "data_access_layer/src/models/identifiers.h"
#include "data_access_layer/src/models/system_time.h"
#include "tools/fake_service/message_events.h"

namespace korvella::bl {
namespace {

using models::ChannelType;
using models::MessageType;
using testing::Cmd;
using testing::kProto;
using testing::Rig;
namespace kt = korvella::testing;

// Channel ids are digit strings, because message() converts them with std::stoll for the protobuf
// fields.
constexpr const char* kCommunityChannel = "9001";  // community 500
constexpr const char* kDm = "7001";
constexpr const char* kGroup = "7002";
constexpr const char* kNotice = "7003";
// SetUp does not register this one, so the encrypted-start test decides when the conversation
// appears.
constexpr const char* kCrypto = "7004";

// The recipient is user 7 for every type, the same user that message() takes as the default
// author.
models::DmChannelStruct dmOf(const std::string& id, ChannelType type) {
  models::DmChannelStruct d;
  d.channelId = id;
  d.recipient = "7";
  d.type = type;
  return d;
}

// Runs the real handlers against a fake service. The signed-in user is 42 and the usual peer is 7.
// Frames enter either through the fake, which keeps the message and pushes it by
// fx.state.pushEvent, or through pushFrame, which sends a hand-built payload past the fake's
// state. Tests then compare three places: the message window in memory, the database row, and the
// read state with the events that were fired.
class LiveMessageEventsTest : public testing::ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    useCommunityChannels();
    storeLinks().inCommunityList = [](const std::string& id) { return id == "500"; };
    rig = std::make_unique<Rig>(container());
    // Listening keeps socketProvider alive, and with it the handler subscriptions. Without this
    // listener no pushed frame would reach a handler.
    home = container().listen(socketProvider, [](kw::SocketConnection* const*, kw::SocketConnection* const&) {});
    // The fake hands over each event here as a command and its encoded payload. A test can take
    // this function away to let the service keep a message that the client never receives.
    fx.state.pushEvent = [this](int command, const QByteArray& payload) { rig->peer.push(command, kProto, payload); };
    fx.state.channels[kCommunityChannel] = {{"channel_id", kCommunityChannel}, {"community_id", "500"}, {"type", 0}};
    // The conversation list is kept as its screen keeps it; its first fetch
    // settles before the test's own entries.
    dmList = container().listen(dmsProvider, [](const DmMap*, const DmMap&) {});
    testing::settle();
    // Each conversation is entered twice: in the fake's state, which answers fetches, and in the
    // client's own list, so that handlers find it at once.
    for (auto [id, type] : {std::pair{kDm, ChannelType::directMessage}, std::pair{kGroup, ChannelType::groupChat},
                            std::pair{kNotice, ChannelType::systemMessage}}) {
      // Listed for user 42, so the conversation list the store fetches keeps them.
      fx.state.dms[id] = {{"channel_id", id},
                          {"type", int(type)},
                          {"peer_ids", Json::array({"42", "7"})},
                          {"member_ids", Json::array({"42", "7"})}};
      container().notifier(dmsProvider).add(dmOf(id, type));
    }
    installImStoreLinks(container());
    setDmListTime(1700000000);  // the conversations' catch-up is done
    for (const char* id : {kCommunityChannel, kDm, kGroup, kNotice})
      container().notifier(readStateProvider(id)).setReadState({.readId = 1});
    // The listeners capture the fixture, so TearDown has to cancel them before it is destroyed.
    newMessages = GlobalEvents::instance().listen<GlobalEventIMNewMessage>(
        [this](const GlobalEventIMNewMessage& e) { announced.push_back(e); });
    notifications = GlobalEvents::instance().listen<GlobalEventIMSendNotification>(
        [this](const GlobalEventIMSendNotification&) { ++notified; });
    overlays = GlobalEvents::instance().listen<GlobalEventIMCallOverlay>(
        [this](const GlobalEventIMCallOverlay&) { ++overlaid; });
  }
  // Undoes SetUp from the outside in. The delay hook may capture locals of a finished test, and
  // pushEvent uses the rig, so both are cleared before anything else could call them. The provider
  // listeners close while the rig still exists, since socketProvider cancels its subscriptions on
  // the rig's connection when it is disposed.
  void TearDown() override {
    imMessageDelay() = nullptr;
    newMessages.cancel();
    notifications.cancel();
    overlays.cancel();
    fx.state.pushEvent = nullptr;
    dmList.close();
    home.close();
    rig.reset();
    ImTest::TearDown();
  }

  // The in-memory side of a channel. It can differ from row(), which asks the database: a notice
  // message is only here, and an old message of a busy channel is only there.
  const MessageListState& window(const std::string& id) { return container().read(messagesProvider(id)); }
  const models::ReadStateStruct& readState(const std::string& id) { return container().read(readStateProvider(id)); }
  // Blocks until the query has finished; the pointer is null when there is no such row.
  models::MessagePtr row(int64_t id) { return kt::await(db::currentDatabase().messageDao().getSingleMessage(id)); }
  // The fake's JSON carries message ids as strings, so the id is converted before it is compared
  // with the client's integers.
  int64_t idOf(const Json& m) { return std::stoll(m["message_id"].get<std::string>()); }
  // Frames delivered, then every database write they started (one worker,
  // first in first out) and what ran after it.
  void settle() {
    rig->settle();
    // The query for channel "0" serves as a barrier: its answer comes only after the writes queued
    // before it. One round is not enough, because code that resumes after a write may queue
    // another, so the rounds are repeated.
    for (int i = 0; i < 3; ++i) {
      testing::settle(5);
      kt::await(db::currentDatabase().messageDao().getLastMessageId("0"));
    }
    testing::settle(5);
  }
  // Settles before it returns, so a test can assert straight after the call. After
  // fake::pushPeerMessage the test has to call settle() itself.
  void pushFrame(Cmd command, const google::protobuf::Message& payload) {
    rig->push(command, kProto, payload.SerializeAsString());
    settle();
  }
  // The default author 7 makes the message somebody else's; pass 42 for one of the user's own.
  // Message type, nonce and community id stay unset, and tests add them where they matter.
  channel_message::ChannelMessage message(int64_t id, const std::string& channel, ChannelType kind,
                                          int64_t author = 7) {
    channel_message::ChannelMessage m;
    m.set_message_id(id);
    m.set_channel_id(std::stoll(channel));
    m.set_channel_type(int(kind));
    m.set_content("hello");
    m.mutable_author()->set_user_id(author);
    return m;
  }

  std::unique_ptr<Rig> rig;
  provider::Subscription home, dmList;
  GlobalEventSubscription newMessages, notifications, overlays;
  // Collects events over the whole test. A test that expects exactly one after a later push has to
  // clear it first.
  std::vector<GlobalEventIMNewMessage> announced;
  int notified = 0;
  int overlaid = 0;
};

TEST_F(LiveMessageEventsTest, AnotherUsersMessageLandsEverywhereAndCounts) {
  struct Case {
    const char* channel;
    bool stored;  // notice channels keep their messages in memory only
  };
  // The four cases share one fixture, so each pushes into its own channel and compares the unread
  // count with the value read just before.
  for (const Case& c : {Case{kCommunityChannel, true}, Case{kDm, true}, Case{kGroup, true}, Case{kNotice, false}}) {
    SCOPED_TRACE(c.channel);
    announced.clear();
    const int64_t unreadBefore = readState(c.channel).count;
    const Json sent = fake::pushPeerMessage(fx.state, c.channel, "7", "hi there");
    settle();
    const int64_t id = idOf(sent);
    ASSERT_TRUE(window(c.channel).containsMessage(id));
    EXPECT_EQ(window(c.channel).list.at(id)->content, "hi there");
    EXPECT_EQ(row(id) != nullptr, c.stored);
    EXPECT_EQ(LastMessageId::get(c.channel), id);
    // The last-message preview is checked for the conversations only, not for the community
    // channel.
    if (std::string(c.channel) != kCommunityChannel) {
      ASSERT_TRUE(container().read(lastMessageProvider(c.channel)).has_value());
      EXPECT_EQ(container().read(lastMessageProvider(c.channel))->messageId, id);
    }
    EXPECT_EQ(readState(c.channel).count, unreadBefore + 1);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].message->messageId, id);
    EXPECT_TRUE(announced[0].countsAsUnread);
  }
}

// Frames that took the running client down (kept in the fuzz reproducers): content nested past the parser's bound,
// an unbroken 8 MiB word and an id of 2^63-1. Each message is stored as sent; the channel's newest id stays one
// the service could have made, so its catch-up goes on from there.
TEST_F(LiveMessageEventsTest, FramesThatBrokeTheClientAreStoredAndTheCatchUpGoesOn) {
  const std::string channel = "100000000000000021";  // the frames' channel, a conversation of user 7
  fx.state.dms[channel] = {{"channel_id", channel},
                           {"type", int(ChannelType::directMessage)},
                           {"peer_ids", Json::array({"42", "7"})},
                           {"member_ids", Json::array({"42", "7"})}};
  // This channel is not among those of SetUp, so it needs the same double entry, in the fake and
  // in the client's list, and a read state of its own.
  container().notifier(dmsProvider).add(dmOf(channel, ChannelType::directMessage));
  container().notifier(readStateProvider(channel)).setReadState({.readId = 1});
  // An id as if made one minute ago. It marks the channel as caught up to a known point, below the
  // id of any message made during the test.
  const int64_t before = models::Snowflake::generateIdAtMs(models::SystemTime::instance().nowMs() - 60000);
  LastMessageId::setCompleted(channel, before);
  struct Frame {
    const char* file;
    int64_t id;
  };
  // The last id is the largest an int64_t can hold. Were it taken as the channel's newest, no
  // later message could have a greater id and the channel could not move on.
  const Frame frames[] = {
      {KORVELLA_REPRO_DIR "/frame_rich_text_deep_300000.bin", 920000000000000002},
      {KORVELLA_REPRO_DIR "/frame_call_user_ids_deep_100000.bin", 920000000000000001},
      {KORVELLA_REPRO_DIR "/frame_message_text_8mib.bin", 920000000000000003},
      {KORVELLA_REPRO_DIR "/frame_message_id_int64_max.bin", std::numeric_limits<int64_t>::max()},
  };
  for (const Frame& f : frames) {
    SCOPED_TRACE(f.file);
    QFile file(QString::fromUtf8(f.file));
    // ASSERT and not EXPECT, because without the file the test would push an empty frame and prove
    // nothing.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file holds a whole recorded frame, so it is sent as raw bytes and not wrapped again by
    // rig->push.
    rig->service.pushBinary(file.readAll());
    settle();
    const models::MessagePtr stored = row(f.id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->channelId, channel);
    EXPECT_TRUE(window(channel).containsMessage(f.id));
  }
  // 8 << 20 is 8 * 1048576 = 8388608 bytes, so the long word was stored without being cut.
  EXPECT_EQ(row(920000000000000003)->content.size(), size_t(8 << 20));
  EXPECT_EQ(LastMessageId::get(channel), before);

  // A message of now still moves the channel on.
  const Json next = fake::pushPeerMessage(fx.state, channel, "7", "still here");
  settle();
  EXPECT_EQ(LastMessageId::get(channel), idOf(next));

  // The socket goes away and the service keeps a message meanwhile: the reconnect's catch-up, as the client's
  // start wires it, asks after the channel's real newest id and brings that message.
  installOfflineLinks(container());
  // The count is remembered so that the wait below needs a new ready and is not satisfied by the
  // one from the first connection.
  const int readyBefore = rig->ready;
  // Refusal is switched on before the close. In the other order the client could reconnect before
  // the message below was missed.
  rig->service.setRefuseConnections(true);
  rig->service.closeConnections();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !rig->socket->connected(); }, 10000));
  // With the push function taken out, the fake records the message but sends nothing; it is put
  // back right after, so later events flow again.
  const auto push = std::exchange(fx.state.pushEvent, nullptr);
  const Json missed = fake::pushPeerMessage(fx.state, channel, "7", "sent while away");
  fx.state.pushEvent = push;
  fx.state.dms[channel]["top_sort"] = QDateTime::currentSecsSinceEpoch();  // the conversation was active since
  rig->peer.setAnswerBinds(true);  // the ready the client waits for after its bind
  rig->service.setRefuseConnections(false);
  // Global events are delivered by hand inside the wait, so those queued during the reconnect run
  // while the test is still polling.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    GlobalEvents::instance().deliverPending();
    return rig->socket->connected() && rig->ready > readyBefore;
  }, 20000));
  // Both conditions are needed: the catch-up is also idle before it has begun, and the stored row
  // shows that it has brought the message.
  ASSERT_TRUE(QTest::qWaitFor([&] { return OfflineUtils::idle() && row(idOf(missed)) != nullptr; }, 10000));
  settle();
  EXPECT_EQ(LastMessageId::get(channel), idOf(missed));
  // Looks through the fake's request log for the id of `next` anywhere in the body, so the check
  // does not depend on the name of the field that carries it.
  bool askedAfterReal = false;
  for (const auto& l : fx.log())
    if (l.request.path == QStringLiteral("/v1/messages/offline-list"))
      askedAfterReal = askedAfterReal || l.request.json().dump().find(std::to_string(idOf(next))) != std::string::npos;
  EXPECT_TRUE(askedAfterReal) << "the catch-up asks after the newest real id";
}

TEST_F(LiveMessageEventsTest, OwnMessageFromAnotherDeviceIsStoredWithoutCountingOrNotifying) {
  // Author 42 is the signed-in user, so this stands for a message sent from another device of the
  // same account.
  const Json first = fake::pushPeerMessage(fx.state, kDm, "42", "from my phone");
  settle();
  EXPECT_TRUE(row(idOf(first)));
  EXPECT_EQ(readState(kDm).count, 0);
  EXPECT_EQ(readState(kDm).lastMessageId, idOf(first)) << "nothing unread: the read id follows";
  EXPECT_EQ(notified, 0);
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_FALSE(announced[0].countsAsUnread);

  // One message from the peer makes the unread count 1. The second own message must then leave
  // both the count and the read id alone, since moving the read id would skip the peer's unread
  // message.
  fake::pushPeerMessage(fx.state, kDm, "7", "from the peer");
  settle();
  EXPECT_EQ(notified, 1);
  const Json second = fake::pushPeerMessage(fx.state, kDm, "42", "again mine");
  settle();
  EXPECT_EQ(readState(kDm).count, 1);
  EXPECT_EQ(readState(kDm).lastMessageId, idOf(first)) << "something unread: the read id stays";
  EXPECT_TRUE(row(idOf(second)));
}

TEST_F(LiveMessageEventsTest, EchoOfOwnSendTakenOverByTheSendPathIsNotStoredTwice) {
  std::vector<int64_t> confirmed;
  // A non-null result from this link means that the send path has taken the echo over. The handler
  // must then store and announce nothing, or the message would appear twice.
  storeLinks().confirmSentMessageFromWs = [&](const std::string&, const models::MessageStruct& m) {
    confirmed.push_back(m.nonce.value_or(0));
    return std::make_shared<models::MessageStruct>(m);
  };
  auto m = message(900, kDm, ChannelType::directMessage, 42);
  // The nonce ties an echo to the send that caused it; the link must receive this value unchanged.
  m.set_nonce(55);
  pushFrame(Cmd::imMessage, m);
  EXPECT_EQ(confirmed, std::vector<int64_t>{55});
  EXPECT_FALSE(window(kDm).containsMessage(900));
  EXPECT_FALSE(row(900));
  EXPECT_TRUE(announced.empty());
}

// The sender's copy of a reply can come from the echo before the send answers: it must keep its quote.
TEST_F(LiveMessageEventsTest, AReplysEchoCarriesWhatItQuotes) {
  const Json quoted = fake::pushPeerMessage(fx.state, kCommunityChannel, "7", "the question");
  // The reply starts as a copy of the quoted message, so channel and author agree; only the id,
  // the text and the reference are changed.
  Json reply = quoted;
  reply["message_id"] = fx.state.newId();
  reply["content"] = "the answer";
  reply["reference_id"] = quoted["message_id"];
  // The fake's encoded event is decoded here first. A missing quote can then be traced to the
  // fake's encoding or to the client's handling.
  channel_message::ChannelMessage decoded;
  ASSERT_TRUE(decoded.ParseFromString(fake::channelMessageEvent(fx.state, reply).toStdString()));
  ASSERT_TRUE(decoded.has_reference());
  EXPECT_EQ(decoded.reference().message_id(), idOf(quoted));
  EXPECT_EQ(decoded.reference().channel_id(), std::stoll(kCommunityChannel));
  pushFrame(Cmd::imMessage, decoded);
  const int64_t id = idOf(reply);
  ASSERT_TRUE(window(kCommunityChannel).containsMessage(id));
  EXPECT_EQ(window(kCommunityChannel).list.at(id)->referenceId, idOf(quoted));
}

TEST_F(LiveMessageEventsTest, ViewedChannelMovesTheReadIdInsteadOfCounting) {
  // Only the community channel counts as being viewed at its newest message, so the later message
  // to the direct conversation must still be counted as unread.
  storeLinks().isViewingChannelLatest = [](const std::string& id) { return id == kCommunityChannel; };
  const Json sent = fake::pushPeerMessage(fx.state, kCommunityChannel, "7", "seen at once");
  settle();
  EXPECT_EQ(readState(kCommunityChannel).count, 0);
  EXPECT_EQ(readState(kCommunityChannel).lastMessageId, idOf(sent));
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_FALSE(announced[0].countsAsUnread);
  fake::pushPeerMessage(fx.state, kDm, "7", "dm slot is empty");
  settle();
  EXPECT_EQ(readState(kDm).count, 1);
}

TEST_F(LiveMessageEventsTest, AChannelNotOnScreenKeepsOnlyItsNewestMessagesInMemory) {
  // Five more than the limit, so the five oldest messages have to leave the window while the
  // newest stays.
  const size_t over = live_store::kUnviewedWindowSize + 5;
  std::vector<int64_t> ids;
  for (size_t i = 0; i < over; ++i)
    ids.push_back(idOf(fake::pushPeerMessage(fx.state, kCommunityChannel, "7", "busy " + std::to_string(i))));
  settle();
  EXPECT_EQ(window(kCommunityChannel).list.size(), live_store::kUnviewedWindowSize);
  EXPECT_TRUE(window(kCommunityChannel).containsMessage(ids.back()));
  EXPECT_FALSE(window(kCommunityChannel).containsMessage(ids.front()));
  EXPECT_TRUE(window(kCommunityChannel).historyState.hasMore) << "the older ones page back in";
  EXPECT_NE(row(ids.front()), nullptr) << "and are stored";

  // The channel on screen keeps every one.
  selectedCommunityAndChannel().setValue({QString::fromLatin1(kDm), std::nullopt});
  // The same number of messages goes to the selected conversation, so the selection is the only
  // reason for the different result.
  for (size_t i = 0; i < over; ++i) fake::pushPeerMessage(fx.state, kDm, "7", "seen " + std::to_string(i));
  settle();
  // The selection is global and must not leak into other tests. The check below also shows that
  // clearing it does not by itself trim a window that has already grown.
  selectedCommunityAndChannel().setValue({});
  EXPECT_EQ(window(kDm).list.size(), over);
}

TEST_F(LiveMessageEventsTest, AHiddenChannelComesBackWithAnUnreadMessage) {
  models::UserChannelPrefs hidden;
  hidden.flags = models::userChannelFlagsValue(models::UserChannelFlags::hideFromChannelList);
  container().notifier(userChannelPrefsProvider(kCommunityChannel)).set(hidden);
  // Makes sure the flag really hides the channel, since otherwise the final check would pass
  // without the handler doing anything.
  ASSERT_FALSE(container().read(userChannelPrefsProvider(kCommunityChannel)).displayInChannelList());
  fake::pushPeerMessage(fx.state, kCommunityChannel, "7", "look here");
  settle();
  EXPECT_TRUE(container().read(userChannelPrefsProvider(kCommunityChannel)).displayInChannelList());
}

TEST_F(LiveMessageEventsTest, UnknownKindIsIgnoredAndNoticeWithCommunityIdIsDirectStyle) {
  // The channel exists and the author is an ordinary peer, so the unknown channel type is the only
  // reason to drop this message.
  pushFrame(Cmd::imMessage, message(901, kDm, ChannelType::unknown));
  EXPECT_FALSE(window(kDm).containsMessage(901));
  EXPECT_TRUE(announced.empty());

  // A mention of the user in a community-style message would land in the
  // mention set; in a notice channel it only counts.
  auto notice = message(902, kNotice, ChannelType::systemMessage);
  // Community 500 is one the user belongs to, which makes the notice look as much like a community
  // message as possible. The channel type has to win over the community id.
  notice.set_community_id(500);
  notice.set_content("@{!42} look");
  pushFrame(Cmd::imMessage, notice);
  ASSERT_TRUE(window(kNotice).containsMessage(902));
  EXPECT_EQ(readState(kNotice).count, 1);
  EXPECT_TRUE(readState(kNotice).atMessageIds.empty());
  // Exactly one event in total, which also confirms that the message of unknown type fired none.
  ASSERT_EQ(announced.size(), 1u);
}

TEST_F(LiveMessageEventsTest, KindsVoiceDurationCallsAndGroupQuit) {
  // A peer's voice message is marked as unheard under its message id, while the user's own gets no
  // entry at all.
  auto voice = message(910, kDm, ChannelType::directMessage);
  voice.set_type(int(MessageType::audio));
  pushFrame(Cmd::imMessage, voice);
  auto mine = message(911, kDm, ChannelType::directMessage, 42);
  mine.set_type(int(MessageType::audio));
  pushFrame(Cmd::imMessage, mine);
  EXPECT_EQ(boxes::Boxes::unreadAudioMessages.get("910"), true);
  EXPECT_FALSE(boxes::Boxes::unreadAudioMessages.get("911").has_value());

  auto noTtl = message(912, kDm, ChannelType::directMessage);
  noTtl.set_type(int(MessageType::selfDestructDurationChanged));
  pushFrame(Cmd::imMessage, noTtl);
  EXPECT_TRUE(row(912)) << "a duration change without ttl is still stored";

  auto call = message(913, kDm, ChannelType::directMessage);
  call.set_type(int(MessageType::call));
  call.set_content("{}");
  pushFrame(Cmd::imMessage, call);
  // `overlaid` is never reset in this test, so a value that stays at 1 means the later calls
  // opened no further overlay.
  EXPECT_EQ(overlaid, 1);
  stageCurrentCallRoom(container(), std::string(kDm));
  // A new id, so that the call is held back because of the current room and not because the
  // message is already known.
  call.set_message_id(914);
  pushFrame(Cmd::imMessage, call);
  EXPECT_EQ(overlaid, 1) << "already in that room";
  auto groupCall = message(915, kGroup, ChannelType::groupChat);
  groupCall.set_type(int(MessageType::call));
  groupCall.set_content("{}");
  pushFrame(Cmd::imMessage, groupCall);
  EXPECT_EQ(overlaid, 1) << "a group call without a participant list does not concern me";

  int hangUps = 0;
  auto sub = GlobalEvents::instance().listen<GlobalEventHangUp>([&](const GlobalEventHangUp& e) {
    EXPECT_EQ(e.roomId, kGroup);
    ++hangUps;
  });
  // The author is the user, so this says that the user left the group. The client then hangs up in
  // that room, removes the conversation and stores no message.
  auto quit = message(916, kGroup, ChannelType::groupChat, 42);
  quit.set_type(int(MessageType::groupQuit));
  pushFrame(Cmd::imMessage, quit);
  sub.cancel();
  EXPECT_EQ(hangUps, 1);
  EXPECT_FALSE(container().read(dmProvider(kGroup)).has_value());
  EXPECT_FALSE(row(916));
}

TEST_F(LiveMessageEventsTest, MessageOfAConversationTheServiceCannotFetchIsStillStored) {
  // Channel 7999 is neither in the client's list nor in the fake's state, so fetching the
  // conversation cannot succeed.
  pushFrame(Cmd::imMessage, message(930, "7999", ChannelType::directMessage));
  EXPECT_FALSE(container().read(dmProvider("7999")).has_value());
  EXPECT_TRUE(row(930));
  EXPECT_EQ(readState("7999").count, 1);
  EXPECT_EQ(notified, 0) << "no conversation to show it in";
  ASSERT_EQ(announced.size(), 1u);
}

TEST_F(LiveMessageEventsTest, EncryptedStartWaitsForItsChannelUpTo2500Ms) {
  std::chrono::milliseconds waited{0};
  std::chrono::milliseconds appearsAt{0};
  // Replaces the real waiting: the hook adds up the requested delays and returns at once. The
  // conversation is added when the sum reaches appearsAt, so the test controls time without
  // spending any.
  imMessageDelay() = [&](std::chrono::milliseconds d) -> QCoro::Task<> {
    waited += d;
    if (waited >= appearsAt && !container().read(dmProvider(kCrypto)))
      container().notifier(dmsProvider).add(dmOf(kCrypto, ChannelType::crypto));
    co_return;
  };
  auto start = message(920, kCrypto, ChannelType::crypto);
  start.set_type(int(MessageType::start));
  // The waits add up to 2500 ms, which is less than 3000, so the conversation never appears and
  // the message is given up.
  appearsAt = std::chrono::milliseconds(3000);
  pushFrame(Cmd::imMessage, start);
  EXPECT_FALSE(window(kCrypto).containsMessage(920)) << "dropped after five waits";
  EXPECT_EQ(waited, std::chrono::milliseconds(2500));

  container().notifier(dmsProvider)._remove(kCrypto);
  testing::settle();
  waited = std::chrono::milliseconds(0);
  // Now the conversation appears once the waits add up to 1000 ms, well inside the limit, and the
  // handler must notice it and go on.
  appearsAt = std::chrono::milliseconds(1000);
  start.set_message_id(921);
  pushFrame(Cmd::imMessage, start);
  EXPECT_TRUE(window(kCrypto).containsMessage(921));

  // No conversation secret on this device: not ready, dropped.
  pushFrame(Cmd::imMessage, message(922, kCrypto, ChannelType::crypto));
  // The conversation has existed since the step above, so this message is not dropped for want of
  // a channel.
  EXPECT_FALSE(window(kCrypto).containsMessage(922));
}

TEST_F(LiveMessageEventsTest, EditFlagsRecallAndPinsRewriteRowWindowAndPreview) {
  const Json sent = fake::pushPeerMessage(fx.state, kDm, "7", "banana split");
  fake::pushPeerMessage(fx.state, kDm, "7", "filler");  // keeps the pin test off the last message
  settle();
  const int64_t id = idOf(sent);
  auto& dao = db::currentDatabase().messageDao();
  // A baseline for the search: without this hit, the empty result after the edit would say nothing
  // about the index.
  ASSERT_EQ(kt::await(dao.searchContent("banana", "42", 1, 20)).size(), 1u);

  // The edit carries the id of the stored message, which is how the row and the window entry are
  // found and rewritten in place.
  auto edit = message(id, kDm, ChannelType::directMessage);
  edit.set_content("cherry tart");
  pushFrame(Cmd::messageEdited, edit);
  EXPECT_EQ(row(id)->content, "cherry tart");
  EXPECT_TRUE(row(id)->isEdited);
  EXPECT_EQ(window(kDm).list.at(id)->content, "cherry tart");
  EXPECT_TRUE(kt::await(dao.searchContent("banana", "42", 1, 20)).empty()) << "the old word is gone";
  EXPECT_EQ(kt::await(dao.searchContent("cherry", "42", 1, 20)).size(), 1u);

  int dismissed = 0;
  auto sub = GlobalEvents::instance().listen<GlobalEventDismissIncomingCall>(
      [&](const GlobalEventDismissIncomingCall&) { ++dismissed; });
  // An edit that gives the call a start time means that the call is under way, so a device that is
  // still ringing has to stop.
  edit.mutable_call()->set_started_at(1700000000);
  pushFrame(Cmd::messageEdited, edit);
  sub.cancel();
  EXPECT_EQ(dismissed, 1);

  channel_message::ChangeChannelMessageFlags noFlags;
  noFlags.set_message_id(id);
  noFlags.set_channel_id(std::stoll(kDm));
  // A change without a flags value must leave the flags at 0 and still be handled without trouble.
  pushFrame(Cmd::changeChannelMessageFlags, noFlags);
  EXPECT_EQ(row(id)->flags, 0);
  const int64_t lastBefore = LastMessageId::get(kDm).value_or(0);
  auto flags = noFlags;
  flags.set_flags(32);
  pushFrame(Cmd::changeChannelMessageFlags, flags);
  EXPECT_EQ(row(id)->flags, 32);
  EXPECT_EQ(window(kDm).list.at(id)->flags, 32);
  const int64_t lastAfterFlags = LastMessageId::get(kDm).value_or(0);
  // Greater or equal, because the test allows a flags change to move the newest id forward but
  // never backwards.
  EXPECT_GE(lastAfterFlags, lastBefore);

  channel_message::PinMessage pin;
  pin.set_message_id(id);
  pin.set_channel_id(std::stoll(kDm));
  pin.set_enable(true);
  pin.set_pin_list_id(77);
  // The frame carries these ids as integers while the stored message keeps them as strings, hence
  // the comparison with "42" and "77".
  pin.set_pin_id(42);
  pushFrame(Cmd::pinMessage, pin);
  EXPECT_EQ(row(id)->pinId, "42");
  EXPECT_EQ(window(kDm).list.at(id)->pinListId, "77");
  EXPECT_EQ(window(kDm).list.at(id)->pinId, "42");
  pin.set_enable(false);
  pushFrame(Cmd::pinMessage, pin);
  EXPECT_FALSE(row(id)->pinId.has_value());
  // Pinned once more so that the recall below has a pin to clear.
  pin.set_enable(true);
  pushFrame(Cmd::pinMessage, pin);

  std::vector<int64_t> unpinned;
  // Replaces the pin-list link with a recorder, to show that a recall also tells the pin list
  // which message to drop.
  storeLinks().chatPinRemove = [&](const std::string&, int64_t m) { unpinned.push_back(m); };
  const int64_t unreadBefore = readState(kDm).count;
  channel_message::RetractMessage recall;
  recall.set_message_id(id);
  recall.set_channel_id(std::stoll(kDm));
  recall.set_retract_id(5);
  pushFrame(Cmd::recallMessage, recall);
  EXPECT_EQ(unpinned, std::vector<int64_t>{id});
  EXPECT_EQ(row(id)->retractId, "5");
  EXPECT_FALSE(row(id)->pinId.has_value());
  EXPECT_EQ(window(kDm).list.at(id)->retractId, "5");
  // The recalled message was still unread, so the count has to go down by exactly one.
  EXPECT_EQ(readState(kDm).count, unreadBefore - 1);
  EXPECT_GE(LastMessageId::get(kDm).value_or(0), lastAfterFlags) << "never back";
}

TEST_F(LiveMessageEventsTest, ALoadedPinListFollowsPinsEditsAndRecalls) {
  // Connects the real pin list to the store links, so the events below reach it by the same path
  // as in the running client.
  installChannelFeatureLinks(container());
  const Json sent = fake::pushPeerMessage(fx.state, kDm, "7", "pin me");
  fake::pushPeerMessage(fx.state, kDm, "7", "filler");
  settle();
  const int64_t id = idOf(sent);
  auto pins = container().listen(sortedPinListProvider(kDm), [](const auto*, const auto&) {});
  // Reads the provider anew on each call, so every check sees the list as the last frame left it.
  auto listed = [&] { return container().read(chatPinProvider(kDm)); };
  // The list must have finished loading before the first event, so that the changes seen later
  // come from the frames and not from the first fetch.
  ASSERT_TRUE(QTest::qWaitFor([&] { return listed().hasValue() && !listed().isLoading(); }, 10000));
  ASSERT_TRUE(listed().value().empty());

  channel_message::PinMessage pin;
  pin.set_message_id(id);
  pin.set_channel_id(std::stoll(kDm));
  pin.set_enable(true);
  pin.set_pin_list_id(77);
  pin.set_pin_id(7);
  pushFrame(Cmd::pinMessage, pin);
  ASSERT_EQ(listed().value().count(id), 1u);
  EXPECT_EQ(listed().value().at(id)->pinListId, "77");
  pin.set_pin_list_id(78);  // pinned again elsewhere: the entry is replaced
  pushFrame(Cmd::pinMessage, pin);
  EXPECT_EQ(listed().value().size(), 1u);
  EXPECT_EQ(listed().value().at(id)->pinListId, "78");

  // This payload says nothing about pins. The list entry must take over the new text and still
  // keep pin list id 78.
  auto edit = message(id, kDm, ChannelType::directMessage);
  edit.set_content("pinned and edited");
  pushFrame(Cmd::messageEdited, edit);
  EXPECT_EQ(listed().value().at(id)->content, "pinned and edited");
  EXPECT_TRUE(listed().value().at(id)->isEdited);
  EXPECT_EQ(listed().value().at(id)->pinListId, "78");

  pin.set_enable(false);
  pushFrame(Cmd::pinMessage, pin);
  EXPECT_TRUE(listed().value().empty());
  pin.set_enable(true);
  pushFrame(Cmd::pinMessage, pin);
  ASSERT_EQ(listed().value().size(), 1u);

  channel_message::RetractMessage recall;
  recall.set_message_id(id);
  recall.set_channel_id(std::stoll(kDm));
  recall.set_retract_id(7);
  pushFrame(Cmd::recallMessage, recall);
  EXPECT_TRUE(listed().value().empty());
  // The sorted list is derived from the pin list and can still be loading for a moment, so it is
  // polled and not read once.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const auto& sorted = container().read(sortedPinListProvider(kDm));
        return sorted.hasValue() && !sorted.isLoading() && sorted.value().empty();
      },
      10000));
}

TEST_F(LiveMessageEventsTest, ReactionsCountOthersOnceMineAndClear) {
  const Json sent = fake::pushPeerMessage(fx.state, kDm, "7", "react to me");
  settle();
  const int64_t id = idOf(sent);
  // `clear` is separate from `enable`: disabling takes back one user's reaction, while clearing
  // removes the emoji for everybody.
  auto react = [&](int64_t user, bool enable, bool clear = false) {
    channel_message::ReactionMessage r;
    r.set_message_id(id);
    r.set_channel_id(std::stoll(kDm));
    r.set_user_id(user);
    r.mutable_reaction()->set_name("👍");
    r.mutable_reaction()->set_enable(enable);
    r.mutable_reaction()->set_clear(clear);
    pushFrame(Cmd::reactMessage, r);
  };
  // Gives the count and whether the user is part of it, or nothing when the message no longer
  // shows this emoji.
  auto shown = [&]() -> std::optional<std::pair<int64_t, bool>> {
    const auto& m = window(kDm).list.at(id);
    if (!m->reactions) return std::nullopt;
    for (const auto& r : *m->reactions)
      if (r->name == "👍") return std::pair{r->count, r->me};
    return std::nullopt;
  };
  // The expected counts run 1, 1, 2, 1: the user's repeated echo adds nothing, user 7 adds one,
  // and a removal by another user takes one off while `me` stays true.
  react(42, true);
  EXPECT_EQ(shown(), (std::pair<int64_t, bool>{1, true}));
  react(42, true);
  EXPECT_EQ(shown(), (std::pair<int64_t, bool>{1, true})) << "my echo is not counted twice";
  react(7, true);
  EXPECT_EQ(shown(), (std::pair<int64_t, bool>{2, true}));
  react(8, false);
  EXPECT_EQ(shown(), (std::pair<int64_t, bool>{1, true}));
  // The database must hold the same count as the window, in one row for the emoji and not one row
  // per user.
  const auto stored = kt::await(db::currentDatabase().reactionDao().getReactions(id));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]->count, 1);
  react(7, false, true);
  EXPECT_EQ(shown(), std::nullopt) << "clear removes it for all, mine too";
  EXPECT_TRUE(kt::await(db::currentDatabase().reactionDao().getReactions(id)).empty());

  // Outside the window only the stored reactions change.
  container().notifier(messagesProvider(kDm)).mutableCurrent().list.erase(id);
  // The message has just been taken out of the window, so the handler has only the stored
  // reactions to work on. User 7 reacted, so the count is 1 and `me` is false.
  react(7, true);
  const auto outside = kt::await(db::currentDatabase().reactionDao().getReactions(id));
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0]->count, 1);
  EXPECT_FALSE(outside[0]->me);
}

TEST_F(LiveMessageEventsTest, NonEntityDeletionsAndUserOperations) {
  const Json older = fake::pushPeerMessage(fx.state, kDm, "7", "older");
  const Json newest = fake::pushPeerMessage(fx.state, kDm, "7", "newest");
  settle();
  // One message type serves both deletions and user operations. The arguments after the id choose
  // which: a deleted flag, the users it is deleted for, or a JSON operation with its user.
  auto update = [&](int64_t messageId, int64_t deleted, std::vector<int64_t> users, std::string content = {},
                    int64_t user = 0) {
    message::PushNoEntityMessage p;
    p.set_message_id(messageId);
    p.set_channel_id(std::stoll(kDm));
    p.set_deleted(deleted);
    for (auto u : users) p.add_deleted_user(u);
    p.set_content(content);
    p.set_user_id(user);
    pushFrame(Cmd::noEntityMessageUpdate, p);
  };
  // The list names users 7 and 8 but not 42, so nothing may disappear on this device.
  update(idOf(newest), 0, {7, 8});
  EXPECT_TRUE(window(kDm).containsMessage(idOf(newest))) << "deleted for others only";
  EXPECT_TRUE(row(idOf(newest)));

  update(idOf(newest), 1, {}, "not json");
  EXPECT_FALSE(window(kDm).containsMessage(idOf(newest))) << "bad content is handled as a deletion";
  EXPECT_FALSE(row(idOf(newest)));
  ASSERT_TRUE(container().read(lastMessageProvider(kDm)).has_value());
  // With the newest message gone, the conversation preview has to fall back to the one before it.
  EXPECT_EQ(container().read(lastMessageProvider(kDm))->messageId, idOf(older)) << "preview: newest remaining";

  const int64_t id = idOf(older);
  const std::string count = R"({"action":"add","key":"count_vote"})";
  // For this key the adds are summed: user 7 makes the count 1, and user 42 then makes it 2 and
  // sets `me`.
  update(id, 0, {}, count, 7);
  auto entry = [&](const std::string& key) -> std::optional<models::UserOperationStruct> {
    const auto& ops = container().read(userOperationsProvider(id));
    if (auto it = ops.find(key); it != ops.end()) return it->second;
    return std::nullopt;
  };
  ASSERT_TRUE(entry("count_vote"));
  EXPECT_EQ(entry("count_vote")->count, 1);
  EXPECT_NE(entry("count_vote")->me, true);
  update(id, 0, {}, count, 42);
  EXPECT_EQ(entry("count_vote")->count, 2);
  EXPECT_EQ(entry("count_vote")->me, true);

  // This key keeps a user instead of a sum, so the second add replaces 7 with 42.
  update(id, 0, {}, R"({"action":"add","key":"user_pick"})", 7);
  update(id, 0, {}, R"({"action":"add","key":"user_pick"})", 42);
  ASSERT_TRUE(entry("user_pick"));
  EXPECT_EQ(entry("user_pick")->userId, "42");
  EXPECT_EQ(entry("user_pick")->me, true);
  EXPECT_TRUE(window(kDm).containsMessage(id)) << "user operations delete nothing";
}

}  // namespace
}  // namespace korvella::bl
