// The id segments of the owner's community guide. A segment's text is the enumeration's name, a point and the
// value's name ("QIDSegQuest.roleManage"); a node id is [segment, "-", community id] and a condition
// [segment, community id]. None of the texts holds a "-", and community ids are digits, so the community id of a
// node is the second field of its id text split at "-".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "quest_system/src/quest_id.h"
#include "quest_system/src/quest_node.h"

namespace korvella::bl {

enum class QIDSegSequence : uint8_t { sCommunityGuide };
enum class QIDSegGroup : uint8_t { gCommunityGuide };
enum class QIDSegQuest : uint8_t { understandChannelManage, roleManage, inviteFriend };
using CommunityGuideQuest = QIDSegQuest;

quest::QuestSegment segmentOf(QIDSegSequence value);
quest::QuestSegment segmentOf(QIDSegGroup value);
quest::QuestSegment segmentOf(QIDSegQuest value);

// The community id of a guide node, or none for an id without a "-".
std::optional<std::string> getCommunityIdByQuest(const quest::QuestNode& node);

// The onboarding-step bit of a guide quest (1, 2, 4) from the prefix of its id text; 0 for any other id.
int64_t communityGuideQuestBit(const std::string& idText);

}  // namespace korvella::bl
