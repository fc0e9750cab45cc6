// Read-state frames from the socket applied to the real per-channel read
// states and their box.
#include "business_layer/src/providers/im/tests/im_test_support.h"
#include "business_layer/src/providers/socket/tests/socket_rig.h"

namespace korvella::bl {
namespace {

using models::ReadStateStruct;
using testing::kProto;
using testing::ReadEntry;
using testing::readStateBytes;
using testing::Rig;

// The fixture runs the socket provider on a real connection, so a pushed frame takes the same
// route to the read states as one from the service.
class ReadStateEventTest : public testing::ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    rig = std::make_unique<Rig>(container());
    // The callback is empty on purpose: the subscription itself keeps the socket provider alive,
    // and with it the handlers that apply frames.
    home = container().listen(socketProvider, [](kw::SocketConnection* const*, kw::SocketConnection* const&) {});
  }
  void TearDown() override {
    // The listener closes before the rig goes, because the provider behind it uses the rig's
    // socket.
    home.close();
    rig.reset();
    ImTest::TearDown();
  }
  ReadState& rs(const std::string& id) { return container().notifier(readStateProvider(id)); }
  const ReadStateStruct& value(const std::string& id) { return container().read(readStateProvider(id)); }
  void push(std::initializer_list<ReadEntry> entries) {
    rig->push(testing::Cmd::readState, kProto, readStateBytes(entries));
    rig->settle();
  }

  std::unique_ptr<Rig> rig;
  provider::Subscription home;
};

TEST_F(ReadStateEventTest, EntriesApplyInOrderAndThePositionNeverMovesBack) {
  rs("77").increaseCount({.count = 4, .atMessageIds = {510, 530}, .firstUnreadId = 510, .force = true});
  const ReadStateStruct before = value("77");
  push({});
  EXPECT_EQ(value("77"), before) << "an empty list changes nothing";

  // The first entry moves the position from nothing to 520 and drops mention 510, which is now
  // read, while 530 lies beyond it. The second has the older position 400, so 520 stays, but its
  // count of 2 replaces 3.
  push({{77, 520, 3}, {77, 400, 2}});
  EXPECT_EQ(value("77").lastMessageId, 520);
  EXPECT_EQ(value("77").syncedId, 520) << "the service has this position already";
  EXPECT_EQ(value("77").count, 2) << "the later entry's count wins";
  EXPECT_EQ(value("77").atMessageIds, (std::set<int64_t>{530}));
  EXPECT_EQ(boxes::Boxes::readState.get("77"), value("77"));

  // The position is unchanged at 520, yet a count of 0 also clears mention 530, although that id
  // is higher.
  push({{77, 520, 0}, {88, 9, 5}});
  EXPECT_EQ(value("77").count, 0);
  EXPECT_TRUE(value("77").atMessageIds.empty());
  EXPECT_EQ(boxes::Boxes::readState.get("77"), value("77"));
  EXPECT_EQ(value("88").lastMessageId, 9) << "a channel seen for the first time gets a read state";
  EXPECT_EQ(value("88").count, 5);
  EXPECT_EQ(boxes::Boxes::readState.get("88"), value("88"));
  testing::settle();
  EXPECT_TRUE(requestsTo(QStringLiteral("/v2/messages/read")).empty()) << "nothing is sent back";
}

TEST_F(ReadStateEventTest, FramesWhileTheHomeScreenIsGoneAreDroppedAndLaterOnesApplyOnce) {
  home.close();
  // Closing the listener is not enough by itself; the flush carries out the disposal before the
  // next frame arrives.
  container().flush();
  push({{77, 600, 7}});
  EXPECT_EQ(boxes::Boxes::readState.get("77"), std::nullopt);

  home = container().listen(socketProvider, [](kw::SocketConnection* const*, kw::SocketConnection* const&) {});
  push({{77, 650, 1}});
  EXPECT_EQ(value("77").lastMessageId, 650);
  EXPECT_EQ(value("77").count, 1);
  // A handler left over from the first build would raise ready to 2 for this single frame.
  rig->push(testing::Cmd::clientId, testing::kText, "x");
  rig->settle();
  EXPECT_EQ(rig->ready, 1) << "one subscription per command after the rebuild";
}

}  // namespace
}  // namespace korvella::bl
