/*
 * Holds what one channel's call knows of itself (owner, call message, camera and microphone flags)
 * and keeps the service and the call message in step with it. Changes enter through updateState or
 * the start and join methods; media flags are stored first and then reported from the stored
 * state. leaveCall picks, by reason, between taking the user out of the call and ending the whole
 * meeting, which goes through sendCallEnd to the channel's messages. The two service classes keep
 * no call state: each method finds the CallInfo of its channel in the container or asks the
 * service directly.
 */
#include <QDateTime>

#include "business_layer/src/providers/call/call_state.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/messages.h"
#include "business_layer/src/providers/im/send/call_messages.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/message_text/message_text.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/system_time.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

// Kept until sign-out, not for ever: the next user starts without the last one's calls.
const provider::NotifierFamily<CallInfo, std::string> callInfoProvider{"callInfoProvider"};

const provider::Provider<CallEntryService> callEntryServiceProvider{
    "callEntryServiceProvider", [](provider::Ref& ref) { return CallEntryService(ref.container()); },
    provider::Lifetime::keepAlive};
const provider::Provider<CallMessageSyncService> callMessageSyncServiceProvider{
    "callMessageSyncServiceProvider", [](provider::Ref& ref) { return CallMessageSyncService(ref.container()); },
    provider::Lifetime::keepAlive};

CallInfoState CallInfo::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  return {};
}

// Owner and message id go out in one state change, the media flags in a second one. A field that
// is unset keeps its value, while an empty string counts as given: leaveCall passes an empty owner
// to drop the ownership.
void CallInfo::updateState(CallInfoUpdate update) {
  if (update.ownerId || update.messageId) {
    State next = state();
    if (update.ownerId) next.ownerId = update.ownerId;
    if (update.messageId) next.messageId = *update.messageId;
    setState(std::move(next));
  }
  setMediaState(update.cameraOn, update.microphoneOn);
}

// A request goes out when a flag really changes. From the initial state (microphone on, camera
// off), the update camera false, microphone true sends nothing; camera true sends video 1 and
// audio 1.
void CallInfo::setMediaState(std::optional<bool> cameraOn, std::optional<bool> microphoneOn) {
  if (!cameraOn && !microphoneOn) return;
  const State before = state();
  State next = before;
  if (cameraOn) next.cameraOn = *cameraOn;
  if (microphoneOn) next.microphoneOn = *microphoneOn;
  setState(next);
  // updateMedia reads the flags from the state, so the new state must be set before this call. The
  // result is dropped: a failed report leaves the local flags as the user set them.
  if (next.cameraOn != before.cameraOn || next.microphoneOn != before.microphoneOn) (void)updateMedia();
}

// Each request carries both media flags, even when one changed; the screen flag is added when the
// caller gives it. A standard exception while sending becomes false, so callers that drop the task
// lose nothing but the answer.
QCoro::Task<bool> CallInfo::updateMedia(std::optional<bool> screenShared) {
  const api::ChannelApi api(dal::dio());
  api::UpdateUserMediaBody body;
  body.videoActive = state().cameraOn ? 1 : 0;
  body.audioActive = state().microphoneOn ? 1 : 0;
  if (screenShared) body.screenShared = *screenShared ? 1 : 0;
  try {
    auto sending = api.updateUserMedia(channelId_, loggedInUserId(), body);
    const auto result = co_await std::move(sending);
    co_return result.status;
  } catch (const std::exception&) {
    co_return false;
  }
}

QCoro::Task<bool> CallInfo::updateScreenShare(bool shared) { return updateMedia(shared); }

bool CallInfo::isCallOwner() const { return state().ownerId && *state().ownerId == loggedInUserId(); }

// An id of "0" counts as unknown, just like an empty one. The fallback judges the last call
// message against the current time: message 812 gives "812" while its state is callIn, and "" in
// any other state. The id found this way is returned but not stored, so a later call judges it
// again.
std::string CallInfo::messageId() {
  const std::string& known = state().messageId;
  if (!known.empty() && known != "0") return known;
  const models::MessagePtr last = ref().container().notifier(messagesProvider(channelId_)).getLastCallMessage();
  if (!last) return {};
  const auto status = message_struct_x::callState(*last, QDateTime::currentDateTime());
  return status == CallStatus::callIn ? std::to_string(last->messageId) : std::string();
}

std::optional<models::DmChannelStruct> CallInfo::dm() { return ref().container().read(dmProvider(channelId_)); }

// Group chats, and channels without a conversation record, skip the message and just take the
// media flags.
void CallInfo::startOnCall(std::optional<bool> cameraOn, std::optional<bool> microphoneOn) {
  const auto conversation = dm();
  if (conversation && conversation->type != models::ChannelType::groupChat)
    (void)sendOnCall(ref().container(), channelId_, messageId());
  setMediaState(cameraOn, microphoneOn);
}

// Sends a call message when the channel has a conversation and no running call message is known,
// which keeps a second join from posting another one. An unset camera flag is sent as false but
// leaves the stored flag untouched.
QCoro::Task<> CallInfo::sendMessageCall(std::optional<bool> cameraOn, std::optional<bool> microphoneOn) {
  auto alive = ref().mounted();
  if (dm() && messageId().empty()) {
    std::vector<std::string> invited;
    for (const auto& [userId, since] : ref().container().read(currentPendingCallsProvider)) invited.push_back(userId);
    const api::MessageApi api(dal::dio());
    auto sending = api.meetingMessage(channelId_, invited, cameraOn.value_or(false));
    const api::SendMessageResult sent = co_await dal::toFutureValue(std::move(sending));
    // The notifier may be disposed while the request runs; past this point its state and ref are
    // used again.
    if (!alive) co_return;
    if (sent.messageId > 0) updateState({.messageId = std::to_string(sent.messageId)});
  }
  setMediaState(cameraOn, microphoneOn);
}

