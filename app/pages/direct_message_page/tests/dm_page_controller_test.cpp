// The pane's state against the loopback service, with user 42's real boxes, database and conversation store.
#include "app/pages/direct_message_page/src/dm_page_controller.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include "app/pages/direct_message_page/src/dm_call_seam.h"
#include "app/pages/direct_message_page/tests/scripted_call_engine.h"
#include "app/utils/call/video_room.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/providers/call/current_room.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "business_layer/src/providers/conversation_keys.h"
#include "business_layer/src/providers/im/dm_order.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::dm_page {
namespace {

using bl::testing::settle;
using korvella::testing::run;
using models::ChannelType;
using models::DmChannelStruct;
using Json = fake::Json;

// The controllers in these tests are built without a container argument, so the fixture makes its
// own container the root one before each test body and clears it afterwards.
class DmPageControllerTest : public bl::testing::ImTest {
 protected:
  void SetUp() override {
    ImTest::SetUp();
    provider::Container::setRoot(&container());
    bl::installImStoreLinks(container());
    // The callback is empty on purpose: the subscription itself matters, giving the conversation
    // list a listener for the whole test.
    keep = container().listen(bl::dmsProvider, [](const auto*, const auto&) {});
    // This value is reached without the container, so a new container does not clear it. It is
    // reset on both sides of a test to keep one test's open conversation out of the next.
    bl::openedDirectMessageChannelId().reset();
  }
  void TearDown() override {
    // Undone in the reverse of SetUp: the subscription goes before the root pointer, and the base
    // fixture comes last.
    keep = {};
    provider::Container::setRoot(nullptr);
    bl::openedDirectMessageChannelId().reset();
    ImTest::TearDown();
  }
  bl::Dms& dms() { return container().notifier(bl::dmsProvider); }
  // Puts a record with partner 7 straight into the local list and leaves the loopback service's
  // state alone. Without a status the record carries no security info at all.
  void add(const std::string& id, ChannelType type, std::optional<models::SecurityStatus> status = std::nullopt) {
    DmChannelStruct d;
    d.channelId = id;
    d.type = type;
    d.recipient = "7";
    if (status) {
      models::SecurityInfo s;
      s.channelId = id;
      s.fromUserId = "42";
      s.toUserId = "7";
      s.status = *status;
      d.security = s;
    }
    dms().add(d);
  }
  std::optional<DmChannelStruct> record(const std::string& id) { return container().read(bl::dmProvider(id)); }

