// Fills the store links the message store, the live handlers and the
// community state use to reach the pin lists and the bot command lists.
#pragma once

#include "provider/src/provider.h"

namespace korvella::bl {

void installChannelFeatureLinks(provider::Container& container);

}  // namespace korvella::bl
