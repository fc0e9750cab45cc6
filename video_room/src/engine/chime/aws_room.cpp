/*
 * Runs one meeting session at a time over the method channel bridge and keeps the table of its
 * attendees. config opens a session and registers the room as observer, join takes it through
 * permissions, a host lookup, the native join and the device set-up, and stopMeeting or a matching
 * audio stop callback ends it. In between, bridge callbacks and data messages edit the records in
 * state_ and call notify, which tells the owner of a change. A co_await can let a stop or a new
 * session in, so join and stopMeeting check the stop flags or the session number again afterwards.
 */
#include "video_room/src/engine/chime/aws_room.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFuture>
#include <QtCore/QPromise>
#include <QtCore/QTimer>
#include <QtNetwork/QHostInfo>

#include <algorithm>
#include <stdexcept>

#include <qcoro/qcorofuture.h>

#include "chime_bridge/src/method_channel_coordinator.h"
#include "chime_bridge/views/desktop_chime_runtime.h"
#include "extensions/src/detached_task.h"

namespace korvella::video_room {

using chime::ContentShareState;
using chime::MessageModel;
using chime::VideoTileModel;

AwsRoomSettings AwsRoomSettings::fromEnvironment() {
  AwsRoomSettings settings;
  const QString host = qEnvironmentVariable("KORVELLA_CONNECTIVITY_HOST");
  if (!host.isEmpty()) settings.connectivityHost = host;
  return settings;
}

// ---- Join completer ----

void JoinCompleter::complete() {
  // done is set and the waiters are moved out before the first one runs, so a waiter that calls
  // back into the completer finds it finished and can't disturb the list being walked. A second
  // complete does nothing.
  if (state_->done) return;
  state_->done = true;
  auto waiters = std::move(state_->waiters);
  for (auto& w : waiters) w();
}

// Gives true if complete came first and false if the limit ran out first. Both routes share one
// settled flag, because the timer isn't cancelled after a completion and the waiter stays listed
// after a timeout; the later of the two finds the flag set and leaves the finished promise alone.
QCoro::Task<bool> JoinCompleter::wait(std::chrono::milliseconds limit) const {
  if (state_->done) co_return true;
  auto promise = std::make_shared<QPromise<bool>>();
  QFuture<bool> future = promise->future();
  promise->start();
  auto settled = std::make_shared<bool>(false);
  auto settle = [promise, settled](bool value) {
    if (*settled) return;
    *settled = true;
    promise->addResult(value);
    promise->finish();
  };
  state_->waiters.push_back([settle] { settle(true); });
  QTimer::singleShot(limit, QCoreApplication::instance(), [settle] { settle(false); });
  co_return co_await future;
}

// ---- The room ----

namespace {

// The id splits at "#" into exactly two parts.
bool splitsInTwo(const std::string& id) {
  const auto first = id.find('#');
  return first != std::string::npos && id.find('#', first + 1) == std::string::npos;
}

std::string contentIdFor(const std::string& attendeeId) {
  return splitsInTwo(attendeeId) ? attendeeId : makeContentAttendeeId(attendeeId);
}

LogJson responseArguments(const std::optional<chime::MethodChannelResponse>& r) {
  return r ? LogJson(r->arguments) : LogJson();
}

// Reads a session number that may arrive as a JSON integer or as digits in a string. The limit of
// nine digits keeps std::stoi inside an int: "999999999" fits, while ten digits, an empty string
// or "-5" give no value.
std::optional<int> decimal(const Json& value) {
  std::string text;
  if (value.is_number_integer()) return static_cast<int>(value.get<std::int64_t>());
  if (!value.is_string()) return std::nullopt;
  text = value.get<std::string>();
  if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
  return std::stoi(text);
}

// A string comes back without quotes and other values as their JSON text, so the number 2 and the
// string "2" both compare equal to "2" in audioSessionDidStop.
std::string textOf(const Json& value) {
  if (value.is_null()) return "";
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::shared_ptr<AwsRoom> AwsRoom::instance() {
  static const CallLogger logger;
  static std::shared_ptr<AwsRoom> room = [] {
    chime::DesktopChimeRuntime::instance();  // every bridge call then starts the desktop runtime first
    return std::make_shared<AwsRoom>(chime::MethodChannelCoordinator::instance(), logger,
                                     AwsRoomSettings::fromEnvironment());
  }();
  return room;
}

AwsRoom::AwsRoom(chime::MethodChannelCoordinator& bridge, const CallLogger& logger, AwsRoomSettings settings)
    : bridge_(bridge), logger_(logger), settings_(std::move(settings)) {}

VideoRoomLogContext AwsRoom::logContext(std::optional<std::string> attendeeId,
                                        std::optional<std::string> deviceId) const {
  VideoRoomLogContext c{.traceId = traceId_, .engineKind = "chime"};
  if (state_) {
    c.roomId = state_->roomId;
    c.localParticipantId = state_->attendeeId;
    c.participantCount = static_cast<std::int64_t>(state_->attendees.size());
  }
  c.deviceId = std::move(deviceId);
  if (attendeeId) c.extra = LogJson{{"attendeeId", *attendeeId}};
  return c;
}

std::int64_t AwsRoom::now() const {
  return settings_.nowMs ? settings_.nowMs() : QDateTime::currentMSecsSinceEpoch();
}

std::string AwsRoom::localId() const { return state_ && state_->attendeeId ? *state_->attendeeId : std::string(); }

// The pointer leads into the table. It survives changes to other rows, and a replaced row keeps
// its address, but it dangles once its own row is removed or state_ is reset, so it must not be
// held across a co_await.
const AttendeeModel* AwsRoom::attendeeById(const std::optional<std::string>& id) const {
  if (!id || !state_) return nullptr;
  auto it = state_->attendees.find(*id);
  return it == state_->attendees.end() ? nullptr : &it->second;
}

AttendeeModel AwsRoom::getLocalAttendee() const {
  const AttendeeModel* local = state_ ? attendeeById(state_->attendeeId) : nullptr;
  if (!local) throw std::runtime_error(kNotJoined);
  return *local;
}

std::optional<ParticipantClientType> AwsRoom::clientTypeOf(const std::string& attendeeId) const {
  auto it = clientTypes_.find(attendeeId);
  return it == clientTypes_.end() ? std::nullopt : std::optional(it->second);
}

std::vector<const AttendeeModel*> AwsRoom::orderedAttendees() const {
  std::vector<const AttendeeModel*> out;
  if (!state_) return out;
  for (const auto& entry : state_->attendees) out.push_back(&entry.second);
  return out;
}

// Stores a record with its rotation normalised; a known id keeps its place in the list and a new
// one goes to the end. It doesn't notify, so callers can make several changes and notify once.
void AwsRoom::replaceAttendee(const AttendeeModel& record) {
  if (!state_) return;
  AttendeeModel copy = record;
  copy.rotation = chime::normalizeRotation(static_cast<std::int64_t>(copy.rotation));
  state_->attendees.insert_or_assign(copy.id, copy);
}

void AwsRoom::removeAttendee(const std::string& id) {
  if (!state_) return;
  state_->attendees.erase(id);
  // The client type lives outside the record, so it must go with the row, or a later attendee
  // under the same id would inherit it.
  clientTypes_.erase(id);
}

void AwsRoom::updateCurrentAttendee(const AttendeeModel& record, bool isRemove) {
  if (!state_) return;
  isRemove ? removeAttendee(record.id) : replaceAttendee(record);
  VideoRoomLogger::debug(logger_, "vr.engine.participant", logContext(record.id),
                         {{"action", isRemove ? "remove_attendee" : "upsert_attendee"}},
                         "AWS attendee collection changed");
  notify();
}

void AwsRoom::notify() const {
  if (onRoomUpdated) onRoomUpdated();
}

void AwsRoom::logIgnoredLateCallback(const std::string& callback, LogJson fields,
                                     std::optional<std::string> attendeeId) const {
  LogJson all{{"callback", callback}};
  for (auto& [k, v] : fields.items()) all[k] = v;
  VideoRoomLogger::warning(logger_, "vr.engine.lifecycle", logContext(std::move(attendeeId)), all,
                           "ignored late engine callback without active session state");
}

// ---- Session ----

int AwsRoom::config(std::optional<std::string> communityId, int maxPublishers, chime::JoinInfo joinInfo,
                    bool microphoneOn, std::string roomId, std::string traceId, bool cameraOn) {
  // Clearing the old session also drops onRoomUpdated and onParticipantRemoved, so an owner has to
  // set them after config returns. The local attendee added below is therefore stored without an
  // update going out.
  prepareForNextSession();
  // The number rises by one with each session: the first is 1, the next 2. audioSessionDidStop and
  // stopMeeting compare it to tell this session from an earlier one.
  currentSessionId_ = ++sessionCounter_;
  pendingCleanup_ = true;
  joinInfo_ = std::move(joinInfo);
  traceId_ = std::move(traceId);
  state_.emplace(AttendeeTable<AttendeeModel>{}, std::move(communityId), maxPublishers, std::move(roomId));
  VideoRoomLogger::info(logger_, "vr.engine.initialize", logContext(),
                        {{"microphoneOn", microphoneOn}, {"cameraOn", cameraOn}}, "configure AWS room");
  const std::string local = joinInfo_->attendee.attendeeId;
  state_->attendeeId = local;
  updateCurrentAttendee(AttendeeModel(local, RoomMember{joinInfo_->attendee.externalUserId, "", ""},
                                      {.externals = {microphoneOn, cameraOn, false}, .joined = now()}));
  // The local attendee is in place before the observers are registered, so a callback that arrives
  // early finds a local id and a row to work on.
  const std::shared_ptr<AwsRoom> self = shared_from_this();
  bridge_.initializeRealtimeObserver(self);
  bridge_.initializeAudioVideoObserver(self);
  bridge_.initializeContentShareStateObserver(self);
  bridge_.initializeVideoTileObserver(self);
  bridge_.initializeActiveSpeakerObserver(self);
  return *currentSessionId_;
}

void AwsRoom::prepareForNextSession() {
  // Releases a join that still waits for confirmation; dropping the completer alone would leave it
  // waiting until its time limit.
  if (joinCompleter_) joinCompleter_->complete();
  joinCompleter_.reset();
  clearStopContext();
  pendingCleanup_ = false;
  currentSessionId_.reset();
  onRoomUpdated = nullptr;
  onParticipantRemoved = nullptr;
  rotationBroadcastEnabled_ = false;
  localRotation_ = 0;
  pushToTalkEnabled_ = false;
  clientTypes_.clear();
  lastDeviceSyncReplyAt_.reset();
  state_.reset();
}

// Ends the session's state after a stop. With state_ and currentSessionId_ empty, a suspended join
// fails its next check and a late stop callback no longer matches.
void AwsRoom::resetMeetingValues() {
  joinInfo_.reset();
  onRoomUpdated = nullptr;
  localContentShareStopped_ = false;
  pushToTalkEnabled_ = false;
  pendingCleanup_ = false;
  if (joinCompleter_) joinCompleter_->complete();
  joinCompleter_.reset();
  currentSessionId_.reset();
  clientTypes_.clear();
  lastDeviceSyncReplyAt_.reset();
  state_.reset();
}

void AwsRoom::clearStopContext() {
  localStopRequested_ = false;
  disposeRequested_ = false;
  stopTrigger_.reset();
}

// join calls this at points after its awaits, since a stop or dispose can run while it is
// suspended. Once it returns, state_ is set until the next co_await, which lets join read
// state_->pushToTalkActive without a test of its own.
void AwsRoom::ensureJoinCanContinue(const char* step) const {
  if (state_ && !localStopRequested_ && !disposeRequested_) return;
  VideoRoomLogger::warning(logger_, "vr.engine.join", logContext(),
                           {{"action", "join_interrupted"},
                            {"step", step},
                            {"localStopRequested", localStopRequested_},
                            {"disposeRequested", disposeRequested_},
                            {"sessionId", currentSessionId_ ? LogJson(*currentSessionId_) : LogJson()}},
                           "abort post-join flow because room is stopping");
  throw CallFailure(kChimeCallEndedDuringJoin, "Call ended while joining");
}

// Counts as online when the host name resolves and the first address is not null; no connection to
// the host is made. The callback holds the shared promise, which keeps it alive until the lookup
// reports.
QCoro::Task<bool> AwsRoom::isConnectedToInternet() const {
  auto promise = std::make_shared<QPromise<QHostInfo>>();
  QFuture<QHostInfo> future = promise->future();
  promise->start();
  QHostInfo::lookupHost(settings_.connectivityHost, [promise](const QHostInfo& info) {
    promise->addResult(info);
    promise->finish();
  });
  const QHostInfo info = co_await future;
  if (info.error() != QHostInfo::NoError) co_return false;
  const auto addresses = info.addresses();
  co_return !addresses.isEmpty() && !addresses.first().isNull();
}

// Gives true once devices, microphone and camera are set up, and false when permissions, the
// lookup or the native join fail. The wanted microphone and camera states come from the local
// record that config stored, so config must run first.
QCoro::Task<bool> AwsRoom::join() {
  VideoRoomLogger::info(logger_, "vr.engine.join", logContext(), {}, "join AWS meeting");
  const AttendeeModel local = getLocalAttendee();
  bool microphoneOn = local.externals.microphone;
  bool cameraOn = local.externals.camera;
  const bool microphoneGranted = co_await bridge_.requestAudioPermissions();
  // The camera is asked for only when wanted, and an unwanted camera counts as granted. With the
  // microphone denied and the camera off, cameraGranted is true and the join goes on muted; it is
  // given up below only when the camera was wanted and denied as well.
  const bool cameraGranted = cameraOn ? co_await bridge_.requestVideoPermissions() : true;
  const LogJson permissionFields{{"microphoneGranted", microphoneGranted},
                                 {"cameraGranted", cameraGranted},
                                 {"microphoneOn", microphoneOn},
                                 {"cameraOn", cameraOn}};
  VideoRoomLogger::info(logger_, "vr.engine.permission", logContext(), permissionFields,
                        "checked AWS room permissions");
  if (!microphoneGranted && microphoneOn) {
    VideoRoomLogger::warning(logger_, "vr.engine.permission", logContext(), {},
                             "Microphone permission denied, disabling microphone");
    microphoneOn = false;
  }
  if (!cameraGranted && cameraOn) {
    VideoRoomLogger::warning(logger_, "vr.engine.permission", logContext(), {},
                             "Camera permission denied, disabling camera");
    cameraOn = false;
  }
  if (!microphoneGranted && !cameraGranted) {
    VideoRoomLogger::error(logger_, "vr.engine.permission", logContext(), "No audio and video permissions available",
                           permissionFields);
    co_return false;
  }
  if (!co_await isConnectedToInternet()) co_return false;
  // A stop during the checks took the session away; there is nothing left to join.
  if (!joinInfo_ || !currentSessionId_) ensureJoinCanContinue("before_native_join");
  ensureJoinCanContinue("before_native_join");

  // The completer has to exist before the native call, since attendeeDidJoin may confirm the local
  // attendee before the response is handled here. The local copy stays usable if joinCompleter_ is
  // reset during an await.
  joinCompleter_.emplace();
  const JoinCompleter completer = *joinCompleter_;
  Json payload = joinInfo_->toJson();
  // Sent as text; decimal reads the number from the stop callback in either form.
  payload["SessionId"] = std::to_string(*currentSessionId_);
  VideoRoomLogger::info(logger_, "vr.engine.join", logContext(), {},
                        "join_payload SignalingUrl=" + textOf(payload.value("SignalingUrl", Json())) +
                            " AudioHostUrl=" + textOf(payload.value("AudioHostUrl", Json())));
  std::string keys;
  for (const auto& [k, v] : payload.items()) keys += (keys.empty() ? "" : ", ") + k;
  VideoRoomLogger::info(logger_, "vr.engine.join", logContext(), {},
                        "Calling native join method with payload keys: [" + keys + "]");

  const auto response = co_await bridge_.callMethod("join", std::move(payload));
  VideoRoomLogger::info(logger_, "vr.engine.join", logContext(),
                        {{"joinResponse_result", response ? LogJson(response->result) : LogJson()},
                         {"joinResponse_arguments", responseArguments(response)},
                         {"joinResponse_error", response && response->error ? LogJson(*response->error) : LogJson()}},
                        "Native join response received");
  if (!response) {
    VideoRoomLogger::error(logger_, "vr.engine.join", logContext(), "AWS native join returned null response");
    co_return false;
  }
  if (response->result) {
    ensureJoinCanContinue("after_native_join_response");
    co_await listAudioDevices();
    co_await initialAudioSelection();
    ensureJoinCanContinue("before_toggle_mute");
    // With push to talk on, the microphone stays off until talking is active, whatever the local
    // record wanted. toggleMute takes the wanted microphone state, so false mutes.
    if (pushToTalkEnabled_ && !state_->pushToTalkActive) microphoneOn = false;
    co_await toggleMute(microphoneOn);
    if (cameraOn) {
      // The camera waits for the local attendee to be confirmed, but no longer than localJoinWait.
      // A timeout is only logged here, as the native join has already succeeded.
      if (!co_await completer.wait(settings_.localJoinWait))
        VideoRoomLogger::warning(logger_, "vr.engine.participant", logContext(), {},
                                 "Timeout waiting for native local attendee join confirmation");
      ensureJoinCanContinue("after_waiting_local_attendee_join");
    }
    ensureJoinCanContinue("before_toggle_video");
    co_await toggleVideo(cameraOn);
    co_return true;
  }

  VideoRoomLogger::error(logger_, "vr.engine.join", logContext(), "AWS native join failed",
                         {{"result", response->result}, {"arguments", response->arguments}});
  // A negative result isn't taken as final, because the local attendee may still be confirmed
  // through attendeeDidJoin. So this path waits first, and unlike above a timeout ends the join
  // with false.
  std::string failure;
  try {
    ensureJoinCanContinue("before_waiting_join_completer");
    if (pushToTalkEnabled_ && !state_->pushToTalkActive) microphoneOn = false;
    VideoRoomLogger::info(logger_, "vr.engine.join", logContext(), {},
                          "joinResponse.result=false, waiting for completer (timeout 5s)");
    if (!co_await completer.wait(settings_.joinCompletionWait))
      throw std::runtime_error("TimeoutException after " + std::to_string(settings_.joinCompletionWait.count()) +
                               " ms");
    VideoRoomLogger::info(logger_, "vr.engine.join", logContext(), {},
                          "Completer completed successfully, proceeding with join");
    ensureJoinCanContinue("after_waiting_join_completer");
    co_await listAudioDevices();
    co_await initialAudioSelection();
    ensureJoinCanContinue("before_toggle_mute_after_completer");
    co_await toggleMute(microphoneOn);
    ensureJoinCanContinue("before_toggle_video_after_completer");
    co_await toggleVideo(cameraOn);
    co_return true;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  VideoRoomLogger::warning(logger_, "vr.engine.join", logContext(), {{"error", failure}},
                           "Timeout or error waiting for native join completion");
  co_return false;
}

QCoro::Task<> AwsRoom::leaveRoom(bool hangUp) {
  // Set without a test, so this names the cause of the stop; stopMeeting and dispose fill in a
  // trigger only if none is there.
  stopTrigger_ = hangUp ? "leaveRoom.hangUp" : "leaveRoom.remote";
  co_await destroyRoom();
}

QCoro::Task<> AwsRoom::destroyRoom() { co_await stopMeeting(); }

QCoro::Task<bool> AwsRoom::stopMeeting() {
  if ((state_ || pendingCleanup_) && currentSessionId_) {
    // The number is copied because another session may be configured while the calls below are
    // suspended. The values are reset only if it is still the current one; otherwise the reset
    // would wipe the new session.
    const int sessionId = *currentSessionId_;
    const bool hadState = state_.has_value();
    // Raised before the first await, so that a join suspended meanwhile stops at its next check,
    // and audioSessionDidStop takes the stop for a local one and reports no removal.
    localStopRequested_ = true;
    if (!stopTrigger_) stopTrigger_ = "stopMeeting";
    try {
      // A failure to end the screen share is swallowed, because the meeting itself still has to be
      // stopped.
      co_await bridge_.callMethod("stopContentShare");
    } catch (const std::exception&) {
    }
    const auto response = co_await bridge_.callMethod("stop");
    const bool result = response && response->result;
    VideoRoomLogger::info(logger_, "vr.engine.leave", logContext(),
                          {{"result", result}, {"hadState", hadState}, {"sessionId", sessionId}},
                          "native stop meeting completed");
    if (currentSessionId_ == sessionId) resetMeetingValues();
    clearStopContext();
    co_return result;
  }
  VideoRoomLogger::debug(logger_, "vr.engine.leave", logContext(), {},
                         "skip native stop because no active state or pending cleanup exists");
  // Without a session the native side is told to stop anyway, with errors ignored; the result is
  // false since no session was ended.
  try {
    co_await bridge_.callMethod("stop");
  } catch (const std::exception&) {
  }
  co_return false;
}

// Without state_ the native stop is sent directly and the values are reset afterwards; with it the
// work goes through stopMeeting. disposeRequested_ also makes a join in progress fail its next
// check.
QCoro::Task<> AwsRoom::dispose() {
  disposeRequested_ = true;
  if (!stopTrigger_) stopTrigger_ = "dispose";
  if (!state_) {
    try {
      co_await bridge_.callMethod("stop");
    } catch (const std::exception&) {
    }
    resetMeetingValues();
    co_return;
  }
  co_await destroyRoom();
}

// Ends the session when the native side reports its audio stopped, but only for the current
// session number. A callback with sessionId "3" while session 4 runs is logged and dropped, as is
// one without a number; otherwise a late stop of an old call would clear the new one.
void AwsRoom::audioSessionDidStop(const std::optional<Json>& details) {
  const bool localStop = localStopRequested_ || disposeRequested_;
  std::optional<LeavingReason> reason;
  if (details && details->is_object() && !details->empty()) {
    const std::string value = textOf(details->value("statusCodeValue", Json()));
    QString code = QString::fromStdString(textOf(details->value("statusCode", Json()))).toLower();
    // Either form of the status marks a displacement. The code text is lowered and searched for
    // the phrase, so "AudioJoinedFromAnotherDevice" matches, with or without text around it. Other
    // statuses leave reason empty, and then no removal is reported.
    if (value == "2" || (!code.isEmpty() && code.contains(QLatin1String("audiojoinedfromanotherdevice"))))
      reason = LeavingReason::displace;
  }
  std::optional<int> callbackId;
  if (details && details->is_object()) callbackId = decimal(details->value("sessionId", Json()));
  const bool applies = callbackId && currentSessionId_ && *callbackId == *currentSessionId_;
  VideoRoomLogger::info(logger_, "vr.engine.leave", logContext(),
                        {{"stopDetails", details ? *details : LogJson()},
                         {"isLocalStop", localStop},
                         {"stopTrigger", stopTrigger_ ? LogJson(*stopTrigger_) : LogJson()},
                         {"callbackSessionId", callbackId ? LogJson(*callbackId) : LogJson()},
                         {"currentSessionId", currentSessionId_ ? LogJson(*currentSessionId_) : LogJson()},
                         {"appliesToCurrentSession", applies},
                         {"stopReason", reason ? LogJson(name(*reason)) : LogJson()}},
                        "audio session did stop");
  if (!applies) {
    const LogJson fields{{"callbackSessionId", callbackId ? LogJson(*callbackId) : LogJson()},
                         {"currentSessionId", currentSessionId_ ? LogJson(*currentSessionId_) : LogJson()}};
    VideoRoomLogger::warning(logger_, "vr.engine.leave", logContext(), fields,
                             callbackId ? "ignored stale audio session stop callback"
                                        : "ignored audio session stop callback without session identity");
    return;
  }
  const std::string local = localId();
  // The owner hears of a removal only if the stop was not asked for here and a reason is known.
  // This comes before resetMeetingValues, so the session is still in place during the callback.
  if (!localStop && !local.empty() && reason && onParticipantRemoved) onParticipantRemoved(local, *reason, std::nullopt);
  // The bridge goes in as a parameter and not as a capture: the closure is gone at the end of this
  // statement, while a coroutine keeps its parameters in its own frame.
  runDetached([](chime::MethodChannelCoordinator& bridge) -> QCoro::Task<> {
    co_await bridge.callMethod("stopLocalVideo");
  }(bridge_));
  resetMeetingValues();
  clearStopContext();
}

// ---- Data messages ----

QCoro::Task<bool> AwsRoom::sendMessage(std::string text) {
  VideoRoomLogger::info(logger_, "vr.engine.participant", logContext(), {}, "[VideoRoom] 发送消息: " + text);
  co_return co_await bridge_.sendMessage(chime::MessageSendModel{"chat", std::move(text), std::nullopt});
}

QCoro::Task<bool> AwsRoom::broadcastLocalClientType(bool requestSync) {
  const std::string local = localId();
  if (!settings_.localClientType || local.empty()) co_return false;
  // Stored directly, because messageDidReceive doesn't process device messages that name the local
  // attendee.
  clientTypes_[local] = *settings_.localClientType;
  Json message{{"topic", "device"}, {"attendeeId", local}, {"clientType", clientType(*settings_.localClientType)}};
  // requestSync asks the others to send their own type. replyDeviceSync answers without it, so one
  // request can't set off an endless exchange.
  if (requestSync) message["requestSync"] = true;
  co_return co_await sendMessage(message.dump());
}

// Answers at most one request per interval, so several newcomers at once don't each cause a
// message. With deviceSyncInterval at 2000 and a reply at 10000, a request at 11999 is dropped and
// one at 12000 is answered.
void AwsRoom::replyDeviceSync() {
  const std::int64_t at = now();
  if (lastDeviceSyncReplyAt_ && at - *lastDeviceSyncReplyAt_ < settings_.deviceSyncInterval.count()) return;
  lastDeviceSyncReplyAt_ = at;
  runDetached([](std::shared_ptr<AwsRoom> self) -> QCoro::Task<> {
    co_await self->broadcastLocalClientType(false);
  }(shared_from_this()));
}

// The attendeeId in the body has two roles: in device and camera messages it names the sender, in
// kick, mute and deafen the target. So a body naming another attendee can only update what is
// known of that attendee, and one naming the local attendee can only be a host action.
void AwsRoom::messageDidReceive(const MessageModel& message) {
  if (!state_) {
    logIgnoredLateCallback("messageDidReceive", {{"topic", message.topic}, {"externalUserId", message.externalUserId}});
    return;
  }
  const Json body = Json::parse(message.message);  // not JSON: the bridge logs and drops it
  VideoRoomLogger::debug(logger_, "vr.engine.participant", logContext(),
                         {{"action", "message_received"}, {"userId", message.externalUserId}},
                         "received AWS realtime message");
  if (!body.is_object()) return;
  const std::string attendeeId = body.value("attendeeId", Json()).is_string() ? body["attendeeId"].get<std::string>() : "";
  const std::string topic = body.value("topic", Json()).is_string() ? body["topic"].get<std::string>() : "";
  // handleHostAction copies the local record through getLocalAttendee, which throws if there is
  // none, so the row must be known to exist before going on.
  if (!attendeeById(localId())) {
    logIgnoredLateCallback("messageDidReceive.localAttendeeMissing", {{"topic", topic}});
    return;
  }
  if (attendeeId != localId()) {
    if (topic != "device" && topic != "camera") return;
    // A message speaks only for the attendee the service delivered it from.
    if (attendeeId != message.attendeeId) {
      VideoRoomLogger::warning(logger_, "vr.engine.participant", logContext(attendeeId),
                               {{"topic", topic}, {"senderAttendeeId", message.attendeeId}},
                               "ignored data message naming another attendee than its sender");
      return;
    }
    handleRemoteMessage(topic, attendeeId, body);
    return;
  }
  if (topic == "kick" || topic == "mute" || topic == "deafen") handleHostAction(topic, body, message);
}

void AwsRoom::handleRemoteMessage(const std::string& topic, const std::string& attendeeId, const Json& body) {
  if (topic == "device") {
    const auto type = participantClientTypeFromWire(body.value("clientType", Json()));
    // A type is stored even when the attendee has no record yet, so a device message may come
    // ahead of the join. An unchanged or unreadable type causes no room update.
    if (type && clientTypeOf(attendeeId) != type) {
      clientTypes_[attendeeId] = *type;
      notify();
    }
    if (body.value("requestSync", Json()) == Json(true)) replyDeviceSync();
    return;
  }
  const AttendeeModel* record = attendeeById(attendeeId);
  if (!record) return;
  AttendeeModel next = *record;
  // A missing or non-boolean camera field counts as off, which also drops the tile below. An
  // absent fm keeps the stored facing mode, while one that is present but not understood falls
  // back to user.
  const bool camera = body.value("camera", Json()).is_boolean() && body["camera"].get<bool>();
  if (body.contains("fm"))
    next.facingMode = (body["fm"].is_string() ? chime::facingModeFromWire(body["fm"].get<std::string>()) : std::nullopt)
                          .value_or(FacingMode::user);
  next.rotation = chime::normalizeRotation(body.value("rot", Json()));
  next.externals.camera = camera;
  if (!camera) next.videoTile.reset();
  replaceAttendee(next);
  notify();
}

void AwsRoom::handleHostAction(const std::string& topic, const Json& body, const MessageModel& message) {
  const HostAction action = topic == "kick" ? HostAction::kick : topic == "mute" ? HostAction::mute : HostAction::deafen;
  // The right is checked against externalUserId of the received message, not against anything in
  // the body, which the sender writes. With no check installed, host actions are refused.
  if (!hostActionAllowed || !hostActionAllowed(message.externalUserId, action)) {
    VideoRoomLogger::warning(logger_, "vr.engine.participant", logContext(),
                             {{"action", name(action)}, {"userId", message.externalUserId}},
                             "ignored host action from a sender without the right to it");
    return;
  }
  const AttendeeModel local = getLocalAttendee();
  auto self = shared_from_this();
  if (action == HostAction::kick) {
    // A kick counts only if it was stamped after the local attendee joined, so one meant for an
    // earlier stay doesn't end the new one: joined at 5000, a stamp of 4000 or 5000 is ignored and
    // 6000 is acted on. The room only reports the kick through the callback and doesn't stop the
    // meeting here.
    if (static_cast<double>(local.joined) < message.timestampMs && onParticipantRemoved)
      onParticipantRemoved(local.id, LeavingReason::kicked, std::nullopt);
    return;
  }
  const bool value = body.value(topic, Json()).is_boolean() && body[topic].get<bool>();
  if (action == HostAction::mute) {
    AttendeeModel muted = local;
    muted.mute = value;
    replaceAttendee(muted);
    // The value is inverted, because toggleMute takes the wanted microphone state: a mute field of
    // true stores mute as true and calls toggleMute(false).
    runDetached([](std::shared_ptr<AwsRoom> room, bool on) -> QCoro::Task<> {
      co_await room->toggleMute(on);
    }(self, !value));
    return;
  }
  runDetached([](std::shared_ptr<AwsRoom> room, bool on) -> QCoro::Task<> {
    co_await room->toggleDeafen(on);
  }(self, value));
}

// ---- Attendees and tiles ----

void AwsRoom::attendeeDidJoin(const AttendeeModel& attendee) {
  VideoRoomLogger::info(logger_, "vr.engine.participant", logContext(attendee.id),
                        {{"action", "join"}, {"userId", attendee.display.userId}}, "attendee joined AWS meeting");
  if (!state_) return;
  std::optional<AttendeeModel> record;
  if (splitsInTwo(attendee.id)) {
    const AttendeeModel* owner = ownerForContentAttendee(attendee.id, attendee.display.userId, false);
    if (!owner) return;
    record = buildContentAttendee(attendee.id, *owner);
    // The tile may have come before the join, so it is carried over to the rebuilt record.
    if (const AttendeeModel* existing = attendeeById(attendee.id)) record->videoTile = existing->videoTile;
  } else if (attendee.id == localId()) {
    record = getLocalAttendee();
    VideoRoomLogger::debug(logger_, "vr.engine.participant", logContext(attendee.id),
                           {{"completer_exists", joinCompleter_.has_value()},
                            {"completer_completed", joinCompleter_ && joinCompleter_->isCompleted()}},
                           "Local attendee joined, checking completer state");
    if (joinCompleter_ && !joinCompleter_->isCompleted()) {
      VideoRoomLogger::info(logger_, "vr.engine.participant", logContext(attendee.id), {},
                            "Completing join completer for local attendee");
      joinCompleter_->complete();
    }
    // Others may have announced their client types before this attendee arrived, so its own
    // announcement also asks for theirs.
    runDetached([](std::shared_ptr<AwsRoom> self) -> QCoro::Task<> {
      co_await self->broadcastLocalClientType(true);
    }(shared_from_this()));
  } else {
    record = attendee;
  }
  updateCurrentAttendee(*record);
}

void AwsRoom::attendeeDidLeave(const AttendeeModel& attendee, bool drop) {
  if (state_) updateCurrentAttendee(attendee, true);
  VideoRoomLogger::info(logger_, "vr.engine.participant", logContext(attendee.id),
                        {{"action", drop ? "dropped" : "left"}, {"userId", attendee.display.userId}},
                        "attendee left AWS meeting");
}

void AwsRoom::attendeeDidMute(const AttendeeModel& attendee) {
  VideoRoomLogger::info(logger_, "vr.engine.participant", logContext(attendee.id), {{"action", "mute"}},
                        "attendee muted in AWS meeting");
  changeMicrophoneStatus(attendee, false);
}

void AwsRoom::attendeeDidUnmute(const AttendeeModel& attendee) {
  VideoRoomLogger::info(logger_, "vr.engine.participant", logContext(attendee.id), {{"action", "unmute"}},
                        "attendee unmuted in AWS meeting");
  changeMicrophoneStatus(attendee, true);
}

void AwsRoom::changeMicrophoneStatus(const AttendeeModel& attendee, bool on) {
  if (!state_) return;
  const AttendeeModel* stored = attendeeById(attendee.id);
  // A mute event may come ahead of the join, in which case the callback's own record becomes the
  // row.
  AttendeeModel next = stored ? *stored : attendee;
  next.externals.microphone = on;
  replaceAttendee(next);
  VideoRoomLogger::debug(logger_, "vr.engine.participant", logContext(attendee.id),
                         {{"action", on ? "unmuted" : "muted"}}, "change attendee microphone state");
  notify();
}

void AwsRoom::speakingStateDidChange(const AttendeeModel& attendee) {
  if (!state_) {
    logIgnoredLateCallback("speakingStateDidChange", LogJson::object(), attendee.id);
    return;
  }
  VideoRoomLogger::debug(logger_, "vr.engine.participant", logContext(attendee.id),
                         {{"action", "speaking_state_changed"}, {"talking", attendee.talking}},
                         "received AWS speaking state event");
  setTalkingState(attendee.id, attendee.talking);
  notify();
}

// A share's row shows its owner's talking state, so the change is copied there when such a row
// exists. The test on the id keeps a share from being treated as a person with a share of its own.
void AwsRoom::setTalkingState(const std::string& id, bool talking) {
  const AttendeeModel* record = attendeeById(id);
  if (!record || record->talking == talking) return;
  VideoRoomLogger::debug(logger_, "vr.engine.participant", logContext(id),
                         {{"action", "talking_state_changed"}, {"talking", talking}},
                         "update AWS attendee talking state");
  AttendeeModel next = *record;
  next.talking = talking;
  replaceAttendee(next);
  if (isContentAttendeeId(id) || splitsInTwo(id)) return;
  if (const AttendeeModel* share = attendeeById(makeContentAttendeeId(id)); share && share->talking != talking) {
    AttendeeModel shareNext = *share;
    shareNext.talking = talking;
    replaceAttendee(shareNext);
  }
}

// Tries the owner id contained in the content id, then the first attendee in table order with the
// hinted user id, then the local attendee if the caller allows that. Null means no owner was
// found, and callers then add no row.
const AttendeeModel* AwsRoom::ownerForContentAttendee(const std::string& contentId, const std::string& ownerUserIdHint,
                                                      bool preferLocalOwner) const {
  if (auto ownerId = ownerIdFromContentAttendeeId(contentId))
    if (const AttendeeModel* owner = attendeeById(*ownerId)) return owner;
  if (!ownerUserIdHint.empty())
    for (const AttendeeModel* a : orderedAttendees())
      if (a->display.userId == ownerUserIdHint) return a;
  if (preferLocalOwner && state_ && state_->attendeeId) return attendeeById(state_->attendeeId);
  return nullptr;
}

// A share is a second row beside its owner, with the owner's display data and audio flags. Its
// camera flag is set whatever the owner's says, since the shared picture is shown as video.
AttendeeModel AwsRoom::buildContentAttendee(const std::string& contentId, const AttendeeModel& owner) {
  AttendeeExternals externals = owner.externals;
  externals.camera = true;
  return AttendeeModel(contentId, owner.display,
                       {.talking = owner.talking,
                        .mute = owner.mute,
                        .deafen = owner.deafen,
                        .publisher = owner.publisher,
                        .facingMode = FacingMode::none,
                        .rotation = 0,
                        .externals = externals,
                        .joined = owner.joined});
}

void AwsRoom::videoTileDidAdd(const std::string& attendeeId, const VideoTileModel& given) {
  if (!state_) {
    logIgnoredLateCallback("videoTileDidAdd", {{"tileId", given.tileId}, {"isContentShare", given.isContent}},
                           attendeeId);
    return;
  }
  VideoRoomLogger::info(logger_, "vr.engine.participant", logContext(attendeeId),
                        {{"action", "video_tile_add"},
                         {"isContentShare", given.isContent},
                         {"isLocalTile", given.isLocalTile},
                         {"tileId", given.tileId},
                         {"isActive", given.isActive},
                         {"width", given.videoStreamContentWidth},
                         {"height", given.videoStreamContentHeight}},
                        "video tile added");
  VideoTileModel tile = given;
  // A camera picture stands upright, except the service's two landscape stream sizes.
  if (!tile.isContent && tile.videoStreamContentWidth != 960 && tile.videoStreamContentHeight != 540) {
    // 1280x720 becomes 720x1280, and 720x1280 stays as it is. A width of 960 or a height of 540
    // alone is enough to skip the swap.
    const auto w = tile.videoStreamContentWidth, h = tile.videoStreamContentHeight;
    tile.videoStreamContentWidth = std::min(w, h);
    tile.videoStreamContentHeight = std::max(w, h);
  }
  if (tile.isContent) {
    const std::string contentId = contentIdFor(attendeeId);
    const AttendeeModel* existing = attendeeById(contentId);
    // Once the local share has stopped and its row is gone, a late tile must not bring it back.
    // The flag is cleared when a share starts.
    if (localContentShareStopped_ && ownerIdFromContentAttendeeId(contentId).value_or("") == localId() && !existing)
      return;
    // Tile id -1 marks the placeholder from ensureLocalContentSharePreview. A placeholder never
    // replaces a real tile: stored 7 and given -1 keeps 7, while stored -1 and given 7 takes 7.
    const bool useNew =
        !existing || !existing->videoTile || existing->videoTile->tileId == -1 || tile.tileId != -1;
    AttendeeModel record = existing ? *existing : AttendeeModel(contentId, {});
    if (!existing) {
      const AttendeeModel* owner = ownerForContentAttendee(contentId, "", tile.isLocalTile);
      if (!owner) return;
      record = buildContentAttendee(contentId, *owner);
    }
    if (useNew) record.videoTile = tile;
    replaceAttendee(record);
    notify();
    return;
  }
  const AttendeeModel* record = attendeeById(attendeeId);
  if (!record && tile.isLocalTile) record = attendeeById(state_->attendeeId);
  if (!record) return;
  // Tiles of other attendees are accepted as they come. A local tile while the camera is off
  // counts only if it is active and has a size: an active tile of 0x0 is ignored, while an active
  // 720x1280 one is stored and turns the camera flag on.
  if (!tile.isLocalTile || record->externals.camera ||
      (tile.isActive && (tile.videoStreamContentWidth > 0 || tile.videoStreamContentHeight > 0))) {
    AttendeeModel next = *record;
    next.videoTile = tile;
    next.externals.camera = true;
    replaceAttendee(next);
    notify();
    return;
  }
  VideoRoomLogger::warning(logger_, "vr.engine.participant", logContext(attendeeId),
                           {{"tileId", tile.tileId},
                            {"isActive", tile.isActive},
                            {"width", tile.videoStreamContentWidth},
                            {"height", tile.videoStreamContentHeight}},
                           "ignore stale local video tile update while camera is off");
}

void AwsRoom::videoTileDidRemove(const std::string& attendeeId, const VideoTileModel& tile) {
  if (!state_) {
    logIgnoredLateCallback("videoTileDidRemove", {{"tileId", tile.tileId}, {"isContentShare", tile.isContent}},
                           attendeeId);
    return;
  }
  VideoRoomLogger::info(logger_, "vr.engine.participant", logContext(attendeeId),
                        {{"action", "video_tile_remove"}, {"isContentShare", tile.isContent}}, "video tile removed");
  // A share's row goes away with its picture, whereas a person stays in the room with the camera
  // flag and tile cleared.
  if (tile.isContent) {
    const std::string contentId = contentIdFor(attendeeId);
    if (attendeeById(contentId)) removeAttendee(contentId);
  } else {
    const AttendeeModel* record = attendeeById(attendeeId);
    if (!record) return;
    AttendeeModel next = *record;
    next.externals.camera = false;
    next.videoTile.reset();
    replaceAttendee(next);
  }
  notify();
}

void AwsRoom::contentShareStateDidChange(ContentShareState shareState, const std::optional<std::string>& error) {
  if (!state_) {
    LogJson fields{{"state", toString(shareState)}};
    if (error) fields["error"] = *error;
    logIgnoredLateCallback("contentShareStateDidChange", std::move(fields));
    return;
  }
  switch (shareState) {
    case ContentShareState::failed: return;
    case ContentShareState::started: {
      const bool wasClear = !state_->contentShareActive;
      localContentShareStopped_ = false;
      state_->contentShareActive = true;
      const bool added = ensureLocalContentSharePreview();
      // A repeated started leaves the flag as it was, so the owner is notified only if the flag
      // turned or a placeholder was put in.
      if (wasClear || added) notify();
      return;
    }
    case ContentShareState::stopped: handleContentShareStopped(); return;
  }
}

void AwsRoom::handleContentShareStopped() {
  // Makes a second stop do nothing. A first stop still goes through when no start was seen, so
  // that the stopped flag is set and videoTileDidAdd turns late tiles away.
  if (localContentShareStopped_ && !state_->contentShareActive) return;
  localContentShareStopped_ = true;
  const bool wasActive = state_->contentShareActive;
  state_->contentShareActive = false;
  bool removed = false;
  const std::string local = localId();
  if (!local.empty() && attendeeById(makeContentAttendeeId(local))) {
    removeAttendee(makeContentAttendeeId(local));
    removed = true;
  }
  if (wasActive || removed) notify();
}

// Puts a placeholder row in for the local share until the real tile arrives, and tells whether it
// stored one. A share that already has a real tile is left alone.
bool AwsRoom::ensureLocalContentSharePreview() {
  const std::string local = localId();
  if (local.empty()) return false;
  const AttendeeModel owner = getLocalAttendee();
  const std::string contentId = makeContentAttendeeId(local);
  const AttendeeModel* existing = attendeeById(contentId);
  if (existing && existing->videoTile && existing->videoTile->tileId != -1) return false;
  AttendeeModel record = existing ? *existing : buildContentAttendee(contentId, owner);
  record.videoTile = VideoTileModel{-1, 1920, 1080, true, true, true};
  replaceAttendee(record);
  return true;
}

void AwsRoom::removeLocalContentSharePreview() {
  const std::string local = localId();
  if (local.empty()) return;
  const AttendeeModel* preview = attendeeById(makeContentAttendeeId(local));
  if (!preview || !preview->videoTile || preview->videoTile->tileId != -1) return;
  // The id is copied, because removeAttendee takes a reference and uses it again for clientTypes_
  // after the row, and the string inside it, has been erased.
  const std::string id = preview->id;
  removeAttendee(id);
  notify();
}

}  // namespace korvella::video_room
