// The room of the current call session (`currentRoomIdProvider`, derived from the session) and the call's
// window form.
#pragma once

#include "business_layer/src/providers/call/current_call.h"
#include "provider/src/provider.h"

namespace korvella::bl {

// The call's window form: shown, or being minimised into the overlay.
enum class CallMiniState { idle, minimizing };

class MiniOverlayPageState : public provider::Notifier<CallMiniState> {
 public:
  using State = CallMiniState;
  State build(provider::Ref&) override { return CallMiniState::idle; }
  void minimizing() { setState(CallMiniState::minimizing); }
  void exitMinimize() { setState(CallMiniState::idle); }
};
extern const provider::NotifierProvider<MiniOverlayPageState> miniOverlayPageStateProvider;

}  // namespace korvella::bl
