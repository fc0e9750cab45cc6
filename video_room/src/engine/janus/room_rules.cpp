/*
 * Turns attendee records, gateway events and user choices into results for the room to act on.
 * Nearly all of it is plain computation that keeps no state: the current time, the stored bitrate
 * and the known attendee come in as arguments, and the answer goes back as a new value. Two
 * functions differ: mergeJoinedAttendees edits the caller's table in place, and waitForSocket
 * suspends on the caller's clock between looks at its two callbacks.
 */
#include "video_room/src/engine/janus/room_rules.h"

#include <algorithm>
#include <stdexcept>

namespace korvella::video_room::janus {

// A kind without constraints or permission gets no key at all, which differs from the null video
// of a granted camera that is off. With neither kind available the result is an empty object.
ConstraintsJson captureRequest(const std::optional<MediaTrackConstraints>& audio,
                               const std::optional<MediaTrackConstraints>& video, CapturePermissions permissions,
                               bool cameraOn) {
  ConstraintsJson request = ConstraintsJson::object();
  if (audio && permissions.microphone) request["audio"] = audio->toJson();
  if (video && permissions.camera) request["video"] = cameraOn ? video->toJson() : ConstraintsJson(nullptr);
  return request;
}

// With nothing given and the flag false the result is empty, and withSendingLimits then clears the
// audio limits instead of keeping the last ones.
std::optional<int> resolveAudioBitrate(std::optional<int> given, bool useLastValueIfNull, std::optional<int> stored) {
  if (!given && useLastValueIfNull) return stored;
  return given;
}

rtc::RtpParameters withSendingLimits(rtc::RtpParameters parameters, const std::string& trackKind,
                                     std::optional<int> audioBitrateKbps) {
  if (parameters.encodings.empty()) {
    rtc::RtpEncoding first;
    first.active = true;
    first.numTemporalLayers = 1;
    first.scaleResolutionDownBy = 1.0;
    first.priority = "low";
    parameters.encodings.push_back(first);
  }
  for (rtc::RtpEncoding& encoding : parameters.encodings) {
    if (trackKind == "audio") {
      // Kilobits become bits per second, so 32 gives 32000. Setting minimum and maximum alike pins
      // the rate; an empty bitrate erases limits left in the encoding.
      const std::optional<int> bps = audioBitrateKbps ? std::optional<int>(*audioBitrateKbps * 1000) : std::nullopt;
      encoding.maxBitrate = bps;
      encoding.minBitrate = bps;
    } else {
      encoding.maxBitrate = kVideoMaxBitrate;
      encoding.maxFramerate = kVideoMaxFrameRate;
    }
  }
  return parameters;
}

bool microphoneSends(bool microphone, bool mutedByHost, bool pushToTalk, bool talkKeyHeld) {
  if (pushToTalk) return talkKeyHeld;
  return microphone && !mutedByHost;
}

std::int64_t localJoinedTime(std::int64_t replySeconds, std::int64_t nowMs) {
  return replySeconds != 0 ? replySeconds * 1000 : nowMs;
}

ConfiguredOutcome applyConfigured(const Attendee& a, const VideoRoomPluginConfigured& c, std::int64_t nowMs) {
  const bool turnsSomethingOn =
      c.externals && (c.externals->microphone.value_or(false) || c.externals->camera.value_or(false));
  // Judged on the attendee before the event is merged in. With both devices off and no connection,
  // an event with camera true asks for a subscription; the same event on an attendee whose
  // microphone is already on does not.
  const bool subscribe = !a.externals.camera && !a.externals.microphone && !a.connection && turnsSomethingOn;

  AttendeeExternals externals = a.externals;
  if (c.externals)
    externals = a.externals.copyWith(c.externals->camera, c.externals->microphone, c.externals->pushToTalk);

  Attendee::GatewayChanges changes;
  changes.base.externals = externals;
  changes.base.mute = c.mute.value_or(a.mute);
  changes.base.facingMode = c.facingMode.value_or(a.facingMode);
  changes.base.rotation = c.rotation.value_or(a.rotation);
  // An event that reports the camera on restarts the joined time even if the camera was on before.
  if (c.externals && c.externals->camera.value_or(false)) changes.base.joined = nowMs;
  if (c.externals && c.externals->microphone.value_or(false)) {
    changes.talkingTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(nowMs));
  }
  Attendee updated = a.copyWith(changes);
  // Judged on the merged attendee, so an event that only changes mute also reports a drop when
  // both devices are off.
  const bool publishesNothing = !updated.externals.microphone && !updated.externals.camera;
  return {std::move(updated), subscribe, !subscribe && publishesNothing};
}

