/*
 * Builds the two tables that tie each event-socket command to its protobuf payload and to the
 * handler that applies it. The decoder rows are registered with the socket, so a frame's bytes
 * become a typed message; the handler rows are subscribed on a connection and receive that
 * message. The two tables meet only through the command value and the message type, because an
 * entry drops a payload whose type differs from its own. A command that is to be applied here
 * therefore needs a row in both tables, with the same type.
 */
#include "business_layer/src/providers/socket/socket_commands.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "business_layer/proto_gen/activity.pb.h"
#include "business_layer/proto_gen/channel.pb.h"
#include "business_layer/proto_gen/channel_message.pb.h"
#include "business_layer/proto_gen/circle.pb.h"
#include "business_layer/proto_gen/community.pb.h"
#include "business_layer/proto_gen/message.pb.h"
#include "business_layer/proto_gen/relation.pb.h"
#include "business_layer/proto_gen/report.pb.h"
#include "business_layer/proto_gen/role.pb.h"
#include "business_layer/proto_gen/user.pb.h"
#include "business_layer/src/providers/online_handler/handle_ban.h"
#include "business_layer/src/providers/online_handler/handle_channel_overwrite_changed.h"
#include "business_layer/src/providers/online_handler/handle_channel_position_changed.h"
#include "business_layer/src/providers/online_handler/handle_community_info_updated.h"
#include "business_layer/src/providers/online_handler/handle_community_member_banned.h"
#include "business_layer/src/providers/online_handler/handle_community_nickname_changed.h"
#include "business_layer/src/providers/online_handler/handle_dm_events.h"
#include "business_layer/src/providers/online_handler/handle_friend_events.h"
#include "business_layer/src/providers/online_handler/handle_im_message.h"
#include "business_layer/src/providers/online_handler/handle_media_events.h"
#include "business_layer/src/providers/online_handler/handle_new_circle_post.h"
#include "business_layer/src/providers/online_handler/handle_read_state.h"
#include "business_layer/src/providers/online_handler/message_event_handlers.h"
#include "business_layer/src/providers/online_handler/handle_role_deleted_or_created.h"
#include "business_layer/src/providers/online_handler/handle_role_permission_changed.h"
#include "business_layer/src/providers/online_handler/handle_role_position_changed.h"
#include "business_layer/src/providers/online_handler/handle_update_settings_message.h"
#include "business_layer/src/providers/online_handler/handle_user_role_changed.h"

