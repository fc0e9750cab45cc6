/*
 * Maps the guide's enumeration values to id segments, and reads the community id and the step bit
 * back out of a node's id text. Both directions share segmentOf, so a renamed segment stays
 * consistent between building an id and matching it.
 */
#include "business_layer/src/quest/quest_config.h"

namespace korvella::bl {

quest::QuestSegment segmentOf(QIDSegSequence) {
  return quest::QuestSegment::value("QIDSegSequence", "sCommunityGuide");
}

quest::QuestSegment segmentOf(QIDSegGroup) { return quest::QuestSegment::value("QIDSegGroup", "gCommunityGuide"); }

quest::QuestSegment segmentOf(QIDSegQuest value) {
  switch (value) {
    case QIDSegQuest::understandChannelManage:
      return quest::QuestSegment::value("QIDSegQuest", "understandChannelManage");
    case QIDSegQuest::roleManage:
      return quest::QuestSegment::value("QIDSegQuest", "roleManage");
    case QIDSegQuest::inviteFriend:
      return quest::QuestSegment::value("QIDSegQuest", "inviteFriend");
  }
  return {};
}

// "QIDSegQuest.roleManage-5" gives "5". A text that ends at its first "-" gives an empty id, not
// none.
std::optional<std::string> getCommunityIdByQuest(const quest::QuestNode& node) {
  const std::string text = node.id().toString();
  const auto first = text.find('-');
  if (first == std::string::npos) return std::nullopt;
  const auto second = text.find('-', first + 1);
  return text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

int64_t communityGuideQuestBit(const std::string& idText) {
  int64_t bit = 1;
  // The order of the list sets the bits: roleManage fails the first test, the bit shifts from 1 to
  // 2, and the second test returns it. Reordering would change the meaning of stored values.
  for (const auto task : {QIDSegQuest::understandChannelManage, QIDSegQuest::roleManage, QIDSegQuest::inviteFriend}) {
    if (idText.starts_with(segmentOf(task).toString())) return bit;
    bit <<= 1;
  }
  return 0;
}

}  // namespace korvella::bl
