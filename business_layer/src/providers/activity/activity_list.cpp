/*
 * Keeps a channel's activities for one tab, adds further pages, applies changes made elsewhere,
 * and edits which activities are featured, singly or in a batch. Batch editing rests on two sets
 * in the state: the keys featured at the start, and the keys flipped since. What looks selected is
 * derived from both, and saving sends only the flipped rows. Changes to the list are made on a
 * copy and published with `setData`, and after a wait `alive_` is tested before the state is
 * touched.
 */
#include "business_layer/src/providers/activity/activity_list.h"

#include <algorithm>
#include <functional>

#include "data_access_layer/src/api/event_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"
#include "extensions/src/logger.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<ActivityList, ActivityListKey> activityListProvider{"activityListProvider"};

// Rows are selected by this key, so it must work without an id: channel "c1" with a start at
// 1700000000000 ms gives "c1_1700000000000". The hash of the title is the last resort, and
// `std::hash` promises equal results only within one run, so such a key must not be stored.
std::string activityKey(const ActivityModel& a) {
  if (!a.activityId.empty()) return a.activityId;
  if (a.startTime) return a.channelId + "_" + std::to_string(a.startTime->toMSecsSinceEpoch());
  return a.channelId + "_" + std::to_string(std::hash<std::string>{}(a.title));
}

ActivityListState ActivityListState::copyWith(const Changes& c) const {
  ActivityListState next = *this;
  if (c.data) next.data = *c.data;
  if (c.isLoadingMore) next.isLoadingMore = *c.isLoadingMore;
  if (c.hasRefreshOrLoadError) next.hasRefreshOrLoadError = *c.hasRefreshOrLoadError;
  if (c.batchMode) next.batchMode = *c.batchMode;
  if (c.selectedIds) next.selectedIds = *c.selectedIds;
  if (c.baselineFeaturedIds) next.baselineFeaturedIds = *c.baselineFeaturedIds;
  if (c.isSaving) next.isSaving = *c.isSaving;
  return next;
}

// `selectedIds` holds flips, not the selection itself. With a baseline of {a, b} and flips {b, c},
// a and c are selected: b was turned off and c turned on.
bool ActivityListState::isSelectedById(const std::string& key) const {
  const bool flipped = std::find(selectedIds.begin(), selectedIds.end(), key) != selectedIds.end();
  return baselineFeaturedIds.contains(key) != flipped;
}

std::set<std::string> ActivityListState::allIds() const {
  std::set<std::string> ids;
  for (const auto& a : data.list) ids.insert(activityKey(a));
  return ids;
}

bool ActivityListState::allSelected() const {
  const auto ids = allIds();
  // An empty list counts as not all selected, since `all_of` alone would answer true for it.
  return !ids.empty() && std::all_of(ids.begin(), ids.end(), [&](const std::string& k) { return isSelectedById(k); });
}

// At least one flipped row must have an id, because a row without one cannot be named to the
// service; `saveBatch` leaves such rows out by the same rule.
bool ActivityListState::canSave() const {
  if (isSaving || selectedIds.empty()) return false;
  return std::any_of(data.list.begin(), data.list.end(), [&](const ActivityModel& a) {
    return !a.activityId.empty() && std::find(selectedIds.begin(), selectedIds.end(), activityKey(a)) != selectedIds.end();
  });
}

std::set<std::string> ActivityListState::featuredIds() const {
  std::set<std::string> ids;
  for (const auto& a : data.list)
    if (a.isRecommend) ids.insert(activityKey(a));
  return ids;
}

namespace {
api::EventApi eventApi() { return api::EventApi(dal::dio()); }
}  // namespace

QCoro::Task<models::ActivityListResponse> ActivityList::fetchPage(ActivityTabType type,
                                                                  std::optional<std::string> after) const {
  co_return co_await dal::maybeError(eventApi().getActivityList(key_.channelId, type, kActivityPageSize, after));
}

// Only the featured tab needs the second request, which asks for the history's first page just to
// learn whether it has any entries. If that request fails, the whole load fails with it.
QCoro::Task<models::ActivityListResponse> ActivityList::fetchInitial() const {
  models::ActivityListResponse first = co_await fetchPage(key_.listType, std::nullopt);
  if (key_.listType != ActivityTabType::recommend) co_return first;
  const models::ActivityListResponse history = co_await fetchPage(ActivityTabType::history, std::nullopt);
  first.hasHistory = !history.list.empty();
  co_return first;
}

QCoro::Task<ActivityListState> ActivityList::build(provider::Ref&) {
  ActivityListState state;
  state.data = co_await fetchInitial();
  co_return state;
}

