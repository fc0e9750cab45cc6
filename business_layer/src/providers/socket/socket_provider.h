// The provider that keeps every event-socket handler subscribed while it is
// watched. The signed-in home screen watches it, so events are applied only
// while that screen exists; frames in between are dropped by the socket and
// fetched again by the offline catch-up.
#pragma once

#include "provider/src/provider.h"

namespace korvella::ws {
class SocketConnection;
}

namespace korvella::bl {

// The connection the handlers listen on: the process-wide one unless a
// container overrides it.
extern const provider::Provider<ws::SocketConnection*> socketConnectionProvider;

// "socketProvider": while watched, one subscription per handled command plus
// the client-id listener that fires GlobalEventReady. Disposal cancels them
// and leaves the socket open.
extern const provider::Provider<ws::SocketConnection*> socketProvider;

// Tells the socket which payload message each command carries. Called once at
// start-up, before any connection opens.
void registerProtocolBufferParsers();

}  // namespace korvella::bl
