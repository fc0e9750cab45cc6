// The direct-message list item as the direct-message service reads it. Only
// the fields the conversation record is built from are declared here; the
// service layer owns its JSON reading and may add fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QtCore/QDateTime>

#include "data_access_layer/src/models/channel_type.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/user.h"

namespace korvella::models {

struct GetDirectMessageResult {
  std::string channelId;
  ChannelType type = ChannelType::directMessage;
  int64_t dmMuteMessage = 0;
  int64_t flags = 0;
  std::optional<int64_t> clearHistoryMessageId;
  std::optional<std::string> icon;
  std::optional<std::string> name;
  std::optional<std::string> ownerId;
  std::optional<int64_t> groupCount;
  std::optional<bool> groupJoined;
  std::optional<bool> groupApplied;
  std::optional<bool> closeInvite;
  bool hide = false;
  bool isAnonymous = false;
  std::optional<SecurityInfo> security;
  InviteMode inviteMode = InviteMode::all;
  bool hostOnlyShare = false;
  bool preemptiveDisabled = false;
  std::optional<std::vector<std::string>> adminIds;
  std::optional<QDateTime> banExpiryTime;
  std::optional<UserStruct> user;
  std::optional<std::vector<UserStruct>> members;
  std::optional<int64_t> topSort;  // epoch seconds
};

}  // namespace korvella::models
