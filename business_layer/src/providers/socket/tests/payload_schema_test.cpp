// Checks the payload messages against a table of (message, field, tag, wire
// type) taken from the wire format, with protoc's raw decoder as the reader:
// a wrong tag survives any round trip through the generated classes, not this.
#include <gtest/gtest.h>

#include <QtCore/QProcess>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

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

namespace pb = google::protobuf;

namespace {

// One expected field of one message. The schema test keys these rows by (message, field), so a
// pair may appear once, and `message` has to be spelled as the descriptor's full_name() gives it:
// package, then any enclosing messages, then the name, joined by dots.
struct WireField {
  const char* message;
  // Compared with the descriptor's json_name(), not its name(): a field declared as message_id
  // matches the row "messageId".
  const char* field;  // as the wire format names it
  // The field number that has to appear in the encoded bytes. Gaps are allowed:
  // message.MessageDescription goes from 5 to 7.
  int tag;
  int wireType;  // 0 varint, 1 64-bit, 2 length-delimited (also packed lists and maps), 5 32-bit
};

// clang-format off
const WireField kWireFormat[] = {
  {"channel_message.ChannelMessage", "messageId", 1, 0},
  {"channel_message.ChannelMessage", "channelId", 2, 0},
  {"channel_message.ChannelMessage", "content", 3, 2},
  {"channel_message.ChannelMessage", "type", 4, 0},
  {"channel_message.ChannelMessage", "author", 5, 2},
  {"channel_message.ChannelMessage", "attachments", 6, 2},
  {"channel_message.ChannelMessage", "nonce", 7, 0},
  {"channel_message.ChannelMessage", "reference", 8, 2},
  {"channel_message.ChannelMessage", "flags", 9, 0},
  {"channel_message.ChannelMessage", "communityId", 10, 0},
  {"channel_message.ChannelMessage", "retractId", 11, 0},
  {"channel_message.ChannelMessage", "mentions", 12, 2},
  {"channel_message.ChannelMessage", "mentionRoles", 13, 2},
  {"channel_message.ChannelMessage", "call", 14, 2},
  {"channel_message.ChannelMessage", "components", 15, 2},
  {"channel_message.ChannelMessage", "channelType", 16, 0},
  {"channel_message.ChannelMessage", "cross", 17, 2},
  {"channel_message.ChannelMessage", "ttl", 18, 0},
  {"channel_message.ChannelMessage.Attachment", "id", 1, 0},
  {"channel_message.ChannelMessage.Attachment", "filename", 2, 2},
  {"channel_message.ChannelMessage.Attachment", "url", 3, 2},
  {"channel_message.ChannelMessage.Attachment", "contentType", 4, 2},
  {"channel_message.ChannelMessage.Attachment", "size", 5, 0},
  {"channel_message.ChannelMessage.Attachment", "width", 6, 0},
  {"channel_message.ChannelMessage.Attachment", "height", 7, 0},
  {"channel_message.ChannelMessage.Attachment", "thumbnail", 8, 2},
  {"channel_message.ChannelMessage.Attachment", "durationSecs", 9, 1},
  {"channel_message.ChannelMessage.Attachment", "blurHash", 10, 2},
  {"channel_message.ChannelMessage.Reference", "messageId", 1, 0},
  {"channel_message.ChannelMessage.Reference", "type", 2, 0},
  {"channel_message.ChannelMessage.Reference", "channelId", 3, 0},
  {"channel_message.ChannelMessage.Reference", "communityId", 4, 0},
  {"channel_message.ChannelMessage.Call", "startedAt", 1, 0},
  {"channel_message.ChannelMessage.Call", "endedAt", 2, 0},
  {"channel_message.ChannelMessage.Cross", "messageId", 1, 0},
  {"channel_message.ChannelMessage.Cross", "channelId", 2, 0},
  {"channel_message.ChannelMessage.Cross", "channelName", 3, 2},
  {"channel_message.ChannelMessage.Cross", "communityId", 4, 0},
  {"channel_message.ChannelMessage.Cross", "communityName", 5, 2},
  {"channel_message.ChannelMessage.Cross", "communityIcon", 6, 2},
  {"user.UserMessage", "userId", 1, 0},
  {"user.UserMessage", "username", 2, 2},
  {"user.UserMessage", "nickname", 3, 2},
  {"user.UserMessage", "avatar", 4, 2},
  {"user.UserMessage", "communityNickname", 5, 2},
  {"user.UserMessage", "bot", 6, 0},
  {"user.UserMessage", "avatarNft", 7, 2},
  {"user.UserMessage", "flags", 8, 0},
  {"channel_message.ChangeChannelMessageFlags", "messageId", 1, 0},
  {"channel_message.ChangeChannelMessageFlags", "channelId", 2, 0},
  {"channel_message.ChangeChannelMessageFlags", "flags", 3, 0},
  {"channel_message.RetractMessage", "messageId", 1, 0},
  {"channel_message.RetractMessage", "channelId", 2, 0},
  {"channel_message.RetractMessage", "retractId", 3, 0},
  {"channel_message.PinMessage", "pinListId", 1, 0},
  {"channel_message.PinMessage", "messageId", 2, 0},
  {"channel_message.PinMessage", "channelId", 3, 0},
  {"channel_message.PinMessage", "enable", 4, 0},
  {"channel_message.PinMessage", "pinId", 5, 0},
  {"channel_message.ReactionMessage", "messageId", 1, 0},
  {"channel_message.ReactionMessage", "channelId", 2, 0},
  {"channel_message.ReactionMessage", "userId", 3, 0},
  {"channel_message.ReactionMessage", "reaction", 4, 2},
  {"channel_message.ReactionMessage.Reaction", "name", 1, 2},
  {"channel_message.ReactionMessage.Reaction", "enable", 2, 0},
  {"channel_message.ReactionMessage.Reaction", "clear", 3, 0},
  {"channel_message.ReadedMessage", "list", 1, 2},
  {"channel_message.ReadedMessage.Readed", "id", 1, 0},
  {"channel_message.ReadedMessage.Readed", "lastMessageId", 2, 0},
  {"channel_message.ReadedMessage.Readed", "count", 3, 0},
  {"channel_message.ReadedMessage.Readed", "communityId", 4, 0},
  {"message.UserAlreadyRead", "channelId", 1, 0},
  {"message.UserAlreadyRead", "messageIds", 2, 2},
  {"message.UserAlreadyRead", "userId", 3, 0},
  {"message.PushNoEntityMessage", "time", 1, 0},
  {"message.PushNoEntityMessage", "userId", 2, 0},
  {"message.PushNoEntityMessage", "channelId", 3, 0},
  {"message.PushNoEntityMessage", "messageId", 4, 0},
  {"message.PushNoEntityMessage", "communityId", 5, 0},
  {"message.PushNoEntityMessage", "channelType", 6, 0},
  {"message.PushNoEntityMessage", "deleted", 7, 0},
  {"message.PushNoEntityMessage", "deletedUser", 8, 2},
  {"message.PushNoEntityMessage", "content", 9, 2},
  {"activity.ActivityExposed", "channelId", 1, 0},
  {"circle.NewCirclePost", "postId", 1, 0},
  {"circle.NewCirclePost", "userId", 2, 0},
  {"circle.NewCirclePost", "channelId", 3, 0},
  {"circle.NewCirclePost", "communityId", 4, 0},
  {"message.PullOffline", "pullTime", 1, 0},
  {"message.PullOffline", "description", 2, 2},
  {"message.PullOffline", "channelData", 3, 2},
  {"message.PullOffline", "channelReadList", 4, 2},
  {"message.PullOffline", "notPullThreshold", 5, 0},
  {"message.PullOffline", "channelReadListV2", 6, 2},
  {"message.ChannelMessageData", "entity", 1, 2},
  {"message.ChannelMessageData", "noEntity", 2, 2},
  {"message.ChannelMessageData", "mention", 3, 2},
  {"message.MessageInfo", "mType", 1, 0},
  {"message.MessageInfo", "messageId", 2, 0},
  {"message.MessageInfo", "userId", 3, 0},
  {"message.MessageInfo", "mentions", 4, 2},
  {"message.MessageInfo", "mentionRoles", 5, 2},
  {"message.MessageInfo", "communityId", 6, 0},
  {"message.MessageInfo", "displayRoleId", 7, 2},
  {"message.MessageInfo", "id", 8, 0},
  {"message.MessageInfo", "ttl", 9, 0},
  {"message.MessageDescription", "userId", 1, 0},
  {"message.MessageDescription", "content", 2, 2},
  {"message.MessageDescription", "mentions", 3, 2},
  {"message.MessageDescription", "messageId", 4, 0},
  {"message.MessageDescription", "contentType", 5, 0},
  {"message.MessageDescription", "deleted", 7, 0},
  {"message.MessageDescription", "deletedUser", 8, 2},
  {"message.MessageDescription", "recall", 9, 0},
  {"message.MessageDescription", "attachments", 10, 2},
  {"message.MessageDescription", "ttl", 11, 0},
  {"user.UpdateSettingsMessage", "userId", 1, 0},
  {"user.UpdateSettingsMessage", "communitySorted", 2, 2},
  {"user.UpdateSettingsMessage", "communities", 3, 2},
  {"user.UpdateSettingsMessage", "friendRequest", 4, 0},
  {"user.UpdateSettingsMessage", "media", 5, 2},
  {"user.UpdateSettingsMessage.Communities", "communityId", 1, 0},
  {"user.UpdateSettingsMessage.Communities", "allowDm", 2, 0},
  {"user.UpdateSettingsMessage.Communities", "mobilePush", 3, 0},
  {"user.UpdateSettingsMessage.Communities", "communityNotification", 4, 0},
  {"user.UpdateSettingsMessage.Communities", "channels", 5, 0},
  {"user.UpdateSettingsMessage.Communities", "suppressEveryone", 6, 0},
  {"user.UpdateSettingsMessage.Communities", "suppressAllMentions", 7, 0},
  {"user.UpdateSettingsMessage.Communities", "communityMute", 8, 2},
  {"user.UpdateSettingsMessage.Communities", "channelOverride", 9, 2},
  {"user.UpdateSettingsMessage.Communities", "claimedRole", 10, 0},
  {"user.UpdateSettingsMessage.ChannelOverride", "channelId", 1, 0},
  {"user.UpdateSettingsMessage.ChannelOverride", "mute", 2, 2},
  {"user.UpdateSettingsMessage.ChannelOverride", "notification", 3, 0},
  {"user.UpdateSettingsMessage.ChannelOverride", "flags", 4, 0},
  {"user.UpdateSettingsMessage.ChannelOverride", "voiceCallMute", 5, 0},
  {"relation.AddFriendMessage", "from", 1, 2},
  {"relation.AddFriendMessage", "to", 2, 2},
  {"relation.AddFriendMessage", "validation", 3, 2},
  {"relation.ConfirmFriendMessage", "userId", 1, 0},
  {"relation.ConfirmFriendMessage", "status", 2, 0},
  {"relation.ConfirmFriendMessage", "relationId", 3, 0},
  {"relation.ConfirmFriendMessage", "user", 4, 2},
  {"relation.ConfirmFriendMessage", "isHandler", 5, 0},
  {"user.UpdateUserMessage", "userId", 1, 0},
  {"user.UpdateUserMessage", "username", 2, 2},
  {"user.UpdateUserMessage", "nickname", 3, 2},
  {"user.UpdateUserMessage", "avatar", 4, 2},
  {"user.UpdateUserMessage", "introduction", 5, 2},
  {"user.UpdateUserMessage", "bannerImg", 6, 2},
  {"user.UpdateUserMessage", "bannerColor", 7, 0},
  {"user.UpdateUserMessage", "mood", 8, 2},
  {"user.UpdateUserMessage", "flags", 9, 0},
  {"channel.GroupChange", "channelId", 1, 0},
  {"channel.GroupChange", "closeInvite", 2, 0},
  {"channel.GroupChange", "admins", 3, 2},
  {"channel.GroupChange", "changeType", 4, 0},
  {"channel.GroupChange", "preemptiveDisabled", 5, 0},
  {"channel.GroupChange", "hostOnlyShare", 6, 0},
  {"channel.SecurityChannel", "channelId", 1, 0},
  {"channel.SecurityChannel", "publicKey", 2, 2},
  {"channel.SecurityChannel", "nickname", 3, 2},
  {"channel.SecurityChannel", "userId", 4, 0},
  {"channel.SecurityChannel", "event", 5, 0},
  {"channel.AddChannelMessage", "communityId", 1, 0},
  {"channel.AddChannelMessage", "channelId", 2, 0},
  {"channel.AddChannelMessage", "name", 3, 2},
  {"channel.AddChannelMessage", "type", 4, 0},
  {"channel.AddChannelMessage", "parentId", 5, 0},
  {"channel.AddChannelMessage", "position", 6, 0},
  {"channel.AddChannelMessage", "description", 7, 2},
  {"channel.AddChannelMessage", "lastMessageId", 8, 0},
  {"channel.AddChannelMessage", "overwrites", 9, 2},
  {"channel.AddChannelMessage", "rateLimitPerUser", 10, 0},
  {"channel.AddChannelMessage", "link", 11, 2},
  {"channel.AddChannelMessage", "private", 12, 0},
  {"channel.AddChannelMessage", "icon", 13, 2},
  {"channel.AddChannelMessage.Overwrite", "relationId", 1, 0},
  {"channel.AddChannelMessage.Overwrite", "isUser", 2, 0},
  {"channel.AddChannelMessage.Overwrite", "allow", 3, 0},
  {"channel.AddChannelMessage.Overwrite", "deny", 4, 0},
  {"channel.UpdateChannelMessage", "communityId", 1, 0},
  {"channel.UpdateChannelMessage", "channelId", 2, 0},
  {"channel.UpdateChannelMessage", "name", 3, 2},
  {"channel.UpdateChannelMessage", "description", 4, 2},
  {"channel.UpdateChannelMessage", "rateLimitPerUser", 5, 0},
  {"channel.UpdateChannelMessage", "parentId", 6, 0},
  {"channel.UpdateChannelMessage", "position", 7, 0},
  {"channel.UpdateChannelMessage", "link", 8, 2},
  {"channel.UpdateChannelMessage", "icon", 9, 2},
  {"channel.UpdateChannelMessage", "flags", 10, 0},
  {"channel.UpdateChannelMessage", "commandInfo", 11, 2},
  {"role.ChannelOverwrite", "communityId", 1, 0},
  {"role.ChannelOverwrite", "channelId", 2, 0},
  {"role.ChannelOverwrite", "relationId", 3, 0},
  {"role.ChannelOverwrite", "isUser", 4, 0},
  {"role.ChannelOverwrite", "allow", 5, 0},
  {"role.ChannelOverwrite", "deny", 6, 0},
  {"role.ChannelOverwrite", "isDeleted", 7, 0},
  {"community.UpdateCommunityMessage", "communityId", 1, 0},
  {"community.UpdateCommunityMessage", "name", 2, 2},
  {"community.UpdateCommunityMessage", "icon", 3, 2},
  {"community.UpdateCommunityMessage", "description", 4, 2},
  {"community.UpdateCommunityMessage", "bannerImage", 5, 2},
  {"community.UpdateCommunityMessage", "ownerId", 6, 0},
  {"community.UpdateCommunityMessage", "invitePause", 7, 0},
  {"community.UpdateCommunityMessage", "flags", 8, 0},
  {"community.UpdateCommunityMessage", "onboardingSteps", 9, 0},
  {"community.UpdateCommunityMessage", "claimRole", 10, 0},
  {"community.UpdateCommunityMessage", "newCommunityName", 11, 2},
  {"community.UpdateCommunityMessage", "exclusiveCode", 12, 2},
  {"community.CommunicationUserDisableSay", "forbidUserId", 1, 0},
  {"community.CommunicationUserDisableSay", "operateUserId", 2, 0},
  {"community.CommunicationUserDisableSay", "disableExpire", 3, 0},
  {"community.CommunicationUserDisableSay", "reason", 4, 2},
  {"role.UserRoleCreateMessage", "communityId", 1, 0},
  {"role.UserRoleCreateMessage", "name", 2, 2},
  {"role.UserRoleCreateMessage", "icon", 3, 2},
  {"role.UserRoleCreateMessage", "mentionable", 4, 0},
  {"role.UserRoleCreateMessage", "visible", 5, 0},
  {"role.UserRoleCreateMessage", "color", 6, 0},
  {"role.UserRoleCreateMessage", "roleId", 7, 0},
  {"role.UserRoleCreateMessage", "permissions", 8, 0},
  {"role.UserRoleCreateMessage", "type", 9, 0},
  {"role.UserRoleCreateMessage", "tags", 10, 2},
  {"role.RoleChangeMessage", "communityId", 1, 0},
  {"role.RoleChangeMessage", "roleId", 2, 0},
  {"role.RoleChangeMessage", "permissions", 3, 0},
  {"role.RoleChangeMessage", "color", 4, 0},
  {"role.RoleChangeMessage", "name", 5, 2},
  {"role.RoleChangeMessage", "mentionable", 6, 0},
  {"report.Ban", "communityId", 1, 0},
  {"report.Ban", "userId", 2, 0},
  {"report.Ban", "channelId", 3, 0},
  {"report.Ban", "banExpire", 4, 0},
  {"channel.MediaEventMessage", "event", 1, 2},
  {"channel.MediaEventMessage", "channelId", 2, 0},
  {"channel.MediaEventMessage", "userId", 3, 0},
  {"channel.MediaEventMessage", "videoActive", 4, 0},
  {"channel.MediaEventMessage", "audioActive", 5, 0},
  {"channel.MediaEventMessage", "mute", 6, 0},
  {"channel.MediaEventMessage", "content", 7, 2},
  {"user.UpdateSettingsMessage.CommunitySorted", "communityId", 1, 2},
  {"user.UpdateSettingsMessage.Mute", "endTime", 1, 0},
  {"user.UpdateSettingsMessage.Mute", "duration", 2, 0},
  {"user.UpdateSettingsMessage.Media", "inputMode", 1, 0},
  {"user.UpdateSettingsMessage.Media", "sensitivityThreshold", 2, 0},
  {"user.UpdateSettingsMessage.Media", "volume", 3, 0},
  {"user.UpdateSettingsMessage.Media", "flags", 4, 0},
  {"user.UpdateSettingsMessage.Media", "voiceCallMute", 5, 0},
  {"relation.DelFriendMessage", "userId", 1, 0},
  {"relation.DelFriendMessage", "block", 2, 0},
  {"user.EmailRegisterMessage", "message", 1, 2},
  {"user.ForceOffline", "userId", 1, 0},
  {"user.ForceOffline", "deviceId", 2, 2},
  {"channel.UpdateDmChannel", "channelId", 1, 0},
  {"channel.UpdateDmChannel", "userId", 2, 0},
  {"channel.UpdateDmChannel", "flags", 3, 0},
  {"channel.GroupApplyMessage", "channelId", 1, 0},
  {"channel.GroupApplyMessage", "channelName", 2, 2},
  {"channel.GroupApplyMessage", "applicant", 3, 2},
  {"channel.UpdateChannelMessage.CommandInfo", "commandId", 1, 0},
  {"channel.UpdateChannelMessage.CommandInfo", "appId", 2, 0},
  {"channel.DelChannelMessage", "communityId", 1, 0},
  {"channel.DelChannelMessage", "channelId", 2, 0},
  {"channel.ChannelPositionMessage", "communityId", 1, 0},
  {"channel.ChannelPositionMessage", "items", 2, 2},
  {"channel.ChannelPositionMessage.ChannelPosition", "channelId", 1, 0},
  {"channel.ChannelPositionMessage.ChannelPosition", "position", 2, 0},
  {"channel.ChannelPositionMessage.ChannelPosition", "parentId", 3, 0},
  {"channel.MoveMediaRoomMember", "communityId", 1, 0},
  {"channel.MoveMediaRoomMember", "oldChannelId", 2, 0},
  {"channel.MoveMediaRoomMember", "newChannelId", 3, 0},
  {"community.JoinCommunityMessage", "communityId", 1, 0},
  {"community.JoinCommunityMessage", "userId", 2, 0},
  {"community.JoinCommunityMessage", "count", 3, 0},
  {"community.DissolveCommunityMessage", "communityId", 1, 0},
  {"community.CommunityMemberNotification", "communityId", 1, 0},
  {"community.CommunityMemberNotification", "communicationDisable", 2, 2},
  {"community.UpdateCommunityNicknameMessage", "communityId", 1, 0},
  {"community.UpdateCommunityNicknameMessage", "userId", 2, 0},
  {"community.UpdateCommunityNicknameMessage", "nickname", 3, 2},
  {"role.UserRoleDelMessage", "communityId", 1, 0},
  {"role.UserRoleDelMessage", "roleId", 2, 0},
  {"role.RolePositionChangeMessage", "communityId", 1, 0},
  {"role.RolePositionChangeMessage", "positions", 2, 2},
  {"role.RolePositionChangeMessage.Position", "roleId", 1, 0},
  {"role.RolePositionChangeMessage.Position", "position", 2, 0},
  {"role.UserRoleChangeMessage", "communityId", 1, 0},
  {"role.UserRoleChangeMessage", "role", 2, 2},
  {"role.UserRoleChangeMessage.RoleChange", "roleId", 1, 0},
  {"role.UserRoleChangeMessage.RoleChange", "action", 2, 0},
};
// clang-format on

const char* const kFiles[] = {"user.proto", "channel_message.proto", "message.proto", "relation.proto", "channel.proto",
                              "role.proto", "community.proto",       "circle.proto",  "activity.proto", "report.proto"};

// Appends d and then, depth first, the messages nested in it, so a parent comes before its
// children.
void collect(const pb::Descriptor* d, std::vector<const pb::Descriptor*>& out) {
  // protoc turns a map field into a repeated field of a synthetic nested entry type. Without this
  // return those entry types would be listed as messages, and their key and value fields would be
  // reported as absent from the table.
  if (d->options().map_entry()) return;
  out.push_back(d);
  for (int i = 0; i < d->nested_type_count(); ++i) collect(d->nested_type(i), out);
}

// Lists the messages in the order of kFiles, then of declaration. The position in the result
// becomes the tag of the message in the envelope, so the caller takes the list once and uses that
// same vector for both encoding and checking.
std::vector<const pb::Descriptor*> allMessages() {
  // Touch one class of each file so that its descriptors are linked in.
  (void)user::UserMessage::descriptor();
  (void)channel_message::ChannelMessage::descriptor();
  (void)message::PullOffline::descriptor();
  (void)relation::AddFriendMessage::descriptor();
  (void)channel::GroupChange::descriptor();
  (void)role::ChannelOverwrite::descriptor();
  (void)community::JoinCommunityMessage::descriptor();
  (void)circle::NewCirclePost::descriptor();
  (void)activity::ActivityExposed::descriptor();
  (void)report::Ban::descriptor();
  std::vector<const pb::Descriptor*> out;
  for (const char* name : kFiles) {
    // The pool is searched by the name the .proto file had when protoc compiled it, so an entry of
    // kFiles has to equal that name, including any directory part.
    const auto* file = pb::DescriptorPool::generated_pool()->FindFileByName(name);
    // EXPECT and not ASSERT, because gtest's fatal assertions return without a value and so don't
    // compile in a function that returns a vector.
    EXPECT_NE(file, nullptr) << name;
    // Skipping keeps the null pointer from being used and lets the other files be checked. The
    // table rows of the absent file then fail as well, as rows that have no field.
    if (!file) continue;
    for (int i = 0; i < file->message_type_count(); ++i) collect(file->message_type(i), out);
  }
  return out;
}

// A message with only `field` set, to a value that is not the default.
std::string encodeOnly(const pb::Descriptor* d, const pb::FieldDescriptor* f) {
  // The prototype belongs to the factory and must not be changed or deleted. New() makes a
  // separate instance owned by the caller, which the unique_ptr releases.
  std::unique_ptr<pb::Message> m(pb::MessageFactory::generated_factory()->GetPrototype(d)->New());
  const auto* r = m->GetReflection();
  using T = pb::FieldDescriptor;
  // Has to come before the is_repeated() test, since a map field counts as repeated too. In that
  // branch it would be treated as a list of messages and get an entry with neither key nor value
  // set.
  if (f->is_map()) {
    pb::Message* entry = r->AddMessage(m.get(), f);
    const auto* er = entry->GetReflection();
    const auto* key = f->message_type()->map_key();
    // Assumes an int64 key. Reflection checks the type and aborts the process on a mismatch, so a
    // map with another key type needs a switch here like the one for the value.
    er->SetInt64(entry, key, 5);
    const auto* value = f->message_type()->map_value();
    switch (value->cpp_type()) {
      case T::CPPTYPE_INT64:
        er->SetInt64(entry, value, 6);
        break;
      case T::CPPTYPE_STRING:
        er->SetString(entry, value, "x");
        break;
      case T::CPPTYPE_MESSAGE:
        // Asking for the mutable submessage is enough to mark the value as present, even though it
        // stays empty.
        er->MutableMessage(entry, value);
        break;
      // A value type without a case is reported here instead of being encoded without a value. Add
      // a case when a schema brings in a new one.
      default:
        ADD_FAILURE() << "map value of " << f->full_name();
    }
  } else if (f->is_repeated()) {
    // One element is enough to show the tag and wire type. A packed list holding 5 under tag 12 is
    // encoded as 62 01 05, wire type 2; unpacked it would be 60 05, wire type 0, and would not
    // match a row that expects 2.
    switch (f->cpp_type()) {
      case T::CPPTYPE_INT64:
        r->AddInt64(m.get(), f, 5);
        break;
      case T::CPPTYPE_STRING:
        r->AddString(m.get(), f, "x");
        break;
      case T::CPPTYPE_MESSAGE:
        r->AddMessage(m.get(), f);
        break;
      // With an element type that has no case, the message stays empty and encodes to no bytes, so
      // the caller's check for exactly one record fails too.
      default:
        ADD_FAILURE() << "repeated " << f->full_name();
    }
  } else {
    // Each value differs from its type's default because a field without presence tracking is left
    // out of the output when it equals the default, and there would be no tag to read. The cases
    // cover all of protobuf's C++ types, so no default branch is needed.
    switch (f->cpp_type()) {
      case T::CPPTYPE_INT32:
        r->SetInt32(m.get(), f, 5);
        break;
      case T::CPPTYPE_INT64:
        r->SetInt64(m.get(), f, 5);
        break;
      case T::CPPTYPE_UINT32:
        r->SetUInt32(m.get(), f, 5);
        break;
      case T::CPPTYPE_UINT64:
        r->SetUInt64(m.get(), f, 5);
        break;
      case T::CPPTYPE_DOUBLE:
        r->SetDouble(m.get(), f, 2.5);
        break;
      case T::CPPTYPE_FLOAT:
        r->SetFloat(m.get(), f, 2.5f);
        break;
      case T::CPPTYPE_BOOL:
        r->SetBool(m.get(), f, true);
        break;
      case T::CPPTYPE_ENUM:
        // Set by number, without looking up a declared name. An open enum accepts 1 even if it
        // declares no such value, and 1 differs from the usual default of 0.
        r->SetEnumValue(m.get(), f, 1);
        break;
      case T::CPPTYPE_STRING:
        r->SetString(m.get(), f, "x");
        break;
      case T::CPPTYPE_MESSAGE:
        // Creates an empty submessage that counts as set. Under tag 5 it is encoded as 2a 00: the
        // key and a length of zero.
        r->MutableMessage(m.get(), f);
        break;
    }
  }
  return m->SerializeAsString();
}

// Appends v in base 128, lowest seven bits first. For 300 the first byte is 2c with the high bit
// added, ac, and the second is 02. v is unsigned so that the shift brings in zeros and the loop
// ends.
void putVarint(std::string& out, uint64_t v) {
  // The body runs before the test so that 0 still yields one byte, 00. An empty payload needs this
  // for its length.
  do {
    unsigned char b = v & 0x7f;
    v >>= 7;
    // Tested after the shift: the high bit says that more bytes follow, so it is set only if
    // something is left of v.
    if (v) b |= 0x80;
    out.push_back(char(b));
  } while (v);
}

// Writes one record of wire type 2: key, length, bytes. With tag 1 and "ab" it appends 0a 02 61
// 62. The envelope is put together by hand with this, so its outer layers need no schema of their
// own.
void putLengthDelimited(std::string& out, int tag, const std::string& bytes) {
  // The key holds the tag above the three bits of the wire type. Tag 16 gives 16 * 8 + 2 = 130,
  // which no longer fits in seven bits and is written as 82 01.
  putVarint(out, uint64_t(tag) << 3 | 2);
  putVarint(out, bytes.size());
  out += bytes;
}

// protoc's raw view: one node per field, children for what it read as a message.
struct RawNode {
  int tag = 0;
  // Uses the same numbers as WireField::wireType so that the two can be compared directly.
  int wireType = 0;
  // Stays empty for scalars and for length-delimited values that protoc printed as a quoted
  // string, among them zero-length ones.
  std::vector<RawNode> children;
};

// Reads one nesting level of the --decode_raw text. `at` is a cursor shared by all levels: a
// nested call moves it past its own closing brace, and the caller carries on from there. The top
// level ends when the lines run out. protoc prints no wire types, so they are inferred from how
// each value is written.
std::vector<RawNode> parseRaw(const QStringList& lines, int& at) {
  std::vector<RawNode> out;
  while (at < lines.size()) {
    // The line is consumed before it is looked at, so a nested call starts on the line after the
    // opening brace. Trimming removes the indentation and a carriage return, if there is one.
    const QString line = lines[at++].trimmed();
    // Splitting on '\n' leaves an empty element after the last newline.
    if (line.isEmpty()) continue;
    if (line == "}") return out;
    RawNode node;
    // A line such as "3 {" opens a nested message; cutting the last two characters leaves "3". A
    // string value can't be mistaken for this, because its line ends with a quote.
    if (line.endsWith(" {")) {
      node.tag = line.chopped(2).toInt();
      node.wireType = 2;
      node.children = parseRaw(lines, at);
    } else {
      // For "5: 7" the colon is at index 1 and the value starts two further on, past the space.
      // The first colon is the right one even if a string value contains others, since only the
      // tag stands before it.
      const auto colon = line.indexOf(':');
      node.tag = line.left(colon).toInt();
      const QString value = line.mid(colon + 2);
      // Strings are quoted, fixed-width values are zero-padded hex, and varints are plain decimal.
      // The length tells the two hex forms apart: 0x and 16 digits make 18 characters for 64 bits,
      // as with the double 2.5, 0x4004000000000000; 0x and 8 digits make 10 for 32 bits.
      if (value.startsWith('"'))
        node.wireType = 2;
      else if (value.startsWith("0x"))
        node.wireType = value.size() == 18 ? 1 : 5;
      else
        node.wireType = 0;
    }
    out.push_back(std::move(node));
  }
  return out;
}

}  // namespace

