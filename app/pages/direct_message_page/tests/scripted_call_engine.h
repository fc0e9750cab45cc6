// The call as the page's tests drive it: the call side's scripted call, its joins described with their media
// switches, installed for the command service while it lives.
#pragma once

#include "app/utils/call/tests/scripted_call.h"

namespace korvella::dm_page::testing {

class ScriptedCallEngine final {
 public:
  ScriptedCallEngine() { video_room::videoRoomServiceParts() = {call.maker(), nullptr, nullptr}; }
  ~ScriptedCallEngine() { video_room::videoRoomServiceParts() = {}; }
  ScriptedCallEngine(const ScriptedCallEngine&) = delete;
  ScriptedCallEngine& operator=(const ScriptedCallEngine&) = delete;

  void holdLeave(bool on) { call.holdLeave(on); }

  call::testing::ScriptedCall call{true};
  std::vector<std::string>& events = call.events;
  std::vector<call::HangupRequest>& leaves = call.leaves;
};

}  // namespace korvella::dm_page::testing
