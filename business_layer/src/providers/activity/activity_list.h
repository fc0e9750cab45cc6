// The activity lists of an event channel (upcoming, featured, ended), paged
// by the service's cursor, with the owner's batch selection of featured
// activities and the single featured toggle of a card. The detail and the
// creation draft patch or invalidate the loaded lists.
#pragma once

#include <compare>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/content/activity.h"
#include "provider/src/async.h"

namespace korvella::bl {

inline constexpr int64_t kActivityPageSize = 10;

using models::ActivityModel;
using models::ActivityTabType;

// An activity's key in the selection: its id, else the channel id and the
// start time in milliseconds, else the channel id and a hash of the title.
std::string activityKey(const ActivityModel& activity);

struct ActivityListState {
  models::ActivityListResponse data;
  bool isLoadingMore = false;
  bool hasRefreshOrLoadError = false;
  bool batchMode = false;
  std::vector<std::string> selectedIds;  // keys flipped in batch mode, in the order they were flipped
  std::set<std::string> baselineFeaturedIds;
  bool isSaving = false;

  struct Changes {
    std::optional<models::ActivityListResponse> data;
    std::optional<bool> isLoadingMore, hasRefreshOrLoadError, batchMode;
    std::optional<std::vector<std::string>> selectedIds;
    std::optional<std::set<std::string>> baselineFeaturedIds;
    std::optional<bool> isSaving;
  };
  ActivityListState copyWith(const Changes& c) const;
  bool operator==(const ActivityListState&) const = default;

  // Selected: featured at the start of batch mode, or flipped, but not both.
  bool isSelected(const ActivityModel& activity) const { return isSelectedById(activityKey(activity)); }
  bool isSelectedById(const std::string& key) const;
  std::set<std::string> allIds() const;
  bool allSelected() const;
  // Something the service can take is flipped; items without an id never are.
  bool canSave() const;
  // The featured keys among the loaded items.
  std::set<std::string> featuredIds() const;
};

struct ActivityListKey {
  std::string channelId;
  ActivityTabType listType = ActivityTabType::recent;
  bool operator==(const ActivityListKey&) const = default;
  auto operator<=>(const ActivityListKey&) const = default;
  std::string toString() const { return channelId + ", " + models::activityTabTypeName(listType); }
};

class ActivityList : public provider::AsyncNotifier<ActivityListState> {
 public:
  explicit ActivityList(ActivityListKey key) : key_(std::move(key)) {}
  QCoro::Task<ActivityListState> build(provider::Ref& ref) override;

  const std::string& channelId() const { return key_.channelId; }
  ActivityTabType listType() const { return key_.listType; }

  // A failed page is kept in `hasRefreshOrLoadError`, never raised.
  QCoro::Task<> loadMore();
  // Fails, changing nothing, when the featured list's history check fails.
  QCoro::Task<> removeActivity(std::string activityId);
  void updateActivity(const ActivityModel& activity);
  void setHasHistory();
  void patchAttendOrSubscribe(const std::string& activityId, bool attended,
                              std::optional<models::ActivitySubscribeState> subscribeState);

  void toggleBatchMode();
  void toggleSelector(const ActivityModel& activity);
  bool isSelectorSelected(const ActivityModel& activity) const;
  void toggleAll();
  // Whether anything was sent; a refusal is raised and keeps the selection.
  QCoro::Task<bool> saveBatch();
  QCoro::Task<bool> toggleSingle(ActivityModel activity);

 private:
  QCoro::Task<models::ActivityListResponse> fetchPage(ActivityTabType type, std::optional<std::string> after) const;
  QCoro::Task<models::ActivityListResponse> fetchInitial() const;
  QCoro::Task<> sendRecommend(std::vector<models::ActivityRecommendItem> items) const;
  void invalidateFeatured();

  ActivityListKey key_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

extern const provider::AsyncNotifierFamily<ActivityList, ActivityListKey> activityListProvider;

}  // namespace korvella::bl
