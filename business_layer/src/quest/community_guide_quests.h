// The community guide as the quest engine holds it: per community, a sequence ("QIDSegSequence.sCommunityGuide-"
// and the id) of one group ("QIDSegGroup.gCommunityGuide-" and the id) of the three task quests, in task order.
// The quests start activated; each completes on its own condition (segment and community id, reported by the
// screen that does the step), the group on its own once all three are done (the guide's confirm button).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "business_layer/src/quest/quest_config.h"
#include "quest_system/src/quest_system.h"

namespace korvella::bl {

quest::QuestId communityGuideSequenceId(const std::string& communityId);
quest::QuestId communityGuideGroupId(const std::string& communityId);
quest::QuestId communityGuideQuestId(CommunityGuideQuest task, const std::string& communityId);
quest::QuestCondition communityGuideGroupCondition(const std::string& communityId);
quest::QuestCondition communityGuideQuestCondition(CommunityGuideQuest task, const std::string& communityId);

// Registers the route trigger and then the custom trigger with the engine, once per process.
void registerQuestTriggers();

// A new guide tree for the community; the caller adds it to the engine.
std::shared_ptr<quest::QuestSequence> buildCommunityGuideSequence(const std::string& communityId);

// Reports a finished step (or, for none, the confirmation) through the custom trigger.
void reportCommunityGuideStep(const std::string& communityId, std::optional<CommunityGuideQuest> task);

}  // namespace korvella::bl
