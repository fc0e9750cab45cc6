// The member count of one community: the count stored on this device at once,
// refreshed from the service in the background.
#pragma once

#include <cstdint>
#include <string>

#include <qcoro/qcorotask.h>

#include "provider/src/provider.h"

namespace korvella::bl {

class CommunityMemberCount : public provider::Notifier<int64_t> {
 public:
  explicit CommunityMemberCount(std::string communityId) : communityId_(std::move(communityId)) {}
  int64_t build(provider::Ref& ref) override;

  // Stored for the community; the state while this provider is alive.
  QCoro::Task<> saveCommunityCounts(std::string communityId, int64_t count);

 private:
  void fetchCommunityCounts(provider::Ref& ref);
  std::string communityId_;
};

extern const provider::NotifierFamily<CommunityMemberCount, std::string> communityMemberCountProvider;

// The stored count, 0 when none (or before the boxes are open).
int64_t storedCommunityCount(const std::string& communityId);

}  // namespace korvella::bl
