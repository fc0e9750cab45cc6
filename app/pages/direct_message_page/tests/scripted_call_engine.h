// The call as the page's tests drive it: scripted engines behind the real command service, the joins and leaves
// they did in order, the hang-ups the page asked for (their log line), and a leave that can be held open to look
// at the page while the room is still closing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/utils/call/video_room.h"
#include "extensions/src/logger.h"
#include "video_room/src/application/video_room_command_service.h"
#include "video_room/tests/support/call_test_support.h"

namespace korvella::dm_page::testing {

class ScriptedCallEngine final {
 public:
  ScriptedCallEngine() {
    engines.script->describeJoin = [](const video_room::EngineSessionConfig& c) {
      return "join " + c.channelId + (c.cameraOn ? " camera" : " no-camera") +
             (c.microphoneOn ? " microphone" : " no-microphone");
    };
    video_room::videoRoomServiceParts() = {engines.maker(), nullptr, nullptr};
    log::addSink(&collect, this);
  }
  ~ScriptedCallEngine() {
    log::removeSink(&collect, this);
    video_room::videoRoomServiceParts() = {};
  }
  ScriptedCallEngine(const ScriptedCallEngine&) = delete;
  ScriptedCallEngine& operator=(const ScriptedCallEngine&) = delete;

  void holdLeave(bool on) {
    auto& gate = engines.script->leaveGate;
    if (on && !gate) gate = std::make_shared<video_room::testing::Gate>();
    if (!on && gate) {
      auto open = std::move(gate);
      open->open();
    }
  }

  video_room::testing::ScriptedEngines engines;
  std::vector<std::string>& events = engines.script->journal;
  std::vector<call::HangupRequest> leaves;

 private:
  static std::string field(std::string_view line, std::string_view key) {
    const std::string tag = " " + std::string(key) + "=";
    const auto at = line.find(tag);
    if (at == std::string_view::npos) return {};
    const auto from = at + tag.size();
    return std::string(line.substr(from, line.find(' ', from) - from));
  }
  static void collect(log::Level, std::string_view line, void* self) {
    if (line.find("[VideoRoom][vr.hangup]") == std::string_view::npos) return;
    call::HangupRequest r;
    r.targetChannelId = field(line, "targetChannelId");
    r.reason = static_cast<LeavingReason>(std::stoi(field(line, "reason")));
    r.source = static_cast<call::HangupSource>(std::stoi(field(line, "source")));
    static_cast<ScriptedCallEngine*>(self)->leaves.push_back(r);
  }
};

}  // namespace korvella::dm_page::testing
