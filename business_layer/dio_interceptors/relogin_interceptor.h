// Connects the main client's re-login interceptor to the event bus: every
// request that fails with HTTP 401 fires GlobalEventUnauthorized(tokenExpired).
#pragma once

#include <functional>

namespace korvella::bl {

// The hook the data layer calls on a 401.
std::function<void()> unauthorizedHook();

// Adds the re-login interceptor to the main client (kept on every rebuild).
void installReLoginInterceptor();

}  // namespace korvella::bl
