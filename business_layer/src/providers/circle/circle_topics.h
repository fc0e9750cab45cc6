// A circle's topics in position order, fetched once per sign-in, and the
// owners' changes to them, applied after the service accepts them.
#pragma once

#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/content/post.h"
#include "provider/src/async.h"

namespace korvella::bl {

struct CircleTopicListState {
  std::vector<models::TopicModel> topics;  // ascending position
  CircleTopicListState copyWith(std::vector<models::TopicModel> next) const { return {std::move(next)}; }
};

class CircleTopicList : public provider::AsyncNotifier<CircleTopicListState> {
 public:
  explicit CircleTopicList(std::string circleId) : circleId_(std::move(circleId)) {}
  QCoro::Task<CircleTopicListState> build(provider::Ref& ref) override;

  QCoro::Task<> createTopic(std::string communityId, std::string name);
  QCoro::Task<> deleteTopic(std::string circleId, std::string topicId);
  QCoro::Task<> positionTopic(std::string circleId, std::vector<models::TopicModel> topics);
  void sortAndUpdate(std::vector<models::TopicModel> topics);

 private:
  std::string circleId_;
};

extern const provider::AsyncNotifierFamily<CircleTopicList, std::string> circleTopicListProvider;

}  // namespace korvella::bl
