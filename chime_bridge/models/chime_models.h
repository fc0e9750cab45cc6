// The plain records of the meeting bridge: the call participant as the call screens and both engines see it,
// the service's admission to a hosted meeting, video tiles, data messages, audio devices, and the one rotation
// rule. Readers raise `ChimeRecordError` on a missing required key or a value of the wrong kind; no partial
// record is made.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace korvella::chime {

using Json = nlohmann::ordered_json;

class ChimeRecordError : public std::runtime_error {
 public:
  ChimeRecordError(const std::string& key, const std::string& problem)
      : std::runtime_error("\"" + key + "\": " + problem), key(key) {}
  std::string key;
};

// 0, 90, 180 or 270; anything else 0. Integers stand, other numbers are truncated toward zero, decimal texts
// are parsed, every other value (and none) gives 0.
int normalizeRotation(const Json& value);
int normalizeRotation(std::int64_t degrees);

enum class FacingMode { none, user, environment };
const char* wireText(FacingMode mode);  // "NULL", "user", "environment"
bool mirrored(FacingMode mode);
std::optional<FacingMode> facingModeFromWire(const std::string& text);
std::string toString(FacingMode mode);  // "FacingMode.user"

enum class ContentShareState { started, stopped, failed };
// The state whose name equals the value's text; none for no value or no match.
std::optional<ContentShareState> contentShareStateFromValue(const Json& value);
std::string toString(ContentShareState state);

// The index is the bridge's type code and the audio route text handed to the engine.
enum class ChimeAudioDeviceType { bluetooth, wiredHeadset, other, builtInSpeaker, builtInEarpiece };
std::string toString(ChimeAudioDeviceType type);

enum class VideoTileContentFit { contain, cover };
std::string toString(VideoTileContentFit fit);

struct RoomMember {
  std::string userId;
  std::string name;
  std::string avatar;
  static RoomMember fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const RoomMember&) const = default;
};

struct AttendeeExternals {
  bool microphone = true;
  bool camera = false;
  bool pushToTalk = false;
  static AttendeeExternals fromJson(const Json& json);
  Json toJson() const;
  AttendeeExternals copyWith(std::optional<bool> camera = std::nullopt, std::optional<bool> microphone = std::nullopt,
                             std::optional<bool> pushToTalk = std::nullopt) const;
  bool operator==(const AttendeeExternals&) const = default;
};

struct VideoTileModel {
  std::int64_t tileId = 0;  // -1: the room's placeholder for the local share preview
  std::int64_t videoStreamContentWidth = 0;
  std::int64_t videoStreamContentHeight = 0;
  bool isLocalTile = false;
  bool isContent = false;
  bool isActive = true;
  static VideoTileModel fromJson(const Json& json);
  bool operator==(const VideoTileModel&) const = default;
};

struct AttendeeModelArgs {
  bool talking = false;
  bool mute = false;
  bool deafen = false;
  bool publisher = false;
  FacingMode facingMode = FacingMode::none;
  std::int64_t rotation = 0;
  AttendeeExternals externals;
  std::optional<VideoTileModel> videoTile;
  std::int64_t joined = 0;
};

// A participant of a call. The gateway engine's attendee extends it; copies of either kind go through `clone`,
// so a copy keeps its kind.
class AttendeeModel {
 public:
  AttendeeModel(std::string id, RoomMember display, AttendeeModelArgs args = {});
  virtual ~AttendeeModel() = default;
  AttendeeModel(const AttendeeModel&) = default;
  AttendeeModel& operator=(const AttendeeModel&) = default;

  static AttendeeModel fromJson(const Json& json);
  virtual Json toJson() const;
  // A copy of the same kind.
  virtual std::shared_ptr<AttendeeModel> clone() const { return std::make_shared<AttendeeModel>(*this); }

  struct Changes {
    std::optional<std::string> id;
    std::optional<RoomMember> display;
    std::optional<bool> talking, mute, deafen, publisher;
    std::optional<FacingMode> facingMode;
    std::optional<std::int64_t> rotation;
    std::optional<AttendeeExternals> externals;
    std::optional<VideoTileModel> videoTile;  // none keeps the tile: a copy cannot clear it
    std::optional<std::int64_t> joined;
  };
  AttendeeModel copyWith(const Changes& changes) const;
  // Applies the changes to this record in place; used by copies of either kind.
  void applyChanges(const Changes& changes);
  bool sameFields(const AttendeeModel& other) const;

  std::string id;
  RoomMember display;
  bool talking = false;
  bool mute = false;
  bool deafen = false;
  bool publisher = false;
  FacingMode facingMode = FacingMode::none;
  int rotation = 0;
  AttendeeExternals externals;
  std::optional<VideoTileModel> videoTile;
  std::int64_t joined = 0;
};

struct MediaPlacement {
  std::string audioHostUrl, audioFallbackUrl, signalingUrl, turnControlUrl;
  static MediaPlacement fromJson(const Json& json);
  bool operator==(const MediaPlacement&) const = default;
};

struct MeetingInfo {
  std::string meetingId, externalMeetingId, mediaRegion;
  MediaPlacement mediaPlacement;
  static MeetingInfo fromJson(const Json& json);
  bool operator==(const MeetingInfo&) const = default;
};

// The join token is this one admission's credential: it goes to the meeting page only.
struct AttendeeInfo {
  std::string externalUserId, attendeeId, joinToken;
  static AttendeeInfo fromJson(const Json& json);
  bool operator==(const AttendeeInfo&) const = default;
};

struct JoinInfo {
  MeetingInfo meeting;
  AttendeeInfo attendee;
  std::optional<std::string> messageId;
  static JoinInfo fromJson(const Json& json);
  // The flat object the meeting page's join takes (the join token included); never for a log.
  Json toJson() const;
  // For logs: the join token is left out.
  std::string toString() const;
  bool operator==(const JoinInfo&) const = default;
};

struct MessageModel {
  std::string attendeeId, externalUserId, message, topic;
  double timestampMs = 0;
  static MessageModel fromJson(const Json& json);
  bool operator==(const MessageModel&) const = default;
};

struct MessageSendModel {
  std::string topic;
  std::string message;
  std::optional<std::int64_t> lifetimeMs;
  bool operator==(const MessageSendModel&) const = default;
};

struct ChimeAudioDevice {
  std::string label;
  ChimeAudioDeviceType type = ChimeAudioDeviceType::other;
  static ChimeAudioDevice fromMap(const Json& json);
  bool operator==(const ChimeAudioDevice&) const = default;
};
// The bluetooth and wired headset devices, in list order.
std::vector<ChimeAudioDevice> externalDevices(const std::vector<ChimeAudioDevice>& devices);

}  // namespace korvella::chime
