// Records of other packages that events carry. The models package (and the
// state packages for the circle and call types) define them; events hold
// them by shared pointer so this header needs only the names.
#pragma once

#include <cstdint>

namespace korvella {

namespace models {
struct MessageStruct;
struct CommentModel;
struct PostModel;
struct QuestionModel;
}  // namespace models
using MessageStruct = models::MessageStruct;
using CommentModel = models::CommentModel;
using PostModel = models::PostModel;
using QuestionModel = models::QuestionModel;
namespace bl {
enum class OperateType;  // add, delete_, update, refreshItem, refreshList
}
using OperateType = bl::OperateType;
struct CommunityStruct;
struct UserStruct;
struct BotCommand;
struct SelectedSlashCommand;
struct PostPublishProgress;  // the post publisher's progress state (fraction, success)

// Enumerations owned elsewhere; declared here with their underlying type.
enum class LeavingReason : std::uint8_t;
enum class GroupChatOperateType : std::uint8_t;  // join, quit, disband, kick, apply, admin

}  // namespace korvella
