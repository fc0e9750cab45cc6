/*
 * Builds the ids, conditions and trees of the community guide and reports finished steps to the
 * engine. The tree and the reports take their conditions from the same two functions, which is
 * what lets a report find its quest or group. The triggers have to be registered before a report
 * can reach the engine.
 */
#include "business_layer/src/quest/community_guide_quests.h"

namespace korvella::bl {

namespace {

// For community "5" and the group segment this gives "QIDSegGroup.gCommunityGuide-5". The "-" is a
// segment of its own, and getCommunityIdByQuest splits at it.
quest::QuestId threeSegments(quest::QuestSegment segment, const std::string& communityId) {
  return quest::QuestId{std::move(segment), quest::QuestSegment::text("-"), quest::QuestSegment::text(communityId)};
}

}  // namespace

quest::QuestId communityGuideSequenceId(const std::string& communityId) {
  return threeSegments(segmentOf(QIDSegSequence::sCommunityGuide), communityId);
}

quest::QuestId communityGuideGroupId(const std::string& communityId) {
  return threeSegments(segmentOf(QIDSegGroup::gCommunityGuide), communityId);
}

quest::QuestId communityGuideQuestId(CommunityGuideQuest task, const std::string& communityId) {
  return threeSegments(segmentOf(task), communityId);
}

// A condition has no "-" segment, so it is not interchangeable with the node's id.
quest::QuestCondition communityGuideGroupCondition(const std::string& communityId) {
  return quest::QuestCondition{segmentOf(QIDSegGroup::gCommunityGuide), quest::QuestSegment::text(communityId)};
}

quest::QuestCondition communityGuideQuestCondition(CommunityGuideQuest task, const std::string& communityId) {
  return quest::QuestCondition{segmentOf(task), quest::QuestSegment::text(communityId)};
}

void registerQuestTriggers() {
  // The initializer of a function-local static runs once, so later calls register nothing more.
  static const bool registered = [] {
    quest::QuestSystem::addTrigger(quest::RouteTrigger::instance());
    quest::QuestSystem::addTrigger(quest::CustomTrigger::instance());
    return true;
  }();
  (void)registered;
}

std::shared_ptr<quest::QuestSequence> buildCommunityGuideSequence(const std::string& communityId) {
  std::vector<std::shared_ptr<quest::Quest>> quests;
  // This order becomes the order of the group's children, which guideOf reads by index.
  for (const auto task : {CommunityGuideQuest::understandChannelManage, CommunityGuideQuest::roleManage,
                          CommunityGuideQuest::inviteFriend})
    quests.push_back(quest::Quest::create(communityGuideQuestId(task, communityId), quest::QuestChecker::automate(),
                                          quest::QuestChecker::of(communityGuideQuestCondition(task, communityId))));
  // The group has a completion condition of its own, so three finished quests export 7 and the
  // later confirmation turns that into 8.
  auto group =
      quest::QuestGroup::create(std::move(quests), communityGuideGroupId(communityId), quest::QuestChecker::automate(),
                                quest::QuestChecker::of(communityGuideGroupCondition(communityId)));
  return quest::QuestSequence::create({group}, communityGuideSequenceId(communityId));
}

void reportCommunityGuideStep(const std::string& communityId, std::optional<CommunityGuideQuest> task) {
  // Role management in community "5" dispatches [QIDSegQuest.roleManage, 5]; without a task the
  // group's condition goes out instead.
  const quest::QuestCondition condition =
      task ? communityGuideQuestCondition(*task, communityId) : communityGuideGroupCondition(communityId);
  quest::CustomTrigger::instance()->dispatch(quest::QuestTriggerData{condition});
}

}  // namespace korvella::bl
