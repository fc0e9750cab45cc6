#include "business_layer/src/providers/circle/circle_topics.h"

#include <algorithm>

#include "business_layer/src/providers/cache_for.h"
#include "data_access_layer/src/api/circle_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "data_access_layer/src/models/channel_type.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<CircleTopicList, std::string> circleTopicListProvider{"circleTopicListProvider"};

namespace {
std::vector<models::TopicModel> byPosition(std::vector<models::TopicModel> topics) {
  std::stable_sort(topics.begin(), topics.end(),
                   [](const models::TopicModel& a, const models::TopicModel& b) { return a.position < b.position; });
  return topics;
}
}  // namespace

QCoro::Task<CircleTopicListState> CircleTopicList::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  const api::CircleApi api(dal::dio());
  std::vector<models::TopicModel> topics = co_await dal::maybeError(api.getCircleTopic(circleId_));
  co_return CircleTopicListState{byPosition(std::move(topics))};
}

QCoro::Task<> CircleTopicList::createTopic(std::string communityId, std::string name) {
  std::vector<models::TopicModel> current;
  if (state().hasValue()) current = state().value().topics;
  const auto position = static_cast<int64_t>(current.size());
  models::CreateTopicBody body;
  body.communityId = communityId;
  body.name = name;
  body.position = position;
  body.type = static_cast<int64_t>(models::ChannelType::topic);
  const api::CircleApi api(dal::dio());
  // A refusal or an answer without the new channel adds nothing: a topic without id could be neither used nor removed.
  const models::CreateTopicResponse created = co_await dal::maybeError(api.createTopic(circleId_, body));
  models::TopicModel topic;
  topic.name = std::move(name);
  topic.topicId = created.channelId;
  topic.position = position;
  if (state().hasValue()) current = state().value().topics;
  current.push_back(std::move(topic));
  sortAndUpdate(std::move(current));
}

QCoro::Task<> CircleTopicList::deleteTopic(std::string circleId, std::string topicId) {
  const api::CircleApi api(dal::dio());
  co_await dal::maybeErrorWithoutData(api.deleteTopic(circleId, topicId));
  std::vector<models::TopicModel> rest;
  if (state().hasValue())
    for (const auto& t : state().value().topics)
      if (t.topicId != topicId) rest.push_back(t);
  sortAndUpdate(std::move(rest));
}

QCoro::Task<> CircleTopicList::positionTopic(std::string circleId, std::vector<models::TopicModel> topics) {
  models::PositionTopicBody body;
  for (const auto& t : topics) body.channels.push_back({t.topicId, t.position});
  const api::CircleApi api(dal::dio());
  co_await dal::maybeErrorWithoutData(api.positionTopic(circleId, body));
  sortAndUpdate(std::move(topics));
}

void CircleTopicList::sortAndUpdate(std::vector<models::TopicModel> topics) {
  // A fetch still running was answered before this change and would undo it when it lands: fetch again instead.
  const bool fetching = state().isLoading();
  setData(CircleTopicListState{byPosition(std::move(topics))});
  if (fetching) ref().invalidateSelf();
}

}  // namespace korvella::bl
