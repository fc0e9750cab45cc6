// Records of other packages that events carry. The models package (and the
// state packages for the circle and call types) define them; events hold
// them by shared pointer so this header needs only the names.
#pragma once

#include <cstdint>

namespace korvella {

namespace models {
struct MessageStruct;
}
using MessageStruct = models::MessageStruct;
struct CommunityStruct;
struct UserStruct;
struct BotCommand;
struct SelectedSlashCommand;
struct CommentModel;
struct PostModel;
struct QuestionModel;
struct PostPublishProgress;  // the post publisher's progress state (fraction, success)

// Enumerations owned elsewhere; declared here with their underlying type.
enum class LeavingReason : std::uint8_t;
enum class GroupChatOperateType : std::uint8_t;  // join, quit, disband, kick, apply, admin
enum class OperateType : std::uint8_t;           // add, update, delete, refresh item, refresh list

}  // namespace korvella
