/*
 * Loads one page of members for a query and trims it to the rows a list may show. loadMemberPage
 * picks the source: a direct conversation is answered from the local user store, a group chat by
 * the group search, and everything else by the community search. All three routes pass through
 * cutMemberPage, which removes the exclusions and judges whether the list ends. Callers ask for
 * the next page by raising the page number until `ended` is set.
 */
#include "app/mixins/member_pages.h"

#include <algorithm>
#include <stdexcept>

#include "business_layer/src/providers/logged_in_user.h"
#include "business_layer/src/providers/user/user_remarks.h"
#include "business_layer/src/providers/user/users_store.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/dm_api.h"
#include "data_access_layer/src/http/http_setup.h"
#include "provider/src/provider.h"

namespace korvella::app::members {

MemberPage cutMemberPage(std::vector<models::UserStruct> page, const std::optional<std::vector<std::string>>& excluded,
                         const std::string& signedInUserId, int pageSize) {
  MemberPage out;
  // Measured before the exclusions are cut. With a page size of 50, 50 users sent and 3 excluded,
  // 47 rows remain and the list still goes on.
  out.ended = int(page.size()) < pageSize;
  // The signed-in user is dropped whenever an exclusion list is given, even an empty one; without
  // a list that user stays.
  if (excluded) {
    std::erase_if(page, [&](const models::UserStruct& u) {
      return u.userId == signedInUserId || std::find(excluded->begin(), excluded->end(), u.userId) != excluded->end();
    });
  }
  out.rows = std::move(page);
  return out;
}

std::vector<models::UserStruct> matchingParties(const std::vector<models::UserStruct>& parties, const QString& keyword,
                                                const std::function<QString(const std::string&)>& remarkOf) {
  // An empty keyword selects everyone.
  if (keyword.isEmpty()) return parties;
  std::vector<models::UserStruct> out;
  for (const auto& u : parties) {
    const bool hit = QString::fromStdString(u.userId).contains(keyword, Qt::CaseInsensitive) ||
                     QString::fromStdString(u.nickname).contains(keyword, Qt::CaseInsensitive) ||
                     QString::fromStdString(u.username).contains(keyword, Qt::CaseInsensitive) ||
                     (remarkOf && remarkOf(u.userId).contains(keyword, Qt::CaseInsensitive));
    if (hit) out.push_back(u);
  }
  return out;
}

bool isDirectConversation(const MemberQuery& query) {
  return query.conversation && (query.conversation->type == models::ChannelType::directMessage ||
                                query.conversation->type == models::ChannelType::crypto);
}

namespace {

// Reads query.conversation without a check, so it may be called only after isDirectConversation
// has returned true.
MemberPage partiesPage(const MemberQuery& query) {
  std::vector<models::UserStruct> parties;
  provider::Container* c = provider::Container::root();
  // Without a container there is nothing to read, and the empty page is marked as ended so that a
  // list doesn't ask for more.
  if (!c) return {{}, true};
  // The signed-in user comes first, then the other party. An empty id, or a user the store doesn't
  // hold, is skipped, so the page can have fewer than two rows.
  for (const std::string& id : {bl::loggedInUserId(), query.conversation->recipient}) {
    if (id.empty()) continue;
    if (const auto& u = c->read(bl::userProvider(id))) parties.push_back(*u);
  }
  const auto& remarks = c->read(bl::userRemarkProvider);
  auto remarkOf = [&remarks](const std::string& id) {
    const auto it = remarks.find(id);
    return it == remarks.end() ? QString() : QString::fromStdString(it->second.remark);
  };
  MemberPage cut = cutMemberPage(matchingParties(parties, QString::fromStdString(query.keyword), remarkOf),
                                 query.excluded, bl::loggedInUserId(), query.pageSize);
  // Set explicitly because the length test would say otherwise for a page size of 1 or 2 with both
  // parties present.
  cut.ended = true;  // the two parties are all there is
  return cut;
}

}  // namespace

// The query is taken by value because it is read again after the request. A conversation that is
// neither direct nor a group chat falls through to the community search.
QCoro::Task<MemberPage> loadMemberPage(MemberQuery query) {
  if (isDirectConversation(query)) co_return partiesPage(query);
  std::vector<models::UserStruct> loaded;
  if (query.conversation && query.conversation->type == models::ChannelType::groupChat) {
    const api::DmApi api(dal::dio());
    api::SearchGroupMembersArgs args;
    args.limit = query.pageSize;
    // `after` carries the page number as text, not the id of a last row.
    args.after = std::to_string(query.page);
    auto result = co_await api.searchGroupMembers(query.conversation->channelId, query.keyword, args);
    // A success without data is treated like a refusal, so a caller can't mistake it for an empty
    // last page.
    if (!result.status || !result.data) throw std::runtime_error(result.message.toStdString());
    loaded = std::move(result.data->list);
    // The group search has no bot filter of its own; the page's length still decides its end.
    const size_t sent = loaded.size();
    if (query.excludeBot) std::erase_if(loaded, [](const models::UserStruct& u) { return u.bot; });
    MemberPage cut = cutMemberPage(std::move(loaded), query.excluded, bl::loggedInUserId(), query.pageSize);
    // Replaces the end found by cutMemberPage, which saw the page without its bots. With 50 sent
    // and 4 bots removed it counted 46 of 50 and set `ended`; 50 of 50 clears it.
    cut.ended = int(sent) < query.pageSize;
    co_return cut;
  }
  api::SearchMembersArgs args;
  args.limit = query.pageSize;
  args.after = std::to_string(query.page);
  if (!query.excludeRole.empty()) args.excludeRole = query.excludeRole;
  // Here the service leaves out the bots, so the returned length can decide the end without a
  // correction.
  if (query.excludeBot) args.excludeBot = true;
  const api::CommunityApi api(dal::dio());
  auto result = co_await api.searchCommunityMembers(query.communityId, query.keyword, args);
  if (!result.status || !result.data) throw std::runtime_error(result.message.toStdString());
  co_return cutMemberPage(std::move(*result.data), query.excluded, bl::loggedInUserId(), query.pageSize);
}

}  // namespace korvella::app::members
