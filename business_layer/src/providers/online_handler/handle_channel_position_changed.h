// Channels re-ordered or moved between categories elsewhere.
#pragma once

#include "provider/src/provider.h"

namespace channel {
class ChannelPositionMessage;
}

namespace korvella::bl {

// Each held channel takes the item's category ("0", the top level, when
// absent) and position; the channel list sorts itself.
void handleChannelPositionChanged(provider::Ref& ref, const channel::ChannelPositionMessage& payload);

}  // namespace korvella::bl