  provider::Subscription keep;
};

// The local record starts at create while the service already reports the exchange as done. The
// refresh must bring in the new status without undoing a flag set after the request began.
TEST_F(DmPageControllerTest, SecurityRefreshKeepsAFavouriteSetMeanwhile) {
  add("31", ChannelType::crypto, models::SecurityStatus::create);
  // The service has finished the exchange; this device holds the secret.
  fx.state.dms["31"] = Json{{"channel_id", "31"},
                            {"type", 7},
                            {"security", Json{{"channel_id", "31"},
                                              {"from_user_id", "42"},
                                              {"to_user_id", "7"},
                                              {"status", 1},
                                              {"from_public_key", "a"},
                                              {"to_public_key", "b"}}}};
  // Stored before the page opens, because a finished exchange alone does not make the conversation
  // ready; the secret must be on this device too.
  run([] { return bl::saveCryptoChatSecret("31", "secret31"); });

  DirectMessagePageController page;
  page.setChannelId("31");
  EXPECT_EQ(page.bottomBar(), "waiting");
  EXPECT_FALSE(page.actionsEnabled());
  // Pinned while the request is under way.
  auto pinned = *record("31");
  // Written before anything settles, so the answer meets a record that differs from the one the
  // request started with. Writing back the earlier copy would return flags to its old value and
  // fail the check below.
  pinned.flags = 1;
  dms().updateChannel(pinned);

  // Polls for at most 50 rounds, because the refresh finishes asynchronously. Running out of
  // rounds is reported by the next expectation.
  for (int i = 0; i < 50 && page.bottomBar() != "composer"; ++i) settle(2);
  EXPECT_EQ(page.bottomBar(), "composer");
  EXPECT_TRUE(page.actionsEnabled());
  const auto stored = *record("31");
  EXPECT_EQ(stored.flags, 1);
  ASSERT_TRUE(stored.security);
  EXPECT_EQ(stored.security->status, models::SecurityStatus::normal);
  // Exactly one request, although the record changed twice while the page was open: a changed
  // record must not start another refresh.
  EXPECT_EQ(requestsTo("/v1/security/channel/31").size(), 1u);
}

TEST_F(DmPageControllerTest, FailedSecurityRefreshKeepsWaiting) {
  add("33", ChannelType::crypto, models::SecurityStatus::create);
  fx.answer("DmApi.getPrivateConversationById", fake::Answer::fail(1012, "no"));
  DirectMessagePageController page;
  page.setChannelId("33");
  settle(20);
  // Without this count the test would also pass if no refresh had been tried, since waiting is the
  // starting state too.
  EXPECT_EQ(requestsTo("/v1/security/channel/33").size(), 1u);
  EXPECT_EQ(page.bottomBar(), "waiting");
  EXPECT_EQ(record("33")->security->status, models::SecurityStatus::create);
}

TEST_F(DmPageControllerTest, PlainConversationAsksForNoSecurity) {
  add("34", ChannelType::directMessage);
  DirectMessagePageController page;
  page.setChannelId("34");
  // Gives a mistaken request time to show up before the request list is checked for being empty.
  settle(5);
  EXPECT_TRUE(page.present());
  EXPECT_EQ(page.bottomBar(), "composer");
  EXPECT_TRUE(requestsTo("/v1/security/channel/34").empty());
}

TEST_F(DmPageControllerTest, ClosingAnEarlierConversationKeepsTheLaterOneOpen) {
  add("41", ChannelType::directMessage);
  add("42", ChannelType::directMessage);
  // Held by pointers so that the test decides when each page is destroyed, and in which order.
  auto a = std::make_unique<DirectMessagePageController>();
  a->setChannelId("41");
  EXPECT_EQ(bl::openedDirectMessageChannelId(), std::optional<QString>("41"));
  auto b = std::make_unique<DirectMessagePageController>();
  b->setChannelId("42");
  EXPECT_EQ(bl::openedDirectMessageChannelId(), std::optional<QString>("42"));
  // The first page goes after the second has opened. Its destructor may clear the opened id only
  // while that id is still its own; clearing it regardless would lose 42 here.
  a.reset();
  EXPECT_EQ(bl::openedDirectMessageChannelId(), std::optional<QString>("42"));
  EXPECT_TRUE(bl::isSelectChannel("42"));
  b.reset();
  EXPECT_FALSE(bl::openedDirectMessageChannelId().has_value());
}

// Setting a channel id is not enough to count as open. The opened id stays empty until the record
// exists, and the page picks the record up later without a second setChannelId.
TEST_F(DmPageControllerTest, AbsentRecordShowsNothingUntilItArrives) {
  DirectMessagePageController page;
  QSignalSpy changed(&page, &DirectMessagePageController::changed);
  page.setChannelId("51");
  EXPECT_FALSE(page.present());
  EXPECT_FALSE(bl::openedDirectMessageChannelId().has_value());
  add("51", ChannelType::directMessage);
  settle(2);
  EXPECT_TRUE(page.present());
  EXPECT_EQ(bl::openedDirectMessageChannelId(), std::optional<QString>("51"));
}

TEST_F(DmPageControllerTest, LeavingRecordsTheDraftTime) {
  add("61", ChannelType::directMessage);
  auto page = std::make_unique<DirectMessagePageController>();
  page->setChannelId("61");
  // Keeps the draft provider listened to after the page is gone, so the draft does not depend on
  // the page for a listener.
  auto draftWatch = container().listen(bl::draftProvider("61"), [](const auto*, const auto&) {});
  run([&] { return container().notifier(bl::draftProvider("61")).upsert("half a thought"); });
  settle(3);
  EXPECT_EQ(container().read(bl::dmDraftTimesProvider).count("61"), 0u) << "not while the page shows";
  page.reset();
  // The time is written some while after the destructor runs, hence the polling rather than a
  // direct check.
  for (int i = 0; i < 30 && container().read(bl::dmDraftTimesProvider).count("61") == 0; ++i) settle(2);
  EXPECT_EQ(container().read(bl::dmDraftTimesProvider).count("61"), 1u);
}

// Follows one call through its stages: joined, hang-up requested, room still closing, room closed,
// and a new call in the same conversation.
TEST_F(DmPageControllerTest, HangUpLeavesTheCallAsTheUserAndShowsThePhoneAtOnce) {
  add("71", ChannelType::directMessage);
  auto engine = std::make_shared<testing::ScriptedCallEngine>();
  DirectMessagePageController page;
  page.setChannelId("71");
  EXPECT_EQ(page.phoneControl(), "phone");
  video_room::VideoRoomStart start;
  start.roomId = "71";
  run([&] { return container().notifier(video_room::videoRoomCommandServiceProvider).initialize(start); });
  settle(3);
  EXPECT_EQ(page.phoneControl(), "hangUp");
  // Holds the leave open, which stretches the moment between the tap and the closed room long
  // enough to inspect. It must be set before hangUp.
  engine->holdLeave(true);
  page.hangUp();
  // The room id is still 71 at this point, so only the closing flag can turn the control back into
  // a phone, as in dmAppBarState.
  EXPECT_EQ(page.phoneControl(), "phone") << "while the room closes";
  settle(3);
  EXPECT_EQ(container().read(bl::currentRoomIdProvider), std::optional<std::string>("71")) << "still closing";
  EXPECT_EQ(engine->events, std::vector<std::string>{"join 71 no-camera microphone"}) << "the room is still open";
  engine->holdLeave(false);
  // The room id and the closing flag are cleared separately, so each gets its own wait of up to
  // ten seconds.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !container().read(bl::currentRoomIdProvider); }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !container().read(call::immediateHangupClosingProvider); }, 10000));
  ASSERT_EQ(engine->leaves.size(), 1u);
  EXPECT_EQ(engine->leaves[0].targetChannelId, "71");
  EXPECT_EQ(engine->leaves[0].reason, LeavingReason::endCall) << "a one-to-one call ends for both";
  EXPECT_EQ(engine->leaves[0].source, call::HangupSource::user);
  EXPECT_FALSE(container().read(call::immediateHangupClosingProvider));
  EXPECT_EQ(page.phoneControl(), "phone");
  // Not in that call: nothing to leave.
  EXPECT_FALSE(userHangUp(container(), "71"));
  EXPECT_EQ(engine->events, (std::vector<std::string>{"join 71 no-camera microphone", "leave 71"}));
  // The next call of the conversation shows the hang-up again.
  bl::stageCurrentCallRoom(container(), "71");
  settle(3);
  // Also shows that the closing flag did not stick: with it still set, room 71 would give the
  // phone.
  EXPECT_EQ(page.phoneControl(), "hangUp");
  // Ends the staged call before the page and the fixture are torn down.
  bl::stageCurrentCallRoom(container(), std::nullopt);
}

}  // namespace
}  // namespace korvella::dm_page