namespace korvella::bl {

namespace {

using Cmd = ws::SocketMessageCommand;

// A fresh message of type M with the bytes merged in; bytes that are not such
// a message are refused, so the socket logs and drops the frame.
template <class M>
ws::ProtoMessage decodeAs(QByteArrayView bytes) {
  // A shared pointer from the start, because the payload can outlive the dispatch: a handler that
  // runs as a task shares ownership until it ends. An empty view still parses into a message with
  // default fields when M has no required ones. Protobuf also tolerates unknown fields, so a
  // successful parse does not prove that the sender meant an M.
  auto message = std::make_shared<M>();
  if (!message->ParseFromArray(bytes.data(), int(bytes.size())))
    throw std::runtime_error("bytes are not a " + M::descriptor()->full_name());
  // The return converts to the pointer type that all parsers share, so the concrete type is known
  // only at run time from here on. That is why an entry compares typeid before it casts back to
  // its own M.
  return message;
}

// Takes the name function and the parser from the same M, so a row cannot name one message and
// decode another.
template <class M>
SocketDecoderRow decoder(Cmd command) {
  // Only the two function addresses are stored. Nothing is parsed or named while the table is
  // built.
  return {command, &payloadTypeName<M>, &decodeAs<M>};
}

}  // namespace

// Commands are unique here but types repeat: JoinCommunityMessage serves banMember,
// userLeaveCommunity and joinCommunityMessage, so only the command tells those events apart. The
// rows emailVerify, emailRegister and tokenExpire have no partner in socketHandlerTable, so
// subscribeSocketRows does not listen for them.
const std::vector<SocketDecoderRow>& socketDecoderTable() {
  // A function-local static is built on the first call, exactly once even if several threads
  // arrive together, so the table does not depend on the initialisation order of other globals.
  static const std::vector<SocketDecoderRow> rows{
      decoder<channel_message::ChannelMessage>(Cmd::imMessage),
      decoder<relation::AddFriendMessage>(Cmd::friendRequest),
      decoder<role::RoleChangeMessage>(Cmd::rolePermissionChange),
      decoder<role::UserRoleChangeMessage>(Cmd::userRoleChanged),
      decoder<role::RolePositionChangeMessage>(Cmd::rolePositionChanged),
      decoder<channel_message::ReactionMessage>(Cmd::reactMessage),
      decoder<role::UserRoleCreateMessage>(Cmd::roleCreated),
      decoder<role::UserRoleDelMessage>(Cmd::roleDeleted),
      decoder<role::ChannelOverwrite>(Cmd::channelOverwriteChanged),
      decoder<channel_message::ChannelMessage>(Cmd::messageEdited),
      decoder<channel_message::ReadedMessage>(Cmd::readState),
      decoder<channel::DelChannelMessage>(Cmd::channelDeleted),
      decoder<relation::DelFriendMessage>(Cmd::friendDeleted),
      decoder<user::UpdateUserMessage>(Cmd::userInfoUpdated),
      decoder<user::EmailRegisterMessage>(Cmd::emailVerify),
      decoder<community::JoinCommunityMessage>(Cmd::banMember),
      decoder<community::DissolveCommunityMessage>(Cmd::dissolveCommunityMessage),
      decoder<community::JoinCommunityMessage>(Cmd::userLeaveCommunity),
      decoder<user::EmailRegisterMessage>(Cmd::emailRegister),
      decoder<community::UpdateCommunityMessage>(Cmd::communityInfoUpdated),
      decoder<relation::ConfirmFriendMessage>(Cmd::confirmFriend),
      decoder<channel::UpdateChannelMessage>(Cmd::updateChannelMessage),
      decoder<channel_message::RetractMessage>(Cmd::recallMessage),
      decoder<channel::AddChannelMessage>(Cmd::addChannelMessage),
      decoder<community::JoinCommunityMessage>(Cmd::joinCommunityMessage),
      decoder<channel_message::PinMessage>(Cmd::pinMessage),
      decoder<community::CommunityMemberNotification>(Cmd::communityMemberNotification),
      decoder<channel::ChannelPositionMessage>(Cmd::channelPositionChanged),
      decoder<channel::MediaEventMessage>(Cmd::mediaEventMessage),
      decoder<channel::MoveMediaRoomMember>(Cmd::moveMediaRoomMember),
      decoder<message::PushNoEntityMessage>(Cmd::noEntityMessageUpdate),
      decoder<circle::NewCirclePost>(Cmd::newCirclePost),
      decoder<user::ForceOffline>(Cmd::forceOffline),
      decoder<channel::GroupChange>(Cmd::groupChange),
      decoder<circle::NewCirclePost>(Cmd::newForumPost),
      decoder<channel::SecurityChannel>(Cmd::securityChannel),
      decoder<channel_message::ChangeChannelMessageFlags>(Cmd::changeChannelMessageFlags),
      decoder<user::UpdateSettingsMessage>(Cmd::updateSettingsMessage),
      decoder<community::UpdateCommunityNicknameMessage>(Cmd::communityNicknameChanaged),
      decoder<channel::GroupApplyMessage>(Cmd::groupApplyMessage),
      decoder<channel::UpdateDmChannel>(Cmd::updateDmChannel),
      decoder<report::Ban>(Cmd::ban),
      decoder<message::UserAlreadyRead>(Cmd::userReadMessage),
      decoder<activity::ActivityExposed>(Cmd::activityChange),
      // The token-expiry listener needs only the command.
      {Cmd::tokenExpire, [] { return std::string_view(); }, [](QByteArrayView) { return ws::ProtoMessage(); }},
  };
  // The tokenExpire row is written by hand because it has no message type. Its parser ignores the
  // bytes and returns an empty pointer, and an entry made by socketRow returns at once on an empty
  // pointer. A listener for this command must therefore not rely on a payload.
  return rows;
}

// Rows whose handlers are not written yet check the payload's type and stop.
const std::vector<SocketHandlerRow>& socketHandlerTable() {
  // Each row must name the type that the decoder table gives for the same command; on a mismatch
  // the entry returns without a log line and the event is lost quietly. Handlers may be shared:
  // banMember runs the same one as userLeaveCommunity, and newForumPost the same one as
  // newCirclePost. Two handlers take no Ref, so lambdas adapt them. The forceOffline lambda
  // returns its handler's result, which lets socketRow see the result type and watch it if it is a
  // task.
  static const std::vector<SocketHandlerRow> rows{
      socketRow<channel_message::ChannelMessage>(Cmd::imMessage, &handleImMessage),
      socketRow<relation::AddFriendMessage>(Cmd::friendRequest, &handleFriendOperation),
      socketRow<role::RoleChangeMessage>(Cmd::rolePermissionChange, &handleRolePermissionChange),
      socketRow<role::UserRoleChangeMessage>(Cmd::userRoleChanged, &handleUserRoleChanged),
      socketRow<role::RolePositionChangeMessage>(Cmd::rolePositionChanged, &handleRolePositionChanged),
      socketRow<channel_message::ReactionMessage>(Cmd::reactMessage, &handleMessageReacted),
      socketRow<role::UserRoleCreateMessage>(Cmd::roleCreated, &handleRoleCreated),
      socketRow<role::UserRoleDelMessage>(Cmd::roleDeleted, &handleRoleDeleted),
      socketRow<role::ChannelOverwrite>(Cmd::channelOverwriteChanged, &handleChannelOverwriteChanged),
      socketRow<channel::DelChannelMessage>(Cmd::channelDeleted, &handleChannelDeleted),
      socketRow<channel_message::ChannelMessage>(Cmd::messageEdited, &handleEditChannelMessage),
      socketRow<channel_message::ReadedMessage>(Cmd::readState, &handleReadState),
      socketRow<relation::DelFriendMessage>(Cmd::friendDeleted, &handleFriendDeleted),
      socketRow<user::UpdateUserMessage>(Cmd::userInfoUpdated, &handleUserInfoUpdated),
      ignoredSocketRow<community::JoinCommunityMessage>(Cmd::joinCommunityMessage),  // nothing to apply
      socketRow<community::JoinCommunityMessage>(Cmd::banMember, &handleUserLeaveCommunity),
      socketRow<community::DissolveCommunityMessage>(Cmd::dissolveCommunityMessage, &handleDissolveCommunityMessage),
      socketRow<community::JoinCommunityMessage>(Cmd::userLeaveCommunity, &handleUserLeaveCommunity),
      socketRow<community::UpdateCommunityMessage>(Cmd::communityInfoUpdated, &handleCommunityInfoUpdated),
      socketRow<relation::ConfirmFriendMessage>(Cmd::confirmFriend, &handleConfirmFriend),
      socketRow<channel::UpdateChannelMessage>(Cmd::updateChannelMessage, &handleUpdateChannelMessage),
      socketRow<channel_message::RetractMessage>(Cmd::recallMessage, &handleRecallMessage),
      socketRow<channel::AddChannelMessage>(Cmd::addChannelMessage, &handleAddChannelMessage),
      socketRow<channel_message::PinMessage>(Cmd::pinMessage, &handlePinMessage),
      socketRow<community::CommunityMemberNotification>(Cmd::communityMemberNotification,
                                                      &handleCommunityMemberNotification),
      socketRow<channel::ChannelPositionMessage>(Cmd::channelPositionChanged, &handleChannelPositionChanged),
      socketRow<user::UpdateSettingsMessage>(Cmd::updateSettingsMessage, &handleUpdateSettingsMessage),
      socketRow<channel::MediaEventMessage>(Cmd::mediaEventMessage, &handleMediaEventMessage),
      socketRow<channel::MoveMediaRoomMember>(
          Cmd::moveMediaRoomMember,
          [](provider::Ref&, const channel::MoveMediaRoomMember& p) { handleMoveMediaRoomMember(p); }),
      socketRow<message::PushNoEntityMessage>(Cmd::noEntityMessageUpdate, &handleNonEntityMessageUpdate),
      socketRow<circle::NewCirclePost>(Cmd::newCirclePost, &handleNewCirclePost),
      socketRow<user::ForceOffline>(Cmd::forceOffline,
                                    [](provider::Ref&, const user::ForceOffline& p) { return handleForceOffline(p); }),
      socketRow<channel::GroupChange>(Cmd::groupChange, &handleGroupChange),
      socketRow<circle::NewCirclePost>(Cmd::newForumPost, &handleNewCirclePost),
      socketRow<channel::SecurityChannel>(Cmd::securityChannel, &handleSecurityChannel),
      socketRow<channel_message::ChangeChannelMessageFlags>(Cmd::changeChannelMessageFlags,
                                                           &handleChangeChannelMessageFlags),
      socketRow<community::UpdateCommunityNicknameMessage>(Cmd::communityNicknameChanaged,
                                                         &handleCommunityNicknameChanged),
      socketRow<channel::GroupApplyMessage>(Cmd::groupApplyMessage, &handleGroupApplyMessage),
      socketRow<channel::UpdateDmChannel>(Cmd::updateDmChannel, &handleUpdateDmChannel),
      socketRow<report::Ban>(Cmd::ban, &handleBan),
      ignoredSocketRow<message::UserAlreadyRead>(Cmd::userReadMessage),  // nothing to apply
      socketRow<activity::ActivityExposed>(Cmd::activityChange, &handleActivityExposedChanged),
  };
  // Returned by reference on purpose: subscribeSocketRows captures a reference to each row's
  // entry, so the rows must keep their address while a subscription lives. A copy that went out of
  // scope would leave those references dangling.
  return rows;
}

}  // namespace korvella::bl
