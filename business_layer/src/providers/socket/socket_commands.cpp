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
#include "business_layer/src/providers/online_handler/handle_im_message.h"
#include "business_layer/src/providers/online_handler/handle_read_state.h"
#include "business_layer/src/providers/online_handler/message_event_handlers.h"

namespace korvella::bl {

namespace {

using Cmd = ws::SocketMessageCommand;

// A fresh message of type M with the bytes merged in; bytes that are not such
// a message are refused, so the socket logs and drops the frame.
template <class M>
ws::ProtoMessage decodeAs(QByteArrayView bytes) {
  auto message = std::make_shared<M>();
  if (!message->ParseFromArray(bytes.data(), int(bytes.size())))
    throw std::runtime_error("bytes are not a " + M::descriptor()->full_name());
  return message;
}

template <class M>
SocketDecoderRow decoder(Cmd command) {
  return {command, M::descriptor()->full_name(), &decodeAs<M>};
}

}  // namespace

const std::vector<SocketDecoderRow>& socketDecoderTable() {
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
      {Cmd::tokenExpire, {}, [](QByteArrayView) { return ws::ProtoMessage(); }},
  };
  return rows;
}

// Rows whose handlers are not written yet check the payload's type and stop.
const std::vector<SocketHandlerRow>& socketHandlerTable() {
  static const std::vector<SocketHandlerRow> rows{
      socketRow<channel_message::ChannelMessage>(Cmd::imMessage, &handleImMessage),
      ignoredSocketRow<relation::AddFriendMessage>(Cmd::friendRequest),
      ignoredSocketRow<role::RoleChangeMessage>(Cmd::rolePermissionChange),
      ignoredSocketRow<role::UserRoleChangeMessage>(Cmd::userRoleChanged),
      ignoredSocketRow<role::RolePositionChangeMessage>(Cmd::rolePositionChanged),
      socketRow<channel_message::ReactionMessage>(Cmd::reactMessage, &handleMessageReacted),
      ignoredSocketRow<role::UserRoleCreateMessage>(Cmd::roleCreated),
      ignoredSocketRow<role::UserRoleDelMessage>(Cmd::roleDeleted),
      ignoredSocketRow<role::ChannelOverwrite>(Cmd::channelOverwriteChanged),
      ignoredSocketRow<channel::DelChannelMessage>(Cmd::channelDeleted),
      socketRow<channel_message::ChannelMessage>(Cmd::messageEdited, &handleEditChannelMessage),
      socketRow<channel_message::ReadedMessage>(Cmd::readState, &handleReadState),
      ignoredSocketRow<relation::DelFriendMessage>(Cmd::friendDeleted),
      ignoredSocketRow<user::UpdateUserMessage>(Cmd::userInfoUpdated),
      ignoredSocketRow<community::JoinCommunityMessage>(Cmd::joinCommunityMessage),  // nothing to apply
      ignoredSocketRow<community::JoinCommunityMessage>(Cmd::banMember),
      ignoredSocketRow<community::DissolveCommunityMessage>(Cmd::dissolveCommunityMessage),
      ignoredSocketRow<community::JoinCommunityMessage>(Cmd::userLeaveCommunity),
      ignoredSocketRow<community::UpdateCommunityMessage>(Cmd::communityInfoUpdated),
      ignoredSocketRow<relation::ConfirmFriendMessage>(Cmd::confirmFriend),
      ignoredSocketRow<channel::UpdateChannelMessage>(Cmd::updateChannelMessage),
      socketRow<channel_message::RetractMessage>(Cmd::recallMessage, &handleRecallMessage),
      ignoredSocketRow<channel::AddChannelMessage>(Cmd::addChannelMessage),
      socketRow<channel_message::PinMessage>(Cmd::pinMessage, &handlePinMessage),
      ignoredSocketRow<community::CommunityMemberNotification>(Cmd::communityMemberNotification),
      ignoredSocketRow<channel::ChannelPositionMessage>(Cmd::channelPositionChanged),
      ignoredSocketRow<user::UpdateSettingsMessage>(Cmd::updateSettingsMessage),
      ignoredSocketRow<channel::MediaEventMessage>(Cmd::mediaEventMessage),
      ignoredSocketRow<channel::MoveMediaRoomMember>(Cmd::moveMediaRoomMember),
      socketRow<message::PushNoEntityMessage>(Cmd::noEntityMessageUpdate, &handleNonEntityMessageUpdate),
      ignoredSocketRow<circle::NewCirclePost>(Cmd::newCirclePost),
      ignoredSocketRow<user::ForceOffline>(Cmd::forceOffline),
      ignoredSocketRow<channel::GroupChange>(Cmd::groupChange),
      ignoredSocketRow<circle::NewCirclePost>(Cmd::newForumPost),
      ignoredSocketRow<channel::SecurityChannel>(Cmd::securityChannel),
      socketRow<channel_message::ChangeChannelMessageFlags>(Cmd::changeChannelMessageFlags,
                                                           &handleChangeChannelMessageFlags),
      ignoredSocketRow<community::UpdateCommunityNicknameMessage>(Cmd::communityNicknameChanaged),
      ignoredSocketRow<channel::GroupApplyMessage>(Cmd::groupApplyMessage),
      ignoredSocketRow<channel::UpdateDmChannel>(Cmd::updateDmChannel),
      ignoredSocketRow<report::Ban>(Cmd::ban),
      ignoredSocketRow<message::UserAlreadyRead>(Cmd::userReadMessage),  // nothing to apply
      ignoredSocketRow<activity::ActivityExposed>(Cmd::activityChange),
  };
  return rows;
}

}  // namespace korvella::bl
