// The call state the handlers record, over user 42's real boxes.
#include <gtest/gtest.h>

#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/im/tests/im_test_support.h"

namespace korvella::bl {
namespace {

api::MediaUserStruct user(const std::string& id, int64_t video = 0) {
  api::MediaUserStruct u;
  u.userId = id;
  u.videoActive = video;
  return u;
}

class CallStateTest : public testing::ImTest {};

TEST_F(CallStateTest, RememberedCallOutlivesTheStoreAndClears) {
  container().notifier(offlineCallStateProvider("7002")).onMeetingMessage("880");
  container().notifier(offlineCallStateProvider("7002")).onMeetingMessage();  // keeps the known message
  testing::settle(3);
  provider::Container fresh;
  EXPECT_EQ(fresh.read(offlineCallStateProvider("7002")), (OfflineCall{true, "880"})) << "read back from the box";
  fresh.notifier(offlineCallStateProvider("7002")).clear();
  testing::settle(3);
  provider::Container again;
  EXPECT_FALSE(again.read(offlineCallStateProvider("7002")).active);
}

TEST_F(CallStateTest, LastAttendeeOutEndsCallInfoAndRememberedCall) {
  auto& c = container();
  installCallStateLinks(c);
  c.notifier(callInfoProvider("7002")).updateState({.ownerId = "7", .messageId = "880", .cameraOn = true});
  auto& attendees = c.notifier(callAttendeesProvider("7002"));
  attendees.addMediaUsers(user("7"));
  attendees.addMediaUsers(user("8"));
  attendees.addMediaUsers(user("7", 1));  // replaces, does not append
  ASSERT_EQ(c.read(callAttendeesProvider("7002")).users.size(), 2u);
  EXPECT_EQ(c.read(callAttendeesProvider("7002")).users[0].videoActive, 1);
  EXPECT_TRUE(storeLinks().isDmInCall("7002")) << "a conversation with attendees has a running call";
  attendees.removeMediaUsers("7");
  EXPECT_TRUE(c.read(offlineCallStateProvider("7002")).active);
  attendees.removeMediaUsers("8");
  EXPECT_FALSE(storeLinks().isDmInCall("7002"));
  EXPECT_EQ(c.read(callInfoProvider("7002")), CallInfoState{});
  EXPECT_FALSE(c.read(callAttendeesProvider("7002")).joined);
}

}  // namespace
}  // namespace korvella::bl
