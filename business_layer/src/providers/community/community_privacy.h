// Whether a community is private, and whether member profiles are hidden
// from the signed-in user in a community or group chat.
#pragma once

#include <optional>
#include <string>

#include "provider/src/provider.h"

namespace korvella::bl {

// False for none, "dm" and a community that is not loaded.
extern const provider::ProviderFamily<bool, std::optional<std::string>> communityPrivateProvider;

struct CommunityContextKey {
  std::optional<std::string> communityId;
  std::optional<std::string> channelId;
  bool operator==(const CommunityContextKey&) const = default;
  auto operator<=>(const CommunityContextKey&) const = default;
  std::string toString() const;
};
// In a private community for a viewer without manageCommunity; in an
// anonymous group chat (channel id alone) for a viewer who is neither owner
// nor admin.
extern const provider::ProviderFamily<bool, CommunityContextKey> communityUserPrivateProvider;

struct UserInfoKey {
  std::string userId;
  std::optional<std::string> channelId;
  std::optional<std::string> communityId;
  bool operator==(const UserInfoKey&) const = default;
  auto operator<=>(const UserInfoKey&) const = default;
  std::string toString() const;
};
// The viewer's own profile always; otherwise hidden where the context
// community (the given one, else the channel's) hides member profiles.
extern const provider::ProviderFamily<bool, UserInfoKey> communityUserInfoAvailableProvider;
// Direct messages, calls and friend requests towards members: offered unless
// the context community disables direct messages (0x80) for a viewer
// without manageCommunity.
extern const provider::ProviderFamily<bool, CommunityContextKey> communityUserContactActionsVisibleProvider;

}  // namespace korvella::bl
