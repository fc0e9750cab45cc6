// What the event handlers and the catch-up know of calls before the call
// engine runs: per channel the call shown (owner, call message, media), its
// attendees, and the remembered running call (box "last-call-channels");
// process-wide the current call session. The call engine fills them; the
// handlers read them and record what the service reports.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/call/current_call.h"
#include "business_layer/src/providers/call/leaving_reason.h"
#include "data_access_layer/src/api/message_api.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/api/channel_api.h"
#include "data_access_layer/src/models/channel.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct CallInfoState {
  bool microphoneOn = true;
  bool cameraOn = false;
  std::optional<std::string> ownerId;
  std::string messageId;
  bool operator==(const CallInfoState&) const = default;
};

struct CallInfoUpdate {
  std::optional<std::string> ownerId;
  std::optional<std::string> messageId;
  std::optional<bool> cameraOn;
  std::optional<bool> microphoneOn;
};

class CallInfo : public provider::Notifier<CallInfoState> {
 public:
  using State = CallInfoState;
  explicit CallInfo(std::string channelId) : channelId_(std::move(channelId)) {}
  State build(provider::Ref& ref) override;
  void clear() { setState({}); }
  // Keeps the owner and message id that are not given; a changed media flag
  // is reported to the service.
  void updateState(CallInfoUpdate update);

  bool isCallOwner() const;
  // The known call message, else the channel's last call message still
  // running; "" for none.
  std::string messageId();
  // Set for conversations and group chats.
  std::optional<models::DmChannelStruct> dm();
  // False when the service refused or could not be reached.
  QCoro::Task<bool> updateScreenShare(bool shared);
  // The callee answered a one-to-one call.
  void startOnCall(std::optional<bool> cameraOn = std::nullopt, std::optional<bool> microphoneOn = std::nullopt);
  // The caller joined: a conversation's call gets its call message first.
  QCoro::Task<> sendMessageCall(std::optional<bool> cameraOn = std::nullopt,
                                std::optional<bool> microphoneOn = std::nullopt);
  QCoro::Task<> leaveCall(LeavingReason reason);
  QCoro::Task<> sendCallEnd(std::string messageId, bool owner);

 private:
  void setMediaState(std::optional<bool> cameraOn, std::optional<bool> microphoneOn);
  QCoro::Task<bool> updateMedia(std::optional<bool> screenShared = std::nullopt);
  std::string channelId_;
};
extern const provider::NotifierFamily<CallInfo, std::string> callInfoProvider;

// Creates or joins a channel's hosted meeting for the call screens.
class CallEntryService {
 public:
  explicit CallEntryService(provider::Container& container) : container_(&container) {}
  bool operator==(const CallEntryService&) const = default;
  // The one who dials; the call info takes the meeting's call message and the media flags.
  QCoro::Task<api::JoinInfo> createMeeting(bool cameraOn, std::string channelId, bool microphoneOn) const;
  // Joins a running meeting; the call info is left as it is.
  QCoro::Task<api::JoinInfo> createAttendees(std::string channelId) const;

 private:
  provider::Container* container_;
};
extern const provider::Provider<CallEntryService> callEntryServiceProvider;

// Keeps a joined conversation call's call message in step.
class CallMessageSyncService {
 public:
  explicit CallMessageSyncService(provider::Container& container) : container_(&container) {}
  bool operator==(const CallMessageSyncService&) const = default;
  void startIncomingDirectMessageCall(bool cameraOn, const std::string& channelId, bool microphoneOn) const;
  void markOwner(const std::string& channelId) const;
  QCoro::Task<> sendOutgoingCallMessage(bool cameraOn, std::string channelId, bool microphoneOn) const;

 private:
  provider::Container* container_;
};
extern const provider::Provider<CallMessageSyncService> callMessageSyncServiceProvider;

// The remembered running call of a channel, kept across runs.
struct OfflineCall {
  bool active = false;
  std::optional<std::string> lastMeetingMessageId;
  bool operator==(const OfflineCall&) const = default;
};

class OfflineCallState : public provider::Notifier<OfflineCall> {
 public:
  using State = OfflineCall;
  explicit OfflineCallState(std::string channelId) : channelId_(std::move(channelId)) {}
  State build(provider::Ref& ref) override;
  // A call runs in the channel; `messageId` is its call message (without
  // one, the channel's call info's).
  void onMeetingMessage(std::optional<std::string> messageId = std::nullopt);
  void clear();

 private:
  std::string channelId_;
};
extern const provider::NotifierFamily<OfflineCallState, std::string> offlineCallStateProvider;

struct CallAttendeesState {
  std::vector<api::MediaUserStruct> users;
  bool joined = false;
  bool operator==(const CallAttendeesState&) const = default;
};

class CallAttendees : public provider::Notifier<CallAttendeesState> {
 public:
  using State = CallAttendeesState;
  explicit CallAttendees(std::string channelId) : channelId_(std::move(channelId)) {}
  State build(provider::Ref& ref) override;
  // Moves the user to the end with its new flags; a channel other than a
  // community voice channel then counts as having a running call.
  void addMediaUsers(const api::MediaUserStruct& user);
  void clear() { setState({}); }
  // The last one out ends the remembered call, the call info and a voice
  // channel's activity flag.
  void removeMediaUsers(const std::string& userId);
  // Asks the service who is in the channel's call.
  QCoro::Task<> fetchMediaUsers();

 private:
  std::string channelId_;
};
extern const provider::NotifierFamily<CallAttendees, std::string> callAttendeesProvider;

// Whether a channel shows a running call: a community voice channel has attendees or the service's media flag
// on; any other channel (a conversation, a group chat) has attendees or a remembered call. `channel` is the
// record of the channel store, null for a channel it does not hold.
bool callShown(const models::ChannelStruct* channel, bool hasAttendees, bool remembered);

// Fetches the attendees of the selected community's voice channels that the service flags as running a call
// and whose attendees are not known: at each load of the communities, and at each change of community once
// they are loaded. Reading it once is enough; it lasts until logout.
class VoiceChannelCallFetcher : public provider::Notifier<int> {
 public:
  using State = int;
  State build(provider::Ref& ref) override;

 private:
  void fetchForCurrentCommunity();
  bool communitiesLoaded_ = false;
  std::optional<std::string> lastCommunityId_;
};
extern const provider::NotifierProvider<VoiceChannelCallFetcher> voiceChannelCallFetcherProvider;

// Fills the store links' call slots (conversation call flag, media-user fetches).
void installCallStateLinks(provider::Container& container);

}  // namespace korvella::bl
