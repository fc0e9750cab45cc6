// Applies onboarding-step values to the guides in the tree. Statuses are set directly and never lowered, and no
// listener hears of it, so an import never starts a save by itself.
#pragma once

#include <unordered_map>

#include "business_layer/src/quest/quest_utils.h"
#include "quest_system/src/quest_node.h"

namespace korvella::bl {

class CommunityGuideImportVisitor final : public quest::QuestNodeVisitor {
 public:
  explicit CommunityGuideImportVisitor(const QuestUtils::Values& values);
  void visitQuestRoot(quest::QuestRoot& root) override;
  void visitQuestSequence(quest::QuestSequence& sequence) override;
  void visitQuestGroup(quest::QuestGroup& group) override;
  void visitQuest(quest::Quest& quest) override;

 private:
  const int64_t* valueOf(const quest::QuestNode& node) const;
  std::unordered_map<std::string, int64_t> values_;
};

}  // namespace korvella::bl
