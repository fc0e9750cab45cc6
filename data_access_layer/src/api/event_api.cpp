/*
 * Turns typed arguments into requests on the activity endpoints and pairs each with the reader for
 * its answer. Every method takes the same route: fill in the path, attach a query or a record
 * where one is needed, pass the request to send and return its task. The methods are ordinary
 * functions, not coroutines. A co_await added to one would make it a coroutine, and its reference
 * parameters would then have to stay alive across each suspension.
 */
#include "data_access_layer/src/api/event_api.h"

namespace korvella::api {

using namespace models;

// The tab is a path segment, spelled by activityTabTypeName, while limit and after go into the
// query. The optional after is passed on as it is, so an absent value reaches Query::add as absent
// and not as an empty string.
QCoro::Task<HttpResult<ActivityListResponse>> EventApi::getActivityList(const std::string& channelId,
                                                                        ActivityTabType listType, int64_t limit,
                                                                        std::optional<std::string> after) const {
  Query q;
  q.add("limit", limit).add("after", after);
  return send(ApiRequest::get(
                  path("/v1/channels/{channelId}/activities/list/{listType}", channelId, activityTabTypeName(listType)))
                  .withQuery(std::move(q)),
              read::record<ActivityListResponse>());
}

// This is the one /v2 path in the class; the other methods use /v1, so the version cannot be
// treated as a shared prefix.
QCoro::Task<HttpResult<ActivityModel>> EventApi::getActivityDetail(const std::string& channelId,
                                                                   const std::string& activityId) const {
  return send(ApiRequest::get(path("/v2/channels/{channelId}/activities/{activityId}", channelId, activityId)),
              read::record<ActivityModel>());
}

// Here the enum goes into the query as type, not into the path as in getActivityList.
QCoro::Task<HttpResult<ActivityMemberList>> EventApi::getActivitySubscribers(const std::string& channelId,
                                                                             const std::string& activityId,
                                                                             int64_t limit, ActivityMemberType type,
                                                                             std::optional<std::string> after) const {
  Query q;
  q.add("limit", limit).add("after", after).add("type", activityMemberTypeName(type));
  // The named query is not used again, so it is moved into the request.
  return send(
      ApiRequest::get(path("/v1/channels/{channelId}/activities/{activityId}/subscribers", channelId, activityId))
          .withQuery(std::move(q)),
      read::record<ActivityMemberList>());
}

// The fixed word exposed stands where editActivity has the activity id, so the channel is the only
// argument.
QCoro::Task<HttpResult<ActivityExposedModel>> EventApi::getEventExposed(const std::string& channelId) const {
  return send(ApiRequest::get(path("/v1/channels/{channelId}/activities/exposed", channelId)),
              read::record<ActivityExposedModel>());
}

// The answer is read as ActivityCreatResult, not as the ActivityModel that getActivityDetail and
// editActivity return.
QCoro::Task<HttpResult<ActivityCreatResult>> EventApi::activityCreat(const std::string& channelId,
                                                                     const ActivityCreatBody& body) const {
  return send(ApiRequest::post(path("/v1/channels/{channelId}/activities", channelId)).withRecord(body),
              read::record<ActivityCreatResult>());
}

QCoro::Task<HttpResult<ActivityModel>> EventApi::editActivity(const std::string& channelId,
                                                              const std::string& activityId,
                                                              const ActivityCreatBody& body) const {
  return send(ApiRequest::patch(path("/v1/channels/{channelId}/activities/{activityId}", channelId, activityId))
                  .withRecord(body),
              read::record<ActivityModel>());
}

// Shares its path with editActivity; the verb alone makes it a deletion.
QCoro::Task<HttpResult<Json>> EventApi::deleteActivity(const std::string& channelId,
                                                       const std::string& activityId) const {
  return send(ApiRequest::del(path("/v1/channels/{channelId}/activities/{activityId}", channelId, activityId)),
              read::any());
}

// A PATCH without a body: the activity id and the /end suffix say everything, and no channel is
// named.
QCoro::Task<HttpResult<Json>> EventApi::endActivity(const std::string& activityId) const {
  return send(ApiRequest::patch(path("/v1/activities/{activityId}/end", activityId)), read::any());
}

// There is no separate unpin call here; whatever varies between two calls for the same activity
// travels in the body.
QCoro::Task<HttpResult<Json>> EventApi::pinActivity(const std::string& activityId, const ActivityPinBody& body) const {
  return send(ApiRequest::patch(path("/v1/activities/{activityId}/pin", activityId)).withRecord(body), read::any());
}

// The path has no placeholder to fill, hence the literal. It names neither a channel nor an
// activity, so the body must carry whatever selects the target.
QCoro::Task<HttpResult<NoData>> EventApi::setActivityRecommend(const ActivityRecommendBody& body) const {
  return send(ApiRequest::patch(QStringLiteral("/v1/activities/recommend")).withRecord(body), read::noData());
}

QCoro::Task<HttpResult<Json>> EventApi::subscribeActivity(const std::string& channelId,
                                                          const std::string& activityId) const {
  return send(
      ApiRequest::post(path("/v1/channels/{channelId}/activities/{activityId}/subscribe", channelId, activityId)),
      read::any());
}

// Also a POST, like subscribeActivity: the last path segment, not the verb, tells the two apart.
QCoro::Task<HttpResult<Json>> EventApi::unsubscribeActivity(const std::string& channelId,
                                                            const std::string& activityId) const {
  return send(
      ApiRequest::post(path("/v1/channels/{channelId}/activities/{activityId}/unsubscribe", channelId, activityId)),
      read::any());
}

QCoro::Task<HttpResult<Json>> EventApi::attendActivity(const std::string& channelId,
                                                       const std::string& activityId) const {
  return send(ApiRequest::post(path("/v1/channels/{channelId}/activities/{activityId}/attend", channelId, activityId)),
              read::any());
}

}  // namespace korvella::api
