// Whether the local user may start sharing the screen in a call now, and may change the channel's sharing
// settings: a group chat follows its own host-only and take-over rules, a community channel its permissions and
// take-over flag; a channel neither store knows blocks unless the user already shares or may stream while
// someone else shares.
#pragma once

#include <compare>
#include <optional>
#include <string>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "provider/src/provider.h"

namespace korvella::call {

struct ScreenSharePermissionKey {
  std::string channelId;
  bool hasStreamPermission = false;  // worked out by the caller for this channel
  bool screenShareEnabled = false;   // the user shares now
  bool operator==(const ScreenSharePermissionKey&) const = default;
  auto operator<=>(const ScreenSharePermissionKey&) const = default;
  std::string toString() const;
};

struct ScreenSharePermissionState {
  models::ChannelPtr channel;
  std::optional<models::DmChannelStruct> dmChannel;
  bool isGroupChat = false;
  bool screenShareEnabled = false;
  bool isBlocked = false;
  bool canManageSettings = false;
  bool operator==(const ScreenSharePermissionState&) const = default;
};

extern const provider::ProviderFamily<ScreenSharePermissionState, ScreenSharePermissionKey>
    screenSharePermissionProvider;

}  // namespace korvella::call
