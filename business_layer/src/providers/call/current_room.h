// The room of the current call session (`currentRoomIdProvider`, derived from the session) and the call's
// window form.
#pragma once

#include "business_layer/src/providers/call/current_call.h"
#include "provider/src/provider.h"

namespace korvella::bl {

// The call's window form: full, being minimised (its page left while joining), or minimised.
enum class MiniOverlayPageState { none, minimizing, minimized };
extern const provider::StateProvider<MiniOverlayPageState> miniOverlayPageStateProvider;

}  // namespace korvella::bl
