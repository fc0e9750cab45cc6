// Community discovery by keyword, page by page, for the explore screens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/api/community_api.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct SearchCommunityState {
  api::SearchCommunityResult result;
  bool isLoading = true;  // also before the first search
  bool hasMore = true;
  bool hasError = false;

  struct Changes {
    std::optional<api::SearchCommunityResult> result;
    std::optional<bool> isLoading, hasMore, hasError;
  };
  SearchCommunityState copyWith(const Changes& c) const;
  // No page loaded, a total of 1, loading with more to come.
  static SearchCommunityState initial();
  bool operator==(const SearchCommunityState&) const = default;
  std::string toString() const;
};

class SearchCommunities : public provider::Notifier<SearchCommunityState> {
 public:
  static constexpr int64_t kPageSize = 20;
  SearchCommunityState build(provider::Ref& ref) override;

  // The first page with `refresh`, else the next one. Only the answer of the
  // latest call is applied; a failure shows as `hasError`.
  QCoro::Task<> searchCommunities(std::string keyword, bool refresh = true);
  // Back to the initial state; answers still on their way are dropped.
  QCoro::Task<> clear();

 private:
  uint64_t generation_ = 0;
};

extern const provider::NotifierProvider<SearchCommunities> searchCommunitiesProvider;

}  // namespace korvella::bl
