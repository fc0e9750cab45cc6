// A running call for the call-room tests: the real command service over the scripted engine (the meeting-service
// engine is not on this machine), a clock the test moves, and a connectivity service that stays connected.
#pragma once

#include <QtCore/QUrl>

#include <chrono>
#include <memory>
#include <string>

#include "data_access_layer/src/http/connectivity_service.h"
#include "video_room/src/application/video_room_command_service.h"
#include "video_room/tests/support/call_test_support.h"

namespace korvella::bl::testing {

class AlwaysOnline final : public dal::ConnectivitySource {
 public:
  QStringList current() override { return {"wifi"}; }
};

struct CallRoom {
  CallRoom() {
    // Nothing answers there, and nothing has to: the source never reports a loss.
    connectivity = std::make_unique<dal::ConnectivityService>(
        std::make_unique<AlwaysOnline>(), QUrl("http://127.0.0.1:9/health_check"), std::chrono::milliseconds(200));
    video_room::videoRoomServiceParts() = {engines.maker(), clock, connectivity.get()};
  }
  ~CallRoom() { video_room::videoRoomServiceParts() = {}; }

  // Joins `room` in `container` with the local participant "local" of user `userId`.
  void start(provider::Container& container, const std::string& room, video_room::RoomType type, bool cameraOn = false,
             const std::string& userId = "42") {
    video_room::VideoRoomStart s;
    s.roomId = room;
    s.roomType = type;
    s.traceId = "t-" + room;
    s.cameraOn = cameraOn;
    s.getCurrentUser = [userId] { return video_room::RoomMember{userId, "user " + userId, ""}; };
    video_room::testing::run(container.notifier(video_room::videoRoomCommandServiceProvider).initialize(std::move(s)));
    video_room::testing::settle();
  }
  // The engine's calls of one kind ("audio:", "share:", "camera:").
  std::vector<std::string> calls(const std::string& prefix) const {
    std::vector<std::string> out;
    if (engines.last)
      for (const auto& c : engines.last->calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

  video_room::testing::ScriptedEngines engines;
  std::shared_ptr<video_room::testing::ManualClock> clock = std::make_shared<video_room::testing::ManualClock>();
  std::unique_ptr<dal::ConnectivityService> connectivity;
};

}  // namespace korvella::bl::testing
