/*
 * Turns read states into badges and sums them upwards, from a channel to its community or the
 * conversations tab, then over the communities, and at last to the tray. Mute and notice
 * preferences are applied at the lowest step, where a number can be dropped while the badge stays
 * lit. The sums above are patched with the difference between an old and a new badge, and counted
 * again in full when a badge goes out. Changes below a community are put off to a microtask, so
 * its indexes and last counted badges must stay in step with its id list.
 */
#include "business_layer/src/providers/badges/badges.h"

#include <list>
#include <memory>

#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/im/dms.h"
#include "business_layer/src/providers/im/draft.h"
#include "business_layer/src/providers/im/im_timer.h"
#include "business_layer/src/providers/im/read_state.h"
#include "business_layer/src/providers/user/friend_requests.h"
#include "provider/src/microtask.h"
#include "provider/src/qml_bridge.h"
#include "tray/src/app_lifecycle.h"
#include "tray/src/tray.h"

namespace korvella::bl {

using models::ChannelType;

std::string BadgeStruct::toString() const {
  return "BadgeStruct(badge: " + std::string(badge ? "true" : "false") + ", count: " + std::to_string(count) +
         ", atCount: " + std::to_string(atCount) + ")";
}

// Empty until preferences are set. channelBadgeOf() then finds no mute entry and takes the notice
// flags as 0.
const provider::StateProvider<std::optional<models::GetUserPrefs>> badgeUserPrefsProvider{
    QStringLiteral("badgeUserPrefsProvider"), std::nullopt, provider::Lifetime::keepAlive};

namespace {

// Whether notifications of a notice conversation are on.
bool noticeOn(ChannelType type, int64_t flags) {
  // One bit per notice type: flags of 6 (2 + 4) turn system and community notices on and leave
  // circle notices off. Other types, `circle` among them, are not governed by the flags.
  switch (type) {
    case ChannelType::systemMessage:
      return flags & 2;
    case ChannelType::communityNotice:
      return flags & 4;
    case ChannelType::circleNotice:
      return flags & 8;
    default:
      return true;
  }
}

}  // namespace

// The result is in the order atCount, count, enable. The light and the numbers are separate: a
// muted channel with 5 unread messages gives {0, 0, true}, a badge without a number. `dm` is null
// for a plain community channel, which skips the rules by type.
ChannelBadge channelBadgeOf(const models::ReadStateStruct& rs, const std::optional<models::GetUserPrefs>& prefs,
                            const std::string& channelId, const models::DmChannelStruct* dm) {
  bool enable = rs.count > 0;
  const models::MutePrefs* mute = prefs ? prefs->dmMute.find(channelId) : nullptr;
  if (dm) {
    switch (dm->type) {
      case ChannelType::systemMessage:
      case ChannelType::communityNotice:
      case ChannelType::circleNotice:
      case ChannelType::circle:
        if (!noticeOn(dm->type, prefs ? prefs->appNotice.flags : 0)) return {0, 0, enable};
        break;
      case ChannelType::groupChat:
        // Pending join applications light the badge without a number.
        if (!enable && dm->applyCount > 0 && dm_ext::isOwnerOrAdmin(*dm)) enable = true;
        break;
      default:
        break;
    }
  }
  // Comes after the rules by type, so a muted group chat with pending applications still lights
  // up. Without preferences there is no entry and nothing is muted.
  if (mute && mute->isMuted()) return {0, 0, enable};
  return {static_cast<int>(rs.atMessageIds.size()), static_cast<int>(rs.count), enable};
}

ChannelBadge channelBadgeState(provider::Ref& ref, const std::string& channelId) {
  const auto& rs = ref.watch(readStateProvider(channelId));
  const auto& prefs = ref.watch(badgeUserPrefsProvider);
  // Most badges are of a community's channels: those watch whether the id is a conversation's instead of a
  // conversation node of their own each, which a large account would hold thousands of. The projection lives
  // with this node's watch, so it reads the node's own key rather than keeping a copy of it.
  const std::string* id = &channelId;
  // The selection gives a plain bool, so a change inside some conversation doesn't reach this
  // node. Only the id entering or leaving the map does.
  const bool conversation =
      ref.watch(provider::select(dmsProvider, [id](const DmMap& m) { return m.find(*id) != nullptr; }));
  // A local copy, so the pointer passed on stays valid for the call. The conversation is watched
  // only when there is one.
  const auto dm = conversation ? ref.watch(dmProvider(channelId)) : std::optional<models::DmChannelStruct>{};
  return channelBadgeOf(rs, prefs, channelId, dm ? &*dm : nullptr);
}

const provider::ProviderFamily<ChannelBadge, std::string> channelBadgeStateProvider{
    QStringLiteral("channelBadgeStateProvider"), channelBadgeState};

// True once the saved draft can be read as content. While it is loading or has failed, it is
// treated like a missing one.
const provider::ProviderFamily<bool, std::string> channelRichTextDraftProvider{
    QStringLiteral("channelRichTextDraftProvider"), [](provider::Ref& ref, const std::string& channelId) {
      return ref.watch(provider::select(draftProvider(Draft::richTextKey(channelId)), [](const auto& v) {
        return draftContentMap(v.valueOrNull().value_or(std::nullopt)).has_value();
      }));
    }};

// ---- community ----

CommunityBadgeStruct CommunityBadgeState::build(provider::Ref& ref) {
  // The key is a community id, or kDmBadgeKey for the conversations tab. When a value watched here
  // changes, the id list, the conversation flags and the counted badges are rebuilt together,
  // which keeps an index pointing at the same channel in each of them.
  BadgeChannelIds ids;
  const bool conversations = key_ == kDmBadgeKey;
  if (conversations) {
    ids.ids = ref.watch(provider::select(dmsProvider, [](const DmMap& m) { return m.keys(); }));
    ref.watch(badgeUserPrefsProvider);
  } else {
    ids.channels = ref.watch(communityChannelsProvider(CommunityChannelsKey{key_, false, true}));
  }
  // Shared and constant, because the selections below capture it. They can go on comparing against
  // their own list even after a rebuild has put a new one in the member.
  channelIds_ = std::make_shared<const BadgeChannelIds>(std::move(ids));
  const std::size_t n = channelIds_->size();
  conversation_.assign(n, conversations);
  counted_.assign(n, ChannelBadge{});
  if (!conversations) {
    // Of a community's channels only those that are conversations too, and the mute entries, change how the
    // others count: each is watched as the positions it concerns, nearly always none.
    const auto atConversations = ref.watch(provider::select(dmsProvider, [ids = channelIds_](const DmMap& m) {
      // For channels a, b and c of which only b is a conversation, this gives {1}. A change to
      // other conversations gives the same positions again and causes no rebuild.
      std::vector<std::size_t> at;
      for (std::size_t i = 0; i < ids->size(); ++i)
        if (m.find((*ids)[i])) at.push_back(i);
      return at;
    }));
    for (std::size_t i : atConversations) conversation_[i] = true;
    ref.watch(
        provider::select(badgeUserPrefsProvider, [ids = channelIds_](const std::optional<models::GetUserPrefs>& p) {
          // The entry is copied next to its position, so a changed mute setting is noticed as well
          // as a new or removed one.
          std::vector<std::pair<std::size_t, models::MutePrefs>> muted;
          if (!p || p->dmMute.empty()) return muted;
          for (std::size_t i = 0; i < ids->size(); ++i)
            if (const auto* m = p->dmMute.find((*ids)[i])) muted.emplace_back(i, *m);
          return muted;
        }));
  }
  // Kept for the tasks queued by later(), which test it before they use an index.
  mounted_ = ref.mounted();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& id = (*channelIds_)[i];
    // A conversation's badge also depends on its type, applications and mute entry, so its full
    // badge is listened to. For the others the read state is enough, as mute changes already
    // rebuild this notifier.
    if (conversation_[i])
      ref.listen(channelBadgeStateProvider(id), [this, i](const ChannelBadge*, const ChannelBadge&) { later(i); });
    else
      ref.listen(readStateProvider(id),
                 [this, i](const models::ReadStateStruct*, const models::ReadStateStruct&) { later(i); });
  }
  // Forced, because a first build has no state to compare with. A forced count also returns a
  // value each time, so it can be dereferenced here.
  return *_recomputeCommunityBadgeState(true);
}

