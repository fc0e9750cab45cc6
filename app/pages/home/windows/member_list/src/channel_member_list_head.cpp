/*
 * Turns one channel's state into the properties of the head above its member list and runs the
 * taps made there. The two setters store the ids; setting a channel also renews the subscriptions.
 * From then on a change to the channels or to the channel's public flag leads to `recompute`,
 * which rebuilds the values and emits one `changed` signal if something differs. The tap handlers
 * rely on those stored values, so an action runs only while the last `recompute` offered it.
 * Navigation goes through the root router or, for the home pager, through `windowRequested`.
 */
#include "app/pages/home/windows/member_list/src/channel_member_list_head.h"

#include "app/pages/home/windows/member_list/src/member_decisions.h"
#include "app/routes/generated/app_routes.h"
#include "app/utils/opening/channel_opener.h"
#include "app/utils/sign_in_ports.h"
#include "business_layer/src/extensions/channel_extension.h"
#include "business_layer/src/global_events/global_event_records.h"
#include "business_layer/src/global_events/global_events.h"
#include "business_layer/src/l10n/app_localizations.h"
#include "business_layer/src/providers/badges/channel_lists.h"
#include "business_layer/src/providers/community/channels.h"
#include "business_layer/src/providers/community/permission_calculator.h"
#include "provider/src/provider.h"
#include "router/src/router.h"
#include "extensions/src/detached_task.h"

