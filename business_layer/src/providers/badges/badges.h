// Unread badges at every level: a channel or conversation, a community (or
// "dm" for all conversations), all joined communities, the conversations tab
// and the application icon, which the tray follows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/dm_channel.h"
#include "data_access_layer/src/models/preference_records.h"
#include "data_access_layer/src/models/read_state.h"
#include "provider/src/provider.h"

namespace korvella::bl {

struct BadgeStruct {
  bool badge = false;
  int count = 0;
  int atCount = 0;
  bool operator==(const BadgeStruct&) const = default;
  BadgeStruct operator+(const BadgeStruct& o) const { return {badge || o.badge, count + o.count, atCount + o.atCount}; }
  std::string toString() const;
};

// The ids of the channels a community badge counts: a community's are read from its channel records, which
// its channel list holds anyway (a large account's thousands of ids would otherwise be copied once more), the
// conversations' are their own list.
struct BadgeChannelIds {
  std::vector<models::ChannelPtr> channels;
  std::vector<std::string> ids;
  std::size_t size() const { return channels.empty() ? ids.size() : channels.size(); }
  const std::string& operator[](std::size_t i) const { return channels.empty() ? ids[i] : channels[i]->channelId; }
};

// The channel ids stay with the store, not in its values: a rebuild whose value equals the held one keeps the
// held one, which would go on holding the channel records it was counted from after the store had newer ones.
struct CommunityBadgeStruct : BadgeStruct {
  bool operator==(const CommunityBadgeStruct&) const = default;
};

struct ChannelBadge {
  int atCount = 0;
  int count = 0;
  bool enable = false;
  bool operator==(const ChannelBadge&) const = default;
};

// The user preferences the badges read (the conversation mute map and the
// notice flags); none until they are loaded.
extern const provider::StateProvider<std::optional<models::GetUserPrefs>> badgeUserPrefsProvider;

// The build of channelBadgeStateProvider: `channelId` is the building node's own key, which a watch it makes
// keeps reading for as long as the node lives.
ChannelBadge channelBadgeState(provider::Ref& ref, const std::string& channelId);
// The rules of that build: `dm` is the channel's conversation, if it is one.
ChannelBadge channelBadgeOf(const models::ReadStateStruct& readState, const std::optional<models::GetUserPrefs>& prefs,
                            const std::string& channelId, const models::DmChannelStruct* dm);
extern const provider::ProviderFamily<ChannelBadge, std::string> channelBadgeStateProvider;

inline constexpr const char* kDmBadgeKey = "dm";

// A community's badge (or, under kDmBadgeKey, all conversations'). A community's channels that are not
// conversations are counted from their read states here, without a badge node each: a large account's
// thousands of channels would otherwise each hold a node, its watches and a listener of this store. It
// rebuilds when one of its channels becomes a conversation or its mute entry changes.
class CommunityBadgeState : public provider::Notifier<CommunityBadgeStruct> {
 public:
  using State = CommunityBadgeStruct;
  explicit CommunityBadgeState(std::string key) : key_(std::move(key)) {}
  State build(provider::Ref& ref) override;

  using ChannelIds = std::shared_ptr<const BadgeChannelIds>;
  std::optional<CommunityBadgeStruct> _recomputeCommunityBadgeState(bool forced = false);
  void _recompute();

 private:
  // The badge of the channel at `index` as it is now, `readState` being its read state.
  ChannelBadge badgeAt(std::size_t index, const models::ReadStateStruct& readState);
  // The channel at `index` changed: its badge enters the value once this turn's changes are in.
  void later(std::size_t index);
  void settle(std::size_t index);
  void apply(const ChannelBadge& previous, const ChannelBadge& next);
  std::string key_;
  // The ids the current value was counted from.
  ChannelIds channelIds_;
  // Which of channelIds_ are conversations (their badges come from channelBadgeStateProvider).
  std::vector<bool> conversation_;
  // Each channel's badge as the value counts it.
  std::vector<ChannelBadge> counted_;
  provider::MountedToken mounted_;
};

extern const provider::NotifierFamily<CommunityBadgeState, std::string> communityBadgeStateProvider;

class AggregateCommunityBadge : public provider::Notifier<BadgeStruct> {
 public:
  using State = BadgeStruct;
  State build(provider::Ref& ref) override;
  BadgeStruct _recalculateCommunityBadgeState(const std::optional<std::vector<std::string>>& ids = std::nullopt);
  void onCommunityChanged(const CommunityBadgeStruct* previous, const CommunityBadgeStruct& next);
};

extern const provider::NotifierProvider<AggregateCommunityBadge> aggregateCommunityBadgeProvider;

BadgeStruct conversationBadge(provider::Ref& ref);
extern const provider::Provider<BadgeStruct> conversationBadgeProvider;

// Pushes its value to the tray on every computation.
BadgeStruct appBadge(provider::Ref& ref);
extern const provider::Provider<BadgeStruct> appBadgeProvider;

// An app-group badge store of other platforms; nothing here.
QCoro::Task<> updateBadgeInSharedPreferenceAppGroup(int count);

// Unless the application is in the foreground, pushes the application badge
// to the tray 50 ms later (the real-time handlers call it after each event).
void manualUpdateAppBadgeWhileAppInBackground(provider::Container& container);
inline constexpr std::chrono::milliseconds kBackgroundBadgeDelay{50};

}  // namespace korvella::bl

namespace korvella::bl {

// Whether the channel holds a rich-text draft with content.
extern const provider::ProviderFamily<bool, std::string> channelRichTextDraftProvider;

// Exposes to screens, through the provider bridge, "channelBadgeState" (a
// map of enable, count and atCount per channel id) and "channelRichTextDraft"
// (whether the channel holds a rich-text draft).
void exposeBadgesToQml();

}  // namespace korvella::bl
