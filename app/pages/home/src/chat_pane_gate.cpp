/*
 * Decides which bar and which notice stand under the messages of one channel, and how much of a
 * mute is left. A provider gathers the stored facts for a pair of ids, and the gate object keeps
 * the latest copy of them in data_. recompute() adds what the provider does not hold (the clock,
 * the preview state, the message selection) and passes it all to the pure function
 * chatPaneGates(). It signals QML when the result differs from the last one. While the muted bar
 * is up, the gate also holds a shared second tick, which drives recompute() until the mute runs
 * out.
 */
#include "app/pages/home/src/chat_pane_gate.h"

#include "app/pages/community/preferences/subscriptions.h"
#include "app/utils/opening/opening_dialogs.h"
#include "business_layer/src/global/global_selection.h"
#include "business_layer/src/permission/permission.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/communities.h"
#include "business_layer/src/providers/community/community.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "business_layer/src/utils/text_utils.h"
#include "data_access_layer/src/models/channel.h"
#include "data_access_layer/src/models/system_time.h"

namespace korvella::home {

// An invalid end counts as no ban. Whole seconds are cut, not rounded: 59,999 ms left gives 59 s.
std::chrono::seconds muteRemaining(const std::optional<QDateTime>& end, const QDateTime& now) {
  if (!end || !end->isValid()) return std::chrono::seconds{0};
  const qint64 ms = now.msecsTo(*end);
  // msecsTo() is negative for an end in the past, so this one test covers both an expired ban
  // (-5000 ms) and the last 999 ms.
  if (ms < 1000) return std::chrono::seconds{0};
  return std::chrono::seconds{ms / 1000};
}

// The branches are in order of priority and the first match sets the bar, while the notice is
// worked out apart from it. A member with 90 s of mute left and no right to send in a known
// channel gets the muted bar and the noPermission notice together.
ChatPaneGates chatPaneGates(const ChatPaneGateInput& in) {
  ChatPaneGates out;
  // A visitor's mute is dropped here, so a ban kept in the data cannot show a countdown next to
  // the join bar.
  out.muteLeft = in.member ? muteRemaining(in.muteEnd, in.now) : std::chrono::seconds{0};
  // The selection is tested before the membership, so its bar shows even while the community is
  // still loading. The early return of the next branch leaves both bar and notice at none.
  if (in.multiSelect)
    out.bar = ChatPaneBar::multiSelect;
  else if (!in.membershipKnown)
    return out;
  else if (!in.member)
    out.bar = ChatPaneBar::join;
  else if (out.muteLeft.count() > 0)
    out.bar = ChatPaneBar::muted;
  else
    out.bar = in.canSend ? ChatPaneBar::input : ChatPaneBar::none;
  // Independent of membership and of the mute: whoever may not send is told so across the width.
  if (!in.canSend && in.channelKnown) out.notice = in.noticeChannel ? ChatPaneNotice::subscribe : ChatPaneNotice::noPermission;
  return out;
}

const provider::ProviderFamily<ChatPaneGateData, std::pair<std::string, std::string>> chatPaneGateProvider{
    QStringLiteral("chatPaneGateProvider"), [](provider::Ref& ref, const std::pair<std::string, std::string>& key) {
      const auto& [communityId, channelId] = key;
      ChatPaneGateData d;
      // Watches only whether the id is in the map. The capture copies the id, so the selector owns
      // its string and does not refer to the key.
      d.joined = ref.watch(provider::select(
          bl::communitiesProvider, [communityId = communityId](const bl::CommunitiesMap& m) { return m.contains(communityId); }));
      // Without a community there is no member record to ask, and muteEnd stays empty, which means
      // no ban.
      if (!communityId.empty()) {
        const auto community = ref.watch(bl::communityProvider(bl::CommunityKey{communityId}));
        if (community && community->member) d.muteEnd = community->member->communicationDisableExpire;
      }
      // The selector gives null for an id that is not in the map. channelKnown then stays false,
      // and the notice is held back.
      const auto channel =
          ref.watch(provider::select(bl::channelsProvider, [channelId = channelId](const bl::ChannelsMap& m) -> models::ChannelPtr {
            const auto* c = m.find(channelId);
            return c ? *c : nullptr;
          }));
      if (channel) {
        d.channelKnown = true;
        const bool textLike =
            channel->type == models::ChannelType::text || channel->type == models::ChannelType::announcement;
        d.noticeChannel = textLike && models::channelHasFlag(channel->flags, models::ChannelFlag::notice);
      }
      // An empty id is passed as nullopt, so that the calculation sees a missing channel or
      // community and not one whose id is "".
      d.permissions = ref.watch(
          bl::permissionProvider(bl::PermissionKey{channelId.empty() ? std::nullopt : std::optional(channelId),
                                                   communityId.empty() ? std::nullopt : std::optional(communityId)}));
      return d;
    }};

namespace {
// The clock of every mute countdown, so the bar goes when its countdown reaches zero.
QDateTime gateNow() { return opening::MuteCountdown::clock()(); }
}  // namespace

// The listener id has to be kept, because the destructor needs it to take the listener off again.
struct ChatPaneGate::Links {
  std::optional<provider::Subscription> data;
  provider::ObservableValue<bl::CommunityAndChannel>::ListenerId visitor = 0;
};

ChatPaneGate::ChatPaneGate(QObject* parent) : QObject(parent), links_(std::make_unique<Links>()) {
  // Entering or leaving a preview changes who counts as a member.
  links_->visitor = bl::visitorCommunityAndChannel().addListener([this] { recompute(); });
}

// The preview listener captures this, so it must go before the object does. The tick is let go
// first, so a gate destroyed while muted does not leave its hold behind.
ChatPaneGate::~ChatPaneGate() {
  holdTick(false);
  bl::visitorCommunityAndChannel().removeListener(links_->visitor);
}

// tickLink_ doubles as the "held" flag. That pairs each hold() with one release(), and recompute()
// may call this on each run with the same value.
void ChatPaneGate::holdTick(bool on) {
  // The countdown beside the bar runs on the same tick, so the bar and its text change together.
  if (on == bool(tickLink_)) return;
  if (on) {
    opening::SecondTick::instance().hold();
    tickLink_ = connect(&opening::SecondTick::instance(), &opening::SecondTick::tick, this, [this] { recompute(); });
  } else {
    disconnect(tickLink_);
    tickLink_ = {};
    opening::SecondTick::instance().release();
  }
}

void ChatPaneGate::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit idsChanged();
  subscribeData();
}