bool needsSubscription(const std::string& id, const std::optional<std::string>& localId, const Attendee* entry) {
  if (localId && *localId == id) return false;
  return !(entry && (entry->isJoining || entry->connection));
}

// An unset argument keeps the current device state. With the camera on and the microphone off,
// passing camera false alone gives changed and cameraTurnedOff.
InputSwitch resolveInputSwitch(std::optional<bool> camera, std::optional<bool> microphone,
                               const AttendeeExternals& current) {
  InputSwitch s;
  s.camera = camera.value_or(current.camera);
  s.microphone = microphone.value_or(current.microphone);
  s.changed = s.camera != current.camera || s.microphone != current.microphone;
  s.cameraTurnedOn = s.camera && !current.camera;
  s.cameraTurnedOff = !s.camera && current.camera;
  return s;
}

// Compares ids only: old {a, b} against now {b, c} gives kept b, left a, arrived c.
SyncPlan planSync(const AttendeeTable<Attendee>& old, const AttendeeTable<Attendee>& now) {
  SyncPlan plan;
  for (const auto& entry : old) {
    (now.count(entry.first) ? plan.kept : plan.left).push_back(entry.first);
  }
  for (const auto& entry : now) {
    if (!old.count(entry.first)) plan.arrived.push_back(entry.first);
  }
  return plan;
}

DuplicateSplit splitDuplicates(const AttendeeTable<Attendee>& table, const Attendee& processed) {
  DuplicateSplit split;
  for (const auto& entry : table) {
    // The id check keeps the processed attendee's own entry, which shares its user id. If the
    // table lacks that entry, it is not added here.
    if (entry.second.display.userId == processed.display.userId && entry.first != processed.id) {
      split.dropped.push_back(entry.second);
    } else {
      split.kept.insert_or_assign(entry.first, entry.second);
    }
  }
  return split;
}

void mergeJoinedAttendees(AttendeeTable<Attendee>& table, const std::vector<Attendee>& listed) {
  for (const Attendee& a : listed) {
    auto it = table.find(a.id);
    if (it == table.end()) {
      table.insert_or_assign(a.id, a);
      continue;
    }
    // Only these four fields change, so the entry's stream, connection and handle survive the join
    // reply.
    it->second.publisher = false;
    it->second.talking = a.talking;
    it->second.mute = a.mute;
    it->second.externals = a.externals;
  }
}

Attendee mergeNewAttendee(const Attendee* known, const Attendee& announced) {
  Attendee stored = announced;
  if (!known) return stored;
  // Media, connection and handle are carried over only when held, so an announced value is not
  // wiped by an empty one. The joined time is taken from the known entry regardless.
  if (known->mediaStream) stored.mediaStream = known->mediaStream;
  if (known->connection) stored.connection = known->connection;
  if (known->handleId) stored.handleId = known->handleId;
  stored.joined = known->joined;
  return stored;
}

bool sessionLost(const JanusError& error) { return error.code == 458 || error.code == 459; }

// Counts the wait about to start: at 14500 ms another 500 is allowed, at 15000 it is refused.
bool joinRetryAllowed(std::chrono::milliseconds waited) { return waited + kJoinRetryPeriod <= kJoinRetryLimit; }

QCoro::Task<> waitForSocket(CallClock& clock, std::function<bool()> connected, std::function<bool()> released) {
  std::chrono::milliseconds waited{0};
  for (;;) {
    // Checked before the connection, so a released room fails even if its socket is up. Both are
    // looked at again after each wait, including the last one. The clock is held by reference and
    // must outlive this coroutine.
    if (released()) throw std::runtime_error(kRoomNotInitialized);
    if (connected()) co_return;
    if (!joinRetryAllowed(waited)) throw CallFailure(kJanusJoinFailed, "The gateway socket did not connect in time");
    co_await clock.wait(kJoinRetryPeriod);
    waited += kJoinRetryPeriod;
  }
}

}  // namespace korvella::video_room::janus