QCoro::Task<> ActivityList::loadMore() {
  if (!state().hasValue()) co_return;
  const ActivityListState current = state().value();
  // `isLoadingMore` in the state also serves as the lock: it is set before the request goes out,
  // so a second call stops here. An absent cursor means there are no further pages.
  if (current.isLoadingMore || !current.data.after) co_return;
  const std::weak_ptr<bool> alive = alive_;
  setData(current.copyWith({.isLoadingMore = true, .hasRefreshOrLoadError = false}));
  try {
    const models::ActivityListResponse page = co_await fetchPage(key_.listType, current.data.after);
    if (alive.expired()) co_return;
    models::ActivityListResponse data = current.data;
    data.list.insert(data.list.end(), page.list.begin(), page.list.end());
    data.after = page.after;
    if (page.total) data.total = page.total;
    ActivityListState next = current.copyWith({.data = data, .isLoadingMore = false, .hasRefreshOrLoadError = false});
    // Featured rows on the new page must join the baseline, or they would look unselected during a
    // batch edit, and flipping one would send it as enabled again.
    if (next.batchMode) next.baselineFeaturedIds = next.featuredIds();
    setData(std::move(next));
  } catch (const std::exception& e) {
    // The error is logged and shown through the flag, not thrown, unlike in
    // `ActivityMembers::loadMore`. The cursor is unchanged, so calling again asks for the same
    // page.
    log::error(std::string("d-aze activity loadMore error: ") + e.what());
    if (alive.expired() || !state().hasValue()) co_return;
    setData(state().value().copyWith({.isLoadingMore = false, .hasRefreshOrLoadError = true}));
  }
}

QCoro::Task<> ActivityList::removeActivity(std::string activityId) {
  // An empty id would match every row that has none and erase them all.
  if (activityId.empty() || !state().hasValue()) co_return;
  const ActivityListState current = state().value();
  models::ActivityListResponse data = current.data;
  std::erase_if(data.list, [&](const ActivityModel& a) { return a.activityId == activityId; });
  if (key_.listType == ActivityTabType::recommend) {
    const std::weak_ptr<bool> alive = alive_;
    // The removed activity may have been the last one in the history, so the flag is worked out
    // afresh instead of being carried over.
    const models::ActivityListResponse history = co_await fetchPage(ActivityTabType::history, std::nullopt);
    if (alive.expired()) co_return;
    data.hasHistory = !history.list.empty();
  }
  setData(current.copyWith({.data = data}));
}

void ActivityList::setHasHistory() {
  if (!state().hasValue()) return;
  models::ActivityListResponse data = state().value().data;
  data.hasHistory = true;
  setData(state().value().copyWith({.data = data}));
}

// The whole record is replaced, so the caller must pass a complete activity. If no row has its id,
// nothing is published.
void ActivityList::updateActivity(const ActivityModel& activity) {
  if (!state().hasValue()) return;
  models::ActivityListResponse data = state().value().data;
  bool replaced = false;
  for (auto& a : data.list)
    if (a.activityId == activity.activityId) {
      a = activity;
      replaced = true;
    }
  if (replaced) setData(state().value().copyWith({.data = data}));
}

void ActivityList::patchAttendOrSubscribe(const std::string& activityId, bool attended,
                                          std::optional<models::ActivitySubscribeState> subscribeState) {
  if (!state().hasValue()) return;
  models::ActivityListResponse data = state().value().data;
  bool changed = false;
  for (auto& a : data.list) {
    if (a.activityId != activityId) continue;
    using S = models::ActivitySubscribeState;
    // This has to be read before `subscribeState` is overwritten below. The count rises only when
    // someone goes from not having taken part to having done so, so a repeated call with
    // `attended` set leaves it at the same number.
    const bool tookPart = a.subscribeState == S::participated || a.subscribeState == S::subscribedAndParticipated;
    if (attended && !tookPart) a.attendCount += 1;
    a.subscribeState = subscribeState;
    changed = true;
    break;
  }
  if (changed) setData(state().value().copyWith({.data = data}));
}

void ActivityList::toggleBatchMode() {
  if (!state().hasValue()) return;
  const ActivityListState& s = state().value();
  if (!s.batchMode) {
    // The flips start empty and the baseline is a snapshot of the featured rows, so those rows
    // appear selected from the outset.
    setData(s.copyWith({.batchMode = true, .selectedIds = std::vector<std::string>{}, .baselineFeaturedIds = s.featuredIds()}));
  } else {
    setData(s.copyWith({.batchMode = false, .selectedIds = std::vector<std::string>{},
                        .baselineFeaturedIds = std::set<std::string>{}}));
  }
}

// Adds or removes a flip, so toggling a row twice leaves nothing to save for it.
void ActivityList::toggleSelector(const ActivityModel& activity) {
  if (!state().hasValue()) return;
  std::vector<std::string> selected = state().value().selectedIds;
  const std::string key = activityKey(activity);
  if (const auto it = std::find(selected.begin(), selected.end(), key); it != selected.end()) {
    selected.erase(it);
  } else {
    selected.push_back(key);
  }
  setData(state().value().copyWith({.selectedIds = selected}));
}

