#include "business_layer/src/quest/quest_utils.h"

#include <algorithm>
#include <unordered_map>

#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "extensions/src/logger.h"
#include "provider/src/provider.h"

namespace korvella::bl {

namespace {

CommunityGuide* findGuide(const std::string& communityId) {
  auto& guides = communityGuides();
  const auto it =
      std::find_if(guides.begin(), guides.end(), [&](const CommunityGuide& g) { return g.communityId == communityId; });
  return it == guides.end() ? nullptr : &*it;
}

void importSteps(CommunityGuide& guide, int64_t steps) {
  for (int i = 0; i < 3; ++i) guide.quests[i] = (steps & (int64_t(1) << i)) != 0;
  guide.completed = (steps & kCommunityGuideCompleted) != 0;
}

std::string text(const QuestUtils::Values& values) {
  std::string out = "{";
  for (const auto& [id, steps] : values) {
    if (out.size() > 1) out += ", ";
    out += id + ": " + std::to_string(steps);
  }
  return out + "}";
}

}  // namespace

std::vector<CommunityGuide>& communityGuides() {
  static std::vector<CommunityGuide> guides;
  return guides;
}

bool QuestUtils::guideApplies(const models::CommunityStruct& community) {
  return community.ownerId == loggedInUserId() && community.onboardingSteps >= 0 &&
         (community.onboardingSteps & kCommunityGuideCompleted) != kCommunityGuideCompleted;
}

void QuestUtils::initCommunityGuideQuests(const Communities& communities, const std::optional<Communities>& pre) {
  if (pre && !pre->empty()) {
    std::unordered_map<std::string, int64_t> previous;
    for (const auto& c : *pre) previous[c.communityId] = c.onboardingSteps;
    auto* root = provider::Container::root();
    for (const auto& c : communities) {
      if (!guideApplies(c)) continue;
      const auto it = previous.find(c.communityId);
      const int64_t held = it == previous.end() ? 0 : it->second;
      if (c.onboardingSteps < held && root) {
        CommunityKey key;
        key.communityId = c.communityId;
        root->notifier(communityProvider(key)).updateCommunityGuide({{"onboarding_steps", held}});
      }
    }
  }
  Values values;
  for (const auto& c : communities)
    if (guideApplies(c) || findGuide(c.communityId)) values.emplace_back(c.communityId, c.onboardingSteps);
  log::info("quest init communityGuideValues: " + text(values));
  restoreCommunityGuideQuests(values);
}

void QuestUtils::restoreCommunityGuideQuests(const Values& values) {
  if (values.empty()) return;
  for (const auto& [id, steps] : values)
    if (steps < kCommunityGuideCompleted && !findGuide(id)) addCommunityGuide(id);
  for (const auto& [id, steps] : values)
    if (auto* guide = findGuide(id)) importSteps(*guide, steps);
}

void QuestUtils::addCommunityGuide(const std::string& communityId) {
  if (findGuide(communityId)) return;
  CommunityGuide guide;
  guide.communityId = communityId;
  communityGuides().push_back(std::move(guide));
}

void QuestUtils::updateCommunityGuideQuest(const std::string& communityId, int64_t steps) {
  if (auto* guide = findGuide(communityId)) importSteps(*guide, steps);
}

const CommunityGuide* QuestUtils::guideOf(const std::string& communityId) { return findGuide(communityId); }

}  // namespace korvella::bl
