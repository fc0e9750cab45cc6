// The users and roles mentioned most recently in a community (or a chat),
// newest first, at most three, kept two days; and what of them, and of the
// community's roles, a channel lets the user mention.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/role.h"
#include "provider/src/async.h"
#include "provider/src/provider.h"

namespace korvella::bl {

enum class RecentMentionTargetType { user, role };

struct RecentMentionTarget {
  RecentMentionTargetType type = RecentMentionTargetType::user;
  std::string id;
  bool operator==(const RecentMentionTarget&) const = default;
  std::string toString() const;
};

using RecentMentionTargetList = std::vector<RecentMentionTarget>;

class RecentMentionTargets : public provider::AsyncNotifier<RecentMentionTargetList> {
 public:
  explicit RecentMentionTargets(std::string key) : key_(std::move(key)) {}
  // The stored list without targets that no longer exist (written back when
  // any was dropped).
  QCoro::Task<RecentMentionTargetList> build(provider::Ref& ref) override;
  QCoro::Task<> setTargets(RecentMentionTargetList targets);
  QCoro::Task<> setTarget(RecentMentionTargetType type, std::string id);
  bool _isValidTarget(const RecentMentionTarget& target);

  static constexpr size_t kMaxTargets = 3;

 private:
  std::string key_;
};

// Key: the community id, else the chat's channel id, else "".
extern const provider::AsyncNotifierFamily<RecentMentionTargets, std::string> recentMentionTargetsProvider;

struct ChannelMentionKey {
  std::optional<std::string> channelId;
  std::optional<std::string> communityId;
  bool operator==(const ChannelMentionKey&) const = default;
  auto operator<=>(const ChannelMentionKey&) const = default;
  std::string toString() const;
};

// The recent targets a channel admits; every one in a public channel.
extern const provider::ProviderFamily<RecentMentionTargetList, ChannelMentionKey> channelRecentMentionProvider;
// The community's roles that may be mentioned in the channel; in a private
// one the everyone role and the roles with access.
extern const provider::ProviderFamily<std::vector<models::RolePtr>, ChannelMentionKey> channelMentionableRolesProvider;

}  // namespace korvella::bl
