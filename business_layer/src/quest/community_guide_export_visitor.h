// Reads every guide in the tree into its onboarding-step value: 8 once the group is completed, else the union of
// the bits of its completed quests (0 when none). One entry per community, in tree order.
#pragma once

#include "business_layer/src/quest/quest_utils.h"
#include "quest_system/src/quest_node.h"

namespace korvella::bl {

class CommunityGuideExportVisitor final : public quest::QuestNodeVisitor {
 public:
  void visitQuestRoot(quest::QuestRoot& root) override;
  void visitQuestSequence(quest::QuestSequence& sequence) override;
  void visitQuestGroup(quest::QuestGroup& group) override;
  void visitQuest(quest::Quest& quest) override;

  const QuestUtils::Values& values() const { return values_; }

 private:
  int64_t& entry(const std::string& communityId);
  QuestUtils::Values values_;
};

}  // namespace korvella::bl
