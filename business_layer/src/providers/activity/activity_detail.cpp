/*
 * Loads one activity by channel and id, performs the user's actions on it, and pages through its
 * members. An action waits for the service first; a refusal is thrown from that wait, so the local
 * updates after it do not run. Those updates then reach the activity's own state and the channel's
 * lists, patching a list only if it already exists and otherwise leaving it alone. As the notifier
 * may be destroyed during a wait, `alive_` is tested through a weak reference before members are
 * used again.
 */
#include "business_layer/src/providers/activity/activity_detail.h"

#include "business_layer/src/providers/im/event_calendar_exposed.h"
#include "data_access_layer/src/api/event_api.h"
#include "data_access_layer/src/http/http_result.h"
#include "data_access_layer/src/http/http_setup.h"

namespace korvella::bl {

const provider::AsyncNotifierFamily<ActivityDetail, ActivityDetailKey> activityDetailProvider{"activityDetailProvider"};
const provider::AsyncNotifierFamily<ActivityMembers, ActivityMembersKey> activityMembersProvider{
    "activityMembersProvider"};

namespace {
api::EventApi activityApi() { return api::EventApi(dal::dio()); }
}  // namespace

// Adds one of two independent facts to the state without losing the other. Subscribing from
// `participated` gives `subscribedAndParticipated`, while from no state it gives `subscribed`;
// repeating a step that is already included changes nothing.
ActivitySubscribeState nextSubscribeState(std::optional<ActivitySubscribeState> current, bool participate) {
  using S = ActivitySubscribeState;
  if (participate)
    return current == S::subscribed || current == S::subscribedAndParticipated ? S::subscribedAndParticipated
                                                                               : S::participated;
  return current == S::participated || current == S::subscribedAndParticipated ? S::subscribedAndParticipated
                                                                               : S::subscribed;
}

QCoro::Task<ActivityModel> ActivityDetail::build(provider::Ref&) {
  co_return co_await dal::maybeError(activityApi().getActivityDetail(key_.channelId, key_.activityId));
}

// Returns null for a list that does not exist yet, so that an action does not create one just to
// patch it. The pointer is not owned, and callers ask for it again after a wait.
ActivityList* ActivityDetail::loadedList(ActivityTabType type) {
  const auto list = activityListProvider({key_.channelId, type});
  return ref().exists(list) ? &ref().notifier(list) : nullptr;
}

QCoro::Task<std::optional<ActivitySubscribeState>> ActivityDetail::subscribe(ActivityModel activity) {
  using S = ActivitySubscribeState;
  if (activity.status == models::ActivityStatus::ended || activity.status == models::ActivityStatus::ongoing)
    co_return activity.subscribeState;
  const std::weak_ptr<bool> alive = alive_;
  std::optional<S> next;
  if (activity.subscribeState == S::subscribed || activity.subscribeState == S::subscribedAndParticipated) {
    co_await dal::maybeErrorWithoutData(activityApi().unsubscribeActivity(key_.channelId, activity.activityId));
    // Unsubscribing removes only the subscription: someone who also took part stays
    // `participated`, while a plain subscriber ends with no state.
    if (activity.subscribeState == S::subscribedAndParticipated) next = S::participated;
  } else {
    co_await dal::maybeErrorWithoutData(activityApi().subscribeActivity(key_.channelId, activity.activityId));
    next = nextSubscribeState(activity.subscribeState, false);
  }
  const bool on = next == S::subscribed || next == S::subscribedAndParticipated;
  // The count follows the new state, so 5 becomes 6 on subscribing and 4 on leaving; the lower
  // bound keeps a stale count of 0 from turning negative.
  const int64_t count = on ? activity.subscribeCount + 1 : std::max<int64_t>(0, activity.subscribeCount - 1);
  const ActivityModel changed = activity.copyWith({.subscribeCount = count, .subscribeState = next});
  // The service has already taken the change, so the new state is returned even when there is
  // nothing left to update.
  if (alive.expired()) co_return next;
  setData(changed);
  if (ActivityList* recent = loadedList(ActivityTabType::recent)) recent->updateActivity(changed);
  co_return next;
}

QCoro::Task<std::optional<ActivitySubscribeState>> ActivityDetail::participate(ActivityModel activity) {
  if (activity.status != models::ActivityStatus::ongoing) co_return activity.subscribeState;
  co_await dal::maybeErrorWithoutData(activityApi().attendActivity(key_.channelId, activity.activityId));
  // The result is only returned, so the caller has to carry it into whatever it shows;
  // `ActivityList::patchAttendOrSubscribe` accepts a state of this kind.
  co_return nextSubscribeState(activity.subscribeState, true);
}

QCoro::Task<bool> ActivityDetail::togglePin(ActivityModel activity) {
  const bool enabled = !activity.isPinned;
  const std::weak_ptr<bool> alive = alive_;
  co_await dal::maybeErrorWithoutData(activityApi().pinActivity(activity.activityId, models::ActivityPinBody{enabled}));
  if (alive.expired()) co_return enabled;
  // The activity's own channel is used when it names one, and the key's channel fills in when that
  // is empty.
  ref().invalidate(activityListProvider({activity.channelId.empty() ? key_.channelId : activity.channelId, ActivityTabType::recent}));
  // The shown activity takes the new flag, so that the next toggle sends its inverse.
  setData(activity.copyWith({.isPinned = enabled}));
  co_return enabled;
}

QCoro::Task<> ActivityDetail::endActivity(ActivityModel activity) {
  const std::weak_ptr<bool> alive = alive_;
  co_await dal::maybeErrorWithoutData(activityApi().endActivity(activity.activityId));
  if (alive.expired()) co_return;
  // The activity leaves the recent list at once, without a reload. That call is awaited, so
  // `alive` is tested again before the next list is looked up.
  if (ActivityList* recent = loadedList(ActivityTabType::recent)) co_await recent->removeActivity(activity.activityId);
  if (alive.expired()) co_return;
  // An activity has just ended, so the featured list can be told that history exists without
  // asking the service.
  if (ActivityList* featured = loadedList(ActivityTabType::recommend)) featured->setHasHistory();
  setData(activity.copyWith({.status = models::ActivityStatus::ended}));
  ref().invalidate(eventCalendarExposedProvider(key_.channelId));
}

QCoro::Task<> ActivityDetail::deleteActivity(ActivityModel activity) {
  const std::weak_ptr<bool> alive = alive_;
  co_await dal::maybeErrorWithoutData(activityApi().deleteActivity(key_.channelId, activity.activityId));
  if (alive.expired()) co_return;
  co_await removeActivityModel(std::move(activity));
}

// The status decides which list is touched. One that has not ended is taken out of the recent list
// and the calendar exposure is reloaded; an ended one matters only to the featured list, and only
// if it is recommended. Removing it there also fetches the history again, so the history flag can
// drop to false.
QCoro::Task<> ActivityDetail::removeActivityModel(ActivityModel activity) {
  if (activity.status != models::ActivityStatus::ended) {
    const std::weak_ptr<bool> alive = alive_;
    if (ActivityList* recent = loadedList(ActivityTabType::recent)) co_await recent->removeActivity(activity.activityId);
    if (!alive.expired()) ref().invalidate(eventCalendarExposedProvider(key_.channelId));
  } else if (activity.isRecommend) {
    if (ActivityList* featured = loadedList(ActivityTabType::recommend))
      co_await featured->removeActivity(activity.activityId);
  }
}

// An unset change keeps the old value, so clearing a flag means passing false explicitly.
ActivityMembersState ActivityMembersState::copyWith(const Changes& c) const {
  ActivityMembersState next = *this;
  if (c.data) next.data = *c.data;
  if (c.isLoadingMore) next.isLoadingMore = *c.isLoadingMore;
  if (c.hasLoadMoreError) next.hasLoadMoreError = *c.hasLoadMoreError;
  return next;
}

// No cursor is passed, so this is the first page; `loadMore` continues from the `after` value it
// brings.
QCoro::Task<ActivityMembersState> ActivityMembers::build(provider::Ref&) {
  ActivityMembersState state;
  state.data = co_await dal::maybeError(activityApi().getActivitySubscribers(
      key_.channelId, key_.activityId, kActivityMembersPageSize, key_.memberType));
  co_return state;
}

QCoro::Task<> ActivityMembers::loadMore() {
  // An absent `after` marks the end of the members. `busy_` is set before the first wait, so a
  // second call made during a request returns at once and the page is not added twice.
  if (busy_ || !state().hasValue() || !state().value().data.after) co_return;
  const std::weak_ptr<bool> alive = alive_;
  busy_ = true;
  const ActivityMembersState current = state().value();
  setData(current.copyWith({.isLoadingMore = true, .hasLoadMoreError = false}));
  try {
    const models::ActivityMemberList page = co_await dal::maybeError(activityApi().getActivitySubscribers(
        key_.channelId, key_.activityId, kActivityMembersPageSize, key_.memberType, current.data.after));
    if (alive.expired()) co_return;
    models::ActivityMemberList data = current.data;
    // The new cursor always replaces the old one, even when absent, while the total is kept if the
    // page has none. After 20 members, a page of 7 without a cursor leaves 27 and ends the paging.
    data.after = page.after;
    if (page.total) data.total = page.total;
    data.list.insert(data.list.end(), page.list.begin(), page.list.end());
    setData(current.copyWith({.data = data, .isLoadingMore = false, .hasLoadMoreError = false}));
    busy_ = false;
  } catch (...) {
    // `busy_` and the state belong to the notifier, so neither may be touched once it has gone;
    // the error is still passed on.
    if (alive.expired()) throw;
    busy_ = false;
    if (state().hasValue()) setData(state().value().copyWith({.isLoadingMore = false, .hasLoadMoreError = true}));
    throw;
  }
}

}  // namespace korvella::bl
