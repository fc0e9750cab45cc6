/*
 * Works out the order of the conversation list from activity times and draft times. Draft times
 * start from the preloaded drafts and are updated when a chat page closes: the disposal of the
 * page's provider posts a task that reads both drafts of the channel and records the later time.
 * Every change of the list or of the draft times sorts the ids anew.
 */
#include "business_layer/src/providers/im/dm_order.h"

#include <algorithm>
#include <climits>

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/cache_for.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/draft.h"
#include "data_access_layer/src/database/preloader.h"
#include "provider/src/async.h"
#include "provider/src/microtask.h"

namespace korvella::bl {

const provider::NotifierProvider<DmDraftTimes> dmDraftTimesProvider{"dmDraftTimesProvider"};

// Drafts "42" and "rt-42" both count for channel "42". The later time is kept whichever the map
// yields first, since its iteration order is unspecified.
DmDraftTimeMap DmDraftTimes::fromDrafts(const std::unordered_map<std::string, db::Draft>& drafts) {
  DmDraftTimeMap out;
  for (const auto& [key, draft] : drafts) {
    if (!draft.updateAt) continue;
    const std::string id = draft.key.rfind("rt-", 0) == 0 ? draft.key.substr(3) : draft.key;
    const QDateTime t = draft.updateAt->toUTC();
    auto [it, inserted] = out.try_emplace(id, t);
    if (!inserted && it->second < t) it->second = t;
  }
  return out;
}

DmDraftTimeMap DmDraftTimes::build(provider::Ref& ref) {
  cacheUntilLogout(ref);
  return fromDrafts(db::Preloader::drafts);
}

void DmDraftTimes::setDraftTime(const std::string& channelId, std::optional<QDateTime> time) {
  const auto it = state().find(channelId);
  if (!time) {
    if (it == state().end()) return;
    DmDraftTimeMap next = state();
    next.erase(channelId);
    setState(std::move(next));
    return;
  }
  // An equal time sets no new state, so the list is not sorted again for nothing.
  if (it != state().end() && it->second == *time) return;
  DmDraftTimeMap next = state();
  next[channelId] = time->toUTC();
  setState(std::move(next));
}

std::vector<std::string> sortedDmChannelIds(const DmMap& dms, const DmDraftTimeMap& draftTimes) {
  // 16-byte keys sort faster than ones holding the id; the comparison is unchanged, so ties keep their order.
  struct Key {
    int64_t time;  // ms; LLONG_MIN for none
    uint32_t at;   // index into dms
    int32_t rank;  // 0 pinned, 1 other
  };
  std::vector<Key> keys;
  keys.reserve(dms.size());
  const auto first = dms.begin();
  for (auto it = first; it != dms.end(); ++it)
    keys.push_back({it->lastUpdateTime ? it->lastUpdateTime->toMSecsSinceEpoch() : LLONG_MIN,
                    static_cast<uint32_t>(it - first), dm_ext::isFavorited(*it) ? 0 : 1});
  // Drafts are few beside the conversations: look each one up rather than every conversation in them.
  for (const auto& [channelId, time] : draftTimes)
    if (const auto* dm = dms.find(channelId)) {
      // The lookup returns a pointer into the map's own entries, so its distance from the first
      // one is the position. That matches keys only while they are in map order, so this must come
      // before the sort.
      Key& k = keys[static_cast<size_t>(dm - &*first)];
      // A draft can move a conversation up but not down: activity 1000 with draft 3000 gives 3000,
      // with draft 500 it stays 1000. LLONG_MIN loses to any draft time.
      k.time = std::max<int64_t>(k.time, time.toMSecsSinceEpoch());
    }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    // Rank decides before time: a pinned conversation at 100 comes before an unpinned one at 900.
    if (a.rank != b.rank) return a.rank < b.rank;
    return a.time > b.time;
  });
  std::vector<std::string> out;
  out.reserve(keys.size());
  for (const auto& k : keys) out.push_back(first[k.at].channelId);
  return out;
}

const provider::Provider<std::vector<std::string>> sortedDmChannelIdsProvider{
    "sortedDmChannelIdsProvider", [](provider::Ref& ref) {
      const DmMap& dms = ref.watch(dmsProvider);
      const DmDraftTimeMap& times = ref.watch(dmDraftTimesProvider);
      return sortedDmChannelIds(dms, times);
    }};

namespace dm_order_detail {

std::optional<QDateTime> updatedAt(const std::optional<DraftRow>& d) { return d ? d->updateAt : std::nullopt; }

// When neither draft has a time, the empty value removes the channel's entry.
QCoro::Task<> recordDraftTime(provider::Container* container, std::string channelId) {
  try {
    const auto plain = co_await provider::futureOf(*container, draftProvider(channelId));
    const auto rich = co_await provider::futureOf(*container, draftProvider(Draft::richTextKey(channelId)));
    std::optional<QDateTime> time = updatedAt(plain);
    if (auto r = updatedAt(rich); r && (!time || *time < *r)) time = r;
    container->notifier(dmDraftTimesProvider).setDraftTime(channelId, time);
  } catch (...) {  // a page closing never fails on its drafts
  }
}

}  // namespace dm_order_detail

const provider::ProviderFamily<bool, std::string> updateDirectMessageLastUpdateTimeByDraftProvider{
    "updateDirectMessageLastUpdateTimeByDraftProvider", [](provider::Ref& ref, const std::string& channelId) {
      provider::Container* container = &ref.container();
      std::weak_ptr<bool> alive = container->aliveToken();
      ref.onDispose([container, alive, channelId] {
        // Posted so that the drafts are read after the disposal rather than inside it. The
        // container can end in between, so the token is tested before the raw pointer is used.
        provider::microtask::post([container, alive, channelId] {
          if (!alive.expired()) (void)dm_order_detail::recordDraftTime(container, channelId);
        });
      });
      return true;
    }};

}  // namespace korvella::bl