// With endCall the meeting is ended at the service and then the state is cleared; notificationEnd
// clears without a request. With displace the user is removed locally and the service is not told.
// The remaining reasons remove the user locally and then also ask the service to delete the
// attendee.
QCoro::Task<> CallInfo::leaveCall(LeavingReason reason) {
  auto alive = ref().mounted();
  auto& c = ref().container();
  const std::string channelId = channelId_;
  const bool endsMeeting = reason == LeavingReason::endCall;
  const bool clears = endsMeeting || reason == LeavingReason::notificationEnd;
  if (!clears) {
    // When the user was the last attendee, this already resets the whole call info; the update
    // below then writes just the empty owner.
    c.notifier(callAttendeesProvider(channelId)).removeMediaUsers(loggedInUserId());
    updateState({.ownerId = std::string()});
  }
  if (!clears && reason != LeavingReason::displace) {
    try {
      const api::MessageApi api(dal::dio());
      auto leaving = api.deleteAttendees(channelId);
      co_await dal::maybeErrorWithoutData(std::move(leaving));
    } catch (const std::exception& e) {
      // The user has already left locally, so a failed request is logged and not passed to the
      // caller.
      log::warning(std::string("[leaveCall] deleteAttendees failed, continuing: ") + e.what());
    }
    if (!alive) co_return;
  }
  if (endsMeeting) {
    // Message id and ownership must be read before clear() below wipes them; sendCallEnd takes
    // both by value, so it does not depend on the state while it waits.
    QCoro::Task<> ending = sendCallEnd(messageId(), isCallOwner());
    co_await std::move(ending);
    if (!alive) co_return;
  }
  if (clears) clear();
}

// Writes the call data answered by the service into the call message. If the request fails, a
// direct or crypto conversation gets a locally made end instead, and in other channels the message
// stays as it was.
QCoro::Task<> CallInfo::sendCallEnd(std::string messageId, bool owner) {
  auto alive = ref().mounted();
  auto& c = ref().container();
  // The copy lives in the coroutine, because the failure path logs the channel before it checks
  // whether the notifier is still there.
  const std::string channelId = channelId_;
  auto local = std::make_shared<models::CallData>();
  // Taken before the request, in whole seconds: a request begun at 1700000000 that fails at
  // 1700000030 records "1700000000".
  local->endedAt = std::to_string(models::SystemTime::instance().now().toSecsSinceEpoch());
  models::CallDataPtr ended;
  try {
    const api::MessageApi api(dal::dio());
    auto ending = api.deleteMeeting(channelId, messageId, owner);
    ended = co_await dal::maybeError(std::move(ending));
  } catch (const std::exception& e) {
    log::info("sendCallEnd e: " + channelId + ", " + messageId + " " + e.what());
    if (!alive) co_return;
    const auto conversation = dm();
    if (!conversation || (conversation->type != models::ChannelType::directMessage &&
                          conversation->type != models::ChannelType::crypto))
      co_return;
    ended = local;
  }
  if (!alive) co_return;
  QCoro::Task<> writing = c.notifier(messagesProvider(channelId)).setCallEnd(ended, messageId);
  co_await std::move(writing);
}

// The call info is written after the service has answered. An answer without a message id stores
// an empty one, replacing an id from an earlier call. The strings are taken by value since the
// coroutine can outlive the caller's arguments, and the container must outlive the request.
QCoro::Task<api::JoinInfo> CallEntryService::createMeeting(bool cameraOn, std::string channelId,
                                                           bool microphoneOn) const {
  provider::Container& c = *container_;
  const api::MessageApi api(dal::dio());
  auto creating = api.createMeeting(channelId);
  api::JoinInfo info = co_await dal::toFutureValue(std::move(creating));
  c.notifier(callInfoProvider(channelId))
      .updateState({.messageId = info.messageId.value_or(std::string()), .cameraOn = cameraOn, .microphoneOn = microphoneOn});
  co_return info;
}

QCoro::Task<api::JoinInfo> CallEntryService::createAttendees(std::string channelId) const {
  const api::MessageApi api(dal::dio());
  auto joining = api.createAttendees(channelId);
  co_return co_await dal::toFutureValue(std::move(joining));
}

void CallMessageSyncService::startIncomingDirectMessageCall(bool cameraOn, const std::string& channelId,
                                                            bool microphoneOn) const {
  container_->notifier(callInfoProvider(channelId)).startOnCall(cameraOn, microphoneOn);
}

// Gives just the owner, so message id and media flags stay and no media report is sent.
void CallMessageSyncService::markOwner(const std::string& channelId) const {
  container_->notifier(callInfoProvider(channelId)).updateState({.ownerId = loggedInUserId()});
}

QCoro::Task<> CallMessageSyncService::sendOutgoingCallMessage(bool cameraOn, std::string channelId,
                                                              bool microphoneOn) const {
  QCoro::Task<> sending = container_->notifier(callInfoProvider(channelId)).sendMessageCall(cameraOn, microphoneOn);
  co_await std::move(sending);
}

}  // namespace korvella::bl
