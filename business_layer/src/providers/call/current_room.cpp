#include "business_layer/src/providers/call/current_room.h"

namespace korvella::bl {

const provider::StateProvider<MiniOverlayPageState> miniOverlayPageStateProvider{
    "miniOverlayPageStateProvider", MiniOverlayPageState::none, provider::Lifetime::keepAlive};

}  // namespace korvella::bl
