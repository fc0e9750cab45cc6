// The room of the current call session: the channel id of the call, or none
// while no call runs. The call engine sets it; event handlers only read it.
#pragma once

#include <optional>
#include <string>

#include "provider/src/provider.h"

namespace korvella::bl {

extern const provider::StateProvider<std::optional<std::string>> currentRoomIdProvider;

}  // namespace korvella::bl

namespace korvella::bl {

// The call's window form: full, being minimised (its page left while joining), or minimised.
enum class MiniOverlayPageState { none, minimizing, minimized };
extern const provider::StateProvider<MiniOverlayPageState> miniOverlayPageStateProvider;

}  // namespace korvella::bl
