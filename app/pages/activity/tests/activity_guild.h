// The world the activity screens are tried in: user 42, a member of community "g1" whose everyone role grants
// viewing, with its event channel "e1" and a text channel "c1" named "Stage".
#pragma once

#include <memory>

#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/logged_in_user.h"
#include "data_access_layer/src/database/preloader.h"

namespace korvella::activity::testing {

inline void preloadActivityGuild() {
  auto user = std::make_shared<api::LoggedInUser>();
  user->userId = "42";
  bl::loggedInUser().setValue(bl::LoggedInUserValue{user});
  models::CommunityStruct community;
  community.communityId = "g1";
  community.name = "Korvella Guild";
  community.ownerId = "1";
  db::Preloader::communities = {community};
  auto everyone = std::make_shared<models::RoleStruct>();
  everyone->communityId = "g1";
  everyone->roleId = "g1";
  everyone->name = "everyone";
  everyone->type = models::CommunityRoleType::everyone;
  everyone->permissions = bl::PermissionX::viewChannel;
  db::Preloader::roles = {everyone};
  const auto channel = [](const char* id, const char* name, models::ChannelType type) {
    auto c = std::make_shared<models::ChannelStruct>();
    c->communityId = "g1";
    c->channelId = id;
    c->type = type;
    c->name = name;
    return c;
  };
  db::Preloader::channels = {channel("e1", "Events", models::ChannelType::event),
                             channel("c1", "Stage", models::ChannelType::text)};
}

}  // namespace korvella::activity::testing
