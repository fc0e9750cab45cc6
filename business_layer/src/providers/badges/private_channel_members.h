// Who can open a private channel: the members and roles its overwrites allow
// to view it, plus the community owner and the administrator roles.
#pragma once

#include <string>
#include <vector>

#include "provider/src/provider.h"

namespace korvella::bl {

struct PrivateChannelAccessibleMembersState {
  std::vector<std::string> memberIds;
  std::vector<std::string> roleIds;
  std::vector<std::string> adminRoleIds;
  std::string ownerId;
  bool operator==(const PrivateChannelAccessibleMembersState&) const = default;
};

struct PrivateChannelMembersKey {
  std::string channelId;
  std::string communityId;
  bool sortRoles = false;
  bool operator==(const PrivateChannelMembersKey&) const = default;
  auto operator<=>(const PrivateChannelMembersKey&) const = default;
  std::string toString() const;
};

extern const provider::ProviderFamily<PrivateChannelAccessibleMembersState, PrivateChannelMembersKey>
    privateChannelAccessibleMembersProvider;

}  // namespace korvella::bl
