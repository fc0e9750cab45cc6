#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data_access_layer/src/models/attachment.h"
#include "data_access_layer/src/models/channel_overwrite.h"
#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/community_commands.h"
#include "data_access_layer/src/models/preference_records.h"
#include "data_access_layer/src/models/record_support_extra.h"

namespace korvella::models {

// Bits of ChannelStruct.flags; other bits are carried unchanged.
enum class ChannelFlag : int64_t {
  notice = 1,                // text/announcement channel other communities may subscribe to
  shareTakeoverDisabled = 2  // a running screen share cannot be taken over
};

struct ChannelStruct;
// Channels compare by identity: share the instance, compare the pointers.
using ChannelPtr = std::shared_ptr<const ChannelStruct>;

struct ChannelStruct {
  std::string channelId;
  std::string communityId;
  std::string name;
  ChannelType type = ChannelType::unknown;
  std::string parentId = "0";
  int64_t position = 0;
  ChannelOverwrites overwrites;
  std::string description;
  std::optional<int64_t> rateLimitPerUser;
  // The fields most channels leave empty are held out of line (8 bytes each
  // in place of up to 72): a large account holds thousands of channels.
  OutOfLine<MediaProperties> mediaProperties;  // bit rate and user limit of a voice channel
  std::vector<SimpleCommand> commands;
  OutOfLine<std::string> link;
  std::optional<int64_t> mediaActive;
  OutOfLine<UserChannelPrefs> userSetting;
  OutOfLine<UserChannelPrefs> globalSetting;
  std::optional<int64_t> lastMessageId;
  int64_t flags = 0;
  OutOfLine<QDateTime> banExpiryTime;

  struct Changes {
    std::optional<std::string> channelId, communityId, name;
    std::optional<ChannelType> type;
    std::optional<std::string> parentId;
    std::optional<int64_t> position;
    std::optional<ChannelOverwrites> overwrites;
    std::optional<std::string> description;
    Nullable<int64_t> rateLimitPerUser;
    Nullable<MediaProperties> mediaProperties;
    std::optional<std::vector<SimpleCommand>> commands;
    Nullable<std::string> link;
    Nullable<int64_t> mediaActive;
    Nullable<UserChannelPrefs> userSetting, globalSetting;
    Nullable<int64_t> lastMessageId;
    std::optional<int64_t> flags;
    Nullable<QDateTime> banExpiryTime;
  };
  ChannelPtr copyWith(const Changes& c) const;

  static ChannelPtr fromJson(const Json& json);
  Json toJson() const;
  std::string toString() const;

  // Notice channel: a text or announcement channel with bit 1 set.
  bool isNotice() const;
};

// Reads "type": a code in the table gives its member, any other value
// `unknown`; missing or null fails with an Argument error.
ChannelType channelTypeFromJsonField(const Json& obj, std::string_view key);

constexpr bool channelHasFlag(int64_t flags, ChannelFlag f) noexcept { return (flags & static_cast<int64_t>(f)) != 0; }
constexpr int64_t channelWithFlag(int64_t flags, ChannelFlag f, bool on) noexcept {
  return on ? (flags | static_cast<int64_t>(f)) : (flags & ~static_cast<int64_t>(f));
}

}  // namespace korvella::models
