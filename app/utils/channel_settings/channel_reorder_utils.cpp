/*
 * Turns a drop position into a renumbered channel sequence, applies it to the channel store and
 * then sends it to the community service. The planners work on a copy of the row list: they place
 * the moved row, then number the result from 0 and compare it with the stored records. The set
 * they return links planning to `submit`, carrying the full sequence for the request, the
 * replacement records for the store and the records to restore on failure. The coroutine moves
 * read the store, plan against that state and pass a non-null plan to `submit`. Planning itself
 * writes nothing to the store.
 */
#include "app/utils/channel_settings/channel_reorder_utils.h"

#include <algorithm>
#include <exception>

#include "app/utils/channel_settings/list_extension.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/badges/channels_show_control_util.h"
#include "business_layer/src/providers/community/community.h"

namespace korvella::app::channel_settings {

using models::ChannelPtr;
using models::ChannelType;

PositionGroup positionGroupOf(ChannelType type) {
  switch (type) {
    case ChannelType::voice:
      return PositionGroup::voice;
    case ChannelType::text:
    case ChannelType::forum:
    case ChannelType::announcement:
    case ChannelType::link:
      return PositionGroup::textLike;
    case ChannelType::category:
      return PositionGroup::category;
    // A type with no group gives `collectChannelChanges` nothing to number, so `planReorder`
    // returns null for it.
    default:
      return PositionGroup::none;
  }
}

namespace {

bool isCategory(const ChannelPtr& c) { return c->type == ChannelType::category; }

// The upper bound is `size` itself, not `size - 1`, because inserting at the end is valid. With 4
// rows, 9 becomes 4 and -1 becomes 0.
int64_t clampIndex(int64_t index, size_t size) { return std::clamp<int64_t>(index, 0, static_cast<int64_t>(size)); }

void insertAt(ChannelList& list, int64_t index, ChannelPtr row) {
  list.insert(list.begin() + clampIndex(index, list.size()), std::move(row));
}

// Records are shared through pointers, so the new parent goes into a copy. Writing into `row`
// would also change the record seen by the caller's list.
ChannelPtr withParent(const ChannelPtr& row, const std::string& parentId) {
  auto next = std::make_shared<models::ChannelStruct>(*row);
  next->parentId = parentId;
  return next;
}

// The provider is keyed by community and two flags, and each of the four flag combinations is a
// separate entry that has to be invalidated.
void invalidateChannelLists(provider::Container& c, const std::string& communityId) {
  c.invalidate(bl::communityChannelsProvider({communityId, true, false}));
  c.invalidate(bl::communityChannelsProvider({communityId, true, true}));
  c.invalidate(bl::communityChannelsProvider({communityId, false, false}));
  c.invalidate(bl::communityChannelsProvider({communityId, false, true}));
}

// Tests `payload`, not `changed`. A move that leaves the stored positions as they are still yields
// a plan, with an empty `changed`.
std::optional<ChannelChangeSet> nonEmpty(ChannelChangeSet set) {
  if (set.payload.empty()) return std::nullopt;
  return set;
}

}  // namespace

Json ChannelChangeSet::body() const {
  Json channels = Json::array();
  for (const auto& e : payload) {
    Json item = Json::object();
    item["channel_id"] = e.channelId;
    item["position"] = e.position;
    // Category entries have no parent, so the key is left out for them instead of being sent as
    // null.
    if (e.parentId) item["parent_id"] = *e.parentId;
    channels.push_back(std::move(item));
  }
  Json out = Json::object();
  out["channels"] = std::move(channels);
  return out;
}

// Numbering runs across the whole list and does not restart at a category. With a and b under one
// category and c under the next, they get 0, 1 and 2, so one move can shift rows in other
// categories.
ChannelChangeSet ChannelReorderUtils::collectChannelChanges(const ChannelList& list, PositionGroup group,
                                                            const bl::ChannelsMap& stored) {
  ChannelChangeSet out;
  if (group == PositionGroup::none || group == PositionGroup::category) return out;
  out.payload.reserve(list.size());
  out.changed.reserve(list.size());
  out.before.reserve(list.size());
  int64_t position = 0;
  for (const auto& row : list) {
    // Skipped rows use up no number: text a, voice v, text b gives a 0 and b 1 for the text group.
    if (positionGroupOf(row->type) != group) continue;
    out.payload.push_back(PositionEntry{row->channelId, position, row->parentId});
    // A row missing from the store still takes its number and goes into the payload, but there is
    // no record to replace or restore. `changed` and `before` grow together, so equal indexes
    // refer to the same channel.
    if (const ChannelPtr* was = stored.find(row->channelId)) {
      if ((*was)->position != position || (*was)->parentId != row->parentId) {
        // Copied from the stored record, not from the list row, so the other fields keep the
        // store's values.
        auto next = std::make_shared<models::ChannelStruct>(**was);
        next->position = position;
        next->parentId = row->parentId;
        out.changed.push_back(std::move(next));
        out.before.push_back(*was);
      }
    }
    ++position;
  }
  return out;
}

// Row types are not checked here, so the caller must pass a list holding just categories.
ChannelChangeSet ChannelReorderUtils::collectCategoryChanges(const ChannelList& list, const bl::ChannelsMap& stored) {
  ChannelChangeSet out;
  out.payload.reserve(list.size());
  int64_t position = 0;
  for (const auto& row : list) {
    out.payload.push_back(PositionEntry{row->channelId, position, std::nullopt});
    if (const ChannelPtr* was = stored.find(row->channelId); was && (*was)->position != position) {
      auto next = std::make_shared<models::ChannelStruct>(**was);
      next->position = position;
      out.changed.push_back(std::move(next));
      out.before.push_back(*was);
    }
    ++position;
  }
  return out;
}

// `newIndex` may lie outside the list, as it is clamped on insertion, but an `oldIndex` out of
// range gives null.
std::optional<ChannelChangeSet> ChannelReorderUtils::planReorder(const ChannelList& list, ChannelType editing,
                                                                 int newIndex, int oldIndex,
                                                                 const bl::ChannelsMap& stored) {
  const auto size = static_cast<int64_t>(list.size());
  if (oldIndex < 0 || oldIndex >= size || oldIndex == newIndex) return std::nullopt;
  ChannelList rows = list;
  if (editing == ChannelType::category) {
    ChannelPtr moved = rows[oldIndex];
    rows.erase(rows.begin() + oldIndex);
    insertAt(rows, newIndex, std::move(moved));
    return nonEmpty(collectCategoryChanges(rows, stored));
  }
  // The row that will stand right above the moved one decides its parent.
  const int64_t above = oldIndex >= newIndex ? int64_t(newIndex) - 1 : std::min<int64_t>(newIndex, size - 1);
  std::string parent = "0";
  // Moving down, the rows up to `newIndex` shift up by one, so the row above is the one now at
  // `newIndex`. In [A, t1, t2, B, t3] with categories A and B, moving index 1 to 3 reads B, giving
  // [A, t2, B, t1, t3] with t1 under B. Moving up, it is the row at `newIndex - 1`. With nothing
  // above, the parent stays "0".
  if (above >= 0) parent = isCategory(rows[above]) ? rows[above]->channelId : rows[above]->parentId;
  ChannelPtr moved = withParent(rows[oldIndex], parent);
  rows.erase(rows.begin() + oldIndex);
  insertAt(rows, newIndex, std::move(moved));
  return nonEmpty(collectChannelChanges(rows, positionGroupOf(editing), stored));
}

std::optional<ChannelChangeSet> ChannelReorderUtils::planMoveAcrossParents(const std::optional<std::string>& beforeId,
                                                                           const std::string& channelId,
                                                                           const ChannelList& list,
                                                                           const std::string& targetParentId,
                                                                           const bl::ChannelsMap& stored) {
  const auto found =
      std::find_if(list.begin(), list.end(), [&](const ChannelPtr& c) { return c->channelId == channelId; });
  if (found == list.end() || isCategory(*found)) return std::nullopt;
  const PositionGroup group = (*found)->type == ChannelType::voice ? PositionGroup::voice : PositionGroup::textLike;
  const auto inGroup = [&](const ChannelPtr& c) { return positionGroupOf(c->type) == group; };

  // The categories and the moved channel's group, without the moved channel.
  ChannelList rows;
  // Rows of the other groups are dropped first, so a `beforeId` naming one of them is not found
  // and the fallbacks below decide.
  rows.reserve(list.size());
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it != found && (isCategory(*it) || inGroup(*it))) rows.push_back(*it);
  ChannelPtr moved = withParent(*found, targetParentId);

