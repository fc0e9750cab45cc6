/*
 * Checks the path of a socket frame from its command's decoder, through the connection's
 * listeners, to the handler rows that a provider subscribes. Some tests compare the decoder and
 * handler tables with fixed lists and look at what listeners receive; others count ready events
 * while the socket provider is built, disposed and rebuilt; the last one subscribes rows of its
 * own to see how mismatched payloads and throwing handlers are treated. Frames go through a Rig,
 * and since delivery is asynchronous, a test calls settle() before it looks at its counters.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <memory>
#include <string>
#include <vector>

#include <qcoro/qcorotimer.h>

#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/proto_gen/user.pb.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/providers/socket/socket_commands.h"
#include "business_layer/src/providers/socket/socket_provider.h"
#include "business_layer/src/providers/socket/tests/socket_rig.h"
#include "tools/testing/log_capture.h"

using namespace std::chrono_literals;
using korvella::testing::LogCapture;
namespace bl = korvella::bl;
namespace kw = korvella::ws;
namespace provider = korvella::provider;
using Cmd = kw::SocketMessageCommand;
using namespace korvella::bl::testing;

namespace {

// Rows of a test's own, subscribed by a provider of the test's own.
const std::vector<bl::SocketHandlerRow>* testRows = nullptr;
// The rows are read through testRows when the provider is built, so a test must set the pointer
// before it listens. The provider's value is a dummy 0; what matters is the subscriptions, which
// are tied to its ref.
const provider::Provider<int> testRowsProvider{"testRowsProvider", [](provider::Ref& ref) {
                                                 bl::subscribeSocketRows(ref, *ref.watch(bl::socketConnectionProvider),
                                                                         *testRows);
                                                 return 0;
                                               }};

}  // namespace

TEST(SocketRegistry, OneDecoderPerCommandOfTheTable) {
  // The list is in table order, because the loop below compares by index. An empty type marks a
  // command that has no payload message, here tokenExpire.
  const std::vector<std::pair<Cmd, std::string>> expected{
      {Cmd::imMessage, "channel_message.ChannelMessage"},
      {Cmd::friendRequest, "relation.AddFriendMessage"},
      {Cmd::rolePermissionChange, "role.RoleChangeMessage"},
      {Cmd::userRoleChanged, "role.UserRoleChangeMessage"},
      {Cmd::rolePositionChanged, "role.RolePositionChangeMessage"},
      {Cmd::reactMessage, "channel_message.ReactionMessage"},
      {Cmd::roleCreated, "role.UserRoleCreateMessage"},
      {Cmd::roleDeleted, "role.UserRoleDelMessage"},
      {Cmd::channelOverwriteChanged, "role.ChannelOverwrite"},
      {Cmd::messageEdited, "channel_message.ChannelMessage"},
      {Cmd::readState, "channel_message.ReadedMessage"},
      {Cmd::channelDeleted, "channel.DelChannelMessage"},
      {Cmd::friendDeleted, "relation.DelFriendMessage"},
      {Cmd::userInfoUpdated, "user.UpdateUserMessage"},
      {Cmd::emailVerify, "user.EmailRegisterMessage"},
      {Cmd::banMember, "community.JoinCommunityMessage"},
      {Cmd::dissolveCommunityMessage, "community.DissolveCommunityMessage"},
      {Cmd::userLeaveCommunity, "community.JoinCommunityMessage"},
      {Cmd::emailRegister, "user.EmailRegisterMessage"},
      {Cmd::communityInfoUpdated, "community.UpdateCommunityMessage"},
      {Cmd::confirmFriend, "relation.ConfirmFriendMessage"},
      {Cmd::updateChannelMessage, "channel.UpdateChannelMessage"},
      {Cmd::recallMessage, "channel_message.RetractMessage"},
      {Cmd::addChannelMessage, "channel.AddChannelMessage"},
      {Cmd::joinCommunityMessage, "community.JoinCommunityMessage"},
      {Cmd::pinMessage, "channel_message.PinMessage"},
      {Cmd::communityMemberNotification, "community.CommunityMemberNotification"},
      {Cmd::channelPositionChanged, "channel.ChannelPositionMessage"},
      {Cmd::mediaEventMessage, "channel.MediaEventMessage"},
      {Cmd::moveMediaRoomMember, "channel.MoveMediaRoomMember"},
      {Cmd::noEntityMessageUpdate, "message.PushNoEntityMessage"},
      {Cmd::newCirclePost, "circle.NewCirclePost"},
      {Cmd::forceOffline, "user.ForceOffline"},
      {Cmd::groupChange, "channel.GroupChange"},
      {Cmd::newForumPost, "circle.NewCirclePost"},
      {Cmd::securityChannel, "channel.SecurityChannel"},
      {Cmd::changeChannelMessageFlags, "channel_message.ChangeChannelMessageFlags"},
      {Cmd::updateSettingsMessage, "user.UpdateSettingsMessage"},
      {Cmd::communityNicknameChanaged, "community.UpdateCommunityNicknameMessage"},
      {Cmd::groupApplyMessage, "channel.GroupApplyMessage"},
      {Cmd::updateDmChannel, "channel.UpdateDmChannel"},
      {Cmd::ban, "report.Ban"},
      {Cmd::userReadMessage, "message.UserAlreadyRead"},
      {Cmd::activityChange, "activity.ActivityExposed"},
      {Cmd::tokenExpire, ""},
  };
  const auto& decoders = bl::socketDecoderTable();
  ASSERT_EQ(decoders.size(), 45u);
  // Both size checks are fatal, so the loop cannot index past the end of the decoder table.
  ASSERT_EQ(decoders.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(decoders[i].command, expected[i].first) << i;
    EXPECT_EQ(decoders[i].payloadType(), expected[i].second) << i;
  }

  // Handlers subscribe in their own order; each expects what its command decodes to.
  const std::vector<Cmd> order{Cmd::imMessage,
                               Cmd::friendRequest,
                               Cmd::rolePermissionChange,
                               Cmd::userRoleChanged,
                               Cmd::rolePositionChanged,
                               Cmd::reactMessage,
                               Cmd::roleCreated,
                               Cmd::roleDeleted,
                               Cmd::channelOverwriteChanged,
                               Cmd::channelDeleted,
                               Cmd::messageEdited,
                               Cmd::readState,
                               Cmd::friendDeleted,
                               Cmd::userInfoUpdated,
                               Cmd::joinCommunityMessage,
                               Cmd::banMember,
                               Cmd::dissolveCommunityMessage,
                               Cmd::userLeaveCommunity,
                               Cmd::communityInfoUpdated,
                               Cmd::confirmFriend,
                               Cmd::updateChannelMessage,
                               Cmd::recallMessage,
                               Cmd::addChannelMessage,
                               Cmd::pinMessage,
                               Cmd::communityMemberNotification,
                               Cmd::channelPositionChanged,
                               Cmd::updateSettingsMessage,
                               Cmd::mediaEventMessage,
                               Cmd::moveMediaRoomMember,
                               Cmd::noEntityMessageUpdate,
                               Cmd::newCirclePost,
                               Cmd::forceOffline,
                               Cmd::groupChange,
                               Cmd::newForumPost,
                               Cmd::securityChannel,
                               Cmd::changeChannelMessageFlags,
                               Cmd::communityNicknameChanaged,
                               Cmd::groupApplyMessage,
                               Cmd::updateDmChannel,
                               Cmd::ban,
                               Cmd::userReadMessage,
                               Cmd::activityChange};
  const auto& handlers = bl::socketHandlerTable();
  // There are 42 handlers for 45 decoders: emailVerify, emailRegister and tokenExpire have a
  // decoder but no handler row.
  ASSERT_EQ(handlers.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(handlers[i].command, order[i]) << i;
    // The type is looked up by command because the two tables differ in order: channelDeleted is
    // at index 9 in the handlers and at index 11 in the decoders. A row typed for another message
    // would receive a payload it cannot use.
    for (const auto& [command, type] : expected)
      if (command == order[i]) {
        EXPECT_EQ(handlers[i].payloadType(), type) << i;
      }
  }
}

TEST(SocketRegistry, DecodersRefuseBytesThatAreNotTheirMessage) {
  // Each row gets the same two inputs, one broken and one well formed, and the trace adds the
  // command code to a failure so that the row can be found.
  for (const auto& row : bl::socketDecoderTable()) {
    SCOPED_TRACE(kw::code(row.command));
    const QByteArray truncated = QByteArray::fromHex("0a05");  // a field longer than the bytes
    if (row.payloadType().empty()) {
      // A command without a payload type gives null for both inputs and does not throw, so broken
      // bytes are no error for it.
      EXPECT_EQ(row.decode(truncated), nullptr);
      EXPECT_EQ(row.decode(QByteArray("\x08\x01", 2)), nullptr);
      continue;
    }
    EXPECT_THROW(row.decode(truncated), std::runtime_error);
    // The same two bytes serve every message type, since a protobuf parser keeps a field that the
    // message does not declare instead of failing on it.
    const auto decoded = row.decode(QByteArray("\x08\x01", 2));
    ASSERT_TRUE(decoded);
    // A successful parse alone would not show that the right class was built, so the descriptor's
    // name is compared with the one the row announces.
    EXPECT_EQ(decoded->GetDescriptor()->full_name(), row.payloadType());
  }
}

// Naming every payload type would build the descriptors of every message file
// at start-up; registering the decoders and building the handler table must not.
TEST(SocketRegistry, RegisteringBuildsNoMessageDescriptors) {
  // InternalIsFileLoaded only asks whether a file's descriptors exist and does not build them, so
  // the check does not disturb what it measures.
  const auto* pool = google::protobuf::DescriptorPool::generated_pool();
  // The generated pool belongs to the whole process and keeps what it has built. The test
  // therefore has something to check only if it runs before the tests that ask for type names or
  // descriptors.
  if (pool->InternalIsFileLoaded("channel_message.proto"))
    GTEST_SKIP() << "an earlier test of this process built the descriptors";
  bl::registerProtocolBufferParsers();
  ASSERT_EQ(bl::socketHandlerTable().size(), 42u);
  for (const char* file : {"channel_message.proto", "channel.proto", "community.proto", "user.proto", "role.proto"})
    EXPECT_FALSE(pool->InternalIsFileLoaded(file)) << file;
  // Asking one row for its type name builds the descriptors on demand. This must come after the
  // loop, and it shows that the EXPECT_FALSE checks above would have noticed a loaded file.
  EXPECT_EQ(bl::socketHandlerTable().front().payloadType(), "channel_message.ChannelMessage");
  EXPECT_TRUE(pool->InternalIsFileLoaded("channel_message.proto"));
}

TEST(SocketRegistry, FramesArriveDecodedOrNotAtAll) {
  LogCapture logs;
  provider::Container container;
  Rig rig(container);
  std::vector<std::pair<int, std::string>> seen;  // (code, payload type or "none")
  std::vector<kw::Subscription> listeners;
  // The code is captured by value because the parameter is gone when a frame arrives, while seen
  // is shared by all listeners and so records the order across commands. Both a payload of another
  // kind and a null message are recorded as "none".
  auto watchCode = [&](int code) {
    listeners.push_back(rig.socket->listenByCommand(code, [&seen, code](const kw::SocketPayload& p) {
      const auto* m = std::get_if<kw::ProtoMessage>(&p);
      seen.emplace_back(code, m && *m ? (*m)->GetDescriptor()->full_name() : std::string("none"));
    }));
  };
  // The subscriptions are kept in listeners until the end of the test, and they are made before
  // the first push so that no frame is missed.
  for (const auto& row : bl::socketDecoderTable()) watchCode(kw::code(row.command));
  watchCode(5);  // no command has it

  const std::string anyField("\x08\x01", 2);
  for (const auto& row : bl::socketDecoderTable()) rig.push(row.command, kProto, anyField);
  // This goes straight to the peer because Rig::push takes a command, and 5 is not one.
  rig.peer.push(5, kProto, QByteArray::fromStdString(anyField));
  rig.push(Cmd::readState, kProto, std::string("\x0a\x05", 2));  // undecodable
  rig.push(Cmd::readState, kProto, "");                          // no payload
  rig.settle();

  std::vector<std::pair<int, std::string>> expected;
  for (const auto& row : bl::socketDecoderTable())
    expected.emplace_back(kw::code(row.command), row.payloadType().empty() ? "none" : std::string(row.payloadType()));
  // Of the 48 frames pushed, 46 reach a listener: one for each of the 45 decoders, and the
  // readState frame with no payload as "none". The frame with code 5 and the undecodable one are
  // logged and not delivered, although both codes have a listener.
  expected.emplace_back(kw::code(Cmd::readState), "none");
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(logs.contains("No protocol buffer parser found for command 5"));
  EXPECT_TRUE(logs.contains("bytes are not a channel_message.ReadedMessage"));
}

TEST(SocketProvider, EveryClientIdFrameFiresReady) {
  provider::Container container;
  Rig rig(container);
  // A provider without a listener can be disposed, so this subscription has to stay open while the
  // frames are handled.
  auto home =
      container.listen(bl::socketProvider, [](const kw::SocketConnection* const*, kw::SocketConnection* const&) {});
  EXPECT_EQ(container.read(bl::socketProvider), rig.socket.get());
  // The four frames differ in kind and content: a JSON object, text, empty text and a JSON string.
  // Each counts once, so ready does not depend on reading an id from the payload.
  rig.push(Cmd::clientId, kJson, R"({"client_id":"a"})");
  rig.push(Cmd::clientId, kText, "b");
  rig.push(Cmd::clientId, kText, "");
  rig.push(Cmd::clientId, kJson, R"("c")");
  rig.settle();
  EXPECT_EQ(rig.ready, 4);
}

TEST(SocketProvider, ARebuiltHomeScreenHandlesEachFrameOnce) {
  provider::Container container;
  Rig rig(container);
  {
    // The inner scope stands for the life of the home screen: its end drops the only listener of
    // the provider.
    auto home =
        container.listen(bl::socketProvider, [](const kw::SocketConnection* const*, kw::SocketConnection* const&) {});
    rig.push(Cmd::clientId, kText, "first");
    rig.settle();
    EXPECT_EQ(rig.ready, 1);
  }
  container.flush();  // the home screen is gone: the provider is disposed
  EXPECT_FALSE(container.exists(bl::socketProvider));
  // The frame still arrives over the open socket, but the disposed provider's handler is gone, so
  // ready stays at 1.
  rig.push(Cmd::clientId, kText, "while signed out");
  rig.settle();
  EXPECT_EQ(rig.ready, 1);
  EXPECT_TRUE(rig.socket->connected());  // disposal leaves the socket open

  auto home =
      container.listen(bl::socketProvider, [](const kw::SocketConnection* const*, kw::SocketConnection* const&) {});
  // The rebuilt provider subscribes to the same socket again. Had the first subscription survived,
  // this one frame would take ready from 1 to 3 instead of 2.
  rig.push(Cmd::clientId, kText, "again");
  rig.settle();
  EXPECT_EQ(rig.ready, 2);
}

TEST(SocketRows, TheEntryChecksThePayloadAndContainsFailures) {
  LogCapture logs;
  provider::Container container;
  Rig rig(container);
  int applied = 0, wrongType = 0, thrown = 0, failedLater = 0;
  std::vector<int64_t> channels;
  // The four rows cover the cases in turn: a matching payload, a payload of the wrong type, a
  // handler that throws at once and a coroutine that throws after it was suspended.
  const std::vector<bl::SocketHandlerRow> rows{
      bl::socketRow<channel_message::ReadedMessage>(Cmd::readState,
                                                    [&](provider::Ref&, const channel_message::ReadedMessage& m) {
                                                      ++applied;
                                                      channels.push_back(m.list(0).id());
                                                    }),
      // imMessage decodes to ChannelMessage, not to what this row expects.
      bl::socketRow<channel_message::ReadedMessage>(
          Cmd::imMessage, [&](provider::Ref&, const channel_message::ReadedMessage&) { ++wrongType; }),
      bl::socketRow<user::UpdateUserMessage>(Cmd::userInfoUpdated,
                                             [&](provider::Ref&, const user::UpdateUserMessage&) {
                                               ++thrown;
                                               throw std::runtime_error("sync failure");
                                             }),
      bl::socketRow<user::ForceOffline>(Cmd::forceOffline,
                                        [&](provider::Ref&, const user::ForceOffline& m) -> QCoro::Task<> {
                                          // The id is copied before the wait, so that the payload
                                          // can be compared with it after the handler resumes.
                                          const std::string device = m.device_id();
                                          co_await QCoro::sleepFor(1ms);
                                          // The payload outlives the frame's turn while the handler waits.
                                          EXPECT_EQ(m.device_id(), device);
                                          ++failedLater;
                                          // This is thrown after the call that started the handler
                                          // has returned, so it has to be caught from the task and
                                          // not around the call.
                                          throw std::runtime_error("late failure of " + device);
                                        }),
  };
  // The pointer is set first because listening builds the provider, which reads the rows.
  testRows = &rows;
  auto holder = container.listen(testRowsProvider, [](const int*, const int&) {});

  user::ForceOffline offline;
  offline.set_device_id("dev-9");
  // The failing handlers get their frames first. The readState frames behind them then show that
  // neither a throw nor a waiting coroutine holds up later frames or other rows.
  rig.push(Cmd::userInfoUpdated, kProto, std::string("\x08\x01", 2));
  rig.push(Cmd::forceOffline, kProto, offline.SerializeAsString());
  rig.push(Cmd::readState, kProto, readStateBytes({{11, 100, 1}}));
  rig.push(Cmd::imMessage, kProto, std::string("\x08\x01", 2));
  // The handler reads list(0), which needs an entry, so the row must not call it without a
  // payload.
  rig.push(Cmd::readState, kProto, "");  // no payload object
  rig.push(Cmd::userInfoUpdated, kProto, std::string("\x08\x01", 2));
  rig.push(Cmd::readState, kProto, readStateBytes({{12, 100, 1}}));
  rig.settle();
  // settle() covers the delivery of frames but not the coroutine's wait. The suspended handler
  // also refers to locals of this test, so it has to finish before they go out of scope.
  ASSERT_TRUE(QTest::qWaitFor([&] { return failedLater == 1 && logs.contains("late failure of dev-9"); }, 10000));

  EXPECT_EQ(applied, 2);
  // Channel ids 11 and 12 show that both frames with a payload were applied, in the order of the
  // pushes, and that the empty one between them added nothing.
  EXPECT_EQ(channels, (std::vector<int64_t>{11, 12}));
  EXPECT_EQ(wrongType, 0);
  // Two frames were pushed and two throws counted: the first error did not end the subscription.
  EXPECT_EQ(thrown, 2);  // the failing row stays subscribed
  EXPECT_TRUE(logs.contains("Uncaught error in the socket handler of command 24: sync failure"));
  EXPECT_TRUE(logs.contains("Uncaught error in the socket handler of command 41: late failure of dev-9"));
  // The pointer refers to a local vector, so it is cleared before that vector goes away.
  testRows = nullptr;
}
