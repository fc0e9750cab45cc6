// Keep-alive links that let a provider keep its state after its last
// watcher leaves, until sign-out, for a time, or until a channel is left.
// Each call opens one link; the subscription (and timer) it needs is
// cancelled when the provider is disposed. Closing a link only allows the
// container to dispose the provider once nobody watches it.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "provider/src/provider.h"

namespace korvella::bl {

void cacheUntilLogout(provider::Ref& ref);
// Closes after `duration`, or earlier on sign-out.
void cacheFor(provider::Ref& ref, std::chrono::milliseconds duration);
// Closes when that channel is left; any channel when none is given.
void cacheForChannelExit(provider::Ref& ref, std::optional<std::string> channelId = std::nullopt);

}  // namespace korvella::bl
