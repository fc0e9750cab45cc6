// The community-guide quests of the communities the signed-in user owns: one
// guide of three quests (understand channel management, role management,
// invite a friend) per community, and its progress as the onboarding-step
// bits the service keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data_access_layer/src/models/community.h"

namespace korvella::bl {

// The onboarding-step bit that says the whole guide is done.
inline constexpr int64_t kCommunityGuideCompleted = 8;

enum class CommunityGuideQuest : uint8_t { understandChannelManage, roleManage, inviteFriend };

struct CommunityGuide {
  std::string communityId;
  bool quests[3] = {false, false, false};  // by CommunityGuideQuest
  bool completed = false;
  bool operator==(const CommunityGuide&) const = default;
};

// The guides held for this process, in the order they were added.
std::vector<CommunityGuide>& communityGuides();

struct QuestUtils {
  using Communities = std::vector<models::CommunityStruct>;
  using Values = std::vector<std::pair<std::string, int64_t>>;  // community id, step bits; insertion order

  // Whether the guide applies: owned by the signed-in user, steps not
  // negative, not completed.
  static bool guideApplies(const models::CommunityStruct& community);
  // Keeps progress a reload would lower, then restores the guides of the
  // owned communities (and of those that already have one) from their steps.
  static void initCommunityGuideQuests(const Communities& communities, const std::optional<Communities>& pre);
  static void restoreCommunityGuideQuests(const Values& values);
  // Adds the community's guide once.
  static void addCommunityGuide(const std::string& communityId);
  // Applies the step bits to the community's guide; creates nothing.
  static void updateCommunityGuideQuest(const std::string& communityId, int64_t steps);
  static const CommunityGuide* guideOf(const std::string& communityId);
};

}  // namespace korvella::bl
