// The world the activity screens are tried in: user 42, a member of community "g1" whose everyone role grants
// viewing, with its event channel "e1", the text channels "c1" "Stage" and "c0" "Yard" (shown in that order), the
// voice channel "c2" "Lounge" and the text channel "c3" "Backroom" that everyone is kept from viewing.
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
  const auto at = [](std::shared_ptr<models::ChannelStruct> c, int64_t position) {
    c->position = position;
    return c;
  };
  models::ChannelOverwrite denied;
  denied.id = "g1";
  denied.channelId = "c3";
  denied.deny = bl::PermissionX::viewChannel;
  db::Preloader::channelOverwrites = {};
  db::Preloader::channelOverwrites.add(denied);
  db::Preloader::channels = {channel("e1", "Events", models::ChannelType::event),
                             at(channel("c0", "Yard", models::ChannelType::text), 5),
                             at(channel("c1", "Stage", models::ChannelType::text), 1),
                             channel("c2", "Lounge", models::ChannelType::voice),
                             channel("c3", "Backroom", models::ChannelType::text)};
}

}  // namespace korvella::activity::testing
