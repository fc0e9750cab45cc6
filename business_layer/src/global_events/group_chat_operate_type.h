// What happened to a group chat, as GlobalEventGroupChatOperate tells it.
#pragma once

#include <cstdint>

namespace korvella {

enum class GroupChatOperateType : std::uint8_t { join, quit, disband, kick, apply, admin };

}  // namespace korvella
