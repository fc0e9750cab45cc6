/*
 * Defines the provider of the call's window form, kept alive so that "minimizing" survives while
 * nobody watches it.
 */
#include "business_layer/src/providers/call/current_room.h"

namespace korvella::bl {

const provider::NotifierProvider<MiniOverlayPageState> miniOverlayPageStateProvider{"miniOverlayPageStateProvider",
                                                                                  provider::Lifetime::keepAlive};

}  // namespace korvella::bl
