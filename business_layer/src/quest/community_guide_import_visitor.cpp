/*
 * Walks the quest tree and raises node statuses to match the step value stored for their
 * community. Nodes whose community has no value are left alone, so a map with one entry touches
 * one guide.
 */
#include "business_layer/src/quest/community_guide_import_visitor.h"

#include "business_layer/src/quest/quest_config.h"

namespace korvella::bl {

namespace {

// Relies on the order of the QuestStatus values: a node already at or past the target stays as it
// is.
void raise(quest::CheckedNode& node, quest::QuestStatus current, quest::QuestStatus to) {
  if (current < to) node.setStatus(to);
}

}  // namespace

CommunityGuideImportVisitor::CommunityGuideImportVisitor(const QuestUtils::Values& values)
    : values_(values.begin(), values.end()) {}

// The pointer leads into values_, which does not change after construction. Null means no
// community id or no value for it, which differs from a stored 0.
const int64_t* CommunityGuideImportVisitor::valueOf(const quest::QuestNode& node) const {
  const auto id = getCommunityIdByQuest(node);
  if (!id) return nullptr;
  const auto it = values_.find(*id);
  return it == values_.end() ? nullptr : &it->second;
}

void CommunityGuideImportVisitor::visitQuestRoot(quest::QuestRoot& root) {
  for (const auto& container : root.containers()) container->accept(*this);
}

void CommunityGuideImportVisitor::visitQuestSequence(quest::QuestSequence& sequence) {
  for (const auto& child : sequence.children()) child->accept(*this);
}

void CommunityGuideImportVisitor::visitQuestGroup(quest::QuestGroup& group) {
  const int64_t* v = valueOf(group);
  if (!v) return;
  // Bit tests read the value as a 64-bit two's-complement number: -1 counts as completed.
  if ((*v & kCommunityGuideCompleted) == kCommunityGuideCompleted) {
    raise(group, group.status(), quest::QuestStatus::completed);
    return;
  }
  // A value of 0 leaves the group as it is, while 2 activates it and then completes the second
  // quest below.
  if (*v > 0) raise(group, group.status(), quest::QuestStatus::activated);
  for (const auto& child : group.children()) child->accept(*this);
}

void CommunityGuideImportVisitor::visitQuest(quest::Quest& quest) {
  const int64_t* v = valueOf(quest);
  if (!v) return;
  // The bit is 0 for an id that is not a guide quest, so the test fails and the quest keeps its
  // status.
  if (*v & communityGuideQuestBit(quest.id().toString())) raise(quest, quest.status(), quest::QuestStatus::completed);
}

}  // namespace korvella::bl
