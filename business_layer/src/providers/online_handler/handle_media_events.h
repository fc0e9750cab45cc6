// Call-room life reported over the event socket: who is in a room, join and
// leave sounds for the user's own room, the incoming-call overlay, the host,
// expiry tips and the end of a room.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "business_layer/src/providers/call/call_state.h"
#include "provider/src/provider.h"

namespace channel {
class MediaEventMessage;
class MoveMediaRoomMember;
}  // namespace channel

namespace korvella::bl {

// How long after a leave on this device the service's events for that room
// still belong to the old session: 0 ≤ now − leave ≤ this, both ends included.
inline constexpr int64_t kRecentLocalLeaveWindowMs = 8000;

// The device clock in milliseconds since the epoch; tests replace it.
std::function<int64_t()>& mediaEventClock();

// Throws std::invalid_argument for an event name outside MediaEventName.
void handleMediaEventMessage(provider::Ref& ref, const channel::MediaEventMessage& payload);
void handleMoveMediaRoomMember(const channel::MoveMediaRoomMember& payload);

bool _isRecentlyLeft(provider::Ref& ref, const std::string& roomId);
// Why a destroyed event must not tear down the session, or none to apply it.
std::optional<std::string> resolveDestroyedIgnoreReason(const std::string& roomId,
                                                        const std::optional<std::string>& currentRoomId, int64_t nowMs,
                                                        const CallSessionState& session);

}  // namespace korvella::bl