// Compares the generated schema with kWireFormat in both directions: a field without a row fails,
// and so does a row without a field. Every field is encoded on its own, wrapped twice by position,
// and sent through a single protoc run. The positions, not the encoded tags, tell which field a
// record came from, so a wrong tag is still reported against the right field.
TEST(PayloadSchema, EveryFieldTravelsUnderItsTagAndWireType) {
  // The map stores pointers into kWireFormat, which lives as long as the program. For a repeated
  // pair emplace keeps the first row and returns false, which fails the expectation.
  std::map<std::pair<std::string, std::string>, const WireField*> expected;
  for (const auto& row : kWireFormat)
    EXPECT_TRUE(expected.emplace(std::pair{std::string(row.message), std::string(row.field)}, &row).second)
        << "listed twice: " << row.message << "." << row.field;

  // Message i of the list under tag i + 1, its field j alone under tag j + 1.
  const auto messages = allMessages();
  std::string envelope;
  // Collects the (message, field) pairs that the descriptors really have, for the check from table
  // to schema at the end.
  std::set<std::pair<std::string, std::string>> defined;
  for (int i = 0; i < int(messages.size()); ++i) {
    std::string fields;
    for (int j = 0; j < messages[i]->field_count(); ++j) {
      const auto* f = messages[i]->field(j);
      defined.emplace(messages[i]->full_name(), f->json_name());
      // j is the place in the declaration, which need not follow the tags. If a field with tag 7
      // is declared sixth and holds 1, its own bytes are 38 01 and the wrapped record is 32 02 38
      // 01, that is, tag 6 around tag 7.
      putLengthDelimited(fields, j + 1, encodeOnly(messages[i], f));
    }
    // Counting starts at 1 because 0 is not a valid field number, and protoc would reject the
    // input. A message without fields still gets a record, of length zero, so the positions stay
    // aligned.
    putLengthDelimited(envelope, i + 1, fields);
  }

  QProcess protoc;
  protoc.start(KORVELLA_PROTOC, {"--decode_raw"});
  // start() returns before the process is running. Stopping here makes a wrong path to protoc show
  // up as such, not as a later timeout or empty output.
  ASSERT_TRUE(protoc.waitForStarted());
  protoc.write(QByteArray::fromStdString(envelope));
  // protoc reads its standard input to the end, so without closing the channel it would keep
  // waiting and the call below would time out.
  protoc.closeWriteChannel();
  // Also sends what write() only buffered and collects the output, so no event loop is needed. The
  // limit is in milliseconds, one minute.
  ASSERT_TRUE(protoc.waitForFinished(60000));
  // The exit code means something only once the process has finished. protoc returns a nonzero one
  // if it can't parse the input, and its error text goes into the failure message.
  ASSERT_EQ(protoc.exitCode(), 0) << protoc.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(protoc.readAllStandardOutput()).split('\n');
  int at = 0;
  const auto root = parseRaw(lines, at);
  // Fatal, because the loop below uses root[i] for each i of messages.
  ASSERT_EQ(root.size(), messages.size());

  for (int i = 0; i < int(messages.size()); ++i) {
    const auto* d = messages[i];
    // protoc prints records in the order they were written, so record i has to carry tag i + 1.
    // Anything else means the text was misread and later comparisons would be about the wrong
    // message.
    ASSERT_EQ(root[i].tag, i + 1);
    // Also what makes children[j] below a valid index. A message without fields is printed as an
    // empty string and has no children, which matches a count of 0.
    ASSERT_EQ(int(root[i].children.size()), d->field_count()) << d->full_name();
    for (int j = 0; j < d->field_count(); ++j) {
      const auto* f = d->field(j);
      const auto it = expected.find({d->full_name(), f->json_name()});
      // Not fatal, so one run lists all the fields that lack a row.
      if (it == expected.end()) {
        ADD_FAILURE() << d->full_name() << "." << f->json_name() << " is not in the wire format";
        continue;
      }
      const RawNode& alone = root[i].children[j];
      // Exactly one record is expected inside the wrapper. There is none if encodeOnly produced no
      // bytes, and children[0] would then be out of range.
      ASSERT_EQ(alone.children.size(), 1u) << f->full_name();
      // The tag protoc found in the bytes against the one in the table. f->number() is not used,
      // as it comes from the same schema that is being checked.
      EXPECT_EQ(alone.children[0].tag, it->second->tag) << f->full_name();
      EXPECT_EQ(alone.children[0].wireType, it->second->wireType) << f->full_name();
    }
  }
  // The other direction: a row whose message or field the schema lacks, or spells differently, was
  // never looked up in the loop above and shows up only here.
  for (const auto& [key, row] : expected)
    EXPECT_TRUE(defined.count(key)) << row->message << "." << row->field << " has no field";
}

