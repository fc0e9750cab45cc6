/*
 * Keeps the guide trees in the quest engine and the step values of the community records in line
 * with each other. Loaded communities go through initCommunityGuideQuests, which writes back lost
 * steps, adds trees and imports the values. In the other direction, a tree change starts a timer
 * whose timeout exports the trees and sends the values that differ. Both directions send through
 * sendSteps, and initQuestData has to run before changes are saved.
 */
#include "business_layer/src/quest/quest_utils.h"

#include <QtCore/QTimer>

#include <unordered_map>

#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/quest/community_guide_export_visitor.h"
#include "business_layer/src/quest/community_guide_import_visitor.h"
#include "business_layer/src/quest/community_guide_quests.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"
#include "quest_system/src/quest_system.h"

namespace korvella::bl {

namespace {

std::string text(const QuestUtils::Values& values) {
  std::string out = "{";
  for (const auto& [id, steps] : values) {
    if (out.size() > 1) out += ", ";
    out += id + ": " + std::to_string(steps);
  }
  return out + "}";
}

bool hasGuide(const std::string& communityId) {
  return quest::QuestSystem::getQuest(communityGuideSequenceId(communityId)) != nullptr;
}

void sendSteps(provider::Container& root, const std::string& communityId, int64_t steps) {
  CommunityKey key;
  key.communityId = communityId;
  root.notifier(communityProvider(key)).updateCommunityGuide({{"onboarding_steps", steps}});
}

void saveQuests() {
  auto* root = provider::Container::root();
  // Without a root container there are no community records to compare with, so this save is
  // dropped.
  if (!root) return;
  CommunityGuideExportVisitor exported;
  quest::QuestSystem::acceptVisitor(exported);
  for (const auto& [id, steps] : exported.values()) {
    CommunityKey key;
    key.communityId = id;
    const CommunityState& held = root->read(communityProvider(key));
    // A community without a held record is skipped. Comparing with the record also makes an unsent
    // value go out again at a later save, as long as the two still differ.
    if (!held || held->onboardingSteps == steps) continue;
    sendSteps(*root, id, steps);
  }
}

// The "save-quest" debounce: each change restarts the 100 ms wait.
QTimer& saveTimer() {
  // One timer serves the whole process and is never deleted. It needs a running event loop in the
  // thread that first asks for it.
  static QTimer* timer = [] {
    auto* t = new QTimer;
    t->setSingleShot(true);
    t->setInterval(100);
    QObject::connect(t, &QTimer::timeout, [] { saveQuests(); });
    return t;
  }();
  return *timer;
}

quest::Subscription& treeSubscription() {
  static quest::Subscription subscription;
  return subscription;
}

}  // namespace

// The sign test is needed beside the mask: -9 has the completed bit clear and would otherwise
// pass. A value of 15 has it set and is refused.
bool QuestUtils::guideApplies(const models::CommunityStruct& community) {
  return community.ownerId == loggedInUserId() && community.onboardingSteps >= 0 &&
         (community.onboardingSteps & kCommunityGuideCompleted) != kCommunityGuideCompleted;
}

void QuestUtils::initCommunityGuideQuests(const Communities& communities, const std::optional<Communities>& pre) {
  // With no earlier list, or an empty one, there is no local progress to defend and nothing is
  // written back.
  if (pre && !pre->empty()) {
    std::unordered_map<std::string, int64_t> previous;
    for (const auto& c : *pre) previous[c.communityId] = c.onboardingSteps;
    auto* root = provider::Container::root();
    for (const auto& c : communities) {
      if (!guideApplies(c)) continue;
      const auto it = previous.find(c.communityId);
      const int64_t held = it == previous.end() ? 0 : it->second;
      // Progress is a set of steps done: a reload missing any step held here sends the union, so neither side's
      // steps are lost (a plain "lower than" test would miss 3 against 4).
      const int64_t merged = held < 0 ? c.onboardingSteps : (held | c.onboardingSteps);
      // Held 3 against a reloaded 1 gives 3 and is sent; held 1 against 3 also gives 3, which the
      // service already has, so nothing goes out.
      if (merged != c.onboardingSteps && root) sendSteps(*root, c.communityId, merged);
    }
  }
  // The reloaded steps are imported, not the merged ones. A tree already at 3 that takes in a 4
  // ends at 7, because the import does not undo finished quests.
  Values values;
  for (const auto& c : communities)
    if (guideApplies(c) || hasGuide(c.communityId)) values.emplace_back(c.communityId, c.onboardingSteps);
  log::info("quest init communityGuideValues: " + text(values));
  restoreCommunityGuideQuests(values);
}

void QuestUtils::restoreCommunityGuideQuests(const Values& values) {
  if (values.empty()) return;
  // Trees are added before the import walks the engine, or new guides would miss their steps. From
  // 8 up no tree is built, but an existing one still takes the value.
  for (const auto& [id, steps] : values)
    if (steps < kCommunityGuideCompleted && !hasGuide(id)) addCommunityGuide(id);
  CommunityGuideImportVisitor import(values);
  quest::QuestSystem::acceptVisitor(import);
}

void QuestUtils::addCommunityGuide(const std::string& communityId) {
  if (hasGuide(communityId)) return;
  quest::QuestSystem::addQuestContainers({buildCommunityGuideSequence(communityId)});
}

void QuestUtils::updateCommunityGuideQuest(const std::string& communityId, int64_t steps) {
  CommunityGuideImportVisitor import({{communityId, steps}});
  quest::QuestSystem::acceptVisitor(import);
}

std::optional<CommunityGuide> QuestUtils::guideOf(const std::string& communityId) {
  const auto group = quest::QuestSystem::getQuest<quest::QuestGroup>(communityGuideGroupId(communityId));
  if (!group) return std::nullopt;
  CommunityGuide guide;
  guide.communityId = communityId;
  // The first bound protects the three-element array, the second a shorter group. The index
  // matches CommunityGuideQuest because the tree is built in that order.
  for (std::size_t i = 0; i < 3 && i < group->children().size(); ++i)
    guide.quests[i] = (*group)[i].status() == quest::QuestStatus::completed;
  // A completed group counts as activated too.
  guide.activated = group->status() != quest::QuestStatus::inactive;
  guide.completed = group->status() == quest::QuestStatus::completed;
  return guide;
}

void initQuestData() {
  registerQuestTriggers();
  // The previous listener is cancelled first, so calling this again leaves one listener on the
  // tree.
  treeSubscription().cancel();
  treeSubscription() = quest::QuestSystem::listenerAll([] { saveTimer().start(); });
}

}  // namespace korvella::bl
