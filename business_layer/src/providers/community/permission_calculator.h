// The signed-in user's effective permissions in a community or a channel,
// read once from the stores, and the watched permission value of screens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "business_layer/src/permission/permission.h"
#include "provider/src/provider.h"

namespace korvella::bl {

class PermissionCalculator {
 public:
  // The container the stores are read from; the root assigns it. Unset, the
  // root container is used.
  static inline provider::Container* ref = nullptr;

  // Everything for the owner; 0 for a community that is not loaded, except
  // the direct-message context "dm".
  static uint64_t computeCommunityPermission(const std::string& communityId);
  // Everything in a direct-message or group conversation and for the
  // community owner; 0 for a channel that is not held.
  static uint64_t computeChannelPermission(const std::string& channelId);
  // Another member's set in a community channel, from that member's roles in the member store; 0 outside one.
  static uint64_t computeChannelPermissionOf(const std::string& channelId, const std::string& userId);
  // computeChannelPermission of each channel of one community, with the
  // member's standing worked out once.
  static std::vector<uint64_t> computeChannelPermissions(const std::string& communityId,
                                                         const std::vector<std::string>& channelIds);
  // Whether any listed permission is held.
  static bool hasCommunityPermission(const std::string& communityId, const std::vector<Permission>& permissions);
  static bool hasChannelPermissions(const std::string& channelId, const std::vector<Permission>& permissions);
  static bool hasChannelPermission(const std::string& channelId, Permission permission);
};

struct PermissionKey {
  std::optional<std::string> channelId;
  std::optional<std::string> communityId;
  bool operator==(const PermissionKey&) const = default;
  auto operator<=>(const PermissionKey&) const = default;
  std::string toString() const;
};

// Recomputed after the turn in which the community's roles or the channel's
// overwrites changed (one recomputation for a burst).
class PermissionNotifier : public provider::Notifier<uint64_t> {
 public:
  using State = uint64_t;
  explicit PermissionNotifier(PermissionKey key) : key_(std::move(key)) {}
  State build(provider::Ref& ref) override;

 private:
  State compute() const;
  void schedule(provider::Ref& ref);
  friend class CommunityRoleWatch;
  PermissionKey key_;
  std::optional<std::string> communityId_;
  bool scheduled_ = false;
  provider::detail::ValueNode<models::ChannelOverwrites>* overwritesNode_ = nullptr;
};

extern const provider::NotifierFamily<PermissionNotifier, PermissionKey> permissionProvider;

}  // namespace korvella::bl
