// The service's read positions and unread counts of the signed-in user's
// channels. They are known to the service already, so nothing is sent back.
#pragma once

#include "provider/src/provider.h"

namespace channel_message {
class ReadedMessage;
}

namespace korvella::bl {

// Entries apply in order; a position only moves forward, the count is
// replaced, and a count of 0 also clears the mentions.
void handleReadState(provider::Ref& ref, const channel_message::ReadedMessage& payload);

}  // namespace korvella::bl