// A conversation goes by its own provider and ignores the read state passed in. Others are worked
// out on the spot, with preferences read and not watched, since build() has the watch on their
// mute entries.
ChannelBadge CommunityBadgeState::badgeAt(std::size_t index, const models::ReadStateStruct& readState) {
  const auto& id = (*channelIds_)[index];
  if (conversation_[index]) return ref().read(channelBadgeStateProvider(id));
  return channelBadgeOf(readState, ref().read(badgeUserPrefsProvider), id, nullptr);
}

// Several changes of a channel in a row queue several tasks. The first to run reads the latest
// state, and the rest find no difference in settle() and stop there.
void CommunityBadgeState::later(std::size_t index) {
  provider::microtask::post([this, mounted = mounted_, index] {
    if (mounted) settle(index);
  });
}

void CommunityBadgeState::settle(std::size_t index) {
  const ChannelBadge next = badgeAt(index, ref().read(readStateProvider((*channelIds_)[index])));
  const ChannelBadge previous = counted_[index];
  if (next == previous) return;
  // Stored before the sum changes, so the next change is measured from the badge that the sum now
  // contains.
  counted_[index] = next;
  apply(previous, next);
}

// Counts from scratch and refreshes `counted_` on the way, also for channels that add nothing, so
// later differences start from current values. Returns nothing when the sum is unchanged, which
// spares the listeners a notification.
std::optional<CommunityBadgeStruct> CommunityBadgeState::_recomputeCommunityBadgeState(bool forced) {
  CommunityBadgeStruct next;
  const std::size_t n = channelIds_ ? channelIds_->size() : 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto& readState = ref().read(readStateProvider((*channelIds_)[i]));
    const auto& b = counted_[i] = badgeAt(i, readState);
    if (readState.count < 1) continue;
    next.count += b.count;
    next.atCount += b.atCount;
    // A muted channel with unread messages adds 0 to the numbers but still lights the badge.
    next.badge = true;
  }
  if (!forced && next == state()) return std::nullopt;
  return next;
}