void ChatPaneGate::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit idsChanged();
  subscribeData();
}

// The old subscription goes first, so that news about the previous ids cannot overwrite data_
// afterwards. Without a channel the data falls back to its defaults; joined is then false, and the
// bar is none unless messages are being selected.
void ChatPaneGate::subscribeData() {
  links_->data.reset();
  auto* root = provider::Container::root();
  if (!root || channelId_.isEmpty()) {
    data_ = {};
    recompute();
    return;
  }
  links_->data = root->listen(
      chatPaneGateProvider({communityId_.toStdString(), channelId_.toStdString()}),
      [this](const ChatPaneGateData*, const ChatPaneGateData& next) {
        data_ = next;
        recompute();
      },
      true);
}

// multiSelect is not part of gates_, which is what recompute() compares, so the property's own
// change is signalled here.
void ChatPaneGate::setMultiSelect(bool on) {
  if (on == multiSelect_) return;
  multiSelect_ = on;
  recompute();
  emit changed();
}

void ChatPaneGate::recompute() {
  ChatPaneGateInput in;
  // Both tests are needed: the map also holds a previewed community, so being in it does not make
  // the user a member.
  in.member = data_.joined && bl::inCommunityList(communityId_.isEmpty() ? std::nullopt : std::optional(communityId_));
  in.muteEnd = data_.muteEnd;
  in.now = gateNow();
  in.canSend = bl::PermissionSelector::hasPermission(bl::Permission::sendContent, data_.permissions);
  in.noticeChannel = data_.noticeChannel;
  in.multiSelect = multiSelect_;
  // The map holds a previewed community too, so its absence means the list has not arrived yet.
  in.membershipKnown = data_.joined;
  // The channel counts as known only together with the community, so the notice waits for both to
  // arrive.
  in.channelKnown = data_.joined && data_.channelKnown;
  const ChatPaneGates next = chatPaneGates(in);
  // This stands before the comparison so that the hold follows the bar on each run. The comparison
  // includes muteLeft, so during a mute each new second counts as a difference and refreshes the
  // countdown text.
  holdTick(next.bar == ChatPaneBar::muted);
  if (next == gates_) return;
  gates_ = next;
  emit changed();
}

// The switch has no default, so a compiler can warn when a new enumerator has no name here.
QString ChatPaneGate::bar() const {
  switch (gates_.bar) {
    case ChatPaneBar::input:
      return QStringLiteral("input");
    case ChatPaneBar::muted:
      return QStringLiteral("muted");
    case ChatPaneBar::join:
      return QStringLiteral("join");
    case ChatPaneBar::multiSelect:
      return QStringLiteral("multiSelect");
    case ChatPaneBar::none:
      break;
  }
  return QStringLiteral("none");
}

QString ChatPaneGate::notice() const {
  switch (gates_.notice) {
    case ChatPaneNotice::noPermission:
      return QStringLiteral("noPermission");
    case ChatPaneNotice::subscribe:
      return QStringLiteral("subscribe");
    case ChatPaneNotice::none:
      break;
  }
  return {};
}

QString ChatPaneGate::countdown() const { return bl::formatHhMmSs(gates_.muteLeft); }

void ChatPaneGate::subscribe() {
  emit subscribeRequested(channelId_);
  app::community_notification::showSubscribeDialog(channelId_);
}

}  // namespace korvella::home