  auto indexOf = [&](auto pred) -> std::optional<int64_t> {
    for (size_t i = 0; i < rows.size(); ++i)
      if (pred(rows[i])) return static_cast<int64_t>(i);
    return std::nullopt;
  };
  auto lastIndexOf = [&](auto pred) -> std::optional<int64_t> {
    // The decrement happens inside the test, so the unsigned index stops after row 0 and an empty
    // list is never read.
    for (size_t i = rows.size(); i-- > 0;)
      if (pred(rows[i])) return static_cast<int64_t>(i);
    return std::nullopt;
  };
  // The steps run from most to least specific, each tried while no index has been found. For rows
  // [k0, a, k1] with a under k0, no `beforeId` and target k1, no channel has that parent, so the
  // category at 2 gives index 3.
  std::optional<int64_t> index;
  if (beforeId) index = indexOf([&](const ChannelPtr& c) { return c->channelId == *beforeId; });
  if (!index) {
    if (auto last = lastIndexOf([&](const ChannelPtr& c) { return c->parentId == targetParentId && inGroup(c); }))
      index = *last + 1;  // after the target's last channel of this group
  }
  if (!index && targetParentId == "0") index = indexOf(isCategory);  // loose channels stand above every category
  if (!index) {
    if (auto category = indexOf([&](const ChannelPtr& c) { return isCategory(c) && c->channelId == targetParentId; }))
      index = *category + 1;  // the top of an empty category
  }
  // With no anchor at all, for instance an unknown target parent, the channel goes to the end.
  insertAt(rows, index.value_or(static_cast<int64_t>(rows.size())), std::move(moved));
  return nonEmpty(collectChannelChanges(rows, group, stored));
}

