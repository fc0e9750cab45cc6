// Why this device leaves a call; the hang-up processor picks its steps by it.
#pragma once

#include <cstdint>

namespace korvella {

enum class LeavingReason : std::uint8_t { displace, endCall, hangUp, kicked, logout, networkIssues, notificationEnd };

}  // namespace korvella
