// The communities the signed-in user has joined (plus at most one open in
// visitor mode), by id in a meaningful order: the database's after start-up,
// the service's after each fetch, new ones at the end.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/community/id_map.h"
#include "data_access_layer/src/api/community_api.h"
#include "data_access_layer/src/api/invite_api.h"
#include "data_access_layer/src/models/community.h"
#include "provider/src/provider.h"

namespace korvella::dal {
class CancelToken;
}

namespace korvella {
// The record the join event carries: the event names it in this namespace.
struct CommunityStruct : models::CommunityStruct {};
}  // namespace korvella

namespace korvella::bl {

using CommunitiesMap = IdMap<models::CommunityStruct>;

// Where the entering and leaving of a community is reported, and how a
// failed report's one retry is delayed. Start-up keeps the defaults (the
// analytics reporter, a 2 s single-shot timer); tests replace them.
struct CommunityReporting {
  std::function<QCoro::Task<>(std::string event, nlohmann::ordered_json body)> report;
  std::function<QCoro::Task<QString>()> deviceModel;
  std::function<void(std::chrono::milliseconds delay, std::function<void()> task)> later;
  std::chrono::milliseconds retryDelay{2000};
};
CommunityReporting& communityReporting();

class Communities : public provider::Notifier<CommunitiesMap> {
 public:
  using State = CommunitiesMap;
  State build(provider::Ref& ref) override;

  QCoro::Task<> add(models::CommunityStruct community);
  // Fetches the community and puts it in the state, only if `keep` (when given) still holds when the answer
  // comes: a preview left meanwhile leaves nothing in the user's list, database or order. Returns what the
  // service answered.
  QCoro::Task<std::optional<models::CommunityStruct>> addCommunity(std::string communityId,
                                                                   std::function<bool()> keep = {});
  QCoro::Task<models::CommunityStruct> userCreate(nlohmann::ordered_json body);
  QCoro::Task<api::JoinCommunityResult> userJoin(std::string codeOrLink);
  QCoro::Task<api::JoinCommunityResult> userJoinByWidget(std::string widgetCode);
  QCoro::Task<api::JoinCommunityResult> userJoinCommunity(std::string communityId,
                                                          std::function<void()> callback = {});
  QCoro::Task<> userLeave(std::string communityId);
  void leave(const std::string& communityId);
  QCoro::Task<> disband(std::string communityId);
  void disbandLocal(const std::string& communityId);
  void ban(const std::string& communityId, std::optional<QDateTime> until);
  void updateCommunities(const std::vector<std::vector<std::string>>& order);
  // In place, without telling watchers.
  void updateCommunity(const models::CommunityStruct& community);
  void remove(const std::string& communityId);

  // For the one-community notifier.
  QCoro::Task<> updateCommunityInfo(models::CommunityStruct community);
  QCoro::Task<> insertCommunity(models::CommunityStruct community);

  // Steps of a fetch after the answer: the new map, the channel and role
  // stores, the events, the stored copy and the read states of hidden
  // channels. Gives the joined communities for the catch-up.
  std::vector<models::CommunityStruct> applyFetched(std::vector<models::GetCommunityStruct> fetched);

  // The order a settings sync delivers; filled by the user preferences.
  static std::function<void(const std::vector<std::vector<std::string>>&)>& communityOrderSink();

 private:
  QCoro::Task<> onReady();
  QCoro::Task<> fetchFromRemote(std::shared_ptr<dal::CancelToken> token);
  QCoro::Task<> saveToDB(std::vector<models::GetCommunityStruct> fetched);
  void clearInvisibleChannelsReadState(const std::vector<models::CommunityStruct>& communities);
  void onCommunityChange();
  void setupChannelIdsOnCommunityAdd(const models::CommunityStruct& community);
  QCoro::Task<api::JoinCommunityResult> joined(api::JoinCommunityResult result);

  std::shared_ptr<dal::CancelToken> fetchCancelToken_;
};

extern const provider::NotifierProvider<Communities> communitiesProvider;

// False for none, blank, "dm" and the visitor community; else whether the
// joined map (of the root container) holds the id.
bool inCommunityList(const std::optional<QString>& communityId);

// The single visitor-mode entry of a map, or none.
std::optional<std::string> visitorCommunityOf(const CommunitiesMap& map);

}  // namespace korvella::bl
