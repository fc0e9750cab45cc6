// The call as the call side's tests drive it: scripted engines behind the real command service. `events` is what
// the engines did in order ("join <room>", or with `describeMedia` "join <room> camera|no-camera
// microphone|no-microphone"; "leave <room>"; "deafen"), `leaves` every hang-up the call side asked for (read
// from its log line), `failure` fails the joins, and a leave can be held open while the room is still closing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/utils/call/video_room.h"
#include "extensions/src/logger.h"
#include "video_room/src/application/video_room_command_service.h"
#include "video_room/tests/support/call_test_support.h"

namespace korvella::call::testing {

class ScriptedCall final {
 public:
  explicit ScriptedCall(bool describeMedia = false) {
    if (describeMedia)
      engines.script->describeJoin = [](const video_room::EngineSessionConfig& c) {
        return "join " + c.channelId + (c.cameraOn ? " camera" : " no-camera") +
               (c.microphoneOn ? " microphone" : " no-microphone");
      };
    log::addSink(&collect, this);
  }
  ~ScriptedCall() { log::removeSink(&collect, this); }
  ScriptedCall(const ScriptedCall&) = delete;
  ScriptedCall& operator=(const ScriptedCall&) = delete;

  // The engine maker for `videoRoomServiceParts`.
  video_room::EngineFactory::Maker maker() { return engines.maker(); }

  void holdLeave(bool on) {
    auto& gate = engines.script->leaveGate;
    if (on && !gate) gate = std::make_shared<video_room::testing::Gate>();
    if (!on && gate) {
      auto open = std::move(gate);
      open->open();
    }
  }
  // No start of the command service is still on its way.
  bool idle() const { return starts == startsEnded; }

  static std::string field(std::string_view line, std::string_view key) {
    const std::string tag = " " + std::string(key) + "=";
    const auto at = line.find(tag);
    if (at == std::string_view::npos) return {};
    const auto from = at + tag.size();
    return std::string(line.substr(from, line.find(' ', from) - from));
  }

  video_room::testing::ScriptedEngines engines;
  std::vector<std::string>& events = engines.script->journal;
  std::exception_ptr& failure = engines.script->joinFailure;
  std::vector<HangupRequest> leaves;

 private:
  static void collect(log::Level, std::string_view line, void* self) {
    auto* call = static_cast<ScriptedCall*>(self);
    if (line.find("[VideoRoom][vr.session.initialize.started]") != std::string_view::npos) ++call->starts;
    if (line.find("[VideoRoom][vr.session.initialize.succeeded]") != std::string_view::npos ||
        line.find("message=command_service_initialize_failed") != std::string_view::npos)
      ++call->startsEnded;
    if (line.find("[VideoRoom][vr.leave.requested]") == std::string_view::npos ||
        line.find("message=hangup_executor_started") == std::string_view::npos)
      return;
    HangupRequest r;
    r.targetChannelId = field(line, "targetChannelId");
    r.reason = static_cast<LeavingReason>(std::stoi(field(line, "reason")));
    const std::string source = field(line, "source");
    r.source = source == "user" ? HangupSource::user : source == "silent" ? HangupSource::silent : HangupSource::system;
    r.showCallEndedNotice = field(line, "showToast") == "true";
    call->leaves.push_back(r);
  }
  int starts = 0;
  int startsEnded = 0;
};

}  // namespace korvella::call::testing
