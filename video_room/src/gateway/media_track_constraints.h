// What the gateway engine asks of the local capture, one record per kind of track, and the two instances every
// join uses. The JSON forms are media-track-constraints objects for the user-media request; nothing reads them.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "chime_bridge/models/chime_models.h"

namespace korvella::video_room {

using ConstraintsJson = nlohmann::ordered_json;

struct ConstrainInt {
  int ideal = 0;
  std::optional<int> exact;  // never set here
  // Both keys always; "exact" is null when unset (the capture layer reads null as "no exact value").
  ConstraintsJson toJson() const;
  std::string toString() const;
  std::size_t hash() const;
  bool operator==(const ConstrainInt&) const = default;
};

struct MediaTrackConstraints {
  std::optional<bool> echoCancellation;
  std::optional<bool> noiseSuppression;
  std::optional<bool> autoGainControl;
  std::optional<int> sampleRate;
  std::optional<int> sampleSize;
  std::optional<int> channelCount;
  std::optional<std::string> deviceId;
  std::optional<std::string> groupId;
  std::optional<chime::FacingMode> facingMode;
  std::optional<ConstrainInt> width;
  std::optional<ConstrainInt> height;
  std::optional<int> frameRate;

  // Only the members that are set; the facing mode as "NULL", "user" or "environment".
  ConstraintsJson toJson() const;
  std::string toString() const;
  std::size_t hash() const;
  bool operator==(const MediaTrackConstraints&) const = default;
};

// The microphone asks for nothing in particular; the camera for the user-facing one at 1280x720, 24 fps.
MediaTrackConstraints gatewayAudioConstraints();
MediaTrackConstraints gatewayVideoConstraints();

}  // namespace korvella::video_room
