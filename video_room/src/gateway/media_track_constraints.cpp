/*
 * Renders media capture constraints in two forms: JSON for requests, and a readable text that also
 * feeds the hashes. The JSON of a track leaves unset fields out, while the text prints them as
 * "null". The default audio and video constraints of the gateway are built at the end.
 */
#include "video_room/src/gateway/media_track_constraints.h"

#include <functional>

namespace korvella::video_room {

namespace {

std::string text(const std::optional<bool>& v) { return v ? (*v ? "true" : "false") : "null"; }
std::string text(const std::optional<int>& v) { return v ? std::to_string(*v) : "null"; }
std::string text(const std::optional<std::string>& v) { return v.value_or("null"); }
std::string text(const std::optional<chime::FacingMode>& v) { return v ? chime::toString(*v) : "null"; }
std::string text(const std::optional<ConstrainInt>& v) { return v ? v->toString() : "null"; }

template <class T>
void putIfSet(ConstraintsJson& j, const char* key, const std::optional<T>& v) {
  if (v) j[key] = *v;
}

}  // namespace

ConstraintsJson ConstrainInt::toJson() const {
  // Unlike the track's own fields, an unset exact is written as null: a width of 1280 gives ideal
  // 1280 and exact null.
  return ConstraintsJson{{"ideal", ideal}, {"exact", exact ? ConstraintsJson(*exact) : ConstraintsJson(nullptr)}};
}
std::string ConstrainInt::toString() const {
  return "ConstrainInt(ideal: " + std::to_string(ideal) + ", exact: " + text(exact) + ")";
}
// Hashes the printed text, so a field missing from toString would not affect the hash.
std::size_t ConstrainInt::hash() const { return std::hash<std::string>{}(toString()); }

ConstraintsJson MediaTrackConstraints::toJson() const {
  ConstraintsJson j = ConstraintsJson::object();
  putIfSet(j, "echoCancellation", echoCancellation);
  putIfSet(j, "noiseSuppression", noiseSuppression);
  putIfSet(j, "autoGainControl", autoGainControl);
  putIfSet(j, "sampleRate", sampleRate);
  putIfSet(j, "sampleSize", sampleSize);
  putIfSet(j, "channelCount", channelCount);
  putIfSet(j, "deviceId", deviceId);
  putIfSet(j, "groupId", groupId);
  // Needs its own line because the enum goes out as its wire text, while toString prints it
  // through chime::toString.
  if (facingMode) j["facingMode"] = chime::wireText(*facingMode);
  if (width) j["width"] = width->toJson();
  if (height) j["height"] = height->toJson();
  putIfSet(j, "frameRate", frameRate);
  return j;
}

std::string MediaTrackConstraints::toString() const {
  return "MediaTrackConstraints(echoCancellation: " + text(echoCancellation) +
         ", noiseSuppression: " + text(noiseSuppression) + ", autoGainControl: " + text(autoGainControl) +
         ", sampleRate: " + text(sampleRate) + ", sampleSize: " + text(sampleSize) +
         ", channelCount: " + text(channelCount) + ", deviceId: " + text(deviceId) + ", groupId: " + text(groupId) +
         ", facingMode: " + text(facingMode) + ", width: " + text(width) + ", height: " + text(height) +
         ", frameRate: " + text(frameRate) + ")";
}
// An unset deviceId and one holding the word "null" print alike and so share a hash; equal hashes
// do not prove equal constraints.
std::size_t MediaTrackConstraints::hash() const { return std::hash<std::string>{}(toString()); }

MediaTrackConstraints gatewayAudioConstraints() { return {}; }

// The size is given as ideal values with no exact one, and the frame rate as a plain number equal
// to the sending cap kVideoMaxFrameRate.
MediaTrackConstraints gatewayVideoConstraints() {
  MediaTrackConstraints c;
  c.facingMode = chime::FacingMode::user;
  c.width = ConstrainInt{1280, std::nullopt};
  c.height = ConstrainInt{720, std::nullopt};
  c.frameRate = 24;
  return c;
}

}  // namespace korvella::video_room