void CommunityBadgeState::_recompute() {
  if (auto next = _recomputeCommunityBadgeState()) setState(std::move(*next));
}

// Another channel may still be lit when this one goes out, and the two badges passed in can't
// tell.
void CommunityBadgeState::apply(const ChannelBadge& previous, const ChannelBadge& next) {
  if (!next.enable) {
    // Losing a badge, or a change while disabled: only a full count is right.
    _recompute();
    return;
  }
  CommunityBadgeStruct value = state();
  value.badge = true;
  // Just the difference is added: with a sum of 10 and a channel going from 3 to 5, the result is
  // 12. A badge that was off before counts as 0.
  value.count += next.count - (previous.enable ? previous.count : 0);
  value.atCount += next.atCount - (previous.enable ? previous.atCount : 0);
  setState(std::move(value));
}

const provider::NotifierFamily<CommunityBadgeState, std::string> communityBadgeStateProvider{
    QStringLiteral("communityBadgeStateProvider")};

// ---- all communities ----

namespace {
std::vector<std::string> communityIds(const CommunitiesMap& m) {
  std::vector<std::string> ids;
  ids.reserve(m.size());
  for (const auto& [id, c] : m) ids.push_back(id);
  return ids;
}
}  // namespace

BadgeStruct AggregateCommunityBadge::build(provider::Ref& ref) {
  // Selects the ids alone, so a renamed community doesn't rebuild the sum, while one that is
  // joined or left does.
  const auto ids = ref.watch(provider::select(communitiesProvider, communityIds));
  for (const auto& id : ids) {
    ref.listen(
        communityBadgeStateProvider(id),
        [this](const CommunityBadgeStruct* prev, const CommunityBadgeStruct& next) { onCommunityChanged(prev, next); });
  }
  return _recalculateCommunityBadgeState(ids);
}

// build() passes the ids it has just watched. Without them, the current communities are read.
BadgeStruct AggregateCommunityBadge::_recalculateCommunityBadgeState(
    const std::optional<std::vector<std::string>>& ids) {
  const auto all = ids ? *ids : communityIds(ref().read(communitiesProvider));
  BadgeStruct sum;
  for (const auto& id : all) sum = sum + ref().read(communityBadgeStateProvider(id));
  return sum;
}

// Without a previous value the whole badge is added. With one, a community going from 4 to 7 adds
// 3. When a community's badge goes out, others may still be lit, so the sum is taken again.
void AggregateCommunityBadge::onCommunityChanged(const CommunityBadgeStruct* previous,
                                                 const CommunityBadgeStruct& next) {
  if (!previous) {
    setState(state() + next);
  } else if (next.badge) {
    BadgeStruct value = state();
    value.badge = true;
    value.count += next.count - previous->count;
    value.atCount += next.atCount - previous->atCount;
    setState(value);
  } else {
    setState(_recalculateCommunityBadgeState());
  }
}