// Three cases where a value could be lost without any error: an explicit zero, the top bit of a
// 64-bit number, and an enum number that has no name.
TEST(PayloadSchema, PresenceOfZeroesIsKept) {
  // ttl present as 0 is field 18 on the wire; absent it is not there at all.
  channel_message::ChannelMessage m;
  // The starting point: with nothing set there are no bytes at all, so the bytes expected below
  // come from set_ttl alone.
  EXPECT_EQ(m.SerializeAsString(), "");
  m.set_ttl(0);
  // The key is 18 * 8 + 0 = 144, written as the varint 90 01, and the value is 00. The length 3
  // has to be passed because the literal holds a zero byte, at which a plain C string would end.
  EXPECT_EQ(m.SerializeAsString(), std::string("\x90\x01\x00", 3));
  role::RoleChangeMessage change;
  // Bit 0 is set along with bit 63: a detour through a double would drop the low bit, and a cut to
  // 32 bits would drop the high one. The field is signed, so the value is negative here.
  change.set_permissions(int64_t(0x8000000000000001ULL));  // bit 63 is a permission
  role::RoleChangeMessage back;
  ASSERT_TRUE(back.ParseFromString(change.SerializeAsString()));
  // Cast back to unsigned so that the comparison is on the bit pattern and not on a negative
  // number.
  EXPECT_EQ(uint64_t(back.permissions()), 0x8000000000000001ULL);
  // An enumeration value this client does not know keeps its number.
  role::UserRoleChangeMessage roles;
  // 12 02 opens field 2, role, with two bytes; inside, 10 07 is field 2, action, as the varint 7.
  ASSERT_TRUE(roles.ParseFromString(std::string("\x12\x02\x10\x07", 4)));
  // Holds because the enum is open. A closed one would move 7 to the unknown fields, and action()
  // would return the default.
  EXPECT_EQ(int(roles.role(0).action()), 7);
}
