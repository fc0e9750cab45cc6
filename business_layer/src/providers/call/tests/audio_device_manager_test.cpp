// Where call audio plays as devices come and go and the user switches by hand; each route reaches the running
// call through the real command service as the device type's index.
#include <gtest/gtest.h>

#include "business_layer/src/providers/call/audio_device_manager.h"
#include "business_layer/src/providers/call/tests/call_room_test_support.h"
#include "tools/testing/log_capture.h"

namespace korvella::bl {
namespace {

using Type = ChimeAudioDeviceType;
using namespace std::chrono_literals;
using video_room::testing::run;
using video_room::testing::settle;

ChimeAudioDevice device(Type type) { return {chime::toString(type), type}; }

class AudioDeviceManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The manager reaches the platform through these replaceable parts. Here they read the
    // fixture's own list, change callback and clock, so a test decides what is plugged in and how
    // much time has passed.
    audioDeviceParts() = {.listDevices = [this]() -> QCoro::Task<std::optional<std::vector<ChimeAudioDevice>>> {
                            // Thrown inside the coroutine, so the manager meets the error when it
                            // awaits the list.
                            if (failListing) throw std::runtime_error("no page");
                            co_return listed;
                          },
                          .watchDevices =
                              [this](std::function<void()> onChange) {
                                changed = std::move(onChange);
                                // The returned function is how the manager stops watching. It
                                // empties `changed`, which is why devicesNow can tell whether
                                // anyone still listens.
                                return std::function<void()>([this] { changed = {}; });
                              },
                          .clock = call.clock};
    // A call must be running for a route to be handed on and recorded.
    call.start(container, "dm1", video_room::RoomType::directMessage);
  }
  // The parts are shared by the whole process and their lambdas hold this fixture, so they are
  // reset before it is destroyed.
  void TearDown() override { audioDeviceParts() = {}; }

  AudioDeviceManager& manager() { return container.notifier(audioDeviceManagerProvider); }
  AudioDeviceState state() { return container.read(audioDeviceManagerProvider); }
  // The platform reports a device change with these outputs listed.
  void devicesNow(std::vector<Type> types) {
    listed.clear();
    for (Type t : types) listed.push_back(device(t));
    ASSERT_TRUE(changed) << "the manager watches the platform's outputs";
    changed();
    settle();
  }
  // Appends to the list without clearing it, so a test that starts more than once clears it first.
  // Asking for the manager builds it, and settling lets its first device check finish.
  void start(std::vector<Type> types) {
    for (Type t : types) listed.push_back(device(t));
    (void)manager();
    settle();
  }
  // The call records each route as "audio:" and an index. Cutting the six characters of the prefix
  // turns "audio:4" into "4"; an empty result means no route was sent.
  std::string lastRoute() const {
    const auto routes = call.calls("audio:");
    return routes.empty() ? std::string() : routes.back().substr(6);
  }

  std::vector<ChimeAudioDevice> listed;
  std::function<void()> changed;
  bool failListing = false;
  testing::CallRoom call;
  provider::Container container;  // goes first: its manager stops watching through `changed`
};

