/*
 * Walks the quest tree from the root and gathers one step value per community in values_, which
 * the caller reads after the walk.
 */
#include "business_layer/src/quest/community_guide_export_visitor.h"

#include <algorithm>

#include "business_layer/src/quest/quest_config.h"

namespace korvella::bl {

// The linear search keeps the entries in the order they were first met. The reference holds until
// the next new entry, which may move the vector.
int64_t& CommunityGuideExportVisitor::entry(const std::string& communityId) {
  auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& e) { return e.first == communityId; });
  if (it != values_.end()) return it->second;
  return values_.emplace_back(communityId, 0).second;
}

void CommunityGuideExportVisitor::visitQuestRoot(quest::QuestRoot& root) {
  values_.clear();
  for (const auto& container : root.containers()) container->accept(*this);
}

void CommunityGuideExportVisitor::visitQuestSequence(quest::QuestSequence& sequence) {
  for (const auto& child : sequence.children()) child->accept(*this);
}

void CommunityGuideExportVisitor::visitQuestGroup(quest::QuestGroup& group) {
  if (group.status() == quest::QuestStatus::completed) {
    // Assigns and skips the children, so a completed guide gives exactly 8, not 15.
    if (const auto id = getCommunityIdByQuest(group)) entry(*id) = kCommunityGuideCompleted;
    return;
  }
  for (const auto& child : group.children()) child->accept(*this);
}

void CommunityGuideExportVisitor::visitQuest(quest::Quest& quest) {
  const auto id = getCommunityIdByQuest(quest);
  if (!id) return;
  // The entry is made before the status test, so a guide with no finished quest still exports 0.
  int64_t& value = entry(*id);
  if (quest.status() == quest::QuestStatus::completed) value |= communityGuideQuestBit(quest.id().toString());
}

}  // namespace korvella::bl