// Channels refer to their category by id, so moving one renumbers the categories and leaves the
// channel records alone.
std::optional<ChannelChangeSet> ChannelReorderUtils::planMoveCategory(const std::optional<std::string>& beforeId,
                                                                      const ChannelList& categories,
                                                                      const std::string& categoryId,
                                                                      const bl::ChannelsMap& stored) {
  auto moved = ListExtension::moveBefore(categories, categoryId, beforeId,
                                         [](const ChannelPtr& c) -> const std::string& { return c->channelId; });
  if (!moved) return std::nullopt;
  return nonEmpty(collectCategoryChanges(*moved, stored));
}

// `changes` is held by value because it is needed again after the awaits. The local update stands
// before the `try`: if it throws, no request is sent.
QCoro::Task<> ChannelReorderUtils::submit(provider::Container& c, std::string communityId, ChannelChangeSet changes) {
  if (changes.payload.empty()) co_return;
  auto& store = c.notifier(bl::channelsProvider);
  if (!changes.changed.empty()) co_await store.updateChannels(changes.changed);
  Json body = changes.body();
  bl::Community& community = c.notifier(bl::communityProvider(bl::CommunityKey{communityId}));
  // C++ does not allow `co_await` inside a catch handler, so the exception is kept here and the
  // rollback runs after the handler ends.
  std::exception_ptr refused;
  try {
    co_await community.communitiesBatchPosition(std::move(body));
  } catch (...) {
    refused = std::current_exception();
  }
  // Any exception from the request leads here. It is rethrown after the store is restored and the
  // lists are invalidated, so the caller still learns of the failure.
  if (refused) {
    // The list must not show positions the service refused.
    if (!changes.before.empty()) co_await c.notifier(bl::channelsProvider).updateChannels(changes.before);
    invalidateChannelLists(c, communityId);
    std::rethrow_exception(refused);
  }
  invalidateChannelLists(c, communityId);
}

// Arguments other than the container are taken by value so they survive suspension; the container
// must outlive the task. A null plan ends the task with no store write and no request.
QCoro::Task<> ChannelReorderUtils::reorder(provider::Container& c, ChannelList list, std::string communityId,
                                           ChannelType editing, int newIndex, int oldIndex) {
  auto plan = planReorder(list, editing, newIndex, oldIndex, c.read(bl::channelsProvider));
  if (plan) co_await submit(c, std::move(communityId), std::move(*plan));
}

QCoro::Task<> ChannelReorderUtils::moveChannelAcrossParents(provider::Container& c, std::optional<std::string> beforeId,
                                                            std::string channelId, ChannelList list,
                                                            std::string communityId, std::string targetParentId) {
  auto plan = planMoveAcrossParents(beforeId, channelId, list, targetParentId, c.read(bl::channelsProvider));
  if (plan) co_await submit(c, std::move(communityId), std::move(*plan));
}

QCoro::Task<> ChannelReorderUtils::moveCategoryGroup(provider::Container& c, std::optional<std::string> beforeId,
                                                     ChannelList categories, std::string categoryId,
                                                     std::string communityId) {
  auto plan = planMoveCategory(beforeId, categories, categoryId, c.read(bl::channelsProvider));
  if (plan) co_await submit(c, std::move(communityId), std::move(*plan));
}

ChannelList ChannelReorderUtils::buildManageList(provider::Container& c, const ChannelList& channels,
                                                 std::optional<ChannelType> editing) {
  ChannelList rows = bl::ChannelsShowControlUtil::deepCloneData(channels);
  // Filtering comes before the arrangement, which therefore works on the narrowed rows.
  if (editing) rows = bl::ChannelsShowControlUtil::filterByEditingChannelType(rows, *editing);
  bl::ChannelsShowControlUtil util;
  bl::DealReorderOptions options;
  options.isForReorderFunction = true;
  provider::Ref reader(c, nullptr);  // the reorder arrangement reads no provider
  return util.dealReorderOriginalData(rows, reader, options);
}

}  // namespace korvella::app::channel_settings
