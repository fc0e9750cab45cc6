// One activity for its detail page and cards, with the user's actions on it
// (subscribing, taking part, pinning, ending, deleting), and the paged
// members of an activity. Each action brings the channel's lists and its
// event-calendar exposure up to date once the service has taken it; a
// refused action changes nothing.
#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "business_layer/src/providers/activity/activity_list.h"

namespace korvella::bl {

using models::ActivityMemberType;
using models::ActivitySubscribeState;

inline constexpr int64_t kActivityMembersPageSize = 20;

// The state after subscribing (`participate` false) or taking part.
ActivitySubscribeState nextSubscribeState(std::optional<ActivitySubscribeState> current, bool participate);

struct ActivityDetailKey {
  std::string channelId;
  std::string activityId;
  bool operator==(const ActivityDetailKey&) const = default;
  auto operator<=>(const ActivityDetailKey&) const = default;
  std::string toString() const { return channelId + ", " + activityId; }
};

class ActivityDetail : public provider::AsyncNotifier<ActivityModel> {
 public:
  explicit ActivityDetail(ActivityDetailKey key) : key_(std::move(key)) {}
  QCoro::Task<ActivityModel> build(provider::Ref& ref) override;

  // The subscribe button's toggle; an ongoing or ended activity sends nothing.
  QCoro::Task<std::optional<ActivitySubscribeState>> subscribe(ActivityModel activity);
  // Only an ongoing activity can be taken part in; this state is not changed.
  QCoro::Task<std::optional<ActivitySubscribeState>> participate(ActivityModel activity);
  QCoro::Task<bool> togglePin(ActivityModel activity);
  QCoro::Task<> endActivity(ActivityModel activity);
  QCoro::Task<> deleteActivity(ActivityModel activity);
  // The list updates that follow a deletion.
  QCoro::Task<> removeActivityModel(ActivityModel activity);

 private:
  ActivityList* loadedList(ActivityTabType type);
  ActivityDetailKey key_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct ActivityMembersState {
  models::ActivityMemberList data;
  bool isLoadingMore = false;
  bool hasLoadMoreError = false;

  struct Changes {
    std::optional<models::ActivityMemberList> data;
    std::optional<bool> isLoadingMore, hasLoadMoreError;
  };
  ActivityMembersState copyWith(const Changes& c) const;
  bool operator==(const ActivityMembersState&) const = default;
};

struct ActivityMembersKey {
  std::string channelId;
  std::string activityId;
  ActivityMemberType memberType = ActivityMemberType::subscriber;
  bool operator==(const ActivityMembersKey&) const = default;
  auto operator<=>(const ActivityMembersKey&) const = default;
  std::string toString() const {
    return channelId + ", " + activityId + ", " + models::activityMemberTypeName(memberType);
  }
};

class ActivityMembers : public provider::AsyncNotifier<ActivityMembersState> {
 public:
  explicit ActivityMembers(ActivityMembersKey key) : key_(std::move(key)) {}
  QCoro::Task<ActivityMembersState> build(provider::Ref& ref) override;
  const std::string& channelId() const { return key_.channelId; }
  const std::string& activityId() const { return key_.activityId; }
  ActivityMemberType memberType() const { return key_.memberType; }

  // A failed page keeps the members, sets `hasLoadMoreError` and is raised.
  QCoro::Task<> loadMore();

 private:
  ActivityMembersKey key_;
  bool busy_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::AsyncNotifierFamily<ActivityDetail, ActivityDetailKey> activityDetailProvider;
extern const provider::AsyncNotifierFamily<ActivityMembers, ActivityMembersKey> activityMembersProvider;

}  // namespace korvella::bl