const provider::NotifierProvider<AggregateCommunityBadge> aggregateCommunityBadgeProvider{
    QStringLiteral("aggregateCommunityBadgeProvider")};

// ---- conversations tab and application icon ----

BadgeStruct conversationBadge(provider::Ref& ref) {
  // Counts as 0 while the requests are loading or have failed. A change to other parts of the
  // request data doesn't get through the selection.
  const auto requests = ref.watch(provider::select(numFriendRequestProvider, [](const auto& v) -> int64_t {
    return v.valueOrNull() ? v.valueOrNull()->numReceived : 0;
  }));
  const auto& dm = ref.watch(communityBadgeStateProvider(kDmBadgeKey));
  // Received requests add to the number. The badge and the mentions come from the conversations as
  // they are.
  return {dm.badge, dm.count + static_cast<int>(requests), dm.atCount};
}

const provider::Provider<BadgeStruct> conversationBadgeProvider{QStringLiteral("conversationBadgeProvider"),
                                                                conversationBadge};

namespace {
void pushToTray(const BadgeStruct& b) {
  tray::setTray(b.count, b.badge);
  updateBadgeInSharedPreferenceAppGroup(b.count);
}
}  // namespace

// With 40 unread community messages, 2 of them mentions, and 3 in conversations, the icon shows 5.
// The tray is updated as a side effect of each evaluation, so it follows the two watched sums.
BadgeStruct appBadge(provider::Ref& ref) {
  const auto aggregate = ref.watch(aggregateCommunityBadgeProvider);
  const auto conversations = ref.watch(conversationBadgeProvider);
  // Community messages count on the icon only when they mention the user.
  BadgeStruct value{aggregate.badge || conversations.badge, aggregate.atCount + conversations.count, 0};
  pushToTray(value);
  return value;
}

const provider::Provider<BadgeStruct> appBadgeProvider{QStringLiteral("appBadgeProvider"), appBadge};

QCoro::Task<> updateBadgeInSharedPreferenceAppGroup(int) { co_return; }

void manualUpdateAppBadgeWhileAppInBackground(provider::Container& container) {
  using lifecycle::AppLifecycleState;
  // Prefers the last recorded state and asks the binding when none has been recorded. In the
  // foreground nothing is scheduled.
  const auto state = lifecycle::AppLifecycleService::instance().lastState().value_or(
      lifecycle::AppLifecycleBinding::instance().current());
  if (state == AppLifecycleState::resumed) return;
  // Each push owns its timer until it fires.
  static std::list<std::unique_ptr<ImTimer>> pending;
  // A list keeps its iterators valid while other entries come and go. Several pushes can therefore
  // wait at once, and each callback can erase its own entry.
  auto it = pending.insert(pending.end(), makeImTimer());
  // The container is captured by reference and may be gone when the timer fires. The callback
  // removes its entry first and then checks this token, so the list is tidied in either case and
  // the container is not touched too late.
  std::weak_ptr<bool> alive = container.aliveToken();
  (*it)->start(kBackgroundBadgeDelay, [it, alive, &container] {
    // The timer is running this very callback: release it on a later pass.
    std::shared_ptr<ImTimer> owned(std::move(*it));
    pending.erase(it);
    provider::microtask::post([owned] {});
    if (alive.expired()) return;
    // Pushed explicitly, so the tray gets the value whether or not the read evaluated appBadge()
    // again.
    pushToTray(container.read(appBadgeProvider));
  });
}

void exposeBadgesToQml() {
  using provider::ProviderBridge;
  // QML passes the channel id as a variant. Both families convert it with this function to the
  // string that their providers are keyed by.
  auto key = [](const QVariant& v) { return v.toString().toStdString(); };
  // The map keys are the names that QML reads, so renaming one here means changing the QML that
  // uses it.
  ProviderBridge::exposeFamily("channelBadgeState", channelBadgeStateProvider, key, [](const ChannelBadge& b) {
    return QVariant(QVariantMap{{QStringLiteral("enable"), b.enable},
                                {QStringLiteral("count"), b.count},
                                {QStringLiteral("atCount"), b.atCount}});
  });
  ProviderBridge::exposeFamily("channelRichTextDraft", channelRichTextDraftProvider, key,
                               [](bool v) { return QVariant(v); });
}

}  // namespace korvella::bl
