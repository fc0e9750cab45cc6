// The activity (event) service of a channel: lists, details, members,
// creating, editing, ending, pinning, featuring, subscribing and attending.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data_access_layer/src/api/service_frame.h"
#include "data_access_layer/src/models/content/activity.h"

namespace korvella::api {

// Inherits the constructors of ServiceClient and adds no fields, so an object is set up exactly as
// its base is. Calls whose answer has a known shape decode into a model type; calls such as
// deleteActivity hand back Json for the caller to inspect.
class EventApi : public ServiceClient {
 public:
  using ServiceClient::ServiceClient;

  // Leaving out after passes an empty optional, so a call can name just the channel, the tab and
  // the limit.
  QCoro::Task<HttpResult<models::ActivityListResponse>> getActivityList(const std::string& channelId,
                                                                        models::ActivityTabType listType, int64_t limit,
                                                                        std::optional<std::string> after = {}) const;
  // The channel id comes first, then the activity id. Both are strings, so swapped arguments
  // compile and build a wrong path.
  QCoro::Task<HttpResult<models::ActivityModel>> getActivityDetail(const std::string& channelId,
                                                                   const std::string& activityId) const;
  // The member type has no default and must be given on each call; only after may be left out.
  QCoro::Task<HttpResult<models::ActivityMemberList>> getActivitySubscribers(
      const std::string& channelId, const std::string& activityId, int64_t limit, models::ActivityMemberType type,
      std::optional<std::string> after = {}) const;
  QCoro::Task<HttpResult<models::ActivityExposedModel>> getEventExposed(const std::string& channelId) const;
  QCoro::Task<HttpResult<models::ActivityCreatResult>> activityCreat(const std::string& channelId,
                                                                     const models::ActivityCreatBody& body) const;
  // Takes the same body type as activityCreat but answers with an ActivityModel.
  QCoro::Task<HttpResult<models::ActivityModel>> editActivity(const std::string& channelId,
                                                              const std::string& activityId,
                                                              const models::ActivityCreatBody& body) const;
  QCoro::Task<HttpResult<Json>> deleteActivity(const std::string& channelId, const std::string& activityId) const;
  // Takes the activity id alone, as pinActivity does; a channel id passed here would compile too.
  QCoro::Task<HttpResult<Json>> endActivity(const std::string& activityId) const;
  QCoro::Task<HttpResult<Json>> pinActivity(const std::string& activityId, const models::ActivityPinBody& body) const;
  // The answer's data is discarded.
  QCoro::Task<HttpResult<NoData>> setActivityRecommend(const models::ActivityRecommendBody& body) const;
  QCoro::Task<HttpResult<Json>> subscribeActivity(const std::string& channelId, const std::string& activityId) const;
  QCoro::Task<HttpResult<Json>> unsubscribeActivity(const std::string& channelId, const std::string& activityId) const;
  QCoro::Task<HttpResult<Json>> attendActivity(const std::string& channelId, const std::string& activityId) const;
};

}  // namespace korvella::api