bool ActivityList::isSelectorSelected(const ActivityModel& activity) const {
  return state().hasValue() && state().value().isSelected(activity);
}

// The flips are rebuilt from nothing. With rows a and b and a baseline of {a}, the first call
// flips b, so both are selected; the next finds everything on and flips only a, so both are off.
void ActivityList::toggleAll() {
  if (!state().hasValue()) return;
  const ActivityListState& s = state().value();
  std::vector<std::string> selected;
  const bool allOn = s.allSelected();
  // Flipping C (featured at the start) unselects them; flipping the rest selects them.
  for (const auto& a : s.data.list) {
    const std::string key = activityKey(a);
    // Rows without an id can share a key, and a key needs to be listed only once to be flipped.
    if (std::find(selected.begin(), selected.end(), key) != selected.end()) continue;
    if (s.baselineFeaturedIds.contains(key) == allOn) selected.push_back(key);
  }
  setData(s.copyWith({.selectedIds = selected}));
}

QCoro::Task<> ActivityList::sendRecommend(std::vector<models::ActivityRecommendItem> items) const {
  models::ActivityRecommendBody body;
  body.channelId = key_.channelId;
  body.items = std::move(items);
  co_await dal::maybeErrorWithoutData(eventApi().setActivityRecommend(body));
}

// When this list is itself the featured one, the call invalidates the very notifier that is
// running, so the callers make it their last step after publishing their state.
void ActivityList::invalidateFeatured() {
  ref().invalidate(activityListProvider({key_.channelId, ActivityTabType::recommend}));
}

QCoro::Task<bool> ActivityList::saveBatch() {
  if (!state().hasValue() || state().value().isSaving) co_return false;
  const ActivityListState current = state().value();
  std::vector<models::ActivityRecommendItem> items;
  for (const auto& key : current.selectedIds) {
    const auto it = std::find_if(current.data.list.begin(), current.data.list.end(),
                                 [&](const ActivityModel& a) { return activityKey(a) == key; });
    if (it != current.data.list.end() && !it->activityId.empty())
      items.push_back({it->activityId, !current.baselineFeaturedIds.contains(key)});
  }
  if (items.empty()) co_return false;
  const std::weak_ptr<bool> alive = alive_;
  // Set before the wait, so that `saveBatch` and `toggleSingle` both refuse to start while this
  // request is running.
  setData(current.copyWith({.isSaving = true}));
  try {
    co_await sendRecommend(items);
  } catch (...) {
    // Only the saving flag is cleared; batch mode and the flips remain, so the user can try again.
    if (!alive.expired() && state().hasValue()) setData(state().value().copyWith({.isSaving = false}));
    throw;
  }
  // The service has accepted the batch, so the answer is true even though no state is left to
  // update.
  if (alive.expired()) co_return true;
  if (state().hasValue()) {
    const ActivityListState now = state().value();
    models::ActivityListResponse data = now.data;
    for (auto& a : data.list)
      if (std::find(now.selectedIds.begin(), now.selectedIds.end(), activityKey(a)) != now.selectedIds.end())
        a.isRecommend = !a.isRecommend;
    setData(now.copyWith({.data = data, .batchMode = false, .selectedIds = std::vector<std::string>{},
                          .baselineFeaturedIds = std::set<std::string>{}, .isSaving = false}));
  }
  invalidateFeatured();
  co_return true;
}

// Works outside batch mode's sets, sending one item with the inverse of the flag on the passed
// activity. A row without an id is refused, as the service could not be told which one is meant.
QCoro::Task<bool> ActivityList::toggleSingle(ActivityModel activity) {
  if (!state().hasValue() || state().value().isSaving || activity.activityId.empty()) co_return false;
  const bool enabled = !activity.isRecommend;
  const std::weak_ptr<bool> alive = alive_;
  setData(state().value().copyWith({.isSaving = true}));
  try {
    co_await sendRecommend({{activity.activityId, enabled}});
  } catch (...) {
    if (!alive.expired() && state().hasValue()) setData(state().value().copyWith({.isSaving = false}));
    throw;
  }
  if (alive.expired()) co_return true;
  if (state().hasValue()) {
    // The state is read again after the wait, so changes made to the list in the meantime are kept
    // and only the flag of the matching row is altered.
    models::ActivityListResponse data = state().value().data;
    for (auto& a : data.list)
      if (a.activityId == activity.activityId) a.isRecommend = enabled;
    setData(state().value().copyWith({.data = data, .isSaving = false}));
  }
  invalidateFeatured();
  co_return true;
}

}  // namespace korvella::bl