TEST_F(AudioDeviceManagerTest, DevicesComingAndGoingMoveTheRoute) {
  struct Row {
    const char* name;
    std::vector<Type> before;
    std::optional<Type> userChoice;  // switched to by hand before the change
    std::vector<Type> after;
    Type route;
    std::optional<Type> override_;
    bool external;
  };
  // An external device is wired or Bluetooth; `other` in the third row leaves `external` false.
  // Where several are listed, the first in the platform's order leads: in the last row the list
  // turns from Bluetooth first to headset first, and the route follows to the headset.
  const std::vector<Row> rows = {
      {"a headset arriving clears a manual choice",
       {Type::builtInSpeaker},
       Type::builtInEarpiece,
       {Type::builtInSpeaker, Type::wiredHeadset},
       Type::wiredHeadset,
       std::nullopt,
       true},
      {"leaving returns to the default, not the manual choice",
       {Type::bluetooth},
       Type::builtInSpeaker,
       {Type::builtInSpeaker},
       Type::builtInEarpiece,
       std::nullopt,
       false},
      {"a manual speaker survives while a speaker is listed",
       {Type::builtInSpeaker},
       Type::builtInSpeaker,
       {Type::builtInSpeaker, Type::other},
       Type::builtInSpeaker,
       Type::builtInSpeaker,
       false},
      {"a chosen device that vanished falls back to the first external",
       {Type::bluetooth, Type::wiredHeadset},
       Type::bluetooth,
       {Type::wiredHeadset},
       Type::wiredHeadset,
       std::nullopt,
       true},
      {"no devices at all: the default, nothing external",
       {Type::wiredHeadset},
       Type::wiredHeadset,
       {},
       Type::builtInEarpiece,
       std::nullopt,
       false},
      {"unchanged without a choice: the first external leads",
       {Type::bluetooth, Type::wiredHeadset},
       std::nullopt,
       {Type::wiredHeadset, Type::bluetooth},
       Type::wiredHeadset,
       std::nullopt,
       true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a manager without the previous row's override, so the old one is dropped and
    // the list emptied before start builds the next.
    container.invalidate(audioDeviceManagerProvider);
    listed.clear();
    start(row.before);
    if (row.userChoice) {
      // A full second passes first, so the switch cannot fall into the 250 ms in which a repeated
      // switch by hand is ignored.
      call.clock->advance(1s);
      run(manager().setCurrentDeviceType(*row.userChoice, true));
      // Checked before the change, so that a cleared override below is known to come from the
      // device change.
      ASSERT_EQ(state().userManualOverride, row.userChoice);
    }
    devicesNow(row.after);
    EXPECT_EQ(state().audioDeviceType, row.route);
    EXPECT_EQ(state().userManualOverride, row.override_);
    EXPECT_EQ(state().hasOutputDevice, row.external);
    // The state alone is not enough: the running call must have been given the same route, as the
    // index of its type.
    EXPECT_EQ(lastRoute(), std::to_string(int(row.route)));
  }
}

TEST_F(AudioDeviceManagerTest, TheDefaultIsTheEarpieceHandedOnAsFourAndBluetoothAsZero) {
  // Only the speaker is listed, yet the earpiece is the route: the default does not have to be
  // among the listed devices.
  start({Type::builtInSpeaker});
  EXPECT_EQ(state().audioDeviceType, Type::builtInEarpiece);
  EXPECT_EQ(lastRoute(), "4");
  devicesNow({Type::builtInSpeaker, Type::bluetooth});
  EXPECT_EQ(lastRoute(), "0");
}

TEST_F(AudioDeviceManagerTest, ASecondUserSwitchWithin250MsIsDroppedAndLogged) {
  start({Type::builtInSpeaker});
  korvella::testing::LogCapture logs;
  run(manager().setCurrentDeviceType(Type::builtInSpeaker, true));
  // The second switch comes 100 ms after the first and is dropped, so the route stays at the
  // speaker, index 3.
  call.clock->advance(100ms);
  run(manager().setCurrentDeviceType(Type::builtInEarpiece, true));
  EXPECT_EQ(state().audioDeviceType, Type::builtInSpeaker);
  EXPECT_EQ(lastRoute(), "3");
  EXPECT_TRUE(logs.contains("AudioDeviceManager: ignore rapid user switch action within 250ms"));
  // Now 350 ms after the accepted switch and 250 ms after the dropped one, so the third is taken
  // whichever of the two the wait is counted from.
  call.clock->advance(250ms);
  run(manager().setCurrentDeviceType(Type::builtInEarpiece, true));
  EXPECT_EQ(lastRoute(), "4");
}

TEST_F(AudioDeviceManagerTest, ANewDefaultWithBluetoothPresentChangesTheDefaultOnly) {
  start({Type::bluetooth, Type::builtInSpeaker});
  ASSERT_EQ(state().audioDeviceType, Type::bluetooth);
  korvella::testing::LogCapture logs;
  // True makes the speaker the default. Bluetooth keeps the sound, so the new default is only
  // stored until it is needed.
  run(manager().setDefaultAudioDevice(true));
  EXPECT_EQ(manager().defaultDeviceType(), Type::builtInSpeaker);
  EXPECT_EQ(state().audioDeviceType, Type::bluetooth);
  EXPECT_TRUE(logs.contains("AudioDeviceManager: skip setDefaultAudioDevice because external device is active"));
  // Applying the route again is skipped for the same reason: an external device is active and the
  // user has not overridden it.
  run(manager().reapplyCurrentRoute());
  EXPECT_TRUE(logs.contains(
      "AudioDeviceManager: skip reapplyCurrentRoute because external device is active and not overridden"));
  devicesNow({Type::builtInSpeaker});
  EXPECT_EQ(state().audioDeviceType, Type::builtInSpeaker) << "the new default once Bluetooth leaves";
}

TEST_F(AudioDeviceManagerTest, ANewDefaultClearsTheManualChoiceAndApplies) {
  start({Type::builtInSpeaker});
  run(manager().setCurrentDeviceType(Type::builtInSpeaker, true));
  // No time passes after the switch by hand, and the change still applies: the 250 ms wait holds
  // back only switches by the user. False makes the earpiece the default, index 4.
  run(manager().setDefaultAudioDevice(false));
  EXPECT_EQ(state().userManualOverride, std::nullopt);
  EXPECT_EQ(state().audioDeviceType, Type::builtInEarpiece);
  EXPECT_EQ(lastRoute(), "4");
}

TEST_F(AudioDeviceManagerTest, AFailingDeviceListEndsThatCheckAndKeepsTheState) {
  start({Type::wiredHeadset});
  const AudioDeviceState before = state();
  korvella::testing::LogCapture logs;
  failListing = true;
  // An empty list that was read properly would move the route to the earpiece, as in the "no
  // devices at all" row. The failed read must not be taken for one, so all three fields of the
  // state are compared.
  devicesNow({});
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(logs.contains("AudioDeviceManager: device check failed: no page"));
}

}  // namespace
}  // namespace korvella::bl
