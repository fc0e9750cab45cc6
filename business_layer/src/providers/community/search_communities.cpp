/*
 * Loads search results page by page into one state that the screens watch. Each search and each
 * clear raises a generation number, and an answer is applied only if its number is still the
 * current one, so a slow old answer cannot overwrite a newer one. A refresh replaces the list,
 * while a further page is appended to it.
 */
#include "business_layer/src/providers/community/search_communities.h"

#include <exception>

#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::NotifierProvider<SearchCommunities> searchCommunitiesProvider{"searchCommunitiesProvider"};

SearchCommunityState SearchCommunityState::copyWith(const Changes& c) const {
  SearchCommunityState out = *this;
  if (c.result) out.result = *c.result;
  if (c.isLoading) out.isLoading = *c.isLoading;
  if (c.hasMore) out.hasMore = *c.hasMore;
  if (c.hasError) out.hasError = *c.hasError;
  return out;
}

SearchCommunityState SearchCommunityState::initial() {
  SearchCommunityState s;
  s.result.total = 1;
  return s;
}

std::string SearchCommunityState::toString() const {
  auto flag = [](bool b) { return b ? "true" : "false"; };
  return "SearchCommunityState(result: " + result.toString() + ", isLoading: " + flag(isLoading) +
         ", hasMore: " + flag(hasMore) + ", hasError: " + flag(hasError) + ")";
}

SearchCommunityState SearchCommunities::build(provider::Ref&) { return SearchCommunityState::initial(); }

QCoro::Task<> SearchCommunities::searchCommunities(std::string keyword, bool refresh) {
  const uint64_t mine = ++generation_;
  const provider::MountedToken token = ref().mounted();
  setState(state().copyWith({.isLoading = true, .hasError = false}));
  // The page counter moves only when an answer is applied, so a retry after a failed next page
  // asks for the same page again.
  const int64_t page = refresh ? 1 : state().result.page + 1;
  std::optional<api::SearchCommunityResult> answer;
  std::string failure;
  try {
    const api::CommunityApi api(dal::dio());
    answer = co_await dal::maybeError(api.searchCommunities(keyword, page));
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Checked before touching this notifier: it may be gone, or a newer call may own the state.
  if (!token || mine != generation_) co_return;
  if (!answer) {
    log::info("community search failed: " + failure);
    // Pages already loaded stay in the list beside the error flag.
    setState(state().copyWith({.isLoading = false, .hasError = true}));
    co_return;
  }
  const SearchCommunityState now = state();
  if (refresh) {
    const bool more = !answer->list.empty() && static_cast<int64_t>(answer->list.size()) < answer->total;
    setState(now.copyWith({.result = *answer, .isLoading = false, .hasMore = more, .hasError = false}));
    co_return;
  }
  std::vector<models::CommunityStruct> list = now.result.list;
  list.insert(list.end(), answer->list.begin(), answer->list.end());
  // With a total of 45 and pages of 20, 20 and 5, this is true at 20 and 40 and false at 45. An
  // empty page also ends the paging, even if the total promises more.
  const bool more = !answer->list.empty() && static_cast<int64_t>(list.size()) < answer->total;
  api::SearchCommunityResult merged =
      now.result.copyWith({.page = page, .total = answer->total, .list = std::move(list)});
  setState(now.copyWith({.result = std::move(merged), .isLoading = false, .hasMore = more}));
}

QCoro::Task<> SearchCommunities::clear() {
  // Without this step a pending answer would refill the state just cleared.
  ++generation_;
  setState(SearchCommunityState::initial());
  co_return;
}

}  // namespace korvella::bl
