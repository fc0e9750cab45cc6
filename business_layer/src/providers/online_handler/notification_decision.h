// Whether a message from another user deserves a desktop notification: the
// decision over local state only, and the step that gathers that state and
// announces a positive decision on the bus.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data_access_layer/src/models/message.h"
#include "data_access_layer/src/models/preference_records.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct PushDecisionInput {
  std::optional<std::string> communityId;  // none outside communities and for notice channels
  bool directStyle = false;
  std::set<std::string> mentionedRoles;
  std::set<std::string> mentionedUsers;
  const models::MessageStruct* message = nullptr;
  std::string me;  // the signed-in user
  // Account-wide switches of the notice channels (bits 2, 4, 8).
  int64_t appNoticeFlags = 0;
  bool muted = false;
  // Community messages only.
  bool communityStored = false;
  bool suppressEveryone = false;
  bool suppressAllMentions = false;
  models::NotificationSettingType level = models::NotificationSettingType::allMessage;
  std::vector<std::string> myRoles;
};

// A group call whose participant list lacks the user (no list: lacks).
bool callGroupNotUser(const models::MessageStruct& message, const std::string& me);
bool shouldPush(const PushDecisionInput& in);

// Reads the mute, level, preferences and roles of the message's channel and
// fires GlobalEventIMSendNotification when shouldPush holds.
void pushLocalNotificationIfNeeded(provider::Ref& ref, const std::optional<std::string>& communityId, bool directStyle,
                                   const std::set<std::string>& mentionedRoles,
                                   const std::set<std::string>& mentionedUsers, const models::MessagePtr& message);

}  // namespace korvella::bl
