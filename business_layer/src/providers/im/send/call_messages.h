// Call messages answered by this device, and read receipts of self-destructing
// messages that failed earlier.
#pragma once

#include <string>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace korvella::bl {

// Marks the call of a window message as answered (the callee's, or one's own
// in a group chat) and keeps its call data; a refusal raises and changes nothing.
QCoro::Task<> sendOnCall(provider::Container& container, std::string channelId, std::string messageIdText);

// Sends the stored receipts again, one at a time; each accepted one is dropped,
// each failure stays for the next start. Never raises.
QCoro::Task<> retryPendingDestructReads();

}  // namespace korvella::bl
