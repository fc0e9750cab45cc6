// When a call holds the camera, so the QR scanner is refused.
#include <gtest/gtest.h>

#include "app/components/media/src/permission_hooks.h"
#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/call/current_room.h"

namespace korvella::components {
namespace {

TEST(CameraOpenInCall, OnlyALiveCallWithTheCameraOn) {
  using L = bl::CallLifecycleState;
  // Joining and reconnecting count as alive along with joined. Leaving and ended do not, even
  // while the room's camera flag is still set, so the flag alone cannot decide.
  struct Case {
    const char* name;
    L lifecycle;
    bool cameraOn;
    bool want;
  };
  const Case cases[] = {
      {"no call", L::idle, true, false},
      {"joined, camera off", L::joined, false, false},
      {"joined, camera on", L::joined, true, true},
      {"joining, camera on", L::joining, true, true},
      {"reconnecting, camera on", L::reconnecting, true, true},
      {"leaving, camera still flagged", L::leaving, true, false},
      {"ended, camera still flagged", L::ended, true, false},
  };
  for (const auto& c : cases) {
    // A new container for each case, so no session or camera flag carries over from the one
    // before.
    provider::Container container;
    bl::CallSessionState session;
    session.lifecycle = c.lifecycle;
    // The session's room id picks which room's call info is read, so it has to match the id
    // updated below.
    session.roomId = "7002";
    container.notifier(bl::currentCallSessionProvider).update([&](const auto&) { return session; });
    container.notifier(bl::callInfoProvider("7002")).updateState({.cameraOn = c.cameraOn});
    // Another room's camera says nothing about this call.
    container.notifier(bl::callInfoProvider("9")).updateState({.cameraOn = true});
    EXPECT_EQ(cameraOpenInCall(container), c.want) << c.name;
  }
}

TEST(CameraOpenInCall, ASessionWithoutARoomHasNoCamera) {
  provider::Container container;
  bl::CallSessionState session;
  session.lifecycle = bl::CallLifecycleState::joined;
  container.notifier(bl::currentCallSessionProvider).update([&](const auto&) { return session; });
  // The call is joined, but with no room id there is no call info to look up, so the answer is no.
  EXPECT_FALSE(cameraOpenInCall(container));
  // Staging supplies the room while the session itself stays as it was. With that room's camera
  // on, the same call now holds the camera.
  bl::stageCurrentCallRoom(container, "7002");
  container.notifier(bl::callInfoProvider("7002")).updateState({.cameraOn = true});
  EXPECT_TRUE(cameraOpenInCall(container));
}

}  // namespace
}  // namespace korvella::components
