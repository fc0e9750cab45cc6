// The community-guide quests of the communities the signed-in user owns: one guide tree of three quests
// (understand channel management, role management, invite a friend) per community in the quest engine, and its
// progress as the onboarding-step bits the service keeps ("onboarding_steps").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "business_layer/src/extensions/content_extension.h"
#include "business_layer/src/quest/quest_config.h"
#include "data_access_layer/src/models/community.h"

namespace korvella::bl {

// A snapshot of one community's guide tree.
struct CommunityGuide {
  std::string communityId;
  bool quests[3] = {false, false, false};  // completed, by CommunityGuideQuest
  bool activated = false;                  // the group
  bool completed = false;                  // the group
  bool operator==(const CommunityGuide&) const = default;
};

struct QuestUtils {
  using Communities = std::vector<models::CommunityStruct>;
  using Values = std::vector<std::pair<std::string, int64_t>>;  // community id, step bits; insertion order

  // Whether the guide applies: owned by the signed-in user, steps not negative, not completed.
  static bool guideApplies(const models::CommunityStruct& community);
  // Writes back progress a reload would lower, then restores the guides of the owned communities (and of those
  // that already have a tree) from their steps.
  static void initCommunityGuideQuests(const Communities& communities, const std::optional<Communities>& pre);
  static void restoreCommunityGuideQuests(const Values& values);
  // Builds and adds the community's guide tree once.
  static void addCommunityGuide(const std::string& communityId);
  // Applies the step bits to the community's guide tree; creates nothing.
  static void updateCommunityGuideQuest(const std::string& communityId, int64_t steps);
  static std::optional<CommunityGuide> guideOf(const std::string& communityId);
};

// Registers the engine's triggers once and (re)starts the save loop: every change of the tree, 100 ms after the
// last one of a burst, sends each guide whose exported value differs from the held community's record.
void initQuestData();

}  // namespace korvella::bl