namespace korvella::home {

namespace {

// These keys go out in `actions` and come back through `run`, which compares them as text, so a
// renamed key must change in both places.
const char* actionKey(ChannelQuickAction a) {
  switch (a) {
    case ChannelQuickAction::search:
      return "search";
    case ChannelQuickAction::notification:
      return "notification";
    case ChannelQuickAction::pin:
      return "pin";
    case ChannelQuickAction::settings:
      return "settings";
  }
  return "";
}

}  // namespace

// Replacing a member with an empty subscription ends the previous one; `subscribe` relies on this
// when the channel changes.
struct ChannelMemberListHead::Links {
  provider::Subscription channels;
  provider::Subscription isPublic;
};

ChannelMemberListHead::ChannelMemberListHead(QObject* parent) : QObject(parent), links_(std::make_unique<Links>()) {}
ChannelMemberListHead::~ChannelMemberListHead() = default;

void ChannelMemberListHead::setCommunityId(const QString& id) {
  if (id == communityId_) return;
  communityId_ = id;
  emit keysChanged();
  recompute();
}

void ChannelMemberListHead::setChannelId(const QString& id) {
  if (id == channelId_) return;
  channelId_ = id;
  emit keysChanged();
  subscribe();
}

// Old subscriptions are dropped first, so a former channel can no longer trigger a recompute. The
// closing `recompute` runs even without a channel, which resets the properties to their defaults.
void ChannelMemberListHead::subscribe() {
  links_->channels = {};
  links_->isPublic = {};
  auto* root = provider::Container::root();
  if (root && !channelId_.isEmpty()) {
    auto again = [this](const auto*, const auto&) { recompute(); };
    links_->channels = root->listen(bl::channelsProvider, again, false);
    links_->isPublic = root->listen(bl::channelPublicProvider(channelId_.toStdString()), again, false);
  }
  recompute();
}

// Works on local values and commits them at the end. If the channel is not found the locals keep
// their defaults: no actions, no access row, type 0 and `share` true.
void ChannelMemberListHead::recompute() {
  auto* root = provider::Container::root();
  const std::string id = channelId_.toStdString();
  // The map can hold an entry with no channel in it, so both the lookup result and its content are
  // tested below.
  const auto* found = root && !id.empty() ? root->read(bl::channelsProvider).find(id) : nullptr;
  QVariantList actions;
  QString description, access;
  bool voice = false, shareShown = false, share = true, canInvite = false;
  int type = 0;
  if (found && *found) {
    const models::ChannelStruct& channel = **found;
    type = int(channel.type);
    const auto& t = l10n::tr();
    voice = channel.type == models::ChannelType::voice;
    const bool manage = bl::PermissionCalculator::hasChannelPermission(id, bl::Permission::manageChannels);
    for (const auto a : channelQuickActions(channel.type, manage)) {
      QString label;
      switch (a) {
        case ChannelQuickAction::search:
          label = t.memberHeadSearch();
          break;
        case ChannelQuickAction::notification:
          label = t.memberHeadNotification();
          break;
        case ChannelQuickAction::pin:
          label = t.memberHeadPin();
          break;
        case ChannelQuickAction::settings:
          label = voice ? t.memberHeadChannelSettings() : t.memberHeadSettings();
          break;
      }
      actions << QVariantMap{{QStringLiteral("key"), QString::fromLatin1(actionKey(a))},
                             {QStringLiteral("label"), label}};
    }
    description = QString::fromStdString(channel.description);
    canInvite = bl::PermissionCalculator::hasChannelPermission(id, bl::Permission::createInstantInvite);
    // A private channel gives "manage" whatever `canInvite` says; a public one gives "invite" only
    // when inviting is permitted, else the empty string.
    switch (channelAccessRow(root->read(bl::channelPublicProvider(id)), canInvite)) {
      case ChannelAccessRow::none:
        break;
      case ChannelAccessRow::inviteFriends:
        access = QStringLiteral("invite");
        break;
      case ChannelAccessRow::manageAccess:
        access = QStringLiteral("manage");
        break;
    }
    // The switch belongs to voice channels whose viewer may manage channels; `setShareTakeover`
    // refuses while it is hidden.
    shareShown = voice && manage;
    share = bl::channel_ext::allowSharePreemption(channel);
  }
  // A new property must be added to this comparison as well as to the assignments below, or a
  // change in it alone never reaches QML.
  if (actions == actions_ && description == description_ && access == access_ && voice == voice_ && type == channelType_ &&
      shareShown == shareTakeoverShown_ && share == shareTakeover_ && canInvite == canInvite_)
    return;
  canInvite_ = canInvite;
  actions_ = std::move(actions);
  description_ = std::move(description);
  access_ = std::move(access);
  voice_ = voice;
  channelType_ = type;
  shareTakeoverShown_ = shareShown;
  shareTakeover_ = share;
  emit changed();
}

// The key is checked against the actions now offered, so "pin" on a voice channel, for example,
// does nothing.
void ChannelMemberListHead::run(const QString& key) {
  bool offered = false;
  for (const auto& a : actions_) offered = offered || a.toMap().value(QStringLiteral("key")).toString() == key;
  auto* router = utils::rootRouter();
  auto* root = provider::Container::root();
  if (!offered || !router || !root) return;
  if (key == QLatin1String("search")) {
    routes::ChannelSearchPageRoute route;
    route.channelId = channelId_;
    // An empty community id leaves the route's field unset instead of passing an empty value.
    if (!communityId_.isEmpty()) route.communityId = communityId_;
    router->pushLocation(route.location());
  } else if (key == QLatin1String("notification")) {
    router->pushLocation(routes::ChannelNotificationSettingsRoute{channelId_}.location());
  } else if (key == QLatin1String("pin")) {
    const std::optional<std::string> community =
        communityId_.isEmpty() ? std::nullopt : std::optional(communityId_.toStdString());
    korvella::runDetached(opening::openChatPinList(*root, channelId_.toStdString(), community));
  } else if (key == QLatin1String("settings")) {
    routes::ChannelSettingsRoute route{channelId_};
    if (!communityId_.isEmpty()) route.communityId = communityId_;
    router->pushLocation(route.location());
  }
}

// Needs a community id besides the right to invite, because the route is built from the community.
void ChannelMemberListHead::openInvite() {
  auto* router = utils::rootRouter();
  if (!router || !canInvite_ || communityId_.isEmpty()) return;
  routes::CommunityInvitePageRoute route{communityId_};
  route.channelId = channelId_;
  router->pushLocation(route.location());
}

// The "invite" row goes through `openInvite` and so meets its checks too; an empty `access_` opens
// nothing.
void ChannelMemberListHead::openAccess() {
  auto* router = utils::rootRouter();
  if (!router) return;
  if (access_ == QLatin1String("invite")) {
    openInvite();
  } else if (access_ == QLatin1String("manage")) {
    routes::ChannelPermissionRoute route;
    route.channelId = channelId_;
    router->pushLocation(route.location());
  }
}

// `shareTakeover_` is not written here. It follows when the channels provider reports the change
// and `recompute` reads the channel again.
void ChannelMemberListHead::setShareTakeover(bool allow) {
  auto* root = provider::Container::root();
  if (!root || !shareTakeoverShown_ || allow == shareTakeover_) return;
  korvella::runDetached(root->notifier(bl::channelsProvider).updateSharePreemption(channelId_.toStdString(), allow));
}

// `shownAsPage` matters only for voice channels; for the others `memberWindowBack` ignores it and
// window 1 is requested.
void ChannelMemberListHead::back(bool shownAsPage) {
  switch (memberWindowBack(voice_, shownAsPage)) {
    case MemberWindowBack::pop:
      if (auto* router = utils::rootRouter()) router->pop();
      break;
    case MemberWindowBack::indexWindow:
      emit windowRequested(0);
      break;
    case MemberWindowBack::chatWindow:
      emit windowRequested(1);
      break;
  }
}

void ChannelMemberListHead::titleTapped() {
  GlobalEvents::instance().fire(GlobalEventIMUnfocus{});
  emit windowRequested(2);
}

}  // namespace korvella::home
