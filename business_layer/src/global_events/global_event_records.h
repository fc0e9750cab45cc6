// The records sent over the process-wide event bus. Each class says what
// happened; its fields carry the data. Events are immutable once fired.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "business_layer/src/global_events/record_forward.h"

namespace korvella {

// Base of every event; subscribing to it receives all of them. Not
// polymorphic, so the records stay aggregates: the bus keeps each event's
// class beside it, and the shared pointer deletes the right type.
struct GlobalEvent {};

// A new reason also needs a case in toQueryValue and a place in the list that
// unauthorizedReasonFromQuery walks. Added here alone, it would be written as "token-expired" and
// read back as that reason.
enum class GlobalEventUnauthorizedReason : std::uint8_t { tokenExpired, deviceDeleted, banned };

// The reason's form in the logged-out dialog's query: "token-expired", ...
std::string_view toQueryValue(GlobalEventUnauthorizedReason reason);
// Compares the value with the text toQueryValue gives for each reason, so the match is exact and
// case-sensitive: "banned" gives banned, while "Banned" or an empty value gives nullopt and leaves
// the fallback to the caller.
std::optional<GlobalEventUnauthorizedReason> unauthorizedReasonFromQuery(std::string_view value);

// The bus finds subscribers by the exact class named when firing, so a record reaches those of its
// own class and those of GlobalEvent, and no others.
struct GlobalEventAnswerFocus final : GlobalEvent {
  // Null unless the sender sets it. Only the name of the type is known here, so a subscriber must
  // include its definition before reading fields.
  std::shared_ptr<const CommentModel> comment;
  std::string postId;
};
struct GlobalEventAudioPlay final : GlobalEvent {
  std::int64_t messageId = 0;
};
// Having no fields, it can go out through fire<GlobalEventBackHome>(), which sends the same shared
// instance each time; two firings cannot be told apart by address.
struct GlobalEventBackHome final : GlobalEvent {};
struct GlobalEventBadgeAcquired final : GlobalEvent {
  std::string badgeName;
  std::string icon;
};
struct GlobalEventBotQuit final : GlobalEvent {
  std::string communityId;
  std::string botId;
};
struct GlobalEventChangeHomeTab final : GlobalEvent {};
struct GlobalEventCheckExternalParam final : GlobalEvent {};
struct GlobalEventCircleCloseInput final : GlobalEvent {};
struct GlobalEventCircleFocus final : GlobalEvent {
  std::shared_ptr<const CommentModel> comment;
  std::string postId;
};
struct GlobalEventCircleJump final : GlobalEvent {
  std::string postId;
  std::optional<std::string> commentId;
};
struct GlobalEventCircleOperate final : GlobalEvent {
  std::optional<std::string> postId;
  std::shared_ptr<const PostModel> post;
  // The braces give the value zero, since this header sees the enumeration without its
  // enumerators. An event fired without an operation carries that value, not a mark for "unset".
  OperateType operation{};
  std::optional<std::string> channelId;
};
struct GlobalEventCirclePublish final : GlobalEvent {
  // The const covers access through this pointer only. Delivery comes on a later turn, so if the
  // sender still changes the object after firing, subscribers see the changed state.
  std::shared_ptr<const PostPublishProgress> progress;
};
struct GlobalEventCircleVideoComment final : GlobalEvent {
  std::string postId;
  bool focusInput = false;
};
struct GlobalEventClaimRoleQuestion final : GlobalEvent {
  std::string communityId;
  std::shared_ptr<const QuestionModel> question;
};
struct GlobalEventCommunitiesLoaded final : GlobalEvent {};
struct GlobalEventDeleteChannel final : GlobalEvent {
  std::optional<std::string> communityId;
  std::string channelId;
  bool byUser = false;
};
struct GlobalEventDismissIncomingCall final : GlobalEvent {};
struct GlobalEventExitChannel final : GlobalEvent {
  std::string channelId;
};
struct GlobalEventGroupChatOperate final : GlobalEvent {
  std::string channelId;
  // Zero is join, the first enumerator, so an event fired without an operation reads as somebody
  // joining.
  GroupChatOperateType operation{};
  std::optional<std::string> userId;
  std::optional<std::string> notice;
};
struct GlobalEventHangUp final : GlobalEvent {
  std::optional<std::string> roomId;
  // Optional, so that "no reason given" stays distinct from the enumerator whose value is zero.
  std::optional<LeavingReason> reason;
  std::optional<std::string> detail;
};
struct GlobalEventIMCallOverlay final : GlobalEvent {
  std::string callerId;
  std::string channelId;
  std::string messageId;
};
struct GlobalEventIMEditMessage final : GlobalEvent {
  std::string channelId;
  std::int64_t messageId = 0;
  bool editInPlace = false;
};
struct GlobalEventIMFocus final : GlobalEvent {
  std::string channelId;
};
struct GlobalEventIMInsertSlashCommandEvent final : GlobalEvent {
  std::string channelId;
  // First the user, then the command; both pointers are null by default.
  std::pair<std::shared_ptr<const UserStruct>, std::shared_ptr<const BotCommand>> command;
};
struct GlobalEventIMMentionRequest final : GlobalEvent {
  std::string channelId;
  std::string userId;
};
struct GlobalEventIMNewMessage final : GlobalEvent {
  std::shared_ptr<const MessageStruct> message;
  bool countsAsUnread = false;
};
struct GlobalEventIMOfflineNewMessage final : GlobalEvent {
  std::string channelId;
  bool overThreshold = false;
  // Subscribers all read this one vector through a const reference, so one that needs the ids
  // after its callback returns must copy them.
  std::vector<std::int64_t> messageIds;
};
struct GlobalEventIMReplyMessage final : GlobalEvent {
  std::string channelId;
  // Nothing ties messageId and authorId to the message below; the sender has to fill them
  // consistently.
  std::int64_t messageId = 0;
  std::string authorId;
  std::shared_ptr<const MessageStruct> message;
};
struct GlobalEventIMSendNotification final : GlobalEvent {
  bool isDm = false;
  std::shared_ptr<const MessageStruct> message;
};
struct GlobalEventIMSendSlashCommandEvent final : GlobalEvent {
  std::string channelId;
  std::shared_ptr<const SelectedSlashCommand> command;
};
struct GlobalEventIMUnfocus final : GlobalEvent {};
struct GlobalEventInviteGenerated final : GlobalEvent {
  std::optional<std::string> communityId;
  std::optional<std::string> groupChannelId;
};
struct GlobalEventJoinCommunity final : GlobalEvent {
  std::shared_ptr<const CommunityStruct> community;
};
struct GlobalEventJumpCommunity final : GlobalEvent {
  std::string communityId;
};
struct GlobalEventLoadingWallet final : GlobalEvent {
  bool showLoading = false;
  int outcome = 0;
};
// A separate class from GlobalEventUnauthorized: subscribing to one does not bring the other.
struct GlobalEventLogout final : GlobalEvent {};
struct GlobalEventMoveMediaRoomMember final : GlobalEvent {
  std::string channelId;
};
struct GlobalEventPlayDestrctAnimation final : GlobalEvent {
  std::int64_t messageId = 0;
};
struct GlobalEventReady final : GlobalEvent {};
struct GlobalEventRequestJumpToMessageId final : GlobalEvent {
  // Absent and 0 are different values here, unlike in the records whose plain messageId starts at
  // 0.
  std::optional<std::int64_t> messageId;
  std::string channelId;
};
struct GlobalEventRevealSelfDestructMessage final : GlobalEvent {
  std::string channelId;
  std::int64_t messageId = 0;
};
struct GlobalEventScreenShareSettingsChanged final : GlobalEvent {};
struct GlobalEventShowSlowModeTip final : GlobalEvent {
  std::string channelId;
};
struct GlobalEventUnauthorized final : GlobalEvent {
  // Firing without a reason therefore announces an expired token.
  GlobalEventUnauthorizedReason reason = GlobalEventUnauthorizedReason::tokenExpired;
};
struct GlobalEventUpdateBalance final : GlobalEvent {};
// The name lacks the usual prefix, but the base class is what fire() checks, so it travels like
// the rest.
struct GlobalCallToastOwner final : GlobalEvent {};
struct HomePageNeedEmailVerifyEvent final : GlobalEvent {};
struct GlobalEventCalling final : GlobalEvent {};
struct GlobalEventNavigationCalling final : GlobalEvent {
  std::string roomId;
  std::string messageId;
  std::int64_t value = 0;
  bool cameraOn = false;
};
struct GlobalEventWebOpenPin final : GlobalEvent {};
struct GlobalEventRestoreSystemUIOverlayStyle final : GlobalEvent {};
struct GlobalEventCircleDetailPop final : GlobalEvent {
  std::string communityId;
};
struct GlobalEventHomePageChanged final : GlobalEvent {};

}  // namespace korvella
