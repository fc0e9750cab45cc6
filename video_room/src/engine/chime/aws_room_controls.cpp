// The room's local media controls and host actions: bridge calls, local record changes and data messages in a
// fixed order. Changes stored after a wait apply to the record as it stands then, so what a callback stored
// meanwhile is kept.
#include <stdexcept>

#include "chime_bridge/src/method_channel_coordinator.h"
#include "extensions/src/detached_task.h"
#include "video_room/src/engine/chime/aws_room.h"

namespace korvella::video_room {

namespace {

// Turns a bridge answer into exception text. A missing answer or null arguments give an empty
// string, a string argument comes back without JSON quotes, and anything else is dumped as JSON,
// so {"code":3} becomes that same text.
std::string responseText(const std::optional<chime::MethodChannelResponse>& r) {
  if (!r || r->arguments.is_null()) return "";
  return r->arguments.is_string() ? r->arguments.get<std::string>() : r->arguments.dump();
}

}  // namespace

// Asks the bridge first and then writes the requested state into the local record. A missing or
// false answer is only logged: the record still takes `microphoneOn` and the caller still gets it
// back, so the return value does not tell whether the bridge accepted the change.
QCoro::Task<bool> AwsRoom::toggleMute(bool microphoneOn) {
  getLocalAttendee();
  VideoRoomLogger::debug(logger_, "vr.engine.participant", logContext(),
                         {{"action", "toggle_mute"}, {"microphoneOn", microphoneOn}});
  const auto response = co_await bridge_.callMethod(microphoneOn ? "unmute" : "mute");
  if (!response || !response->result)
    VideoRoomLogger::warning(
        logger_, "vr.engine.participant", logContext(),
        {{"action", microphoneOn ? "unmute" : "mute"},
         {"arguments", response ? LogJson(response->arguments) : LogJson()},
         {"result", response ? LogJson(response->result) : LogJson()},
         {"error", response && response->error ? LogJson(*response->error) : LogJson()}},
        "toggle mute returned false - may be due to no audio devices");
  AttendeeModel local = getLocalAttendee();
  local.externals.microphone = microphoneOn;
  updateCurrentAttendee(local);
  co_return microphoneOn;
}

// Changes the local record alone, with no bridge call and no data message. As the body has no
// wait, the record is already changed when the call returns its task; a caller that snapshots
// straight afterwards depends on that.
QCoro::Task<bool> AwsRoom::toggleDeafen(bool deafen) {
  AttendeeModel local = getLocalAttendee();
  local.deafen = deafen;
  updateCurrentAttendee(local);
  co_return deafen;
}

// Unlike `toggleMute`, a missing or false bridge answer throws here, before the record or the
// other participants see any change. After a good answer the record is updated first and the
// camera message sent second; the result of that send is not looked at.
QCoro::Task<bool> AwsRoom::toggleVideo(bool cameraOn) {
  getLocalAttendee();
  const auto response = co_await bridge_.callMethod(cameraOn ? "startLocalVideo" : "stopLocalVideo");
  if (!response || !response->result) throw std::runtime_error(kVideoToggleFailed);
  AttendeeModel local = getLocalAttendee();
  // A record that has no facing mode yet counts as the user-facing camera, so both the message and
  // the stored record carry a definite mode.
  const FacingMode facing = local.facingMode == FacingMode::none ? FacingMode::user : local.facingMode;
  const int rotation = rotationBroadcastEnabled_ ? localRotation_ : 0;
  const Json message{{"topic", "camera"},
                     {"attendeeId", localId()},
                     {"camera", cameraOn},
                     {"fm", chime::wireText(facing)},
                     {"rot", rotation}};
  local.facingMode = facing;
  // The record holds a rotation only while the camera is on. With broadcasting enabled and
  // `localRotation_` at 90, switching off stores 0 here, while the message built above carries 90;
  // with broadcasting disabled both are 0.
  local.rotation = cameraOn ? rotation : 0;
  local.externals.camera = cameraOn;
  // The tile belongs to the video that has just stopped, so it is dropped in the same update that
  // marks the camera off.
  if (!cameraOn) local.videoTile.reset();
  updateCurrentAttendee(local);
  co_await sendMessage(message.dump());
  co_return cameraOn;
}

// Applies the camera before the microphone, one after the other; an empty optional leaves that
// device alone. Since `toggleVideo` throws on failure, a refused camera change also means the
// microphone change is not tried.
QCoro::Task<> AwsRoom::switchInputSource(std::optional<bool> camera, std::optional<bool> microphone) {
  if (camera) co_await toggleVideo(*camera);
  if (microphone) co_await toggleMute(*microphone);
}

QCoro::Task<> AwsRoom::switchFacingMode() {
  // The lambda captures nothing and takes the room as a parameter, because parameters are moved
  // into the coroutine's frame, whereas captures would die with the temporary lambda at the first
  // wait. The shared pointer keeps the room alive until the switch ends. The caller does not wait
  // for it and does not see its result.
  runDetached([](std::shared_ptr<AwsRoom> self) -> QCoro::Task<> { co_await self->switchCamera(); }(
      shared_from_this()));
  co_return;
}

QCoro::Task<bool> AwsRoom::switchCamera() {
  // A refusal by the bridge leaves the record as it was and sends nothing.
  if (!co_await bridge_.switchCamera()) co_return false;
  AttendeeModel local = getLocalAttendee();
  // The mode toggles from the stored value: user becomes environment, and environment or none
  // becomes user.
  const FacingMode next = local.facingMode == FacingMode::user ? FacingMode::environment : FacingMode::user;
  local.facingMode = next;
  updateCurrentAttendee(local);
  // The others are told only while the camera is on. With it off the new mode stays in the record,
  // and `toggleVideo` sends it when the camera next starts.
  if (local.externals.camera) co_await broadcastCameraState(next);
  co_return true;
}

QCoro::Task<bool> AwsRoom::broadcastCameraState(FacingMode facingMode) {
  const std::string local = localId();
  if (local.empty()) co_return false;
  // The record pointer is read only while the message is built, before the wait, because the room
  // may replace its records during a wait. If the record is missing, the camera is reported as
  // off.
  const AttendeeModel* record = attendeeById(local);
  const Json message{{"topic", "camera"},
                     {"attendeeId", local},
                     {"camera", record && record->externals.camera},
                     {"fm", chime::wireText(facingMode)},
                     {"rot", rotationBroadcastEnabled_ ? localRotation_ : 0}};
  co_return co_await sendMessage(message.dump());
}

// ---- Push-to-talk ----

void AwsRoom::setPushToTalk(bool enabled) {
  // Enabling mutes the microphone, so that speech needs a press from then on. Disabling changes
  // only the flag and leaves the microphone in its present state.
  pushToTalkEnabled_ = enabled;
  if (enabled)
    runDetached([](std::shared_ptr<AwsRoom> self) -> QCoro::Task<> { co_await self->toggleMute(false); }(
        shared_from_this()));
}

void AwsRoom::startPushToTalk() {
  if (!pushToTalkEnabled_) return;
  // The unmute runs on its own while `pushToTalkActive` is set at once, so the flag can be true
  // before the bridge has answered. It shows that the key is held, not that the microphone is
  // open.
  runDetached([](std::shared_ptr<AwsRoom> self) -> QCoro::Task<> { co_await self->toggleMute(true); }(
      shared_from_this()));
  if (state_) state_->pushToTalkActive = true;
}

void AwsRoom::stopPushToTalk() {
  // With push-to-talk off a release does nothing. If the mode is disabled while the key is held,
  // this return therefore leaves both the microphone and `pushToTalkActive` untouched.
  if (!pushToTalkEnabled_) return;
  runDetached([](std::shared_ptr<AwsRoom> self) -> QCoro::Task<> { co_await self->toggleMute(false); }(
      shared_from_this()));
  if (state_) state_->pushToTalkActive = false;
}

// ---- Rotation ----

void AwsRoom::broadcastLocalRotation(int degrees) {
  // Repeated readings of the same angle stop here, which keeps a steady device from sending
  // messages. The angle is remembered even while broadcasting is off: a 90 that arrives then is
  // stored and put in the local record, and is sent once broadcasting is enabled.
  if (degrees == localRotation_) return;
  localRotation_ = degrees;
  applyLocalRotation(degrees, rotationBroadcastEnabled_);
}

void AwsRoom::setRotationBroadcastEnabled(bool enabled) {
  if (enabled == rotationBroadcastEnabled_) return;
  rotationBroadcastEnabled_ = enabled;
  if (enabled) {
    // The record may already hold this angle, in which case only the message goes out; the others
    // have not been told of it yet.
    applyLocalRotation(localRotation_, true);
    return;
  }
  if (const AttendeeModel* local = attendeeById(localId()); local && local->rotation != 0) {
    AttendeeModel next = *local;
    next.rotation = 0;
    updateCurrentAttendee(next);
  }
  // Disabling puts everything back upright: the record, the remembered angle and, through the
  // message below, the view of the others. Enabling again therefore starts from 0 until a new
  // angle arrives.
  localRotation_ = 0;
  // The flag is already false at this point, so `broadcastRotation` would refuse to send;
  // `forceSend` lets this last 0 through.
  runDetached([](std::shared_ptr<AwsRoom> self) -> QCoro::Task<> { co_await self->broadcastRotation(0, true); }(
      shared_from_this()));
}

void AwsRoom::applyLocalRotation(int degrees, bool broadcast) {
  // Before there is a state and a local id, nothing is stored in a record or sent.
  // `localRotation_` already has the angle by then, and `toggleVideo` reads it from there when
  // broadcasting is enabled.
  if (!state_ || localId().empty()) return;
  if (const AttendeeModel* local = attendeeById(localId()); local && local->rotation != degrees) {
    // The change is made on a copy and handed to `updateCurrentAttendee`, as the lookup gives only
    // a const record.
    AttendeeModel next = *local;
    next.rotation = chime::normalizeRotation(static_cast<std::int64_t>(degrees));
    updateCurrentAttendee(next);
  }
  if (broadcast)
    runDetached([](std::shared_ptr<AwsRoom> self, int d) -> QCoro::Task<> { co_await self->broadcastRotation(d); }(
        shared_from_this(), degrees));
}

QCoro::Task<bool> AwsRoom::broadcastRotation(int degrees, bool forceSend) {
  const std::string local = localId();
  // Sending needs a local id in every case, and either enabled broadcasting or `forceSend`. The
  // flag is checked again here because it belongs to the room and not to the request.
  if (local.empty() || !(forceSend || rotationBroadcastEnabled_)) co_return false;
  const AttendeeModel* record = attendeeById(local);
  const Json message{{"topic", "camera"},
                     {"attendeeId", local},
                     {"camera", record && record->externals.camera},
                     {"fm", chime::wireText(record ? record->facingMode : FacingMode::user)},
                     {"rot", degrees}};
  co_return co_await sendMessage(message.dump());
}

// ---- Screen sharing ----

QCoro::Task<bool> AwsRoom::toggleContentShare(bool enable, std::string stopReason) {
  // A start passes null arguments. A stop passes an object, empty without a reason, or for example
  // {"stopReason":"ended"} when the reason is "ended".
  Json arguments = nullptr;
  if (!enable) arguments = stopReason.empty() ? Json::object() : Json{{"stopReason", stopReason}};
  const auto response =
      co_await bridge_.callMethod(enable ? "startContentShare" : "stopContentShare", std::move(arguments));
  if (response && response->result) co_return true;
  // A refused start takes away the local preview, which would otherwise show a share that is not
  // running. A refused stop leaves the preview, and both cases throw with the bridge's text.
  if (enable) removeLocalContentSharePreview();
  throw std::runtime_error(responseText(response));
}

QCoro::Task<bool> AwsRoom::changeContentShare() {
  const auto response = co_await bridge_.callMethod("changeContentShare");
  if (response && response->result) co_return true;
  throw std::runtime_error(responseText(response));
}

// ---- Audio devices ----

QCoro::Task<> AwsRoom::listAudioDevices() {
  // The list is only logged, not stored or returned. Entries that are not strings are logged as
  // their JSON text; a missing answer and one that is not an array both end in the warning below.
  const auto response = co_await bridge_.callMethod("listAudioDevices");
  if (response && response->arguments.is_array()) {
    LogJson devices = LogJson::array();
    for (const auto& entry : response->arguments) {
      const std::string text = entry.is_string() ? entry.get<std::string>() : entry.dump();
      VideoRoomLogger::debug(logger_, "vr.engine.audio_route", logContext(std::nullopt, text),
                             {{"action", "available"}});
      devices.push_back(text);
    }
    VideoRoomLogger::info(logger_, "vr.engine.audio_route", logContext(), {{"devices", devices}},
                          "audio devices listed");
    co_return;
  }
  VideoRoomLogger::warning(logger_, "vr.engine.audio_route", logContext(),
                           {{"reason", "ERROR audio device list is null"}}, "audio device list is null");
}

QCoro::Task<> AwsRoom::initialAudioSelection() {
  const auto response = co_await bridge_.callMethod("initialAudioSelection");
  // Only a missing answer is reported; an answer whose result is false passes without a log line.
  if (!response)
    VideoRoomLogger::warning(logger_, "vr.engine.audio_route", logContext(),
                             {{"reason", "ERROR failed to get initial audio device"}}, "initial audio device is null");
}

QCoro::Task<> AwsRoom::updateCurrentDevice(std::string route) {
  // The page has no call that puts the sound back on the default output; that route answers false.
  const auto response = route.empty() ? co_await bridge_.callMethod("toggleSound", true)
                                      : co_await bridge_.callMethod("updateAudioDevice", route);
  // The three outcomes, no answer, success and refusal, differ only in what is logged. The method
  // returns normally for each, so a caller cannot tell from it whether the route changed.
  const VideoRoomLogContext context = logContext(std::nullopt, route);
  if (!response) {
    VideoRoomLogger::warning(logger_, "vr.engine.audio_route", context,
                             {{"reason", "ERROR audio device update is null."}}, "audio device update response is null");
  } else if (response->result) {
    VideoRoomLogger::info(logger_, "vr.engine.audio_route", context, {{"arguments", response->arguments}},
                          route.empty() ? "audio output route updated" : "audio input device updated");
  } else {
    VideoRoomLogger::warning(logger_, "vr.engine.audio_route", context, {{"error", response->arguments}},
                             "audio device update failed");
  }
}

QCoro::Task<> AwsRoom::onPermissionChange() {
  co_await bridge_.requestAudioPermissions();
  co_await bridge_.requestVideoPermissions();
}

// ---- Host actions ----

QCoro::Task<bool> AwsRoom::sendHostAction(Json message, const std::string& target, std::optional<bool> mute,
                                          std::optional<bool> deafen) {
  // The message goes out first, and a failed send leaves the local record unchanged, so the list
  // does not show a mute that the target was never sent.
  const bool sent = co_await sendMessage(message.dump());
  if (!sent) co_return false;
  if (mute || deafen) {
    // The target is looked up after the wait, as it may have left meanwhile; listeners are
    // notified even then. `target` is a reference, so the caller has to keep the string alive
    // until this task ends. The callers below do so by awaiting it with their own by-value
    // parameter.
    if (const AttendeeModel* record = attendeeById(target)) {
      AttendeeModel next = *record;
      if (mute) next.mute = *mute;
      if (deafen) next.deafen = *deafen;
      replaceAttendee(next);
    }
    notify();
  }
  co_return true;
}

QCoro::Task<bool> AwsRoom::muteSomeone(std::string attendeeId, bool mute) {
  co_return co_await sendHostAction(Json{{"topic", "mute"}, {"attendeeId", attendeeId}, {"mute", mute}}, attendeeId,
                                    mute, std::nullopt);
}

QCoro::Task<bool> AwsRoom::deafenSomeone(std::string attendeeId, bool deafen) {
  co_return co_await sendHostAction(Json{{"topic", "deafen"}, {"attendeeId", attendeeId}, {"deafen", deafen}},
                                    attendeeId, std::nullopt, deafen);
}

QCoro::Task<bool> AwsRoom::kick(std::string attendeeId) {
  VideoRoomLogger::info(logger_, "vr.engine.participant", logContext(), {}, "[VideoRoom] 踢出用户: " + attendeeId);
  // With neither flag given, a kick only sends the message. The target's record stays in the list
  // and no notification is made here.
  co_return co_await sendHostAction(Json{{"topic", "kick"}, {"attendeeId", attendeeId}}, attendeeId, std::nullopt,
                                    std::nullopt);
}

}  // namespace korvella::video_room
