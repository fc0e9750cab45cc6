#include "data_access_layer/src/database/entity/columns.h"
#include "data_access_layer/src/database/entity/tables.h"

namespace korvella::db::tables {

const TableSpec& communities() {
  using namespace columns;
  static const TableSpec definition{
      "communities",
      {required("community_id", "communityId", "TEXT"), required("description", "description", "TEXT"),
       required("icon", "icon", "TEXT"), required("name", "name", "TEXT"), required("owner_id", "ownerId", "TEXT"),
       nullable("member_count", "memberCount", "INTEGER"), nullable("banner_image", "bannerImage", "TEXT"),
       nullable("welcome_channel", "welcomeChannel", "TEXT"),
       boolean("send_random_welcome_msg", "sendRandomWelcomeMsg", true, "1", false),
       nullable("invite_pause", "invitePause", "INTEGER"),
       withDefault("onboarding_steps", "onboardingSteps", "INTEGER", "-1"),
       nullable("claim_role", "claimRole", "INTEGER"), nullable("joined_at", "joinedAt", "INTEGER"),
       withDefault("flags", "flags", "INTEGER", "0"), nullable("ban_expiry_time", "banExpiryTime", "INTEGER"),
       nullable("exclusive_code", "exclusiveCode", "TEXT")},
      {"community_id"}};
  return definition;
}

}  // namespace korvella::db::tables
